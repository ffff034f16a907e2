// The prompt interface: how code below the window layer asks or tells the user something. Four routines
// stand behind it, each replaceable on its own: the message box, the choice of the window that owns a box,
// the help engine and the wait for work that runs elsewhere (another program) with a way to cancel it.
// Until the window layer installs its own, the message box answers quietly (the box's default button) and
// writes its text to standard error, the owner is the window asked about, help is not there and a wait
// polls until the work ends, without a dialog. Texts are code page 1252.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/resources.h"

namespace ventrolo {

/// What stands behind a window that code below the window layer names; the window layer derives its own.
class WindowAnchor {
 public:
  virtual ~WindowAnchor() = default;
};

/// A window as code below the window layer names it, to own a box, a dialog or a help window. It is opaque
/// here: the window layer makes one from its widget and resolves it back, and a window closed since then
/// resolves to none. An empty one names no window. Two compare equal when one is a copy of the other.
class WindowRef {
 public:
  WindowRef() = default;
  explicit WindowRef(std::shared_ptr<const WindowAnchor> anchor) : anchor_(std::move(anchor)) {}

  explicit operator bool() const { return anchor_ != nullptr; }
  const WindowAnchor* Anchor() const { return anchor_.get(); }
  friend bool operator==(const WindowRef&, const WindowRef&) = default;

 private:
  std::shared_ptr<const WindowAnchor> anchor_;
};

/// Message box flags and answers; the values are those of the platform's own message box, which stored
/// answers and the window layer rely on.
namespace mb {
inline constexpr std::uint32_t kOk = 0x0;
inline constexpr std::uint32_t kOkCancel = 0x1;
inline constexpr std::uint32_t kAbortRetryIgnore = 0x2;
inline constexpr std::uint32_t kYesNoCancel = 0x3;
inline constexpr std::uint32_t kYesNo = 0x4;
inline constexpr std::uint32_t kRetryCancel = 0x5;
inline constexpr std::uint32_t kButtonsMask = 0xF;
inline constexpr std::uint32_t kIconError = 0x10;
inline constexpr std::uint32_t kIconQuestion = 0x20;
inline constexpr std::uint32_t kIconWarning = 0x30;
inline constexpr std::uint32_t kIconInformation = 0x40;
inline constexpr std::uint32_t kIconMask = 0xF0;
inline constexpr std::uint32_t kDefaultButton1 = 0x000;
inline constexpr std::uint32_t kDefaultButton2 = 0x100;
inline constexpr std::uint32_t kDefaultButton3 = 0x200;
inline constexpr std::uint32_t kDefaultButtonMask = 0xF00;
inline constexpr std::uint32_t kTaskModal = 0x2000;
/// The box stays above the other windows.
inline constexpr std::uint32_t kTopMost = 0x40000;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

/// (owner, text, caption, flags) -> the id of the button chosen.
using MessageBoxRoutine = std::function<int(WindowRef, std::string_view, std::string_view, std::uint32_t)>;
/// A window (empty: none) -> the window that is to own a modal box.
using OwnerWindowRoutine = std::function<WindowRef(WindowRef)>;
/// (owner, help file, command, data) -> whether help could be shown.
using WinHelpRoutine = std::function<bool(WindowRef, const std::filesystem::path&, std::uint32_t, std::uintptr_t)>;

/// (owner, text, still running) -> true when the work ended, false when the user cancelled the wait. The
/// routine asks the test now and then (every half second in a dialog) and must not call it from another
/// thread.
using WaitRoutine = std::function<bool(WindowRef, std::string_view, const std::function<bool()>&)>;

/// Each setter installs a routine (an empty one brings back the quiet default) and answers the one it
/// replaces, so that a routine can hand on what it does not answer itself.
MessageBoxRoutine SetMessageBoxFunc(MessageBoxRoutine routine);
OwnerWindowRoutine SetOwnerWindowFunc(OwnerWindowRoutine routine);
WinHelpRoutine SetWinHelpFunc(WinHelpRoutine routine);
WaitRoutine SetWaitFunc(WaitRoutine routine);

int MessageBoxFunc(WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t flags);
WindowRef OwnerWindowFunc(WindowRef window);
bool WinHelp(WindowRef owner, const std::filesystem::path& file, std::uint32_t command, std::uintptr_t data);
/// Waits until the test answers false or the user cancels; true when the work ended.
bool WaitWithPrompt(WindowRef owner, std::string_view text, const std::function<bool()>& stillRunning);

/// The quiet answer to a box: its default button.
int QuietMessageBoxAnswer(std::uint32_t flags);

/// Resolves the caption and the text, adds kTaskModal and shows the box owned by OwnerWindowFunc(owner) (for
/// none: the window that the window layer puts in front, its main window). A missing string shows empty.
int MessageBoxRes(const TextOrResId& caption, const TextOrResId& text, std::uint32_t flags,
                  WindowRef owner = WindowRef());
/// The text in a box titled "Error" with the error icon, owned by no window.
void ShowMessageText(std::string_view text);
/// Asks "Function wasn't implemented yet. Continue?"; No ends the program.
void NotImplementedYet();

}  // namespace ventrolo
