#include "app/macro/macro_block.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "base/mem_stream.h"

namespace ventrolo {
namespace {

constexpr std::string_view kNamePrefix = "MV_ZHSA_";
constexpr std::array<std::uint8_t, 3> kSignature = {'Z', 'H', 'S'};

void WriteValue(TBaseStream& stream, const MacroValue& value) {
  std::visit(
      [&stream](const auto& item) {
        using Item = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<Item, std::monostate>) {
          stream.WriteByte(static_cast<std::uint8_t>(MacroValueType::None));
        } else if constexpr (std::is_same_v<Item, std::int32_t>) {
          stream.WriteByte(static_cast<std::uint8_t>(MacroValueType::Integer));
          stream.WriteLong(item);
        } else if constexpr (std::is_same_v<Item, std::string>) {
          stream.WriteByte(static_cast<std::uint8_t>(MacroValueType::Text));
          stream.WriteLongStr(item);
        } else if constexpr (std::is_same_v<Item, bool>) {
          stream.WriteByte(static_cast<std::uint8_t>(MacroValueType::Boolean));
          stream.WriteByte(item ? 1 : 0);
        } else {
          stream.WriteByte(static_cast<std::uint8_t>(MacroValueType::Real));
          stream.WriteDouble(item);
        }
      },
      value);
}

/// An unknown type byte reads as no value, as the format says; what follows it is then read as it stands.
MacroValue ReadValue(TBaseStream& stream) {
  switch (static_cast<MacroValueType>(stream.ReadByte())) {
    case MacroValueType::Integer:
      return stream.ReadLong();
    case MacroValueType::Text:
      return stream.ReadLongStr();
    case MacroValueType::Boolean:
      return stream.ReadByte() != 0;
    case MacroValueType::Real:
      return stream.ReadDouble();
    default:
      return std::monostate{};
  }
}

std::uint32_t ReadLE32(std::span<const std::byte> bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | std::to_integer<std::uint32_t>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

std::string MacroBlockDataName(std::string_view blockId) {
  return std::string(kNamePrefix) + std::string(blockId) + "Data";
}
std::string MacroBlockTermName(std::string_view blockId) {
  return std::string(kNamePrefix) + std::string(blockId) + "Term";
}

bool IsMacroBlockId(std::string_view text) {
  return text.size() == kMacroBlockIdLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string MacroParamPayload(std::span<const MacroValue> params) {
  TMemStream stream;
  stream.WriteLong(0);
  stream.WriteLong(static_cast<std::int32_t>(params.size()));
  for (const MacroValue& value : params) WriteValue(stream, value);
  return stream.ToString();
}

std::optional<std::vector<MacroValue>> ReadMacroParamPayload(std::string_view payload) {
  TMemStream stream(payload);
  stream.ReadLong();
  const std::int32_t count = stream.ReadLong();
  // Every value takes a byte at least.
  if (!stream.IsOK() || count < 0 || static_cast<std::size_t>(count) > payload.size()) return std::nullopt;
  std::vector<MacroValue> params;
  params.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) params.push_back(ReadValue(stream));
  if (!stream.IsOK()) return std::nullopt;
  return params;
}

std::string MacroResultPayload(const TMacroResult& result) {
  TMemStream stream;
  stream.WriteLong(0);
  stream.WriteLongStr(result.Message);
  WriteValue(stream, result.Value);
  stream.WriteByte(result.Flags);
  stream.WriteLong(result.Int1);
  stream.WriteLong(result.Int2);
  stream.WriteLongStr(result.Text);
  return stream.ToString();
}

std::optional<TMacroResult> ReadMacroResultPayload(std::string_view payload) {
  TMemStream stream(payload);
  TMacroResult result;
  stream.ReadLong();
  result.Message = stream.ReadLongStr();
  result.Value = ReadValue(stream);
  result.Flags = stream.ReadByte();
  result.Int1 = stream.ReadLong();
  result.Int2 = stream.ReadLong();
  result.Text = stream.ReadLongStr();
  if (!stream.IsOK()) return std::nullopt;
  return result;
}

bool WriteMacroBlock(std::span<std::byte> block, MacroBlockKind kind, std::string_view payload) {
  if (payload.size() > kMaxMacroPayload || block.size() < kMacroBlockHeaderSize + payload.size()) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i) block[i] = std::byte{kSignature[i]};
  block[3] = std::byte{static_cast<std::uint8_t>(kind)};
  const auto size = static_cast<std::uint32_t>(payload.size());
  for (std::size_t i = 0; i < 4; ++i) block[4 + i] = std::byte{static_cast<std::uint8_t>(size >> (8 * i))};
  std::memcpy(block.data() + kMacroBlockHeaderSize, payload.data(), payload.size());
  return true;
}

std::optional<std::string> ReadMacroBlock(std::span<const std::byte> block, MacroBlockKind kind) {
  if (block.size() < kMacroBlockHeaderSize) return std::nullopt;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (block[i] != std::byte{kSignature[i]}) return std::nullopt;
  }
  if (block[3] != std::byte{static_cast<std::uint8_t>(kind)}) return std::nullopt;
  const std::uint32_t size = ReadLE32(block.subspan(4, 4));
  if (size > kMaxMacroPayload || size > block.size() - kMacroBlockHeaderSize) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(block.data() + kMacroBlockHeaderSize), size);
}

}  // namespace ventrolo
