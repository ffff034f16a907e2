#include "filters/picture/bitmap_ports.h"

#include <array>
#include <limits>
#include <unordered_map>

#include "base/exceptions.h"
#include "graphics/raster_context.h"
#include "ports/bitmap/dib.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPaletteColors = 256;

int Distance(TColor a, TColor b) {
  const int dr = static_cast<int>(RedOf(a)) - RedOf(b);
  const int dg = static_cast<int>(GreenOf(a)) - GreenOf(b);
  const int db = static_cast<int>(BlueOf(a)) - BlueOf(b);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

TMapping PageToBitmapMapping(const TRect& pageRect, std::int32_t width, std::int32_t height) {
  TMapping mapping;
  mapping.ViewportOrg = {0, 0};
  mapping.ViewportExt = {width, height};
  mapping.WindowOrg = {pageRect.Left, pageRect.Top};
  mapping.WindowExt = {std::max(1, pageRect.Right - pageRect.Left), std::max(1, pageRect.Bottom - pageRect.Top)};
  return mapping;
}

std::uint8_t NearestColorIndex(const TDib& dib, TColor color) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < dib.ColorCount() && bestDistance > 0; ++i) {
    const TDibColor entry = dib.ColorAt(i);
    const int distance = Distance(color, RGBColor(entry.Red, entry.Green, entry.Blue));
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

TNewBitmapPort::TNewBitmapPort(TRasterImage& bitmap, const TRect& pageRect, std::int32_t resolution)
    : resolution_(resolution), dc_(CreateRasterContext(bitmap, resolution)) {
  // A picture file gets what is printed, without the editing aids of the screen.
  AddFlags(kPortExport);
  BeginDraw(dc_.get());
  dc_->SetMapping(PageToBitmapMapping(pageRect, bitmap.Width(), bitmap.Height()));
  MutableDevice().ClipRect = pageRect;
}

TNewBitmapPort::~TNewBitmapPort() { TNewBitmapPort::EndDraw(); }

void TNewBitmapPort::QueryResolution() { SetResolution(resolution_); }

void TNewBitmapPort::EndDraw() { TDCPort::EndDraw(); }

TBitPort::TBitPort(TDib& dib, const TRect& pageRect, std::int32_t resolution)
    : dib_(dib), pageRect_(pageRect), resolution_(resolution), surface_(dib.Width(), dib.Height()) {
  if (!dib.IsValid() || dib.ColorCount() != kPaletteColors || surface_.IsEmpty()) RaiseFail(*this);
  AddFlags(kPortExport);
}

TBitPort::~TBitPort() { TBitPort::EndDraw(); }

void TBitPort::BeginBitmapDraw() {
  if (dc_) return;
  dc_ = CreateRasterContext(surface_, resolution_);
  BeginDraw(dc_.get());
  dc_->SetMapping(PageToBitmapMapping(pageRect_, surface_.Width(), surface_.Height()));
  MutableDevice().ClipRect = pageRect_;
}

void TBitPort::QueryResolution() { SetResolution(resolution_); }

void TBitPort::EndDraw() {
  if (!dc_) return;
  TDCPort::EndDraw();
  dc_.reset();
  // Pages hold few colours: each is matched against the table once.
  std::unordered_map<std::uint32_t, std::uint8_t> nearest;
  for (std::int32_t y = 0; y < surface_.Height(); ++y) {
    const std::span<const std::uint32_t> from = surface_.Row(y);
    const std::span<std::uint8_t> to = dib_.PictureRow(y);
    for (std::int32_t x = 0; x < surface_.Width(); ++x) {
      const std::uint32_t argb = from[static_cast<std::size_t>(x)] & 0xFFFFFFu;
      auto found = nearest.find(argb);
      if (found == nearest.end()) {
        const TColor color = RGBColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        found = nearest.emplace(argb, NearestColorIndex(dib_, color)).first;
      }
      to[static_cast<std::size_t>(x)] = found->second;
    }
  }
}

}  // namespace ventrolo
