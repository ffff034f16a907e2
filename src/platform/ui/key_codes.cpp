#include "platform/ui/key_codes.h"

#include <Qt>
#include <array>
#include <utility>

#include "platform/ui/keys.h"

namespace ventrolo::ui::detail {
namespace {

constexpr int kFirstFunctionKey = key::kF1;
constexpr int kFunctionKeyCount = 24;

constexpr std::array<std::pair<int, int>, 23> kNamedKeys = {{
    {Qt::Key_Backspace, key::kBack},
    {Qt::Key_Tab, key::kTab},
    {Qt::Key_Backtab, key::kTab},
    {Qt::Key_Return, key::kReturn},
    {Qt::Key_Enter, key::kReturn},
    {Qt::Key_Shift, key::kShift},
    {Qt::Key_Control, key::kControl},
    {Qt::Key_Alt, key::kMenu},
    {Qt::Key_Escape, key::kEscape},
    {Qt::Key_Space, key::kSpace},
    {Qt::Key_PageUp, key::kPrior},
    {Qt::Key_PageDown, key::kNext},
    {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome},
    {Qt::Key_Left, key::kLeft},
    {Qt::Key_Up, key::kUp},
    {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, key::kDown},
    {Qt::Key_Insert, key::kInsert},
    {Qt::Key_Delete, key::kDelete},
    {Qt::Key_Menu, key::kApps},
    // The equals key gives "+" with Shift: both name the one key, equals first so that it maps back to it.
    {Qt::Key_Equal, key::kEqualsPlus},
    {Qt::Key_Plus, key::kEqualsPlus},
}};

constexpr std::array<std::pair<int, int>, 4> kKeypadKeys = {{
    {Qt::Key_Asterisk, key::kNumPadMultiply},
    {Qt::Key_Plus, key::kNumPadPlus},
    {Qt::Key_Minus, key::kNumPadMinus},
    {Qt::Key_Slash, key::kNumPadDivide},
}};

}  // namespace

int VirtualKeyOf(int qtKey, bool keypad) {
  if (keypad) {
    for (const auto& [qt, virtualKey] : kKeypadKeys) {
      if (qt == qtKey) return virtualKey;
    }
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeyCount) return kFirstFunctionKey + (qtKey - Qt::Key_F1);
  for (const auto& [qt, virtualKey] : kNamedKeys) {
    if (qt == qtKey) return virtualKey;
  }
  return 0;
}

int QtKeyOf(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
  if (virtualKey >= kFirstFunctionKey && virtualKey < kFirstFunctionKey + kFunctionKeyCount) {
    return Qt::Key_F1 + (virtualKey - kFirstFunctionKey);
  }
  for (const auto& [qt, code] : kNamedKeys) {
    if (code == virtualKey) return qt;
  }
  for (const auto& [qt, code] : kKeypadKeys) {
    if (code == virtualKey) return qt;
  }
  return 0;
}

}  // namespace ventrolo::ui::detail
