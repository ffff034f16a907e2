#include "graphics/raster_image.h"

#include <QFile>

#include "graphics/gui_application.h"
#include "graphics/qt_raster_image.h"

namespace ventrolo {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

QRgb ToQRgb(TColor color) {
  const TColor rgb = ResolveColor(color);
  return kOpaque | (QRgb{RedOf(rgb)} << 16) | (QRgb{GreenOf(rgb)} << 8) | BlueOf(rgb);
}

}  // namespace

TRasterImage::TRasterImage(int width, int height) : impl_(std::make_unique<TImpl>()) {
  if (width > 0 && height > 0) {
    impl_->image = QImage(width, height, QImage::Format_RGB32);
    impl_->image.fill(Qt::white);
  }
}

TRasterImage::~TRasterImage() = default;
TRasterImage::TRasterImage(const TRasterImage& other) : impl_(std::make_unique<TImpl>(*other.impl_)) {}
TRasterImage& TRasterImage::operator=(const TRasterImage& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
TRasterImage::TRasterImage(TRasterImage&&) noexcept = default;
TRasterImage& TRasterImage::operator=(TRasterImage&&) noexcept = default;

int TRasterImage::Width() const { return impl_ ? impl_->image.width() : 0; }
int TRasterImage::Height() const { return impl_ ? impl_->image.height() : 0; }

void TRasterImage::Fill(TColor color) {
  if (!IsEmpty()) impl_->image.fill(ToQRgb(color));
}

void TRasterImage::MapColors(const std::function<TColor(TColor)>& map) {
  if (IsEmpty()) return;
  QImage& image = impl_->image;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb straight = image.hasAlphaChannel() ? qUnpremultiply(row[x]) : row[x];
      const int alpha = image.hasAlphaChannel() ? qAlpha(straight) : 255;
      const TColor mapped = ResolveColor(map(RGBColor(qRed(straight), qGreen(straight), qBlue(straight))));
      const QRgb value = qRgba(RedOf(mapped), GreenOf(mapped), BlueOf(mapped), alpha);
      row[x] = image.hasAlphaChannel() ? qPremultiply(value) : value;
    }
  }
}

bool TRasterImage::HasAlpha() const { return !IsEmpty() && impl_->image.hasAlphaChannel(); }

TColor TRasterImage::Pixel(int x, int y) const {
  if (IsEmpty() || !impl_->image.valid(x, y)) return RGBColor(0, 0, 0);
  const QRgb pixel = impl_->image.pixel(x, y);
  return RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void TRasterImage::SetPixel(int x, int y, TColor color) {
  if (!IsEmpty() && impl_->image.valid(x, y)) impl_->image.setPixel(x, y, ToQRgb(color));
}

std::span<const std::uint32_t> TRasterImage::Row(int y) const {
  if (y < 0 || y >= Height()) return {};
  const QImage& image = impl_->image;
  return {reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), static_cast<std::size_t>(image.width())};
}

std::span<std::uint32_t> TRasterImage::Row(int y) {
  if (y < 0 || y >= Height()) return {};
  return {reinterpret_cast<std::uint32_t*>(impl_->image.scanLine(y)), static_cast<std::size_t>(impl_->image.width())};
}

bool TRasterImage::SavePng(const std::filesystem::path& path) const {
  if (IsEmpty()) return false;
  EnsureGuiApplication();
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  return impl_->image.save(&file, "PNG") && file.flush();
}

bool operator==(const TRasterImage& a, const TRasterImage& b) { return a.impl_->image == b.impl_->image; }

}  // namespace ventrolo
