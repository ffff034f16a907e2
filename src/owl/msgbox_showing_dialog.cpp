// The dialog in which the user chooses how remembered answers are used and clears them.
#include <array>

#include "base/numbers.h"
#include "owl/base_dialogs.h"
#include "owl/message_box.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFirstModeId = 200;
constexpr std::int32_t kClearTodayId = 203;
constexpr std::int32_t kClearAllId = 204;
constexpr std::uint16_t kShowingHelpContext = 2026;
constexpr std::array<std::int32_t, 3> kModeIds{200, 201, 202};

constexpr std::int32_t kInformationOk[] = {mbc::kOk, mbc::kInformation};
constexpr std::int32_t kErrorOk[] = {mbc::kOk, mbc::kError};
constexpr std::int32_t kYesNoQuestion[] = {mbc::kYes | mbc::kFlagDefault, mbc::kNo | mbc::kFlagCancel, mbc::kQuestion};

class TMsgBoxShowingDialog : public TDLLDialog {
 public:
  explicit TMsgBoxShowingDialog(ui::WindowHandle parent) : TDLLDialog(parent, TResId::Named("MsgBoxShowing")) {
    dialogHelpContext = kShowingHelpContext;
    ChildHandlers().Set(kClearTodayId, [this](std::uint16_t) { ClearToday(); });
    ChildHandlers().Set(kClearAllId, [this](std::uint16_t) { ClearAll(); });
  }

  std::size_t TransferData(std::uint16_t direction) override {
    if (direction == kTransferSetData) {
      const auto mode = static_cast<std::size_t>(ReadShowingMode());
      if (auto* radio = dynamic_cast<TOWLRadioButton*>(DialogChildById(this, kModeIds[mode]))) radio->SetChecked(true);
    } else if (direction == kTransferGetData) {
      std::int32_t mode = 0;
      for (std::size_t index = kModeIds.size(); index-- > 1;) {
        auto* radio = dynamic_cast<TOWLRadioButton*>(DialogChildById(this, kModeIds[index]));
        if (radio && radio->GetChecked()) {
          mode = static_cast<std::int32_t>(index);
          break;
        }
      }
      SetShowingMode(mode);
    }
    return 0;
  }

 private:
  void ClearToday() {
    if (CountDefaultChoices() == 0) {
      MsgBoxForWindow(this, "There are no today's default choices.", "Nothing To Do", kInformationOk);
      return;
    }
    if (MsgBoxForWindow(this, "Are you sure you want to delete today's default choices?", "", kYesNoQuestion) !=
        mbc::kYes) {
      return;
    }
    if (ClearDefaultChoices(true) > 0) {
      MsgBoxForWindow(this, "All today's default choices have been cleared.", "Done", kInformationOk);
    } else {
      MsgBoxForWindow(this, "There are no today's default choices.", "Nothing To Do", kInformationOk);
    }
  }

  void ClearAll() {
    const std::int32_t count = CountDefaultChoices();
    if (count == 0) {
      MsgBoxForWindow(this, "There are no default choices.", "Nothing To Do", kInformationOk);
      return;
    }
    const std::string question = "Are you sure you want to delete " + IntToText(count) + " default choices?";
    if (MsgBoxForWindow(this, question, "", kYesNoQuestion) != mbc::kYes) return;
    if (ClearDefaultChoices(false) > 0) {
      MsgBoxForWindow(this, "All default choices have been cleared.", "Done", kInformationOk);
    } else {
      MsgBoxForWindow(this, "Cannot delete default choices.", "Error", kErrorOk);
    }
  }
};

}  // namespace

void ShowDefaultChoicesDialog(ui::WindowHandle parent) { ExecDialog(new TMsgBoxShowingDialog(parent), true); }

}  // namespace ventrolo
