// The dialog in which the user chooses how remembered answers are used and clears them.
#include "base/numbers.h"
#include "owl/help_routing.h"
#include "owl/message_box.h"
#include "platform/ui/showing_mode_dialog.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kShowingHelpContext = 2026;

constexpr std::int32_t kInformationOk[] = {mbc::kOk, mbc::kInformation};
constexpr std::int32_t kErrorOk[] = {mbc::kOk, mbc::kError};
constexpr std::int32_t kYesNoQuestion[] = {mbc::kYes | mbc::kFlagDefault, mbc::kNo | mbc::kFlagCancel, mbc::kQuestion};

void ForgetToday(QWidget* owner) {
  if (CountDefaultChoices() == 0) {
    MsgBox(owner, "There are no today's default choices.", "Nothing To Do", kInformationOk);
    return;
  }
  if (MsgBox(owner, "Are you sure you want to delete today's default choices?", "", kYesNoQuestion) != mbc::kYes) {
    return;
  }
  if (ClearDefaultChoices(true) > 0) {
    MsgBox(owner, "All today's default choices have been cleared.", "Done", kInformationOk);
  } else {
    MsgBox(owner, "There are no today's default choices.", "Nothing To Do", kInformationOk);
  }
}

void ForgetAll(QWidget* owner) {
  const std::int32_t count = CountDefaultChoices();
  if (count == 0) {
    MsgBox(owner, "There are no default choices.", "Nothing To Do", kInformationOk);
    return;
  }
  const std::string question = "Are you sure you want to delete " + IntToText(count) + " default choices?";
  if (MsgBox(owner, question, "", kYesNoQuestion) != mbc::kYes) return;
  if (ClearDefaultChoices(false) > 0) {
    MsgBox(owner, "All default choices have been cleared.", "Done", kInformationOk);
  } else {
    MsgBox(owner, "Cannot delete default choices.", "Error", kErrorOk);
  }
}

}  // namespace

void ShowDefaultChoicesDialog(QWidget* parent) {
  ui::BeforeModalHook();
  SetHelpContext(0);
  const ui::ShowingModeActions actions{.forgetToday = [parent] { ForgetToday(parent); },
                                       .forgetAll = [parent] { ForgetAll(parent); },
                                       .help = [] { ShowContextHelp(nullptr, kShowingHelpContext); }};
  const int current = static_cast<int>(ReadShowingMode());
  const std::optional<int> mode = ui::RunShowingModeDialog(parent, current, actions);
  if (mode && *mode != current) SetShowingMode(*mode);
}

}  // namespace ventrolo
