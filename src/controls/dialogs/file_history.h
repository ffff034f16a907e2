// The recent files and folders of the open and save dialogs, kept under "History\Common" as comma text:
// the items joined by commas, an item with a blank, a control character, a double quote or a comma written in
// double quotes with inner quotes doubled. Items are paths in UTF-8, so names in any script survive. Nothing
// is cached: every call reads or writes the settings at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

inline constexpr std::string_view kHistoryKey = "History\\Common";
inline constexpr std::string_view kLastFilesValue = "Last Files";
inline constexpr std::string_view kLastFoldersValue = "Last Folders";
inline constexpr std::size_t kMaxLastFiles = 128;
inline constexpr std::size_t kMaxLastFolders = 32;
/// `GetLastFiles` offers no more than this.
inline constexpr std::size_t kMaxOfferedLastFiles = 32;

std::string ToCommaText(const std::vector<std::string>& items);
std::vector<std::string> FromCommaText(std::string_view text);

/// The items of the value; empty when it is absent.
std::vector<std::string> LoadHistoryList(std::string_view valueName);
bool SaveHistoryList(std::string_view valueName, const std::vector<std::string>& items);
/// The first recent files, in stored order, that match the masks (";" between them); all when empty.
std::vector<std::string> GetLastFiles(std::string_view masks);
/// Puts the item first in the list, dropping an equal one (case ignored) and the oldest beyond `limit`.
bool AddToHistoryList(std::string_view valueName, std::string_view item, std::size_t limit);

}  // namespace ventrolo
