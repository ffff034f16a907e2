#include "filters/pdf/pdf_patterns.h"

#include <fmt/format.h>

#include <algorithm>

#include "filters/pdf/pdf_graph_port.h"
#include "filters/pdf/pdf_processor.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kCell = 32;
constexpr std::int32_t kSpacing = 4;
constexpr std::int32_t kOverhang = 5;
constexpr std::int32_t kDiagonalReach = 8;
constexpr std::int32_t kStraightLines = 8;
constexpr std::int32_t kStraightOffset = 2;

enum THatchIndex : std::uint8_t {
  kHatchBackwardDiagonal = 0,
  kHatchCross = 1,
  kHatchDiagonalCross = 2,
  kHatchForwardDiagonal = 3,
  kHatchHorizontal = 4,
  kHatchVertical = 5,
};

void Segment(TPDFGraphPort& port, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  port.WriteLine(fmt::format("{} {} m", x1, y1));
  port.WriteLine(fmt::format("{} {} l", x2, y2));
}

void RisingLines(TPDFGraphPort& port) {
  for (std::int32_t i = -kDiagonalReach; i <= kDiagonalReach; ++i) {
    Segment(port, kSpacing * i - kOverhang, -kOverhang, kSpacing * i + kCell + kOverhang, kCell + kOverhang);
  }
}

void FallingLines(TPDFGraphPort& port) {
  for (std::int32_t i = -kDiagonalReach; i <= kDiagonalReach; ++i) {
    Segment(port, kSpacing * i - kOverhang, kCell + kOverhang, kSpacing * i + kCell + kOverhang, -kOverhang);
  }
}

void HorizontalLines(TPDFGraphPort& port) {
  for (std::int32_t i = 0; i < kStraightLines; ++i) {
    const std::int32_t y = kSpacing * i + kStraightOffset;
    Segment(port, -kOverhang, y, kCell + kOverhang, y);
  }
}

void VerticalLines(TPDFGraphPort& port) {
  for (std::int32_t i = 0; i < kStraightLines; ++i) {
    const std::int32_t x = kSpacing * i + kStraightOffset;
    Segment(port, x, -kOverhang, x, kCell + kOverhang);
  }
}

// The halftone brush sets every other pixel; the cell holds a checkerboard of squares one point wide, which
// shades the area at half the brush colour as the other ports do (finer squares leave seams between cells
// in viewers).
void HalftoneSquares(TPDFGraphPort& port) {
  for (std::int32_t y = 0; y < kCell; ++y) {
    for (std::int32_t x = y % 2; x < kCell; x += 2) port.WriteLine(fmt::format("{} {} 1 1 re", x, y));
  }
  port.WriteLine("f");
}

void HatchLines(TPDFGraphPort& port, std::uint8_t hatch) {
  switch (hatch) {
    case kHatchBackwardDiagonal:
      RisingLines(port);
      break;
    case kHatchCross:
      HorizontalLines(port);
      VerticalLines(port);
      break;
    case kHatchDiagonalCross:
      RisingLines(port);
      FallingLines(port);
      break;
    case kHatchForwardDiagonal:
      FallingLines(port);
      break;
    case kHatchHorizontal:
      HorizontalLines(port);
      break;
    case kHatchVertical:
      VerticalLines(port);
      break;
    default:
      break;
  }
}

}  // namespace

void TPDFPatternItem::Write(TPDFProcessor& processor) {
  ObjectNumber = processor.BeginDict(kKeyPattern, 0);
  Name = fmt::format("/P{}", ObjectNumber);
  processor.WriteIntEntry(1, kKeyPatternType);
  processor.WriteKey(kKeyResources);
  processor.WriteRefLine(ObjectNumber + 1);
  processor.WriteIntEntry(2, kKeyPaintType);
  processor.WriteIntEntry(1, kKeyTilingType);
  processor.WriteKey(kKeyBBox);
  processor.WriteLine(fmt::format("[0 0 {} {}]", kCell, kCell));
  processor.WriteIntEntry(kCell, kKeyXStep);
  processor.WriteIntEntry(kCell, kKeyYStep);
  processor.BeginStream(false, false, true);
  TPDFGraphPort& port = processor.Port();
  if (Hatch == kHatchPattern) {
    HalftoneSquares(port);
  } else {
    port.WriteLine("0.7 w");
    port.WriteLine("[] 0 d");
    HatchLines(port, Hatch);
    port.WriteLine("S");
  }
  processor.EndStream();
  processor.BeginDict(kKeyNone, 0);
  processor.WriteLine("/ProcSet [/PDF]");
  processor.EndDict();
}

TPDFPatternItem* TPDFPatternsColl::FindPattern(const TGrBrushInfo& brush) const {
  for (const auto& item : items_) {
    if (item->Hatch == brush.Hatch) return item.get();
  }
  return nullptr;
}

TPDFPatternItem* TPDFPatternsColl::AddPattern(const TGrBrushInfo& brush) {
  if (TPDFPatternItem* found = FindPattern(brush)) return found;
  auto item = std::make_unique<TPDFPatternItem>(brush.Hatch);
  const auto place = std::lower_bound(items_.begin(), items_.end(), brush.Hatch,
                                      [](const auto& existing, std::uint8_t hatch) { return existing->Hatch < hatch; });
  return items_.insert(place, std::move(item))->get();
}

}  // namespace ventrolo
