// The program's message box. A box is described by a list of 32-bit codes: buttons (low byte 1 to 11, with
// flags in the second byte: 0x100 default, 0x200 cancel, 0x800 bold), button sets, kinds (icon and
// default caption), options (centred text, count-down, beep, remember per run) and the options of an
// optional check list. Besides its buttons the box can show a list from which one item is picked, a
// count-down that presses the default button, and a check box with which the user asks for the answer to
// be remembered under the box's key. TMessageDialog turns the list and the remembered answer into what the
// window shows (platform/ui/message_box.h) and stores what the user chose.
#pragma once

#include <QPointer>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "owl/remembered_answers.h"
#include "platform/ui/message_box.h"

class QWidget;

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

class TMessageDialog {
 public:
  /// Caption line breaks become blanks, text line breaks CR LF. `indexRef` (may be nullptr) is the caller's
  /// item index, in and out; one outside the items becomes 0.
  TMessageDialog(QWidget* owner, std::string_view text, std::string_view caption, std::vector<std::string> items,
                 std::int32_t* indexRef, std::span<const std::int32_t> codes);

  /// Applies the code list: buttons, kind, centring, count-down, beep, per run, top-most.
  void ApplyCodes();
  void AddButton(std::int32_t codeWithFlags);
  void AddHelpButton(std::int32_t helpContext);
  void AddExtraButton(std::string_view caption);
  void SetIcon(ui::StandardIcon icon) { content_.icon = icon; }
  void SetKey(std::string_view key) { key_ = key; }
  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return content_.caption; }
  /// The default caption of the kind, for an empty caption.
  const std::string& DefaultCaption() const { return defaultCaption_; }

  /// Settles the buttons, the list and the remembered answer, and shows the box unless a remembered answer
  /// applies or dialogs are not allowed (then the default button answers). The answer is a button code.
  std::int32_t Execute();

  /// What the window shows once Prepare has run; for the tests.
  const ui::MessageBoxContent& Content() const { return content_; }
  /// Settles what the box shows, as Execute does before it shows it.
  void Prepare();

 private:
  void AddSoleAnswerFallback();
  ui::MessageBoxButton* SoleAnswer();
  ui::MessageBoxButton* FindButton(std::int32_t id);
  void FillChoices();
  void ApplyRememberedAnswer();
  void ChooseCancelAndDefault();
  void EndDlg(const ui::MessageBoxAnswer& answer);
  bool HasOption(std::int32_t option) const;

  QPointer<QWidget> owner_;
  ui::MessageBoxContent content_;
  std::string key_;
  TDefaultChoice choice_;
  std::int32_t defaultId_ = 0;
  std::int32_t helpContext_ = 0;
  bool perRun_ = false;
  std::vector<std::string> items_;
  std::int32_t* indexRef_ = nullptr;
  std::vector<std::int32_t> codes_;
  std::string defaultCaption_ = "Information";
};

}  // namespace ventrolo
