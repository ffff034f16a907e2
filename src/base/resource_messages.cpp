#include "base/resource_messages.h"

#include <mutex>

#include "base/strings.h"

namespace ventrolo {
namespace {

constexpr std::size_t kLongestShownPath = 80;
constexpr std::size_t kLongestTitle = 255;
/// The caption of a newer format is the base library's question caption, as the string table gives it.
constexpr ResId kFileVersionCaption = res::kCaptionQuestion;

struct MainWindowSlot {
  std::mutex mutex;
  MainWindowRoutine routine;
};

MainWindowSlot& Slot() {
  static MainWindowSlot slot;
  return slot;
}

TMainWindowInfo MainWindow() {
  MainWindowRoutine routine;
  {
    std::lock_guard lock(Slot().mutex);
    routine = Slot().routine;
  }
  return routine ? routine() : TMainWindowInfo{};
}

int CaptionedBox(const TextOrResId& text, const std::optional<TextOrResId>& arg, std::uint32_t flags) {
  const std::string body = FormatResStr(text, arg).value_or("");
  return MessageBoxRes(MainWindowCaption(), body, flags);
}

}  // namespace

MainWindowRoutine SetMainWindowFunc(MainWindowRoutine routine) {
  std::lock_guard lock(Slot().mutex);
  MainWindowRoutine previous = std::move(Slot().routine);
  Slot().routine = std::move(routine);
  return previous;
}

int ShowResMessage(const TextOrResId& caption, const TextOrResId& text, std::string_view arg, std::uint32_t flags) {
  const std::string captionText = ReplaceText(caption.Resolve().value_or(""), "%s", arg);
  const std::string bodyText = ReplaceText(text.Resolve().value_or(""), "%s", arg);
  return MessageBoxFunc(MainWindow().window, bodyText, captionText, flags | mb::kTaskModal);
}

int ShowResInfo(const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(caption, text, arg, mb::kIconInformation);
}

int ShowResWarning(const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(caption, text, arg, mb::kIconWarning);
}

int ShowResError(const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(caption, text, arg, mb::kIconError);
}

int ShowFileReadError(std::string_view fileName) {
  return ShowResError(res::kFileErrorCaption, res::kFileReadError, fileName);
}
int ShowFileWriteError(std::string_view fileName) {
  return ShowResError(res::kFileErrorCaption, res::kFileWriteError, fileName);
}
int ShowFileFormatError(std::string_view fileName) {
  return ShowResError(res::kFileErrorCaption, res::kFileFormatError, fileName);
}
int ShowFileVersionError(std::string_view fileName) {
  return ShowResError(kFileVersionCaption, res::kFileVersionError, fileName);
}

std::string MainWindowCaption() {
  const std::string title = MainWindow().title.substr(0, kLongestTitle);
  const std::size_t hyphen = title.find('-');
  if (hyphen == std::string::npos) return title;
  return hyphen == 0 ? std::string() : title.substr(0, hyphen - 1);
}

bool AppMessageBox(const TextOrResId& text, const std::optional<TextOrResId>& arg, std::uint32_t flags) {
  return CaptionedBox(text, arg, flags) == mb::kIdOk;
}

int AskYesNoCancel(const TextOrResId& text, const std::optional<TextOrResId>& arg) {
  return CaptionedBox(text, arg, mb::kYesNoCancel | mb::kIconQuestion);
}

bool AskYesNo(const TextOrResId& text, const std::optional<TextOrResId>& arg) {
  return CaptionedBox(text, arg, mb::kYesNo | mb::kIconQuestion) == mb::kIdYes;
}

void ShowFolderError(std::string path) {
  ShortenPathVar(path, kLongestShownPath);
  AppMessageBox(res::kFolderError, TextOrResId(path), mb::kIconError);
}

void ShowPathError(std::string path) {
  ShortenPathVar(path, kLongestShownPath);
  AppMessageBox(res::kPathError, TextOrResId(path), mb::kIconError);
}

}  // namespace ventrolo
