// Short questions and reports whose caption and text are texts or string ids of the program, with one
// argument filled in for "%s", through the prompt interface's message box with the classic flags; and a
// small class that treats radio buttons of a dialog, given by control IDs, as one choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resources.h"
#include "base/string_colls.h"
#include "platform/ui/control.h"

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

/// Every "%s" of caption and text becomes the argument; a null owner is the main window. Answers the classic ID.
int ShowResMessage(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg,
                   std::uint32_t flags);
int ShowResInfo(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg);
int ShowResWarning(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg);
int ShowResError(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg);

int ShowFileReadError(std::string_view fileName);
int ShowFileWriteError(std::string_view fileName);
int ShowFileFormatError(std::string_view fileName);
int ShowFileVersionError(std::string_view fileName);

/// The main window's title before its " -"; empty for a title that begins with "-".
std::string MainWindowCaption();
/// True when the answer is OK.
bool AppMessageBox(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner,
                   std::uint32_t flags);
int AskYesNoCancel(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner = {});
bool AskYesNo(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner = {});
/// The path, shortened to 80 characters, in the error box of 12500 or 12561.
void ShowFolderError(std::string path);
void ShowPathError(std::string path);

/// Radio buttons of a window, by control ID, as one choice.
class TRadioGroup {
 public:
  explicit TRadioGroup(ui::WinControl* parent) : parent_(parent) {}

  /// At the position; a negative position appends.
  void Add(std::int32_t id, std::int32_t position = -1);
  void SetSelected(std::int32_t index);
  /// The first checked button's position; -1 when none is checked.
  std::int32_t GetSelected() const;
  bool SelectID(std::int32_t id);
  void EnableItem(std::int32_t index, bool enable);
  std::int32_t Count() const { return static_cast<std::int32_t>(ids_.size()); }

 private:
  ui::WindowHandle ButtonAt(std::int32_t index) const;
  ui::WinControl* parent_;
  std::vector<std::int32_t> ids_;
};

}  // namespace ventrolo
