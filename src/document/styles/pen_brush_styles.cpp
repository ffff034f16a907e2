#include "document/styles/pen_brush_styles.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/settings.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::string_view kStyleValue = "Style";
constexpr std::string_view kWidthValue = "Width";
constexpr std::string_view kColorValue = "Color";
constexpr std::string_view kShadeValue = "Shade";
constexpr std::string_view kPatternValue = "Pattern";
constexpr std::string_view kLevelValue = "Level";

/// Half a point at 300 dots per inch, rounded.
constexpr std::int32_t kRegistryPenWidth = 2;
constexpr std::int32_t kRegistryShade = 2;
constexpr std::int32_t kRegistryLevel = -128;
/// ApplyPenStyle leaves the pen alone this close to a scale of 1.
constexpr float kScaleTolerance = 0.0001f;

template <typename S>
const S* SameKind(const TGraphStyle& other) {
  return other.Kind == S::kStyleKind ? dynamic_cast<const S*>(&other) : nullptr;
}

}  // namespace

TPenStyle::TPenStyle(const TGrPenInfo& info) : TGraphStyle(kStylePen), Info(info) {}

TPenStyle::TPenStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStylePen;
  ReadPenInfo(stream, Info);
}

std::unique_ptr<TPenStyle> TPenStyle::CreateFromRegistry(std::string_view key) {
  TGrPenInfo info;
  info.Style = static_cast<std::uint8_t>(UserRegReadIntDef(key, kStyleValue, kPenSolid));
  // The whole stored width: a width above 255 is a real width, not a byte.
  info.Width = UserRegReadIntDef(key, kWidthValue, kRegistryPenWidth);
  info.Color = UserRegReadDWordDef(key, kColorValue, 0);
  return std::make_unique<TPenStyle>(info);
}

void TPenStyle::WriteToRegistry(std::string_view key) const {
  UserRegWriteInt(key, kStyleValue, Info.Style);
  UserRegWriteInt(key, kWidthValue, Info.Width);
  UserRegWriteDWord(key, kColorValue, Info.Color);
}

void TPenStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  WritePenInfo(stream, Info);
}

bool TPenStyle::IsEqual(const TGraphStyle& other) const {
  const TPenStyle* pen = SameKind<TPenStyle>(other);
  return pen && SamePenInfo(Info, pen->Info);
}

int TPenStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const TPenStyle* pen = SameKind<TPenStyle>(other);
  return pen ? ComparePenInfo(Info, pen->Info) : 0;
}

TBrushStyle::TBrushStyle(const TGrBrushInfo& info) : TGraphStyle(kStyleBrush), Info(info) {}

TBrushStyle::TBrushStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleBrush;
  ReadBrushInfo(stream, Info);
}

std::unique_ptr<TBrushStyle> TBrushStyle::CreateFromRegistry(std::string_view key) {
  TGrBrushInfo info;
  info.Kind = static_cast<std::uint8_t>(UserRegReadIntDef(key, kStyleValue, kBrushSolid));
  info.Color = UserRegReadDWordDef(key, kColorValue, 0xFFFFFF);
  info.Shade = static_cast<std::uint8_t>(UserRegReadIntDef(key, kShadeValue, kRegistryShade));
  info.Hatch = static_cast<std::uint8_t>(UserRegReadIntDef(key, kPatternValue, 0));
  info.Level = UserRegReadIntDef(key, kLevelValue, kRegistryLevel);
  return std::make_unique<TBrushStyle>(info);
}

void TBrushStyle::WriteToRegistry(std::string_view key) const {
  UserRegWriteInt(key, kStyleValue, Info.Kind);
  UserRegWriteDWord(key, kColorValue, Info.Color);
  UserRegWriteInt(key, kShadeValue, Info.Shade);
  UserRegWriteInt(key, kPatternValue, Info.Hatch);
  UserRegWriteInt(key, kLevelValue, Info.Level);
}

void TBrushStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  WriteBrushInfo(stream, Info);
}

bool TBrushStyle::IsEqual(const TGraphStyle& other) const {
  const TBrushStyle* brush = SameKind<TBrushStyle>(other);
  return brush && SameBrushInfo(Info, brush->Info);
}

int TBrushStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const TBrushStyle* brush = SameKind<TBrushStyle>(other);
  return brush ? CompareBrushInfo(Info, brush->Info) : 0;
}

void ApplyPenStyle(TGraphPort& port, std::int32_t width, float scale) {
  if (std::fabs(scale - 1.0f) <= kScaleTolerance) return;
  port.Pen().SetWidth(std::max(1, TrueRound(static_cast<double>(width) * scale)));
}

}  // namespace ventrolo
