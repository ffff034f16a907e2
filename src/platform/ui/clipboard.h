// The desktop's clipboard as text (code page 1252) or as several representations of one copy, and the
// desktop's alert sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo::ui {

inline constexpr std::string_view kTextMimeType = "text/plain";

/// One representation of a copy: its MIME type and bytes. A text type's bytes are in code page 1252.
struct ClipboardItem {
  std::string mimeType;
  std::string bytes;
};

/// Replaces what the clipboard holds by the text; false when there is no clipboard.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();
/// Replaces what the clipboard holds by the representations; false when there is no clipboard.
bool SetClipboardItems(const std::vector<ClipboardItem>& items);
/// The bytes of the type that the clipboard holds, or nothing.
std::optional<std::string> ClipboardBytes(std::string_view mimeType);
/// Whether the clipboard offers the type, or a text; both answer from what it offered at its last change, so
/// that testing them often costs nothing.
bool ClipboardHasBytes(std::string_view mimeType);
bool ClipboardHasText();

/// The desktop's alert sound.
void MessageBeep();

}  // namespace ventrolo::ui
