// The program's message box as a window: an icon, a text that reads like a label but can be selected and
// scrolled, an optional list of choices of which one is picked, a row of buttons, and a footer with a
// check box that asks for the answer to be remembered and a count-down that presses the default button.
// The text area grows in steps until the text fits. Ctrl+A copies the whole text, Ctrl+Insert the
// selected part, each line followed by CR LF. What the box holds is the caller's to decide: the
// program's code lists and remembered answers are turned into it in owl/message_box.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/prompt.h"
#include "platform/ui/check_controls.h"
#include "platform/ui/window.h"
#include "platform/ui/window_ref.h"

namespace ventrolo::ui {

/// A system-modal box: every window of the program waits for it.
inline constexpr std::uint32_t kBoxSystemModal = 0x1000;

/// The result ID of the Help button, which shows help and leaves the box open.
inline constexpr int kMessageHelpId = 9;

struct MessageBoxButton {
  /// The dialog result ID that the button gives.
  int id = 0;
  /// Code page 1252, with "&" before the mnemonic.
  std::string caption;
  bool isDefault = false;
  /// Escape presses it.
  bool isCancel = false;
  bool bold = false;
};

struct MessageBoxChoice {
  /// Code page 1252, with "&" before the mnemonic.
  std::string text;
  bool enabled = true;
};

struct MessageBoxContent {
  std::string caption;
  /// Lines ended by CR LF.
  std::string text;
  StandardIcon icon = StandardIcon::None;
  bool centreText = false;
  bool topMost = false;
  /// The window's close box; closing gives the result 2.
  bool closeBox = true;
  std::vector<MessageBoxButton> buttons;
  /// The button that has the focus when the box opens; 0 for the default one.
  int focusId = 0;

  std::vector<MessageBoxChoice> choices;
  /// The choice picked when the box opens; -1 for none.
  int chosen = -1;
  /// Without it ten choices or more are laid out in as many columns as fit.
  bool oneColumn = false;
  bool choicesFramed = true;
  /// The choices keep the colour of a list rather than taking the dialog's.
  bool choicesOwnColour = false;

  /// The caption of the check box that asks for the answer to be remembered; empty for none.
  std::string rememberCaption;
  bool rememberChecked = false;

  /// Seconds until the default button is pressed; 0 or less for no count-down.
  int countDown = 0;
  /// A click on the count-down pauses and resumes it, unless the caller forbids it.
  bool countDownPausable = true;
  /// Beeps every second until the user presses a key or a mouse button, or until the box closes when
  /// the beeping persists.
  bool beep = false;
  bool beepPersists = false;
  bool beepAtOnce = false;

  /// Shows the help of the Help button.
  std::function<void()> help;
};

struct MessageBoxAnswer {
  /// The result ID of the button pressed.
  int id = 0;
  /// The choice picked when the box closed; -1 for none.
  int chosen = -1;
  bool remember = false;
};

/// Runs the box modally over the owner (or the active window), centred on its monitor.
MessageBoxAnswer RunMessageBox(QWidget* owner, const MessageBoxContent& content);

/// "Time left: " and the seconds as mm:ss, at most 59:59.
std::string CountDownText(int seconds);

}  // namespace ventrolo::ui
