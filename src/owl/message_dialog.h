// The program's message box. A box is described by a list of 32-bit codes: buttons (low byte 1 to 11, with
// flags in the second byte: 0x100 default, 0x200 cancel, 0x800 bold), button sets, kinds (icon and
// default caption), options (centred text, count-down, beep, remember per run) and the options of an
// optional check list. Besides its buttons the box can show a check list from which one item is picked, a
// count-down that presses the default button, and a check box with which the user asks for the answer to
// be remembered under the box's key. The text area grows in steps until the text fits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "owl/dialog.h"
#include "owl/edit_wrappers.h"
#include "owl/remembered_answers.h"
#include "owl/static_wrappers.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

/// Codes of the list that describes a box.
namespace mbc {
inline constexpr std::int32_t kOk = 1;
inline constexpr std::int32_t kYes = 2;
inline constexpr std::int32_t kNo = 3;
inline constexpr std::int32_t kAbort = 4;
inline constexpr std::int32_t kRetry = 5;
inline constexpr std::int32_t kIgnore = 6;
inline constexpr std::int32_t kYesToAll = 7;
inline constexpr std::int32_t kNoToAll = 8;
inline constexpr std::int32_t kNinth = 9;
inline constexpr std::int32_t kCancel = 10;
inline constexpr std::int32_t kHelp = 11;
inline constexpr std::int32_t kExtra = 12;
inline constexpr std::int32_t kWarning = 21;
inline constexpr std::int32_t kInformation = 22;
inline constexpr std::int32_t kError = 23;
inline constexpr std::int32_t kQuestion = 24;
inline constexpr std::int32_t kOkCancel = 31;
inline constexpr std::int32_t kAbortRetryIgnore = 32;
inline constexpr std::int32_t kYesNoCancel = 33;
inline constexpr std::int32_t kYesNo = 34;
inline constexpr std::int32_t kRetryCancel = 35;
inline constexpr std::int32_t kCentreText = 40;
inline constexpr std::int32_t kCountDown = 100;
inline constexpr std::int32_t kBeep = 101;
inline constexpr std::int32_t kPerRun = 102;
inline constexpr std::int32_t kListOneColumn = 103;
inline constexpr std::int32_t kListRestoreChoice = 104;
inline constexpr std::int32_t kListNoBorder = 105;
inline constexpr std::int32_t kListOwnColour = 106;
inline constexpr std::int32_t kListDisabledPreset = 107;

inline constexpr std::int32_t kFlagDefault = 0x100;
inline constexpr std::int32_t kFlagCancel = 0x200;
inline constexpr std::int32_t kFlagTopMost = 0x400;
inline constexpr std::int32_t kFlagBold = 0x800;
/// On kCountDown: the user cannot pause it; on kBeep: the beeping goes on until the box closes.
inline constexpr std::int32_t kFlagPersist = 0x100;
}  // namespace mbc

/// The dialog result ID of a button code, 0 for any other code.
std::int32_t ButtonCodeToID(std::int32_t code);
/// The button code of a dialog result ID, 0 for an ID that no button has.
std::int32_t IDToButtonCode(std::int32_t id);

/// The text of the box: a memo that reads like a label but can be selected and scrolled.
class TMessageText : public TOWLMemo {
 public:
  TMessageText(Control* parent, std::string_view text);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

 protected:
  void CreateWindowHandle(const ui::CreateParams& params) override;
};

class TMessageDialog : public TDialog {
 public:
  /// Caption line breaks become blanks, text line breaks CR LF. `indexRef` (may be nullptr) is the caller's
  /// item index, in and out; one outside the items becomes 0.
  TMessageDialog(ui::WindowHandle owner, std::string_view text, std::string_view caption,
                 std::vector<std::string> items, std::int32_t* indexRef, std::span<const std::int32_t> codes);
  ~TMessageDialog() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;

  /// Applies the code list: buttons, kind, centring, count-down, beep, per run, top-most.
  void ApplyCodes();
  void AddButton(std::int32_t codeWithFlags);
  void AddHelpButton(std::int32_t helpContext);
  void AddExtraButton(std::string_view caption);
  void SetIcon(ui::StandardIcon icon);
  void SetKey(std::string_view key) { key_ = key; }
  void CenterText() { centreText_ = true; }
  /// The default caption of the kind, for an empty caption.
  const std::string& DefaultCaption() const { return defaultCaption_; }

  void SetupWindow() override;
  void EndDlg(int result) override;
  /// A remembered answer is returned without showing the window; the answer is a button code.
  int ShowModal() override;
  void DefChildNotice(const ui::TControlNotice& notice) override;

  const std::vector<TOWLButton*>& Buttons() const { return buttons_; }
  TMessageText* TextArea() const { return text_; }
  TOWLCheckBox* RememberBox() const { return rememberBox_; }
  TOWLStatic* CountDownLabel() const { return countDownLabel_; }
  ui::CheckListBox* CheckList() const { return checkList_; }
  std::int32_t DefaultId() const { return defaultId_; }
  /// The result ID of the one answer the box offers (its only button, or the one beside Help), 0 when it
  /// offers a choice. That answer is both the default and the cancel button, so Enter and Escape give it.
  std::int32_t SoleAnswerId() const;
  bool Paused() const { return paused_; }
  /// The text that Ctrl+A copies: every line followed by CR LF.
  std::string WholeText() const;
  /// Ctrl+A and Ctrl+Insert: the whole text, or the selected part when there is one, to the clipboard.
  void CopyAll();
  void CopySelection();
  /// The selected part, its lines each followed by CR LF; empty without a selection.
  std::string SelectedText();
  /// "Time left: " and mm:ss.
  static std::string CountDownText(std::int32_t seconds);

 private:
  struct Layout;
  void TimerEvent(const ui::TTimerEvent& event) override;
  bool KeyPreview(int key) override;
  void OnCountDownClick();
  bool ControlNotify(const ui::TControlNotice& notice) override;

  void AddSoleAnswerFallback();
  TOWLButton* SoleAnswer() const;
  void LayOut();
  void PlaceCheckList(Layout& layout);
  void PlaceFooter(Layout& layout);
  void PlaceButtons(int top, int clientWidth);
  void ApplyRememberedAnswer();
  void ChooseCancelAndDefault();
  void StartTimers();
  void StopBeeping();
  void FillCheckList();
  void CheckOnly(int index);
  void ListClicked(int index);
  bool SelectByMnemonic(char key);
  int FirstCheckedItem() const;
  void Tick();
  bool HasOption(std::int32_t option) const;

  std::vector<TOWLButton*> buttons_;
  TMessageText* text_ = nullptr;
  ui::ImageControl* image_ = nullptr;
  std::string key_;
  TOWLCheckBox* rememberBox_ = nullptr;
  TDefaultChoice choice_;
  std::int32_t countDown_ = -1;
  std::uint64_t startTick_ = 0;
  bool countDownRunning_ = false;
  TOWLStatic* countDownLabel_ = nullptr;
  std::int32_t defaultId_ = 0;
  bool noPause_ = false;
  bool paused_ = false;
  bool beep_ = false;
  bool beeping_ = false;
  bool beepPersists_ = false;
  bool perRun_ = false;
  bool centreText_ = false;
  std::vector<std::string> items_;
  std::int32_t* indexRef_ = nullptr;
  ui::CheckListBox* checkList_ = nullptr;
  std::vector<std::int32_t> codes_;
  std::string defaultCaption_ = "Information";
  bool hasKind_ = false;
};

}  // namespace ventrolo
