#include "document/styles/par_style.h"

#include <algorithm>
#include <array>

#include "base/settings.h"
#include "base/stream.h"

namespace ventrolo {
namespace {

constexpr std::string_view kJustificationValue = "Justification";
constexpr std::string_view kLeftIndentValue = "Indent\\Left";
constexpr std::string_view kRightIndentValue = "Indent\\Right";
constexpr std::string_view kFirstLineValue = "Indent\\FirstLine";
constexpr std::string_view kSpaceBeforeValue = "ParSpacing\\Before";
constexpr std::string_view kSpaceAfterValue = "ParSpacing\\After";
constexpr std::string_view kSpacingModeValue = "LineSpacing\\Mode";
constexpr std::string_view kSpacingAtValue = "LineSpacing\\At";
constexpr std::string_view kTabStepValue = "TabStep";

// The settings' defaults: justified, 4 points before and after and a tab every 10 mm at 300 units per inch.
constexpr std::uint32_t kRegistryJustification = kJustifyBoth;
constexpr std::uint32_t kRegistrySpacing = 17;
constexpr std::uint32_t kRegistrySpacingMode = kSpacingSingle;
constexpr std::uint32_t kRegistryTabStep = 118;

std::int32_t ReadLength(std::string_view key, std::string_view name, std::uint32_t defaultValue) {
  return static_cast<std::int32_t>(UserRegReadDWordDef(key, name, defaultValue));
}

std::uint8_t ReadByteValue(std::string_view key, std::string_view name, std::uint32_t defaultValue) {
  return static_cast<std::uint8_t>(UserRegReadDWordDef(key, name, defaultValue) & 0xFF);
}

void WriteLength(TBaseStream& stream, std::int32_t value) { stream.WriteSmallInt(static_cast<std::int16_t>(value)); }

}  // namespace

void NormaliseParFormat(TParFormat& format) {
  format.LeftIndent = std::max(format.LeftIndent, 0);
  format.RightIndent = std::max(format.RightIndent, 0);
  format.FirstLineIndent = std::max(format.FirstLineIndent, -format.LeftIndent);
  format.SpaceBefore = std::max(format.SpaceBefore, 0);
  format.SpaceAfter = std::max(format.SpaceAfter, 0);
}

TParStyle::TParStyle(const TParFormat& format) : TGraphStyle(kStylePar), format_(format) {
  NormaliseParFormat(format_);
}

TParStyle::TParStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStylePar;
  format_.Justification = stream.ReadByte();
  format_.LeftIndent = stream.ReadSmallInt();
  format_.RightIndent = stream.ReadSmallInt();
  format_.FirstLineIndent = stream.ReadSmallInt();
  format_.SpaceBefore = stream.ReadSmallInt();
  format_.SpaceAfter = stream.ReadSmallInt();
  format_.LineSpacingMode = stream.ReadByte();
  format_.LineSpacingAt = stream.ReadSmallInt();
  format_.TabStep = stream.ReadSmallInt();
}

std::unique_ptr<TParStyle> TParStyle::CreateFromRegistry(std::string_view key) {
  TParFormat format;
  format.LeftIndent = ReadLength(key, kLeftIndentValue, 0);
  format.RightIndent = ReadLength(key, kRightIndentValue, 0);
  format.FirstLineIndent = ReadLength(key, kFirstLineValue, 0);
  format.SpaceBefore = ReadLength(key, kSpaceBeforeValue, kRegistrySpacing);
  format.SpaceAfter = ReadLength(key, kSpaceAfterValue, kRegistrySpacing);
  format.LineSpacingMode = ReadByteValue(key, kSpacingModeValue, kRegistrySpacingMode);
  format.LineSpacingAt = ReadLength(key, kSpacingAtValue, 0);
  format.Justification = ReadByteValue(key, kJustificationValue, kRegistryJustification);
  format.TabStep = ReadLength(key, kTabStepValue, kRegistryTabStep);
  return std::make_unique<TParStyle>(format);
}

void TParStyle::WriteToRegistry(std::string_view key) const {
  const auto write = [key](std::string_view name, std::int32_t value) {
    UserRegWriteDWord(key, name, static_cast<std::uint32_t>(value));
  };
  write(kLeftIndentValue, format_.LeftIndent);
  write(kRightIndentValue, format_.RightIndent);
  write(kFirstLineValue, format_.FirstLineIndent);
  write(kSpaceBeforeValue, format_.SpaceBefore);
  write(kSpaceAfterValue, format_.SpaceAfter);
  write(kSpacingModeValue, format_.LineSpacingMode);
  write(kSpacingAtValue, format_.LineSpacingAt);
  write(kJustificationValue, format_.Justification);
  write(kTabStepValue, format_.TabStep);
}

void TParStyle::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteByte(format_.Justification);
  WriteLength(stream, format_.LeftIndent);
  WriteLength(stream, format_.RightIndent);
  WriteLength(stream, format_.FirstLineIndent);
  WriteLength(stream, format_.SpaceBefore);
  WriteLength(stream, format_.SpaceAfter);
  stream.WriteByte(format_.LineSpacingMode);
  WriteLength(stream, format_.LineSpacingAt);
  WriteLength(stream, format_.TabStep);
}

bool TParStyle::IsEqual(const TGraphStyle& other) const {
  const auto* style = other.Kind == kStylePar ? dynamic_cast<const TParStyle*>(&other) : nullptr;
  return style && SameParFormat(format_, style->format_);
}

int TParStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto* style = dynamic_cast<const TParStyle*>(&other);
  return style ? CompareParFormat(format_, style->format_) : 0;
}

}  // namespace ventrolo
