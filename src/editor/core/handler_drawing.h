// What the local handlers and the surface draw with: XOR feedback on the handler's feedback port (markers,
// frames, bands, handles and highlights, all in white or the highlight colour, removed by drawing them a
// second time), the hit test of selection handles, suspension of invalidation, the painting of a page's
// objects, and the conversion and grid snapping of points by the user's unit and grid.
#pragma once

#include <cstdint>
#include <span>

#include "base/geometry.h"

namespace ventrolo {

class TGrBaseHandler;
class TGraphObject;
class TGraphPort;

/// Codes of HitTestHandles.
enum THandleCode : std::uint8_t {
  kHandleNone = 0,
  kHandleOnObject = 1,
  kHandleLeftTop = 2,
  kHandleRightBottom = 3,
  kHandleRightTop = 4,
  kHandleLeftBottom = 5,
  kHandleLeft = 6,
  kHandleRight = 7,
  kHandleTop = 8,
  kHandleBottom = 9,
};

/// White, and the colour of line feedback.
inline constexpr std::uint32_t kFeedbackWhite = 0xFFFFFF;
inline constexpr std::uint32_t kLineFeedbackColour = 0x7FFFFF;
/// A long paint shows its progress at most this often.
inline constexpr std::int64_t kPaintProgressMs = 600;

/// Opens XOR drawing when no feedback port is installed; EndXorDraw closes what BeginXorDraw opened.
struct TXorDrawing {
  bool wasOpen = false;
  bool onDrag = false;
};
TXorDrawing BeginXorDraw(TGrBaseHandler& handler);
void EndXorDraw(TGrBaseHandler& handler, const TXorDrawing& opened);

/// Opens XOR drawing for the life of the scope.
class TXorScope {
 public:
  explicit TXorScope(TGrBaseHandler& handler) : handler_(handler), opened_(BeginXorDraw(handler)) {}
  ~TXorScope() { EndXorDraw(handler_, opened_); }
  TXorScope(const TXorScope&) = delete;
  TXorScope& operator=(const TXorScope&) = delete;

 private:
  TGrBaseHandler& handler_;
  TXorDrawing opened_;
};

/// Set the port to XOR with a white pen and no brush, let the current local handler draw (or erase) its
/// feedback on it, and set the port back to copying.
void DrawLocalFeedback(TGrBaseHandler& handler, TGraphPort& port);
void EraseLocalFeedback(TGrBaseHandler& handler, TGraphPort& port);

// XOR figures on the installed feedback port; page coordinates in, device pixels drawn.
void DrawHandleMarker(TGrBaseHandler& handler, std::int32_t x, std::int32_t y, bool filled);
void DrawRectFeedback(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, bool filled, std::int32_t x2,
                      std::int32_t y2);
void DrawLineFeedback(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void DrawSegmentBand(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, std::int32_t width, std::int32_t x2,
                     std::int32_t y2);
void DrawFrameAround(TGrBaseHandler& handler, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t right, std::int32_t bottom);
void DrawPolygonFeedback(TGrBaseHandler& handler, std::span<const TPoint> points);
/// The polygon filled, as DrawRectFeedback fills a rectangle.
void FillPolygonFeedback(TGrBaseHandler& handler, std::span<const TPoint> points);
/// Three device pixels in page units.
std::int32_t ThreePixels(TGrBaseHandler& handler);
void DrawRectHandles(TGrBaseHandler& handler, TRect rect, bool enlarge);
void DrawObjectHandles(TGrBaseHandler& handler, const TGraphObject* object);
void DrawObjectHighlight(TGrBaseHandler& handler, const TGraphObject* object);
THandleCode HitTestHandles(const TGraphObject& object, const TPoint& p, std::int32_t tolerance);

void SuspendInvalidation(TGrBaseHandler& handler);
void ResumeInvalidation(TGrBaseHandler& handler);
/// Repaints the area in which the object changed, from the bottom of the page up and over an erased
/// background, as a whole repaint would paint it.
void InvalidateObject(TGrBaseHandler& handler, const TRect& rect, const TGraphObject* object);

/// Suspends invalidation for the life of the scope; what was collected is repainted at its end.
class TSuspendedInvalidation {
 public:
  explicit TSuspendedInvalidation(TGrBaseHandler& handler) : handler_(handler) { SuspendInvalidation(handler); }
  ~TSuspendedInvalidation() { ResumeInvalidation(handler_); }
  TSuspendedInvalidation(const TSuspendedInvalidation&) = delete;
  TSuspendedInvalidation& operator=(const TSuspendedInvalidation&) = delete;

 private:
  TGrBaseHandler& handler_;
};

/// The extra page when it is shown, then the page's objects that meet the port's clip rectangle (from the
/// first painted object on, when one is set), then its linked objects.
void PaintPage(TGrBaseHandler& handler, TGraphPort& port);
void RealizePalettes(TGrBaseHandler& handler);

void UserUnitsToPage(TGrBaseHandler& handler, TRPoint& point);
void PageToUserUnits(TGrBaseHandler& handler, TRPoint& point);
/// Only while snapping is on; a grid step that is not above 0 leaves the point as it is.
void SnapToGrid(TGrBaseHandler& handler, TRPoint& point);

/// The grid's steps in page units on both axes and the offset of odd columns (or rows); false when the
/// grid cannot be drawn (a step not above 0, an unknown kind).
struct TGridGeometry {
  float stepX = 0.0f;
  float stepY = 0.0f;
  /// Every other column (kind 1) or row (kind 2) is shifted by half a step along it.
  std::uint8_t kind = 0;
};
bool GridGeometry(TGrBaseHandler& handler, TGridGeometry& grid);

}  // namespace ventrolo

namespace ventrolo {

/// The view preferences that the editor reads, by what they mean here.
/// Bit 0: the printer-page boundaries are drawn; bit 1: the page margins.
std::uint8_t PageFrameFlags();
inline constexpr std::uint8_t kFramePrinterPages = 0x01;
inline constexpr std::uint8_t kFrameMargins = 0x02;
bool GridShown();
bool TextMarkerShown();

}  // namespace ventrolo
