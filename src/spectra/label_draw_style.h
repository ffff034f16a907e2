// How the text label of a spectral annotation is drawn: in a callout box or plainly, with which pen and
// font, framed or not, on a filled background or not. The drawers of regions and 2D labels read it; an
// absent pen or font means the one the port holds.
//
// Stored form, main part: callout, transparent: bool; callout pen present: bool [pen record]; font present:
// bool [font record]. Frame part: value block, empty header { framed: bool; frame pen record }; a reader
// passes over what a later version added to that block.
#pragma once

#include <optional>

#include "base/base_object.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseLayerInfo;
class TBaseStream;

class TLabelDrawStyle : public TBaseObject {
 public:
  TLabelDrawStyle() = default;
  /// The layer's font and pen, transparency and callout switch; no frame.
  explicit TLabelDrawStyle(const TBaseLayerInfo& layer);

  void Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  void LoadFrame(TBaseStream& stream);
  void StoreFrame(TBaseStream& stream) const;

  void SetCalloutPen(const TGrPenInfo& pen) { CalloutPen = pen; }
  void SetFont(const TGrFontInfo& font) { Font = font; }

  bool Callout = true;
  std::optional<TGrPenInfo> CalloutPen;
  /// A rectangle outlined with FramePen stands in place of the plain marker line.
  bool Framed = false;
  std::optional<TGrFontInfo> Font;
  TGrPenInfo FramePen{1, kPenSolid, 0};
  /// The text background is left unfilled.
  bool Transparent = true;
};

}  // namespace ventrolo
