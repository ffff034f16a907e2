#include "graphics/sfnt_file.h"

#include <QtEndian>
#include <array>
#include <filesystem>
#include <fstream>

namespace ventrolo {
namespace {

constexpr std::uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr std::size_t kCollectionFaceCount = 8;
constexpr std::size_t kCollectionOffsets = 12;
constexpr std::size_t kFaceTableCount = 4;
constexpr std::size_t kFaceHeaderSize = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kRecordOffset = 8;
constexpr std::size_t kRecordLength = 12;
constexpr std::size_t kTagSize = 4;

/// Reads size bytes at offset; false when the file ends before them.
bool ReadAt(std::ifstream& file, std::uint64_t offset, char* bytes, std::size_t size) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes, static_cast<std::streamsize>(size));
  return file.gcount() == static_cast<std::streamsize>(size);
}

std::optional<std::uint32_t> ReadU32At(std::ifstream& file, std::uint64_t offset) {
  std::array<char, sizeof(std::uint32_t)> bytes{};
  if (!ReadAt(file, offset, bytes.data(), bytes.size())) return std::nullopt;
  return qFromBigEndian<std::uint32_t>(bytes.data());
}

}  // namespace

TSfntFileDirectory ReadSfntDirectory(const std::string& path, std::uint32_t faceIndex) {
  std::error_code error;
  const std::uint64_t fileSize = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) return {};
  std::uint64_t face = 0;
  const std::optional<std::uint32_t> first = ReadU32At(file, 0);
  if (!first) return {};
  if (*first == kCollectionTag) {
    const std::optional<std::uint32_t> faces = ReadU32At(file, kCollectionFaceCount);
    if (!faces || faceIndex >= *faces) return {};
    const std::optional<std::uint32_t> at = ReadU32At(file, kCollectionOffsets + sizeof(std::uint32_t) * faceIndex);
    if (!at) return {};
    face = *at;
  } else if (faceIndex != 0) {
    return {};
  }
  const std::optional<std::uint32_t> countWord = ReadU32At(file, face + kFaceTableCount);
  if (!countWord) return {};
  const std::uint32_t count = *countWord >> 16;
  std::vector<char> records(kTableRecordSize * count);
  if (!ReadAt(file, face + kFaceHeaderSize, records.data(), records.size())) return {};
  TSfntFileDirectory directory;
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* record = records.data() + kTableRecordSize * i;
    const TSfntTableEntry entry{qFromBigEndian<std::uint32_t>(record + kRecordOffset),
                                qFromBigEndian<std::uint32_t>(record + kRecordLength)};
    if (entry.Offset + entry.Length > fileSize) return {};
    directory.Tables.emplace(std::string(record, kTagSize), entry);
  }
  directory.Path = path;
  return directory;
}

std::optional<std::vector<std::uint8_t>> ReadSfntRange(const TSfntFileDirectory& directory, std::string_view tag,
                                                       std::uint64_t offset, std::uint64_t length) {
  const auto table = directory.Tables.find(tag);
  if (directory.Path.empty() || table == directory.Tables.end()) return std::nullopt;
  if (offset > table->second.Length || length > table->second.Length - offset) return std::nullopt;
  std::ifstream file(directory.Path, std::ios::binary);
  std::vector<std::uint8_t> bytes(length);
  if (!file || !ReadAt(file, table->second.Offset + offset, reinterpret_cast<char*>(bytes.data()), bytes.size()))
    return std::nullopt;
  return bytes;
}

}  // namespace ventrolo
