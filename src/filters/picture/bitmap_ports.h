// The ports through which the picture filters paint a page into a bitmap. Both map a rectangle of page
// units onto the whole bitmap, so that the page's resolution and the output resolution may differ, and
// keep the resolution they were given, so that every object draws as on screen or paper. The 24-bit port
// draws on a raster image; the 256-colour port draws the same way and then takes every pixel to the
// nearest colour of its bitmap's colour table when drawing ends.
#pragma once

#include <memory>

#include "base/geometry.h"
#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

class TDib;

class TNewBitmapPort : public TDCPort {
 public:
  /// Attached to the bitmap, which must outlive the port, with the mapping set up.
  TNewBitmapPort(TRasterImage& bitmap, const TRect& pageRect, std::int32_t resolution);
  ~TNewBitmapPort() override;

  /// The resolution given at creation stays.
  void QueryResolution() override;
  void EndDraw() override;

 private:
  std::int32_t resolution_;
  std::unique_ptr<TDeviceContext> dc_;
};

class TBitPort : public TDCPort {
 public:
  /// Raises EFail when the bitmap has no pixels or no colour table.
  TBitPort(TDib& dib, const TRect& pageRect, std::int32_t resolution);
  ~TBitPort() override;

  /// Attaches the drawing surface and sets up the mapping; the caller draws and calls EndDraw.
  void BeginBitmapDraw();
  void QueryResolution() override;
  /// Ends drawing and puts the picture into the bitmap.
  void EndDraw() override;

 private:
  TDib& dib_;
  TRect pageRect_;
  std::int32_t resolution_;
  TRasterImage surface_;
  std::unique_ptr<TDeviceContext> dc_;
};

/// The mapping of a page rectangle onto a bitmap of the given size.
TMapping PageToBitmapMapping(const TRect& pageRect, std::int32_t width, std::int32_t height);
/// The colour-table index nearest to the colour.
std::uint8_t NearestColorIndex(const TDib& dib, TColor color);

}  // namespace ventrolo
