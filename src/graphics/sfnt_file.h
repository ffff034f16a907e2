// Where the tables of a TrueType face lie in its file (a single font or one face of a collection), so that
// a part of a table can be read without loading the rest of it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TSfntTableEntry {
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;
};

struct TSfntFileDirectory {
  /// Empty when the file could not be read as a TrueType face.
  std::string Path;
  std::map<std::string, TSfntTableEntry, std::less<>> Tables;
};

/// The table directory of a face of the file; no path when the file is not a TrueType file or collection,
/// lacks that face, or names a table that lies beyond its end.
TSfntFileDirectory ReadSfntDirectory(const std::string& path, std::uint32_t faceIndex);

/// The length bytes of the table from offset, read from the file; nothing when they do not lie wholly inside
/// the table or the file cannot be read.
std::optional<std::vector<std::uint8_t>> ReadSfntRange(const TSfntFileDirectory& directory, std::string_view tag,
                                                       std::uint64_t offset, std::uint64_t length);

}  // namespace ventrolo
