// Short questions and reports whose caption and text are texts or string ids of the program, with one
// argument filled in for "%s", shown through the prompt interface's message box over the program's main
// window. The window layer names that window and its title (SetMainWindowFunc); until it does, the boxes
// have no owner and the questions no caption.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/prompt.h"
#include "base/resources.h"

namespace ventrolo {

/// Ids of the file and path error texts.
namespace res {
inline constexpr ResId kFileErrorCaption{8027};
inline constexpr ResId kFileWriteError{8141};
inline constexpr ResId kFileReadError{8142};
inline constexpr ResId kFileFormatError{8143};
inline constexpr ResId kFileVersionError{8144};
inline constexpr ResId kFolderError{12500};
inline constexpr ResId kPathError{12561};
}  // namespace res

/// The program's main window as the boxes see it: the window that owns them and its title.
struct TMainWindowInfo {
  WindowRef window = WindowRef();
  std::string title;
};
using MainWindowRoutine = std::function<TMainWindowInfo()>;
/// Installs the routine (an empty one: no main window) and answers the one it replaces.
MainWindowRoutine SetMainWindowFunc(MainWindowRoutine routine);

/// Every "%s" of caption and text becomes the argument; the box is owned by the main window. Answers the
/// id of the button chosen.
int ShowResMessage(const TextOrResId& caption, const TextOrResId& text, std::string_view arg, std::uint32_t flags);
int ShowResInfo(const TextOrResId& caption, const TextOrResId& text, std::string_view arg);
int ShowResWarning(const TextOrResId& caption, const TextOrResId& text, std::string_view arg);
int ShowResError(const TextOrResId& caption, const TextOrResId& text, std::string_view arg);

int ShowFileReadError(std::string_view fileName);
int ShowFileWriteError(std::string_view fileName);
int ShowFileFormatError(std::string_view fileName);
int ShowFileVersionError(std::string_view fileName);

/// The main window's title before its " -"; empty for a title that begins with "-".
std::string MainWindowCaption();
/// A box titled with the main window's caption, owned as the prompt interface's owner routine says. True
/// when the answer is OK.
bool AppMessageBox(const TextOrResId& text, const std::optional<TextOrResId>& arg, std::uint32_t flags);
int AskYesNoCancel(const TextOrResId& text, const std::optional<TextOrResId>& arg);
bool AskYesNo(const TextOrResId& text, const std::optional<TextOrResId>& arg);
/// The path, shortened to 80 characters, in the error box of 12500 or 12561.
void ShowFolderError(std::string path);
void ShowPathError(std::string path);

}  // namespace ventrolo
