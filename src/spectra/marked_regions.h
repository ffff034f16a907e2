// Marked regions of a spectrum: a bracket over or under a range of the x axis with a text box, drawn as a
// callout pointing at the bracket or as a frame down to a second level. The peak label list owns them and
// stacks them clear of the curve, the labels and each other. Positions are in the world frame.
//
// Stored form of a region: version byte 0; x1, x2, level: Singles; a 16-bit length L and L bytes: the text,
// a zero byte and the extension, a reserved block whose one-byte header holds flags (0x01 the style's main
// part, 0x02 its frame part, read only with 0x01; 0x04 the frame end as a Single). Older records end the
// text without a zero byte and have no extension. The side of a region (above or below) is stored by the
// label list apart from this form.
//
// Stored form of the list: version byte 0; count: int16; the regions in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "spectra/label_draw_style.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TGraphLabelList;
class TGraphPort;

class TMarkedRegion {
 public:
  TMarkedRegion() = default;
  /// Every field but the text width; the style is copied when the source has one.
  TMarkedRegion(const TMarkedRegion& source);
  TMarkedRegion& operator=(const TMarkedRegion&) = delete;

  /// Raises EFail when the region cannot be read.
  static std::unique_ptr<TMarkedRegion> Load(TBaseStream& stream);
  /// Raises EFail for a text and extension longer than the 16-bit length holds.
  void Store(TBaseStream& stream) const;

  /// The style, made with its defaults when the region has none.
  TLabelDrawStyle& GetStyle();
  bool HasStyle() const { return Style != nullptr; }

  void Map(const TRPoint& scale, const TRPoint& offset);
  /// Sizes and places the box in the area with the text measured in the style's font (or the given one);
  /// with keepVertical the box keeps its top and bottom.
  void Layout(const TRRect& area, const TFontStyle& font, bool keepVertical);
  /// The device range together with the text box when that is shown.
  void Span(std::int32_t& x1, std::int32_t& x2) const;
  void Paint(TGraphPort& port, const TRect& clip) const;

  std::unique_ptr<TLabelDrawStyle> Style;
  std::int32_t Tag = -1;
  std::string Text;
  float X1 = 0, X2 = 0;
  /// World y of the curve level that the bracket clears.
  float Level = 0;
  /// World y at which a frame ends.
  float FrameEnd = 0;
  std::int32_t DevX1 = 0, DevX2 = 0, DevLevel = 0, DevFrameEnd = 0;
  std::int32_t TextWidth = 0;
  TRect Box{0, 0, 10, 10};
  bool Visible = false;
  bool Above = true;
  /// Takes no part in stacking and measuring.
  bool Hidden = false;
};

class TGrRegionList {
 public:
  static constexpr std::size_t kMaxStored = 32767;

  TGrRegionList() = default;
  TGrRegionList(const TGrRegionList& source);
  TGrRegionList& operator=(const TGrRegionList&) = delete;

  /// Reads up to the first region that cannot be read, or a stream error, and keeps those before it.
  static std::unique_ptr<TGrRegionList> Load(TBaseStream& stream);
  /// Raises EFail for more regions than the count holds.
  void Store(TBaseStream& stream) const;

  /// Inserts a copy by width, narrower first; a region goes before those of equal width.
  void Insert(std::unique_ptr<TMarkedRegion> region);
  /// Takes room for the regions at the top (regions above) and bottom (regions below) of r, never more than
  /// half its height in all.
  void ReserveMargins(TRRect& r, const TFontStyle* font, float divisor, float bottomMargin, float topMargin);
  void MapAll(const TRRect& rect, const TFontStyle& font);
  /// Moves the boxes clear of the labels and of each other; answers in changed whether the stacking area
  /// grew, and the room that the regions take at the bottom and top.
  void Stack(const TGraphLabelList& labels, const TFontStyle& font, bool& changed, float& bottomMargin,
             float& topMargin);
  void Paint(TGraphPort& port, const TRect& clip) const;
  bool AnyAbove() const;
  bool AnyBelow() const;

  TRRect Area{10.0f, 10.0f, 0.0f, 0.0f};
  bool HasRegions = false;
  TRRect StackArea{10.0f, 10.0f, 0.0f, 0.0f};
  std::vector<std::unique_ptr<TMarkedRegion>> Regions;
};

}  // namespace ventrolo
