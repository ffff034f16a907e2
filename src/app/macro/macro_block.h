// The block through which the program and the macro interpreter talk: 65,536 bytes of named shared memory,
// little-endian.
//
//   offset 0  4 bytes  "ZHS" and 0x00 in a parameter block (program to interpreter), 0x01 in a result block
//   offset 4  4 bytes  payload size N, 0..65528
//   offset 8  N bytes  payload
//
// A value in a payload is a type byte and the value: 0 none, 1 a 32-bit signed integer, 2 a text (32-bit
// length, then the characters, no terminator), 3 a Boolean byte (any non-zero byte is true), 4 an 8-byte
// IEEE double. The parameter payload is a reserved 32-bit 0, the 32-bit number of parameters and the
// values. The result payload is a 32-bit value that is not read, the message (a text without type byte),
// the macro's value, a flags byte (bit 0: the macro failed), two 32-bit numbers (-1: none) and one more text.
//
// The interpreter is started with "-p" + the 16 hexadecimal digits of the block id, "-q" and the macro file;
// it opens the block "MV_ZHSA_" + id + "Data" and the stop event "MV_ZHSA_" + id + "Term".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ventrolo {

/// The value of a macro parameter or result: none, integer, text, Boolean or double.
using MacroValue = std::variant<std::monostate, std::int32_t, std::string, bool, double>;

enum class MacroValueType : std::uint8_t { None = 0, Integer = 1, Text = 2, Boolean = 3, Real = 4 };

enum class MacroBlockKind : std::uint8_t { Parameters = 0, Result = 1 };

inline constexpr std::size_t kMacroBlockSize = 65536;
inline constexpr std::size_t kMacroBlockHeaderSize = 8;
inline constexpr std::size_t kMaxMacroPayload = kMacroBlockSize - kMacroBlockHeaderSize;
/// Bit 0 of a result's flags.
inline constexpr std::uint8_t kMacroFailedFlag = 0x01;
/// The interpreter's switches: the block id follows the first at once, the second asks for no questions.
inline constexpr std::string_view kMacroBlockSwitch = "-p";
inline constexpr std::string_view kMacroQuietSwitch = "-q";
inline constexpr std::size_t kMacroBlockIdLength = 16;

struct TMacroResult {
  std::string Message;
  MacroValue Value;
  std::uint8_t Flags = 0;
  std::int32_t Int1 = -1;
  std::int32_t Int2 = -1;
  std::string Text;

  bool Failed() const { return (Flags & kMacroFailedFlag) != 0; }
};

std::string MacroBlockDataName(std::string_view blockId);
std::string MacroBlockTermName(std::string_view blockId);
/// A block id is 16 hexadecimal digits.
bool IsMacroBlockId(std::string_view text);

std::string MacroParamPayload(std::span<const MacroValue> params);
/// std::nullopt for a payload that does not hold what it says.
std::optional<std::vector<MacroValue>> ReadMacroParamPayload(std::string_view payload);
std::string MacroResultPayload(const TMacroResult& result);
std::optional<TMacroResult> ReadMacroResultPayload(std::string_view payload);

/// Writes signature, size and payload; false, with nothing written, for a payload above kMaxMacroPayload or
/// a block too small for it.
bool WriteMacroBlock(std::span<std::byte> block, MacroBlockKind kind, std::string_view payload);
/// The payload of a block of that kind; std::nullopt for another signature or a size out of range.
std::optional<std::string> ReadMacroBlock(std::span<const std::byte> block, MacroBlockKind kind);

}  // namespace ventrolo
