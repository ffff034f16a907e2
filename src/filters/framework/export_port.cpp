#include "filters/framework/export_port.h"

#include <map>
#include <vector>

#include "graphics/raster_context.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kExportResolution = 300;
// Wide enough for any page, with room left for the sums that clip tests make.
constexpr std::int32_t kUnclippedExtent = 0x1FFFFFFF;
constexpr int kVectorBits = 24;
constexpr std::size_t kRgbBytes = 3;
/// Colour counting stops at this many colours.
constexpr std::size_t kMaxCountedColors = 1024;
constexpr TColor kWhite = 0xFFFFFF;

/// The pixels of a 24-bit bitmap, rows bottom first, each padded to 32 bits.
class TDibPixels {
 public:
  explicit TDibPixels(const TPackedImage& image)
      : width_(image.Width),
        height_(image.Height),
        row_((image.Width * kRgbBytes + 3) & ~std::size_t{3}),
        pixels_(image.Pixels) {}

  bool Usable() const {
    return width_ > 0 && height_ > 0 && pixels_.size() >= row_ * static_cast<std::size_t>(height_);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Row 0 is the bottom row.
  TColor At(int column, int row) const {
    const std::uint8_t* p = pixels_.data() + row_ * static_cast<std::size_t>(row) + kRgbBytes * column;
    return RGBColor(p[2], p[1], p[0]);
  }

 private:
  int width_;
  int height_;
  std::size_t row_;
  std::span<const std::uint8_t> pixels_;
};

/// Where each of count cells starts and ends across extent units: cell i spans [edges[i], edges[i + 1]).
std::vector<std::int32_t> CellEdges(int count, std::int32_t extent) {
  std::vector<std::int32_t> edges(static_cast<std::size_t>(count) + 1, 0);
  std::int64_t position = 0;
  std::int64_t remainder = 0;
  for (int i = 0; i < count; ++i) {
    remainder += extent;
    position += remainder / count;
    remainder %= count;
    edges[static_cast<std::size_t>(i) + 1] = static_cast<std::int32_t>(position);
  }
  return edges;
}

/// The outline of one run of a colour, grown upwards column by column.
class TRunOutline {
 public:
  /// A point level with the two before it takes the last one's place, so flat edges stay one segment.
  void Add(TPoint point) {
    const std::size_t n = points_.size();
    if (n >= 2 && points_[n - 1].Y == point.Y && points_[n - 2].Y == point.Y) {
      points_.back() = point;
    } else {
      points_.push_back(point);
    }
  }
  const std::vector<TPoint>& Points() const { return points_; }

 private:
  std::vector<TPoint> points_;
};

}  // namespace

TColor DibBackgroundColor(const TPackedImage& image) {
  const TDibPixels pixels(image);
  if (image.BitsPerPixel != kVectorBits || !pixels.Usable()) return kWhite;
  std::map<TColor, std::size_t> counts;
  for (int row = 0; row < pixels.Height() && counts.size() < kMaxCountedColors; ++row) {
    for (int column = 0; column < pixels.Width(); ++column) {
      if (counts.size() >= kMaxCountedColors) break;
      ++counts[pixels.At(column, row)];
    }
  }
  TColor background = kWhite;
  std::size_t most = 0;
  for (const auto& [color, count] : counts) {
    if (count > most) {
      most = count;
      background = color;
    }
  }
  return background;
}

bool PenIsNone(const TGraphPort& port) { return port.Pen().Info().Style == kPenNone; }

bool PortIsInvisible(const TGraphPort& port) { return port.Brush().Info().Kind == kBrushNone && PenIsNone(port); }

// The measuring surface draws nothing that anyone sees: every primitive that reaches it is the format's own.
TBaseExportPort::TBaseExportPort() : surface_(1, 1), measuring_(CreateRasterContext(surface_, kExportResolution)) {
  AddFlags(kPortExport);
  BeginDraw(measuring_.get());
  MutableDevice().ClipRect = {-kUnclippedExtent, -kUnclippedExtent, kUnclippedExtent, kUnclippedExtent};
}

TBaseExportPort::~TBaseExportPort() { EndDraw(); }

void TBaseExportPort::SetClipRect(const TRect*) {}

void TBaseExportPort::Unclip() {
  MutableDevice().ClipRect = {-kUnclippedExtent, -kUnclippedExtent, kUnclippedExtent, kUnclippedExtent};
}

void TBaseExportPort::UseDeviceMapping() {
  TDCPort::UseDeviceMapping();
  Unclip();
}

void TBaseExportPort::UseLogicalMapping() {
  TDCPort::UseLogicalMapping();
  Unclip();
}

void TBaseExportPort::StretchDib(const TRect& rect, const TPackedImage& image) {
  const TDibPixels pixels(image);
  if (image.BitsPerPixel != kVectorBits || !pixels.Usable()) return;
  const TColor background = DibBackgroundColor(image);
  Pen().SetSolid(0, background);
  Brush().SetSolid(background);
  Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const std::vector<std::int32_t> rows = CellEdges(pixels.Height(), rect.Bottom - rect.Top);
  const std::vector<std::int32_t> columns = CellEdges(pixels.Width(), rect.Right - rect.Left);
  const auto x = [&](int edge) { return rect.Left + columns[static_cast<std::size_t>(edge)]; };
  const auto y = [&](int edge) { return rect.Bottom - rows[static_cast<std::size_t>(edge)]; };
  std::vector<bool> visited(static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height()));
  const auto seen = [&](int column, int row) {
    return visited[static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels.Width()) + column];
  };
  const auto visit = [&](int column, int row) {
    visited[static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels.Width()) + column] = true;
  };
  for (int row = 0; row < pixels.Height(); ++row) {
    int column = 0;
    while (column < pixels.Width()) {
      const TColor color = pixels.At(column, row);
      if (color == background || seen(column, row)) {
        ++column;
        continue;
      }
      TRunOutline outline;
      outline.Add({x(column), y(row)});
      for (; column < pixels.Width() && pixels.At(column, row) == color && !seen(column, row); ++column) {
        visit(column, row);
        int top = row + 1;
        for (; top < pixels.Height() && pixels.At(column, top) == color && !seen(column, top); ++top)
          visit(column, top);
        outline.Add({x(column), y(top)});
        outline.Add({x(column + 1), y(top)});
      }
      outline.Add({x(column), y(row)});
      Pen().SetSolid(0, color);
      Brush().SetSolid(color);
      const std::vector<TPoint>& points = outline.Points();
      if (points.size() == 4) {
        Rectangle(std::min(points[0].X, points[2].X), std::min(points[0].Y, points[2].Y),
                  std::max(points[0].X, points[2].X), std::max(points[0].Y, points[2].Y));
      } else {
        Polygon(points);
      }
    }
  }
}

void TBaseExportPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t rx, std::int32_t ry) {
  if (PortIsInvisible(*this)) return;
  const std::vector<TPoint> points = RoundRectToPolyPoints(left, top, right, bottom, rx, ry);
  Polygon(points);
}

void TBaseExportPort::PolylineFine(std::span<const TRPoint> points) { Polyline(RoundedPoints(points)); }

void TBaseExportPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  const std::vector<TPoint> points = EllipseToPolyPoints(left, top, right, bottom);
  Polygon(points);
}

}  // namespace ventrolo
