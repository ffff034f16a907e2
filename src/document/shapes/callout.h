// A speech balloon (kind 10): an oval or rectangular box with a pointed tail whose tip marks what the
// balloon speaks about. Its defining shape has five vertices: three corners of the box (0 to 1 is the
// first axis, 1 to 2 the second), the anchor inside the box from which the tail leaves, and the tip. It
// stores nothing beyond the frame's payload.
#pragma once

#include "document/shapes/draw_frame.h"

namespace ventrolo {

/// The forms of callouts, continuing those of brackets. The values are stored in files.
enum TCalloutForm : std::uint8_t {
  kCalloutOval = 4,
  kCalloutRect = 5,
  /// A rectangle of which only the side that carries the tail is stroked.
  kCalloutRectTailSide = 6,
};

inline constexpr std::int32_t kCalloutShapeVertices = 5;

class TDrawCallout : public TDrawFrame {
 public:
  /// A unit box with the anchor at its centre and the tip half a unit below its corner (0, 1).
  TDrawCallout(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush);
  TDrawCallout(const TDrawCallout& source, TPicture* owner);
  /// A defining shape of fewer than five vertices raises EFail.
  TDrawCallout(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void RebuildOutline() override;
  std::unique_ptr<TGraphObject> ConvertToShapes(TPicture& owner) const override;

  /// The tip at (Left, Top) and the box below it (above it when Top lies below Bottom).
  void SetCalloutRect(const TRRect& rect);
  /// A balloon around a content rectangle, with room for the oval's curve.
  void SetCalloutRectWithMargin(const TRRect& rect);

 private:
  struct TTail;
  bool CalcTailBase(TTail& tail);
  void BuildOval(const TTail& tail);
  void BuildRectangle(const TTail& tail);
};

}  // namespace ventrolo
