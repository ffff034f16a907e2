#include "app/shell/file_search.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>

#include "base/strings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kWildcards = "*?";
constexpr std::string_view kAnyName = "*";
/// The family's mask for every file; on this system a name needs no dot.
constexpr std::string_view kAnyNameWithDot = "*.*";

/// Case-blind order, with the exact order between names that differ only in case: on this system they
/// are different files, so both are kept.
bool NameBefore(std::string_view a, std::string_view b) {
  const int blind = CompareText3(a, b);
  return blind != 1 ? blind == 0 : a < b;
}

bool MatchesMask(const std::string& name, std::string_view mask) {
  const std::string pattern(mask == kAnyNameWithDot || mask.empty() ? kAnyName : mask);
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

std::string WithDelimiter(std::string_view folder) {
  std::string text = TrimStr(folder);
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

/// The entries of the folder, "." and ".." left out; none for a folder that cannot be read.
std::vector<std::filesystem::directory_entry> Entries(const std::string& folder) {
  std::vector<std::filesystem::directory_entry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    entries.push_back(*it);
  }
  return entries;
}

void SearchWildPath(int level, std::string_view path, std::string_view mask, bool recursive, TSearchRecColl& list,
                    SearchKind kind) {
  // The first part of the path that holds a wildcard is matched against the folder before it; every match
  // continues the search with the rest of the path.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.find_first_of(kWildcards) != std::string_view::npos) {
      const std::string prefix = WithDelimiter(path.substr(0, start));
      const std::string_view rest = end == std::string_view::npos ? std::string_view() : path.substr(end);
      for (const auto& entry : Entries(prefix)) {
        const std::string name = entry.path().filename().string();
        if (!MatchesMask(name, part)) continue;
        FindFilesRecursive(level + 1, TrimStr(prefix + name + std::string(rest)), mask, recursive, list, kind);
      }
      return;
    }
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace

bool TSearchRecColl::SearchName(std::string_view fullName, std::size_t& index) const {
  const auto at =
      std::lower_bound(names_.begin(), names_.end(), fullName,
                       [](const std::string& held, std::string_view name) { return NameBefore(held, name); });
  index = static_cast<std::size_t>(at - names_.begin());
  return at != names_.end() && *at == fullName;
}

bool TSearchRecColl::Insert(std::string fullName) {
  std::size_t index = 0;
  if (SearchName(fullName, index)) return false;
  names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(index), std::move(fullName));
  return true;
}

void FindFilesRecursive(int level, std::string_view path, std::string_view mask, bool recursive, TSearchRecColl& list,
                        SearchKind kind) {
  if (level > kMaxSearchLevel || list.Count() >= kMaxSearchEntries) return;
  if (path.find_first_of(kWildcards) != std::string_view::npos) {
    SearchWildPath(level, path, mask, recursive, list, kind);
    return;
  }
  const std::string folder = WithDelimiter(path);
  const std::vector<std::filesystem::directory_entry> entries = Entries(folder);
  for (const auto& entry : entries) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    const bool isFolder = entry.is_directory(error);
    const std::string fullName = std::filesystem::path(folder + name).lexically_normal().string();
    if (kind == SearchKind::Files && !isFolder && MatchesMask(name, mask)) list.Insert(fullName);
    if (list.Count() >= kMaxSearchEntries) return;
  }
  if (!recursive && kind != SearchKind::Folders) return;
  for (const auto& entry : entries) {
    std::error_code error;
    if (!entry.is_directory(error)) continue;
    const std::string fullName = folder + entry.path().filename().string();
    if (kind == SearchKind::Folders) list.Insert(std::filesystem::path(fullName).lexically_normal().string());
    if (recursive) FindFilesRecursive(level + 1, fullName, mask, recursive, list, kind);
  }
}

void FindFiles(std::string_view path, std::string_view mask, bool recursive, TStringColl& strings) {
  TSearchRecColl list;
  FindFilesRecursive(0, path, mask, recursive, list, SearchKind::Files);
  for (const std::string& name : list.Names()) strings.InsertStr(name);
}

}  // namespace ventrolo
