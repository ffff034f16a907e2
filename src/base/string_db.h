// A string database: a file that is a plain sequence of records, each a length byte and that many
// characters (at most 255), optionally kept in ascending case-sensitive order. Every operation opens the
// file, works on it and closes it; an edit writes the new content beside the file and puts it in its place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"

namespace ventrolo {

inline constexpr std::size_t kMaxStringDBRecord = 255;

class TStringDB : public TBaseObject {
 public:
  /// A read-only database keeps the name as given, a writable one lies in the folder (the user's data folder
  /// when empty) and is made empty when missing. Raises EFail when the file cannot be opened or made.
  TStringDB(const std::filesystem::path& fileName, bool sorted, bool readOnly,
            const std::filesystem::path& userFolder = {});

  /// Whether the key is held; pos is its position, or where it belongs.
  bool Find(std::string_view key, std::int64_t& pos) const;
  /// True without change when the key is held; false for a read-only database or a key longer than 255.
  bool Add(std::string_view key);
  bool Delete(std::string_view key);
  /// Only for unsorted, writable databases.
  bool InsertAtIndex(std::int32_t index, std::string_view text);
  bool DeleteAtIndex(std::int32_t index);
  /// The position of the record of that index; -1 when there is none.
  std::int64_t PosOfIndex(std::int32_t index) const;
  std::int32_t Count() const;
  void ForEachString(const std::function<void(const std::string&)>& callback) const;

  const std::filesystem::path& FileName() const { return fileName_; }
  bool Sorted;
  bool ReadOnly;

 private:
  std::vector<std::string> ReadAll(std::vector<std::int64_t>* positions = nullptr) const;
  bool WriteAll(const std::vector<std::string>& records) const;

  std::filesystem::path fileName_;
};

}  // namespace ventrolo
