// Peak labels of a 1D spectrum: a short text beside, above or below a point of the curve, joined to it by a
// leader line. Positions are held in the world frame (kViewFrame) and mapped onto the plot at every layout.
//
// Stored form of a label: version byte (0); flags: uint16; peak x, y; anchor x, y; text level; height:
// Single each; the text as a 16-bit length and its characters.
//
// The label flags hold four 4-bit parts: bits 0-3 shown (0 hides), 4-7 text placement (1 rotated, 2 beside
// the anchor, 3 centred), 8-11 anchor level (1 above the frame, 2 below it, 3 the label's own level) and
// 12-15 kind (2 text label, 1 tick only).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "spectra/marked_regions.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TGraphPort;

enum class TLabelPlacement : std::uint8_t { Rotated = 1, Beside = 2, Centred = 3 };

class TGraphLabel : public TBaseObject {
 public:
  TGraphLabel() = default;
  /// Reads the stored form; the key and the style index come back as -1 and the anchor level rule is applied.
  static std::unique_ptr<TGraphLabel> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::uint8_t Shown() const { return Flags & 0x0F; }
  std::uint8_t Placement() const { return (Flags >> 4) & 0x0F; }
  std::uint8_t AnchorLevel() const { return (Flags >> 8) & 0x0F; }
  std::uint8_t Kind() const { return (Flags >> 12) & 0x0F; }
  bool IsTextLabel() const { return !Text.empty() && Kind() == 2; }
  /// Whether the tick mark at the peak is drawn.
  bool ShowsTick() const;
  /// -1 when the text lies left of the anchor, else +1.
  std::int32_t TextSide() const { return TextRect.Left < DevAnchor.X ? -1 : 1; }

  /// Applies the anchor level part of the flags to the anchor and the direction.
  void UpdateDirection();
  void ResetLayout();
  /// The device positions for the mapping of the world frame onto the plot.
  void Map(const TRPoint& scale, const TRPoint& offset);
  /// The text rectangle and the limits of its place in the area, measured with the font.
  void Layout(const TRRect& area, const TFontStyle& font);

  std::uint16_t Flags = 0;
  std::int32_t Key = -1;
  TRPoint Anchor{0, 0};
  TRPoint Peak{0, 0};
  TPoint DevPeak{0, 0};
  float Height = 0;
  float TextLevel = 0;
  std::int32_t Direction = 1;
  TPoint DevAnchor{0, 0};
  std::int32_t DevTextLevel = 0;
  std::string Text;
  bool Placed = false;
  TRect TextRect{0, 0, 0, 0};
  TRect Limits{0, 0, 0, 0};
  TGraphLabel* LeftNeighbour = nullptr;
  TGraphLabel* RightNeighbour = nullptr;
  std::int32_t StyleIndex = -1;
};

/// The peak labels of a spectrum, in key order, with the height lists their layout works through.
///
/// Stored form: version byte (1); flags: uint16; count: int16; the labels; the marked region list. A list
/// read with version 0 holds an empty region list.
class TGraphLabelList : public TBaseObject {
 public:
  static constexpr std::size_t kMaxStored = 32767;

  TGraphLabelList() = default;
  TGraphLabelList(const TGraphLabelList& source);
  static std::unique_ptr<TGraphLabelList> Load(TBaseStream& stream);
  /// Raises EFail for more labels than the count holds.
  void Store(TBaseStream& stream) const;
  /// One 16-bit style index per label, in the order last read or written.
  void StoreStyleIndices(TBaseStream& stream) const;
  void LoadStyleIndices(TBaseStream& stream);
  bool HasStyledLabels() const;
  /// The side of every marked region: a version byte 0, then one Boolean a region (above), in list order.
  void StoreRegionSides(TBaseStream& stream) const;
  void LoadRegionSides(TBaseStream& stream);

  std::uint16_t GetFlags() const { return Flags; }
  /// Gives every label the flags and puts its anchor back on its peak.
  void SetFlags(std::uint16_t flags);
  /// Adds a label at the peak (world frame) with the list's flags; key order follows the peak's x.
  TGraphLabel& Add(TRPoint peak, float height, std::string text);

  /// Places the labels above or below the plot, shrinking the rectangle so that they fit; nothing happens
  /// without a font or when the list is hidden.
  void Layout(TRRect& plot, const TFontStyle* font);
  /// The device y that a marked region over x1 to x2 must clear: the top (above) or bottom of the placed
  /// label texts in that band, else the bottom (above) or top of the label area.
  std::int32_t SpanLimit(std::int32_t x1, std::int32_t x2, bool above) const;
  /// Draws the marked regions, then the tick marks, leader lines and placed texts in the port's pen and font; a label
  /// with a style of its own has it selected through selectStyle (when given) and is drawn in its font's colour.
  void Paint(TGraphPort& port, const std::function<void(std::int32_t)>& selectStyle = {}) const;

  std::uint16_t Flags = 0;
  bool LabelsFit = false;
  TRRect PlotRect{10.0f, 10.0f, 0.0f, 0.0f};
  TRRect LabelArea{10.0f, 10.0f, 0.0f, 0.0f};
  std::vector<std::unique_ptr<TGraphLabel>> Labels;
  std::unique_ptr<TGrRegionList> Regions = std::make_unique<TGrRegionList>();

 private:
  void Insert(std::unique_ptr<TGraphLabel> label);
  void MapAndLayOut(const TRRect& plot, const TFontStyle& font);
  void LayOutLabels(TRRect& r, const TFontStyle& font);
  void Resolve(std::vector<TGraphLabel*>& list) const;
  /// The room left above and below the labels and the levels of the marked regions, laid out in the area.
  std::pair<std::int32_t, std::int32_t> FreeRoom(const TRRect& area, const TFontStyle& font);
  /// How far the texts (the placed ones only, when asked) reach beyond the top and the bottom of the area.
  std::pair<std::int32_t, std::int32_t> Overhang(bool placedOnly) const;
  /// Shrinks the plot for the texts stacked beyond the row and places them again; those that still reach
  /// beyond the area stay unplaced.
  void MakeRoomForTiers(TRRect& r, const TFontStyle& font);

  std::vector<TGraphLabel*> up_;
  std::vector<TGraphLabel*> down_;
  /// The labels in the order last read or written, until their style indices have been.
  mutable std::vector<TGraphLabel*> storedOrder_;
};

/// Moves r into the bounds, left and top first; a rectangle wider than the bounds ends half its overhang
/// further right. Answers whether r is no larger than the bounds both ways.
bool FitRectInto(TRect& r, const TRect& bounds);

/// Inserts the label into a list ordered by the absolute height, larger first; a label of equal height goes
/// before those already there.
void InsertByHeight(std::vector<TGraphLabel*>& list, TGraphLabel* label);

}  // namespace ventrolo
