#include "controls/toolbar/toolbar_description.h"

namespace ventrolo {
namespace {

constexpr std::size_t kRecordHeadSize = 4;
constexpr int kKindsPerGroup = 1000;

std::uint16_t ReadWord(std::string_view data, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[at]) |
                                    (static_cast<std::uint8_t>(data[at + 1]) << 8));
}

void WriteWord(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

TToolRecordKind KindOfRecord(std::uint16_t kind) {
  if (kind == kSpacerKind) return TToolRecordKind::Spacer;
  if (kind == kDropDownKind) return TToolRecordKind::DropDown;
  if (kind == kRememberedDropDownKind) return TToolRecordKind::RememberedDropDown;
  if (kind <= kLastButtonKind) return TToolRecordKind::Button;
  if (kind <= kLastCheckButtonKind) return TToolRecordKind::CheckButton;
  return TToolRecordKind::GroupButton;
}

bool RecordHasText(std::uint16_t kind) {
  return kind != kSpacerKind && kind != kDropDownKind && kind != kRememberedDropDownKind;
}

std::uint16_t ToolRecordLength(std::uint16_t kind, std::string_view text) {
  if (!RecordHasText(kind)) return kRecordHeadSize;
  return static_cast<std::uint16_t>(kRecordHeadSize + text.size() + 1);
}

std::uint16_t GroupOfKind(std::uint16_t kind) {
  int rest = static_cast<std::int16_t>(kind);
  std::uint16_t group = 0;
  while (rest > 0) {
    rest -= kKindsPerGroup;
    ++group;
  }
  return group;
}

std::vector<TToolRecord> ReadToolRecords(std::string_view data) {
  std::vector<TToolRecord> records;
  std::size_t offset = 0;
  while (offset + kRecordHeadSize <= data.size()) {
    TToolRecord record;
    record.Kind = ReadWord(data, offset);
    if (record.Kind == kEndOfToolRecords) break;
    record.Id = ReadWord(data, offset + 2);
    if (RecordHasText(record.Kind)) {
      const std::size_t textStart = offset + kRecordHeadSize;
      const std::size_t zero = data.find('\0', textStart);
      if (zero == std::string_view::npos) break;
      record.Hint.assign(data.substr(textStart, zero - textStart));
    }
    offset += RecordHasText(record.Kind) ? kRecordHeadSize + record.Hint.size() + 1 : kRecordHeadSize;
    records.push_back(std::move(record));
  }
  return records;
}

std::string WriteToolRecords(const std::vector<TToolRecord>& records) {
  std::string out;
  for (const TToolRecord& record : records) {
    WriteWord(out, record.Kind);
    WriteWord(out, record.Id);
    if (RecordHasText(record.Kind)) {
      out += record.Hint;
      out.push_back('\0');
    }
  }
  WriteWord(out, kEndOfToolRecords);
  return out;
}

}  // namespace ventrolo
