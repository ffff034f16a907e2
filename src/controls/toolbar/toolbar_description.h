// The stored description of a toolbar's tools: a list of little-endian records, each a 16-bit kind, a
// 16-bit id and, for buttons, a zero-terminated hint text. The kind of a button record is also the id of
// its picture; the checked picture of a check or group button is that id + 200.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// The resource type of toolbar descriptions.
inline constexpr std::uint16_t kToolbarResourceType = 501;
/// The resource type of the tools' pictures, named by the kind of their records.
inline constexpr std::uint16_t kToolBitmapResourceType = 2;
/// A kind that ends the list.
inline constexpr std::uint16_t kEndOfToolRecords = 0xFFFF;
/// Added to a check button's picture id for its checked picture.
inline constexpr std::uint16_t kCheckedBitmapOffset = 200;

/// What a record makes.
enum class TToolRecordKind : std::uint8_t { Spacer, Button, CheckButton, GroupButton, DropDown, RememberedDropDown };

inline constexpr std::uint16_t kSpacerKind = 0;
inline constexpr std::uint16_t kDropDownKind = 5;
inline constexpr std::uint16_t kRememberedDropDownKind = 6;
inline constexpr std::uint16_t kLastButtonKind = 199;
inline constexpr std::uint16_t kLastCheckButtonKind = 900;

struct TToolRecord {
  std::uint16_t Kind = 0;
  /// The command of a button, the size of a spacer (signed), the drop-down bar of kinds 5 and 6.
  std::uint16_t Id = 0;
  std::string Hint;
};

TToolRecordKind KindOfRecord(std::uint16_t kind);
/// Whether a record of the kind carries a hint text.
bool RecordHasText(std::uint16_t kind);
/// Bytes taken by a record: 4 without text, else 4 + the text + its terminating zero.
std::uint16_t ToolRecordLength(std::uint16_t kind, std::string_view text);
/// Kinds 901 to 1000 are group 1, 1001 to 2000 group 2 and so on; kinds of 32768 and more group 0.
std::uint16_t GroupOfKind(std::uint16_t kind);

/// The records up to the end mark or the end of the data. A record cut short, or a text without its zero
/// before the end of the data, ends the list there; what came before it stands.
std::vector<TToolRecord> ReadToolRecords(std::string_view data);
/// The stored form of the records, with the end mark.
std::string WriteToolRecords(const std::vector<TToolRecord>& records);

}  // namespace ventrolo
