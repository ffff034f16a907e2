// What drawing shapes and frames share in how they hold their styles: replacing a shared style, editing
// the pen and brush of a selection, the drop shadow and its editing record, and the raster operation that
// an object draws with.
#pragma once

#include <cstdint>

#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/styles/pen_brush_styles.h"

namespace ventrolo {

class TGraphPort;

enum TShadowMode : std::uint8_t {
  kShadowNone = 0,
  kShadowOn = 1,
  kShadowMixed = 255,
};

/// The shadow of one or many selected objects, as the shadow command edits it.
struct TShadowInfo {
  std::uint8_t Mode = kShadowNone;
  TColor Color = 0;
  std::int32_t DX = 0;
  std::int32_t DY = 0;
};

/// A new shadow fill is grey.
inline constexpr TColor kDefaultShadowColor = 0x808080;

/// The drop shadow of an object: a shared fill and its offset in picture units.
struct TDropShadow {
  TBrushStyle* Brush = nullptr;
  std::int32_t DX = 0;
  std::int32_t DY = 0;

  /// Accumulates the shadow into the editing record (see TGraphObject::GetStyle for the protocol).
  void Gather(bool& first, TShadowInfo& info) const;
  /// Mode 0 removes the shadow, 1 sets it, 255 changes an existing one.
  void Apply(TPicture* owner, const TShadowInfo& info);
  /// Grows an object's bounds towards the side to which the shadow falls.
  void ExtendBounds(TRect& rect) const;
};

/// Shares the style in the owner and releases the one the field held; a null owner leaves the field null.
template <typename S>
void ReplaceStyle(TPicture* owner, S*& field, const S* style) {
  S* old = field;
  field = owner && style ? owner->AddStyleAs(*style) : nullptr;
  if (owner) owner->ReleaseStyle(old);
}

/// True when the style exists and draws: a pen with a line, a fill of some kind.
inline bool IsVisible(const TPenStyle* pen) { return pen && !pen->IsNone(); }
inline bool IsVisible(const TBrushStyle* brush) { return brush && !brush->IsNone(); }

/// The pen and brush part of style editing for kinds 1 and 2; styles an object lacks are left alone.
void GatherPenBrush(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record, const TPenStyle* pen,
                    const TBrushStyle* brush);
void ApplyPenBrush(TPicture* owner, std::uint8_t styleKind, const TStyleRecordRef& record, TPenStyle*& pen,
                   TBrushStyle*& brush);

/// The port's pen takes the style's record with its width at the object's scale.
void SelectPen(TGraphPort& port, const TPenStyle& pen, float scale);
/// The shadow of a filled object is filled in the shadow's brush without an edge; that of an unfilled one
/// is its edge in the shadow's colour. False when the object shows nothing, so casts no shadow.
bool SelectShadowStyles(TGraphPort& port, const TPenStyle* pen, const TBrushStyle* brush, const TDropShadow& shadow,
                        float scale);

// ---- Bounds of shapes and frames ---------------------------------------------------------------------------

/// The bounds with a zero width or height made 1, as drawing measures them.
TRRect DrawBoundsOf(TRRect bounds);
/// Ordered bounds rounded, grown by half the pen and one on every side, and towards the shadow.
TRect StyledBoundsRect(const TRRect& ordered, const TPenStyle* pen, const TDropShadow& shadow);
/// True when the ordered bounds, rounded and at least one unit wide and high, lie inside the rectangle.
bool BoundsInRect(const TRRect& ordered, const TRect& rect);
/// The hit-test tolerance grown by half the pen.
std::int32_t PenReach(std::int32_t tolerance, const TPenStyle* pen);

/// Switches a device port to the object's raster operation for the guard's life.
class TRopGuard {
 public:
  TRopGuard(TGraphPort& port, std::int32_t mode);
  ~TRopGuard();
  TRopGuard(const TRopGuard&) = delete;
  TRopGuard& operator=(const TRopGuard&) = delete;

 private:
  TGraphPort& port_;
  bool active_;
  std::int32_t saved_ = 0;
};

}  // namespace ventrolo
