// The layout of one printed page: the page size, margins and orientation, the printer sheet it came from and
// the scales with which a page may span several sheets. Lengths are dots of 1/300 inch.
//
// In memory a landscape page holds its values exchanged against the stored (portrait) form: widths with
// heights, left with top margin, right with bottom margin, ScaleX with ScaleY. Normalize performs that
// exchange for orientation 2.
#pragma once

#include <cstdint>
#include <memory>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;

enum TPageOrientation : std::int32_t { kPortrait = 1, kLandscape = 2 };

class TPageStruct : public TBaseObject {
 public:
  /// An A4 page at 300 dpi with half-inch margins; the sheet size stays 0 by 0.
  TPageStruct();
  /// The sheet is the page; an orientation other than 1 or 2 becomes 1.
  TPageStruct(std::int32_t pageWidth, std::int32_t pageHeight, float scaleX, float scaleY, std::int32_t orientation,
              std::int32_t marginLeft, std::int32_t marginTop, std::int32_t marginRight, std::int32_t marginBottom);
  TPageStruct(const TPageStruct& source) = default;
  TPageStruct& operator=(const TPageStruct& source) = default;
  /// Reads the stored form, also the older one without the marker.
  explicit TPageStruct(TBaseStream& stream);

  virtual std::unique_ptr<TPageStruct> Clone() const { return std::make_unique<TPageStruct>(*this); }
  virtual void Store(TBaseStream& stream) const;
  void Assign(const TPageStruct& source) { *this = source; }
  /// Exchanges the oriented values for a landscape page; twice restores them.
  void Normalize();
  void SetOrientation(std::int32_t orientation);
  friend bool operator==(const TPageStruct&, const TPageStruct&) = default;

  std::int32_t PageWidth = 0;
  std::int32_t PageHeight = 0;
  std::int32_t MarginLeft = 0;
  std::int32_t MarginTop = 0;
  std::int32_t MarginRight = 0;
  std::int32_t MarginBottom = 0;
  std::int32_t Orientation = kPortrait;
  std::int32_t SheetWidth = 0;
  std::int32_t SheetHeight = 0;
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
};

}  // namespace ventrolo
