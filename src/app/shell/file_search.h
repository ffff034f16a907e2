// Finding files by a folder path that may itself hold wildcards ("/data/run*/out") and a file mask
// ("*.mol"), optionally in subfolders, without duplicates. Filters that run other programs find their
// output with it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_colls.h"

namespace ventrolo {

/// The deepest level visited: the start folder is level 0, six levels lie below it.
inline constexpr int kMaxSearchLevel = 6;
/// The most entries that a search collects.
inline constexpr std::size_t kMaxSearchEntries = (std::size_t{1} << 28) - 1;

/// What FindFilesRecursive collects.
enum class SearchKind { Files, Folders };

/// The full names found, sorted without regard to case and each held once.
class TSearchRecColl {
 public:
  /// True when the name is held; index its place or where it would go.
  bool SearchName(std::string_view fullName, std::size_t& index) const;
  /// False when the name was held already.
  bool Insert(std::string fullName);
  std::size_t Count() const { return names_.size(); }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

/// The search: the folder path (wildcards allowed in any of its parts; empty for the current folder) and
/// the mask ("*" and "?"; "*.*" takes every name). The process's current folder is not changed.
void FindFilesRecursive(int level, std::string_view path, std::string_view mask, bool recursive, TSearchRecColl& list,
                        SearchKind kind);
/// The files found, inserted into the sorted collection (a text held already is not inserted again).
void FindFiles(std::string_view path, std::string_view mask, bool recursive, TStringColl& strings);

}  // namespace ventrolo
