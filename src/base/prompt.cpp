#include "base/prompt.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace ventrolo {

namespace {

/// The code with which a program ends when the user declines to go on.
constexpr int kDeclinedExitCode = 1;
constexpr unsigned kDefaultButtonShift = 8;

int QuietMessageBox(WindowRef, std::string_view text, std::string_view caption, std::uint32_t flags) {
  const std::string line = std::string(caption) + ": " + std::string(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return QuietMessageBoxAnswer(flags);
}

/// How often the quiet wait asks whether the work still runs.
constexpr auto kQuietWaitStep = std::chrono::milliseconds(20);

bool QuietWait(WindowRef, std::string_view, const std::function<bool()>& stillRunning) {
  while (stillRunning()) std::this_thread::sleep_for(kQuietWaitStep);
  return true;
}

struct PromptRoutines {
  std::mutex mutex;
  MessageBoxRoutine messageBox = QuietMessageBox;
  WaitRoutine wait = QuietWait;
  OwnerWindowRoutine ownerWindow = [](WindowRef window) { return window; };
  WinHelpRoutine winHelp = [](WindowRef, const std::filesystem::path&, std::uint32_t, std::uintptr_t) { return false; };
};

PromptRoutines& Routines() {
  static PromptRoutines routines;
  return routines;
}

template <typename Routine>
Routine Exchange(Routine PromptRoutines::*slot, Routine routine, Routine fallback) {
  auto& routines = Routines();
  std::lock_guard lock(routines.mutex);
  Routine previous = std::move(routines.*slot);
  routines.*slot = routine ? std::move(routine) : std::move(fallback);
  return previous;
}

template <typename Routine>
Routine Current(Routine PromptRoutines::*slot) {
  auto& routines = Routines();
  std::lock_guard lock(routines.mutex);
  return routines.*slot;
}

}  // namespace

MessageBoxRoutine SetMessageBoxFunc(MessageBoxRoutine routine) {
  return Exchange(&PromptRoutines::messageBox, std::move(routine), MessageBoxRoutine(QuietMessageBox));
}

OwnerWindowRoutine SetOwnerWindowFunc(OwnerWindowRoutine routine) {
  return Exchange(&PromptRoutines::ownerWindow, std::move(routine),
                  OwnerWindowRoutine([](WindowRef window) { return window; }));
}

WinHelpRoutine SetWinHelpFunc(WinHelpRoutine routine) {
  return Exchange(
      &PromptRoutines::winHelp, std::move(routine),
      WinHelpRoutine([](WindowRef, const std::filesystem::path&, std::uint32_t, std::uintptr_t) { return false; }));
}

WaitRoutine SetWaitFunc(WaitRoutine routine) {
  return Exchange(&PromptRoutines::wait, std::move(routine), WaitRoutine(QuietWait));
}

bool WaitWithPrompt(WindowRef owner, std::string_view text, const std::function<bool()>& stillRunning) {
  return Current(&PromptRoutines::wait)(owner, text, stillRunning);
}

int MessageBoxFunc(WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
  return Current(&PromptRoutines::messageBox)(owner, text, caption, flags);
}

WindowRef OwnerWindowFunc(WindowRef window) { return Current(&PromptRoutines::ownerWindow)(window); }

bool WinHelp(WindowRef owner, const std::filesystem::path& file, std::uint32_t command, std::uintptr_t data) {
  return Current(&PromptRoutines::winHelp)(owner, file, command, data);
}

int QuietMessageBoxAnswer(std::uint32_t flags) {
  using namespace mb;
  static constexpr std::array kOkButtons = {kIdOk};
  static constexpr std::array kOkCancelButtons = {kIdOk, kIdCancel};
  static constexpr std::array kAbortRetryIgnoreButtons = {kIdAbort, kIdRetry, kIdIgnore};
  static constexpr std::array kYesNoCancelButtons = {kIdYes, kIdNo, kIdCancel};
  static constexpr std::array kYesNoButtons = {kIdYes, kIdNo};
  static constexpr std::array kRetryCancelButtons = {kIdRetry, kIdCancel};
  std::span<const int> buttons = kOkButtons;
  switch (flags & kButtonsMask) {
    case kOkCancel:
      buttons = kOkCancelButtons;
      break;
    case kAbortRetryIgnore:
      buttons = kAbortRetryIgnoreButtons;
      break;
    case kYesNoCancel:
      buttons = kYesNoCancelButtons;
      break;
    case kYesNo:
      buttons = kYesNoButtons;
      break;
    case kRetryCancel:
      buttons = kRetryCancelButtons;
      break;
    default:
      break;
  }
  const std::size_t index = (flags & kDefaultButtonMask) >> kDefaultButtonShift;
  return buttons[index < buttons.size() ? index : 0];
}

int MessageBoxRes(const TextOrResId& caption, const TextOrResId& text, std::uint32_t flags, WindowRef owner) {
  return MessageBoxFunc(OwnerWindowFunc(owner), text.Resolve().value_or(std::string()),
                        caption.Resolve().value_or(std::string()), flags | mb::kTaskModal);
}

void ShowMessageText(std::string_view text) {
  MessageBoxFunc(WindowRef(), text, ResStrBuf(res::kErrorCaption), mb::kOk | mb::kIconError);
}

void NotImplementedYet() {
  const int answer = MessageBoxRes(res::kCaptionQuestion, res::kNotImplementedYet, mb::kYesNo | mb::kIconQuestion);
  if (answer == mb::kIdNo) std::exit(kDeclinedExitCode);
}

}  // namespace ventrolo
