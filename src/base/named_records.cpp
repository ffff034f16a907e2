#include "base/named_records.h"

#include <algorithm>
#include <fstream>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/mem_stream.h"
#include "base/resource_messages.h"
#include "base/safe_file_stream.h"
#include "base/stream.h"
#include "base/strings.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kVersionMark = 'V';
constexpr std::uint8_t kCreatedVersion = 'A';
constexpr std::size_t kCountOffset = 10;
constexpr std::size_t kDataPosOffset = 50;
constexpr std::size_t kSizeOffset = 54;
constexpr std::uint16_t kMaxSection = 0xFFFF;

std::uint16_t GetU16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t value) {
  b[at] = static_cast<std::uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// The stored name field: at most 49 characters, blank-padded, then a zero byte.
std::string StoredName(std::string_view name) {
  std::string stored(name.substr(0, kMaxRecordName));
  stored.resize(kMaxRecordName, ' ');
  return stored;
}

std::vector<std::uint8_t> EntryBytes(const TNamedRecHead& head) {
  std::vector<std::uint8_t> entry(kNamedRecordEntry, 0);
  std::copy(head.Name.begin(), head.Name.end(), entry.begin());
  PutU32(entry, kDataPosOffset, head.DataPos);
  PutU16(entry, kSizeOffset, static_cast<std::uint16_t>(head.Size));
  return entry;
}

bool IsBlankName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

std::string TNamedRecHead::TrimmedName() const { return TrimStr(Name); }

bool CreateNamedRecordsFile(const std::filesystem::path& fileName) {
  if (fileName.empty()) return false;
  try {
    TSafeFileStream stream(fileName);
    stream.Write(kNamedRecordsMagic.data(), kNamedRecordsMagic.size());
    stream.WriteByte(kVersionMark);
    stream.WriteByte(kCreatedVersion);
    stream.WriteSmallInt(0);
    return stream.Close();
  } catch (const EQORException&) {
    return false;
  }
}

TNamedRecordsDB::TNamedRecordsDB(const std::filesystem::path& fileName, bool readOnly)
    : TColl<TNamedRecHead>(10, 10),
      fileName_(fileName.has_parent_path() ? fileName : sys::ProgramFolder() / fileName),
      readOnly_(readOnly) {}

std::uint32_t TNamedRecordsDB::DataStart() const {
  return static_cast<std::uint32_t>(kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(fileEntries_));
}

bool TNamedRecordsDB::ReadFileBytes(std::vector<std::uint8_t>& bytes) const {
  std::ifstream file(fileName_, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool TNamedRecordsDB::WriteFileBytes(const std::vector<std::uint8_t>& bytes) const {
  TSafeFileStream stream(fileName_);
  stream.Write(bytes.data(), bytes.size());
  return stream.Close();
}

void TNamedRecordsDB::ReportFileError() const {
  ShowResError(res::kRecordFileErrorCaption, res::kRecordFileErrorText, fileName_.filename().string());
}

bool TNamedRecordsDB::Load() {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(bytes)) return false;
  if (bytes.size() < kNamedRecordHeader ||
      !std::equal(kNamedRecordsMagic.begin(), kNamedRecordsMagic.end(), bytes.begin()) ||
      bytes[kNamedRecordsMagic.size()] != kVersionMark) {
    return false;
  }
  const std::int32_t count = static_cast<std::int16_t>(GetU16(bytes, kCountOffset));
  if (count < 0) return false;
  // Entries that the file cannot hold are left out; the data area begins behind the stored count.
  unlike_ = unlike_ || !IsEmpty();
  fileEntries_ = count;
  const std::size_t dataStart = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(count);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(i);
    if (at + kNamedRecordEntry > bytes.size()) {
      unlike_ = true;
      break;
    }
    auto head = std::make_unique<TNamedRecHead>();
    head->Name.assign(reinterpret_cast<const char*>(bytes.data() + at), kMaxRecordName);
    head->DataPos = GetU32(bytes, at + kDataPosOffset);
    head->Size = static_cast<std::int16_t>(GetU16(bytes, at + kSizeOffset));
    if (head->Size < 0 || dataStart + head->DataPos + static_cast<std::size_t>(head->Size) > bytes.size()) {
      unlike_ = true;
      continue;
    }
    Insert(std::move(head));
  }
  return true;
}

std::int32_t TNamedRecordsDB::IndexOfName(std::string_view name) const {
  const std::string wanted = TrimStr(name);
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (SameText(At(i)->TrimmedName(), wanted)) return i;
  }
  return -1;
}

std::optional<std::size_t> TNamedRecordsDB::ReadRecordStart(std::int32_t index,
                                                            std::vector<std::uint8_t>& bytes) const {
  if (!ReadFileBytes(bytes)) return std::nullopt;
  const TNamedRecHead& head = *At(index);
  const std::size_t start = DataStart() + head.DataPos;
  if (start + static_cast<std::size_t>(head.Size) > bytes.size()) return std::nullopt;
  return start;
}

bool TNamedRecordsDB::ReadRecord(std::int32_t index, TBaseObject& target) {
  if (index < 0 || index >= Count()) return false;
  std::vector<std::uint8_t> bytes;
  const std::optional<std::size_t> start = ReadRecordStart(index, bytes);
  if (!start) return false;
  const TNamedRecHead& head = *At(index);
  try {
    TMemStream stream(std::span<const std::uint8_t>(bytes.data() + *start, static_cast<std::size_t>(head.Size)));
    return ReadData(stream, target) && stream.Status() == 0;
  } catch (const EQORException&) {
    ReportFileError();
    return false;
  }
}

std::int32_t TNamedRecordsDB::InsertRecord(std::int32_t index, std::string_view name, const TBaseObject& source) {
  if (readOnly_ || unlike_ || IsBlankName(name) || index < 0 || index > Count() || Count() >= kMaxNamedRecords)
    return -1;
  // A file that does not open for writing refuses the edit without a box.
  std::vector<std::uint8_t> bytes;
  if (!OpensForWriting(fileName_) || !ReadFileBytes(bytes) || bytes.size() < DataStart()) return -1;
  const std::optional<std::vector<std::uint8_t>> record = EncodeRecord(source);
  if (!record) return -1;
  auto head = std::make_unique<TNamedRecHead>();
  head->Name = StoredName(name);
  head->Size = static_cast<std::int32_t>(record->size());
  head->DataPos = index == Count() ? static_cast<std::uint32_t>(bytes.size() - DataStart()) : At(index)->DataPos;
  // The record's bytes go in first, at the old data start; then the entry, which moves the data area up.
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(DataStart() + head->DataPos), record->begin(),
               record->end());
  const std::vector<std::uint8_t> entry = EntryBytes(*head);
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(kNamedRecordHeader + kNamedRecordEntry * index),
               entry.begin(), entry.end());
  PutU16(bytes, kCountOffset, static_cast<std::uint16_t>(Count() + 1));
  for (std::int32_t i = index; i < Count(); ++i) {
    const std::size_t at = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(i + 1);
    PutU32(bytes, at + kDataPosOffset, At(i)->DataPos + static_cast<std::uint32_t>(head->Size));
  }
  if (!WriteFileBytes(bytes)) {
    ReportFileError();
    return -1;
  }
  for (std::int32_t i = index; i < Count(); ++i) At(i)->DataPos += static_cast<std::uint32_t>(head->Size);
  AtInsert(index, std::move(head));
  ++fileEntries_;
  return index;
}

bool TNamedRecordsDB::DeleteRecord(std::int32_t index) {
  if (readOnly_ || unlike_ || index < 0 || index >= Count() || !OpensForWriting(fileName_)) return false;
  std::vector<std::uint8_t> bytes;
  const std::optional<std::size_t> start = ReadRecordStart(index, bytes);
  if (!start) return false;
  const TNamedRecHead& head = *At(index);
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(*start),
              bytes.begin() + static_cast<std::ptrdiff_t>(*start + static_cast<std::size_t>(head.Size)));
  const std::size_t entryAt = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(index);
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(entryAt),
              bytes.begin() + static_cast<std::ptrdiff_t>(entryAt + kNamedRecordEntry));
  PutU16(bytes, kCountOffset, static_cast<std::uint16_t>(Count() - 1));
  const std::int32_t size = head.Size;
  for (std::int32_t i = index + 1; i < Count(); ++i) {
    const std::size_t at = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(i - 1);
    PutU32(bytes, at + kDataPosOffset, At(i)->DataPos - static_cast<std::uint32_t>(size));
  }
  if (!WriteFileBytes(bytes)) {
    ReportFileError();
    return false;
  }
  for (std::int32_t i = index + 1; i < Count(); ++i) At(i)->DataPos -= static_cast<std::uint32_t>(size);
  AtFree(index);
  --fileEntries_;
  return true;
}

std::optional<std::vector<std::uint8_t>> TNamedRecordsDB::EncodeRecord(const TBaseObject& source) {
  TMemStream encoded;
  try {
    WriteData(encoded, source);
  } catch (const EQORException&) {
    ReportFileError();
    return std::nullopt;
  }
  if (encoded.Status() != 0 || encoded.GetSize() > kMaxNamedRecordSize) return std::nullopt;
  const std::span<const std::uint8_t> bytes = encoded.GetMemory();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool TNamedRecordsDB::ReplaceRecord(std::int32_t index, const TBaseObject& source) {
  // The entry keeps its name and place and the new bytes take the old ones' place in one write, so a
  // record that cannot be made, or a file that cannot be written, leaves the old record where it was.
  if (readOnly_ || unlike_ || index < 0 || index >= Count() || !OpensForWriting(fileName_)) return false;
  const std::optional<std::vector<std::uint8_t>> record = EncodeRecord(source);
  if (!record) return false;
  std::vector<std::uint8_t> bytes;
  const std::optional<std::size_t> start = ReadRecordStart(index, bytes);
  if (!start) return false;
  TNamedRecHead& head = *At(index);
  const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(*start);
  bytes.insert(bytes.erase(at, at + head.Size), record->begin(), record->end());
  const auto size = static_cast<std::int32_t>(record->size());
  const std::uint32_t shift = static_cast<std::uint32_t>(size) - static_cast<std::uint32_t>(head.Size);
  PutU16(bytes, kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(index) + kSizeOffset,
         static_cast<std::uint16_t>(size));
  for (std::int32_t i = index + 1; i < Count(); ++i) {
    const std::size_t entryAt = kNamedRecordHeader + kNamedRecordEntry * static_cast<std::size_t>(i);
    PutU32(bytes, entryAt + kDataPosOffset, At(i)->DataPos + shift);
  }
  if (!WriteFileBytes(bytes)) {
    ReportFileError();
    return false;
  }
  head.Size = size;
  for (std::int32_t i = index + 1; i < Count(); ++i) At(i)->DataPos += shift;
  return true;
}

void TNamedRecordsDB::BeginSection(TBaseStream& stream) {
  sectionStart_ = stream.GetPos();
  sectionSize_ = 0;
  stream.WriteWord(sectionSize_);
}

void TNamedRecordsDB::EndSection(TBaseStream& stream) {
  const std::int64_t end = stream.GetPos();
  const std::int64_t size = end - sectionStart_ - 2;
  if (size > kMaxSection) {
    stream.Error(kStreamBadData, size);
    return;
  }
  sectionSize_ = static_cast<std::uint16_t>(size);
  stream.SeekTo(sectionStart_);
  stream.WriteWord(sectionSize_);
  stream.SeekTo(end);
}

void TNamedRecordsDB::ReadSection(TBaseStream& stream) {
  sectionSize_ = stream.ReadWord();
  sectionStart_ = stream.GetPos();
}

void TNamedRecordsDB::SkipSection(TBaseStream& stream) { stream.SeekTo(sectionStart_ + sectionSize_); }

}  // namespace ventrolo
