// Dialogs: window objects built from a dialog template of the program's resources (one control wrapper per
// item) or in code, with OK, Cancel and Help as numbered commands, a default push button, modal execution
// that disables the windows that own the dialog, Escape for a dialog without a cancel button, the Help
// button hidden while there is no help context, and the arrangement of radio groups, labels and group
// boxes after set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "owl/button_wrappers.h"
#include "owl/dialog_template.h"
#include "owl/owl_application.h"
#include "owl/window_state.h"
#include "owl/windows_object.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {

/// Keep the Help button of dialogs without a help context (the command-line switch "-AlwaysShowHelp").
extern bool AlwaysShowHelp;
using ui::BeforeModalHook;
/// Registers a form with the application look right before its window is made; unset until the look is.
extern std::function<void(ui::Form&)> ThemeRegisterForm;
/// Reads "-AlwaysShowHelp" from the command line, in any letter case.
void ReadAlwaysShowHelp(int argc, const char* const* argv);

/// Selects the titled constructor: a dialog without template and controls.
struct TTitled {};
inline constexpr TTitled kTitled{};

class TDialog : public TWindowsObject, public TExecutable, public THelpContextTarget {
 public:
  /// From the template; a missing or broken template gives a dialog with fewer or no controls.
  TDialog(Control* parent, const TResId& templateId);
  TDialog(Control* parent, TDialogResourceReader& reader);
  TDialog(TTitled, Control* parent, std::string_view title);
  ~TDialog() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// Ends a modal run with the result; nothing for a modeless dialog.
  virtual void EndDlg(int result);
  int Execute() override;
  virtual std::uint16_t HelpContext() { return dialogHelpContext; }

  bool CreateElement() override;
  void SetupWindow() override;
  bool CloseQuery() override;

  void SetDefaultHelpContext(std::uint16_t context) override { defaultHelpContext = context; }
  bool IsModalDialog() const { return isModal_; }

  /// Disables the windows that own the dialog, once for nested calls; EndModalOwner gives them back.
  void BeginModalOwner();
  void EndModalOwner();

  /// Whether the system Close command reaches the dialog (its close box, Escape without a cancel button).
  bool SystemCloseEnabled() const;
  void SetSystemCloseEnabled(bool enabled) { systemCloseEnabled_ = enabled; }
  /// The control ID of the default push button; none without one.
  std::optional<std::int32_t> DefaultButtonId();
  /// Makes the push button with the ID the default one; nothing for an ID of no button.
  void SetDefaultButtonId(std::int32_t id);
  /// The close box, Escape or Alt+F4: the dialog's Cancel, unless the system close is off.
  void CloseBySystem();

  bool escapeCloses = false;
  bool keepFocus = false;
  std::uint16_t defaultHelpContext = 0;
  std::uint16_t dialogHelpContext = 0;
  std::string helpWindow;

 protected:
  void DoClose(ui::CloseAction& action) override;
  /// True when the template was loaded and built without failure; the dialog keeps what was made.
  bool BuildFromTemplate(TDialogResourceReader& reader);

  void IDOk();
  void IDCancel();
  void IDHelp();

 private:
  void AddCommands();
  /// The close button of the title bar cancels the dialog, unless the dialog turned it off.
  bool CloseRequest() override;
  bool DialogKey(int key) override;

  bool isModal_ = false;
  int modalLevel_ = 0;
  bool ownerDisabled_ = false;
  WindowHandle ownerWindow_;
  WindowState ownerState_ = 0;
  std::vector<WindowHandle> disabledWindows_;
  bool systemCloseEnabled_ = true;
};

/// Builds the wrapper of a template item into the container (a dialog or a tab sheet); ECreateDialog for a
/// window class that no wrapper stands for.
void CreateDialogControl(ui::WinControl& container, const TDialogItem& item, TDialogResourceReader& reader);
/// Each label and group box is linked to the control that follows it.
void LinkLabelsToControls(ui::WinControl& container);
/// Gives a loaded template's caption, frame (hidden, and for a child without title bar or edges) and
/// bounds to the container and builds one control per item, labels linked. True when all was built; a
/// failing item ends the build and keeps what was made.
template <typename Container>
bool BuildControlsFromTemplate(Container& container, TDialogResourceReader& reader) {
  if (!reader.Loaded()) return false;
  try {
    ui::WindowFrame style = reader.Header().frame.Without(ui::FrameOption::Visible);
    if (style.IsChild()) {
      for (const ui::FrameOption edge :
           {ui::FrameOption::Caption, ui::FrameOption::Border, ui::FrameOption::DialogFrame})
        style.Set(edge, false);
    }
    container.SetText(reader.Title());
    container.SetStyle(style);
    container.SetBounds(reader.DialogRect());
    for (int index = 0; index < reader.ItemCount(); ++index)
      CreateDialogControl(container, *reader.ItemAt(index), reader);
    LinkLabelsToControls(container);
    return true;
  } catch (const EFail&) {
    return false;
  }
}
/// Radio buttons to their smallest group box, pictures into their group box, the default and cancel
/// buttons chosen, group boxes sent behind the controls they frame.
void ArrangeDialogControls(ui::WinControl& container);
/// Of each radio group only the checked button, or the first one, stays a tab stop.
void ApplyRadioTabOrder(ui::WinControl& container);
/// The set-up of a container's dialog controls: arranged, then one button of each radio group a tab stop.
void ArrangeAsDialog(ui::WinControl& container);
TOWLGroupBox* SmallestGroupBoxAround(ui::WinControl& container, const Control& control);
bool RectContains(const TRect& outer, const TRect& inner);

}  // namespace ventrolo
