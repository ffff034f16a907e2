// A named-record file: a small library of named items, each a block of bytes, behind a header and an index
// of names. Records are read, inserted, replaced and deleted one at a time; how a record's bytes are made and
// read belongs to descendants. No file stays open between calls, and an edit never leaves a half-moved file:
// the new content is written beside the file and takes its place only when it is whole.
//
// Layout, little-endian:
//   0   8 bytes  kNamedRecordsMagic
//   8   u8       'V'
//   9   u8       version ('A' when created; any value is read)
//   10  i16      Count, the number of index entries
//   12  56 bytes per entry, in record order: 50 bytes name (at most 49 characters padded with blanks, then a
//       zero byte), u32 DataPos (from the data start), i16 Size
//   12 + 56 * Count: the data area, the records in index order without gaps
//
// Inside a record, descendants may use sections: a u16 length, then that many bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/collection.h"

namespace ventrolo {

class TBaseStream;

inline constexpr std::string_view kNamedRecordsMagic = "(C) QOR ";
inline constexpr std::size_t kNamedRecordHeader = 12;
inline constexpr std::size_t kNamedRecordEntry = 56;
inline constexpr std::size_t kNamedRecordNameField = 50;
inline constexpr std::size_t kMaxRecordName = 49;
inline constexpr std::int32_t kMaxNamedRecords = 32767;
inline constexpr std::int32_t kMaxNamedRecordSize = 32767;

/// One index entry.
class TNamedRecHead : public TBaseObject {
 public:
  /// The name as stored: blank-padded to 49 characters.
  std::string Name;
  std::uint32_t DataPos = 0;
  std::int32_t Size = 0;

  /// The name without its padding.
  std::string TrimmedName() const;
};

/// Makes an empty named-record file (12 bytes); false for an empty name or a file that cannot be written.
bool CreateNamedRecordsFile(const std::filesystem::path& fileName);

class TNamedRecordsDB : public TColl<TNamedRecHead> {
 public:
  /// A name without a folder is looked for in the program's folder.
  TNamedRecordsDB(const std::filesystem::path& fileName, bool readOnly);

  using TColl<TNamedRecHead>::Load;
  /// Appends the file's index to the list; false, with the list unchanged, for a file that cannot be read
  /// or is no named-record file. A list that then differs from the file's index refuses edits.
  bool Load();
  /// Where the file's data area begins: behind the index that the file holds.
  std::uint32_t DataStart() const;
  /// Names are compared without surrounding blanks and without regard to case; -1 when none matches.
  std::int32_t IndexOfName(std::string_view name) const;
  /// Reads the record's bytes into target through ReadData.
  bool ReadRecord(std::int32_t index, TBaseObject& target);
  /// Inserts the record made by WriteData from source before index; the new index, or -1.
  std::int32_t InsertRecord(std::int32_t index, std::string_view name, const TBaseObject& source);
  std::int32_t AppendRecord(std::string_view name, const TBaseObject& source) {
    return InsertRecord(Count(), name, source);
  }
  /// The entry keeps its name and place and takes the new bytes.
  bool ReplaceRecord(std::int32_t index, const TBaseObject& source);
  bool DeleteRecord(std::int32_t index);

  const std::filesystem::path& FileName() const { return fileName_; }
  bool ReadOnly() const { return readOnly_; }

 protected:
  virtual bool ReadData(TBaseStream& stream, TBaseObject& target) = 0;
  virtual void WriteData(TBaseStream& stream, const TBaseObject& source) = 0;

  // Sections of a record.
  void BeginSection(TBaseStream& stream);
  /// Patches the section's length; a section of more than 65535 bytes reports kStreamBadData.
  void EndSection(TBaseStream& stream);
  void ReadSection(TBaseStream& stream);
  void SkipSection(TBaseStream& stream);

 private:
  /// The whole file; false when it cannot be read.
  bool ReadFileBytes(std::vector<std::uint8_t>& bytes) const;
  /// The whole file, and where the data of the record at the index starts in it; none when the file
  /// cannot be read or does not hold the record whole.
  std::optional<std::size_t> ReadRecordStart(std::int32_t index, std::vector<std::uint8_t>& bytes) const;
  /// The record's bytes as WriteData makes them; none, after the file error box when WriteData raises, for
  /// a record that cannot be made or is too long.
  std::optional<std::vector<std::uint8_t>> EncodeRecord(const TBaseObject& source);
  /// The bytes in the file's place; false, with the old file kept, when that fails.
  bool WriteFileBytes(const std::vector<std::uint8_t>& bytes) const;
  /// The file error message, naming the file without its folder.
  void ReportFileError() const;

  std::filesystem::path fileName_;
  bool readOnly_;
  /// The number of entries that the file's index holds, which places its data area.
  std::int32_t fileEntries_ = 0;
  /// The list no longer mirrors the file's index one to one (an entry was left out on loading, or a file
  /// was loaded twice): records are still read, but edits would put entries and data in the wrong place.
  bool unlike_ = false;
  std::uint16_t sectionSize_ = 0;
  std::int64_t sectionStart_ = 0;
};

}  // namespace ventrolo
