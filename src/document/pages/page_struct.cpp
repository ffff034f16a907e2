#include "document/pages/page_struct.h"

#include <utility>

#include "base/stream.h"

namespace ventrolo {
namespace {

/// The first two words of the stored form that has sheet sizes and scales.
constexpr std::int16_t kFormMarker = -1;
constexpr std::int32_t kA4Width = 2480;
constexpr std::int32_t kA4Height = 3508;
/// Half an inch at 300 dpi.
constexpr std::int32_t kDefaultMargin = 150;

}  // namespace

TPageStruct::TPageStruct()
    : PageWidth(kA4Width),
      PageHeight(kA4Height),
      MarginLeft(kDefaultMargin),
      MarginTop(kDefaultMargin),
      MarginRight(kDefaultMargin),
      MarginBottom(kDefaultMargin) {}

TPageStruct::TPageStruct(std::int32_t pageWidth, std::int32_t pageHeight, float scaleX, float scaleY,
                         std::int32_t orientation, std::int32_t marginLeft, std::int32_t marginTop,
                         std::int32_t marginRight, std::int32_t marginBottom)
    : PageWidth(pageWidth),
      PageHeight(pageHeight),
      MarginLeft(marginLeft),
      MarginTop(marginTop),
      MarginRight(marginRight),
      MarginBottom(marginBottom),
      Orientation(orientation == kLandscape ? kLandscape : kPortrait),
      SheetWidth(pageWidth),
      SheetHeight(pageHeight),
      ScaleX(scaleX),
      ScaleY(scaleY) {
  Normalize();
}

TPageStruct::TPageStruct(TBaseStream& stream) {
  const std::int16_t first = stream.ReadSmallInt();
  const std::int16_t second = stream.ReadSmallInt();
  if (first == kFormMarker && second == kFormMarker) {
    PageWidth = stream.ReadSmallInt();
    PageHeight = stream.ReadSmallInt();
    SheetWidth = stream.ReadSmallInt();
    SheetHeight = stream.ReadSmallInt();
    ScaleX = stream.ReadSingle();
    ScaleY = stream.ReadSingle();
  } else {
    PageWidth = first;
    PageHeight = second;
  }
  MarginLeft = stream.ReadSmallInt();
  MarginTop = stream.ReadSmallInt();
  MarginRight = stream.ReadSmallInt();
  MarginBottom = stream.ReadSmallInt();
  Orientation = stream.ReadSmallInt();
  if (first != kFormMarker || second != kFormMarker) {
    SheetWidth = PageWidth;
    SheetHeight = PageHeight;
  }
}

void TPageStruct::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(kFormMarker);
  stream.WriteSmallInt(kFormMarker);
  stream.WriteSmallInt(static_cast<std::int16_t>(PageWidth));
  stream.WriteSmallInt(static_cast<std::int16_t>(PageHeight));
  stream.WriteSmallInt(static_cast<std::int16_t>(SheetWidth));
  stream.WriteSmallInt(static_cast<std::int16_t>(SheetHeight));
  stream.WriteSingle(ScaleX);
  stream.WriteSingle(ScaleY);
  stream.WriteSmallInt(static_cast<std::int16_t>(MarginLeft));
  stream.WriteSmallInt(static_cast<std::int16_t>(MarginTop));
  stream.WriteSmallInt(static_cast<std::int16_t>(MarginRight));
  stream.WriteSmallInt(static_cast<std::int16_t>(MarginBottom));
  stream.WriteSmallInt(static_cast<std::int16_t>(Orientation));
}

void TPageStruct::Normalize() {
  if (Orientation != kLandscape) return;
  std::swap(PageWidth, PageHeight);
  std::swap(SheetWidth, SheetHeight);
  std::swap(ScaleX, ScaleY);
  std::swap(MarginLeft, MarginTop);
  std::swap(MarginRight, MarginBottom);
}

void TPageStruct::SetOrientation(std::int32_t orientation) {
  Normalize();
  if (orientation == kPortrait || orientation == kLandscape) Orientation = orientation;
  Normalize();
}

}  // namespace ventrolo
