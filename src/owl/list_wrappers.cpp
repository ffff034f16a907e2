#include "owl/list_wrappers.h"

#include <algorithm>
#include <cstring>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

using namespace ui;  // frame options, control options and item calls

constexpr WindowFrame kComboStyle = WindowFrame(
    FrameKind::Child, {FrameOption::Visible, FrameOption::Group, FrameOption::TabStop, FrameOption::VerticalScrollBar});
constexpr std::size_t kStringBufferSize = 256;

/// Inserts at the index, or at the end for -1 or an index beyond the count, answering the former count then.
std::int32_t InsertAt(ItemControl& control, const char* text, std::int32_t index) {
  if (!text) return -1;
  const int count = control.ItemCount();
  if (index == -1 || index > count) {
    control.InsertItem(-1, text);
    return count;
  }
  return control.InsertItem(index, text);
}

std::int32_t CopyCurrentOut(ItemControl& control, char* buffer, std::int32_t maxChars) {
  const int index = control.ItemIndex();
  if (index < 0) return -1;
  return CopyTextOut(control.ItemText(index).value_or(std::string()), buffer, maxChars);
}

}  // namespace

// TOWLComboBox

TOWLComboBox::TOWLComboBox(Control* parent, std::int32_t id, const TRect& bounds, ComboStyle form,
                           std::int32_t textLength)
    : TOWLWrapper(parent) {
  ControlOptions options;
  options.combo = {.form = form, .sorted = true};
  InitNew(parent, id, bounds, kComboStyle, options);
  SetMaxLength(textLength);
}

const MessageClass& TOWLComboBox::StaticClass() {
  static const MessageClass kClass("TOWLComboBox", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLComboBox::SetMaxLength(std::int32_t length) {
  maxLength_ = std::max(length, 0);
  if (HandleAllocated()) LimitText(maxLength_);
}

std::int32_t TOWLComboBox::AddString(const char* text) { return text ? AddItem(text) : -1; }

std::int32_t TOWLComboBox::InsertString(const char* text, std::int32_t index) { return InsertAt(*this, text, index); }

std::int32_t TOWLComboBox::GetSelString(char* buffer, std::int32_t maxChars) {
  return CopyCurrentOut(*this, buffer, maxChars);
}

std::int32_t TOWLComboBox::GetTextBuffer(char* buffer, std::int32_t maxChars) const {
  return CopyTextOut(Text(), buffer, maxChars);
}

std::int32_t TOWLComboBox::SelectString(const char* text, std::int32_t startIndex) {
  return SelectItemByPrefix(text ? text : "", startIndex);
}

void TOWLComboBox::SetEditText(std::string_view text) {
  const std::string copy(text);
  SelectString(copy.c_str(), -1);
  SetText(copy);
  SetEditSel(0, static_cast<std::int32_t>(copy.size()));
}

std::int32_t TOWLComboBox::SetEditSel(std::int32_t start, std::int32_t end) {
  SetEditSelection(start, end);
  return 0;
}

std::int32_t TOWLComboBox::GetString(char* buffer, std::int32_t index) {
  const std::optional<std::string> item = ItemText(index);
  if (!item) return -1;
  const std::string& text = *item;
  if (text.size() >= kStringBufferSize) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  return CopyTextOut(text, buffer, static_cast<std::int32_t>(text.size()));
}

}  // namespace ventrolo
