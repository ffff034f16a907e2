#include "base/string_db.h"

#include <fstream>
#include <iterator>

#include "base/exceptions.h"
#include "base/files.h"
#include "base/safe_file_stream.h"
#include "system/folders.h"

namespace ventrolo {

TStringDB::TStringDB(const std::filesystem::path& fileName, bool sorted, bool readOnly,
                     const std::filesystem::path& userFolder)
    : Sorted(sorted),
      ReadOnly(readOnly),
      fileName_(readOnly ? fileName : (userFolder.empty() ? sys::DataFolder() : userFolder) / fileName.filename()) {
  // The probe opens the file as the database will use it. A writable one that is missing is made empty;
  // one that is there but does not open for writing fails rather than being replaced by an empty file.
  if (ReadOnly) {
    if (!std::ifstream(fileName_, std::ios::binary)) RaiseFail(*this);
    return;
  }
  if (OpensForWriting(fileName_)) return;
  std::error_code error;
  if (std::filesystem::exists(fileName_, error) || !WriteAll({})) RaiseFail(*this);
}

std::vector<std::string> TStringDB::ReadAll(std::vector<std::int64_t>* positions) const {
  std::ifstream file(fileName_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = static_cast<unsigned char>(bytes[at]);
    // A record cut short at the end of a damaged file is left out.
    if (at + 1 + length > bytes.size()) break;
    if (positions != nullptr) positions->push_back(static_cast<std::int64_t>(at));
    records.push_back(bytes.substr(at + 1, length));
    at += 1 + length;
  }
  if (positions != nullptr) positions->push_back(static_cast<std::int64_t>(bytes.size()));
  return records;
}

bool TStringDB::WriteAll(const std::vector<std::string>& records) const {
  TSafeFileStream stream(fileName_);
  for (const std::string& record : records) {
    stream.WriteByte(static_cast<std::uint8_t>(record.size()));
    stream.Write(record.data(), record.size());
  }
  return stream.Close();
}

bool TStringDB::Find(std::string_view key, std::int64_t& pos) const {
  std::vector<std::int64_t> positions;
  const std::vector<std::string> records = ReadAll(&positions);
  for (std::size_t i = 0; i < records.size(); ++i) {
    pos = positions[i];
    if (records[i] == key) return true;
    if (Sorted && key < records[i]) return false;
  }
  pos = positions.back();
  return false;
}

bool TStringDB::Add(std::string_view key) {
  if (ReadOnly || key.size() > kMaxStringDBRecord) return false;
  std::vector<std::string> records = ReadAll();
  auto at = records.end();
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (*it == key) return true;
    if (Sorted && key < *it) {
      at = it;
      break;
    }
  }
  records.insert(at, std::string(key));
  return WriteAll(records);
}

bool TStringDB::Delete(std::string_view key) {
  if (ReadOnly) return false;
  std::vector<std::string> records = ReadAll();
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (*it != key) continue;
    records.erase(it);
    return WriteAll(records);
  }
  return false;
}

bool TStringDB::InsertAtIndex(std::int32_t index, std::string_view text) {
  if (Sorted || ReadOnly || index < 0 || text.size() > kMaxStringDBRecord) return false;
  std::vector<std::string> records = ReadAll();
  const std::size_t at = std::min(static_cast<std::size_t>(index), records.size());
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
  return WriteAll(records);
}

bool TStringDB::DeleteAtIndex(std::int32_t index) {
  if (Sorted || ReadOnly || index < 0) return false;
  std::vector<std::string> records = ReadAll();
  if (static_cast<std::size_t>(index) >= records.size()) return false;
  records.erase(records.begin() + index);
  return WriteAll(records);
}

std::int64_t TStringDB::PosOfIndex(std::int32_t index) const {
  std::vector<std::int64_t> positions;
  const std::vector<std::string> records = ReadAll(&positions);
  return index >= 0 && static_cast<std::size_t>(index) < records.size() ? positions[static_cast<std::size_t>(index)]
                                                                        : -1;
}

std::int32_t TStringDB::Count() const { return static_cast<std::int32_t>(ReadAll().size()); }

void TStringDB::ForEachString(const std::function<void(const std::string&)>& callback) const {
  for (const std::string& record : ReadAll()) callback(record);
}

}  // namespace ventrolo
