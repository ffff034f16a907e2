#include "spectra/rotation_port.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/numbers.h"
#include "base/stream.h"
#include "graphics/device_font.h"
#include "ports/bitmap/dib.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

constexpr double kTenthsPerQuarterTurn = 900.0;

/// The colour of pixel (x, y), counted from the top row, as blue, green and red.
std::array<std::uint8_t, 3> PackedPixel(const TPackedImage& image, int x, int y) {
  const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(image.Width, image.BitsPerPixel));
  const std::size_t row = static_cast<std::size_t>(image.Height - 1 - y) * rowBytes;
  const int bits = image.BitsPerPixel;
  if (bits >= 24) {
    const std::size_t at = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
    if (at + 2 >= image.Pixels.size()) return {};
    return {image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2]};
  }
  const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
  if (row + bit / 8 >= image.Pixels.size()) return {};
  const std::uint8_t byte = image.Pixels[row + bit / 8];
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
  if (index * 4 + 2 >= image.ColorTable.size()) return {};
  return {image.ColorTable[index * 4], image.ColorTable[index * 4 + 1], image.ColorTable[index * 4 + 2]};
}

/// The picture turned by a quarter turn, counter-clockwise on the screen when left is set, as 24 bits.
std::vector<std::uint8_t> QuarterTurned(const TPackedImage& image, bool left, int& width, int& height) {
  width = image.Height;
  height = image.Width;
  const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(width, 24));
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const int tx = left ? y : image.Height - 1 - y;
      const int ty = left ? image.Width - 1 - x : x;
      const auto bgr = PackedPixel(image, x, y);
      const std::size_t at = static_cast<std::size_t>(height - 1 - ty) * rowBytes + static_cast<std::size_t>(tx) * 3;
      std::copy(bgr.begin(), bgr.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  return pixels;
}

}  // namespace

TRotationPort::TRotationPort() { SetOrientation(TSpecOrientation::Upright); }

void TRotationPort::CopySettings(const TRotationPort& source) {
  angle_ = source.angle_;
  sinA_ = source.sinA_;
  cosA_ = source.cosA_;
  centreX_ = source.centreX_;
  centreY_ = source.centreY_;
}

void TRotationPort::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  SetAngle(stream.ReadLong());
  centreX_ = static_cast<float>(stream.ReadDouble());
  centreY_ = static_cast<float>(stream.ReadDouble());
  stream.EndReadBlock();
}

void TRotationPort::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(angle_);
  stream.WriteDouble(centreX_);
  stream.WriteDouble(centreY_);
  stream.EndWriteValueBlock();
}

void TRotationPort::SetAngle(std::int32_t angle) {
  angle_ = angle;
  const double radians = angle / kTenthsPerQuarterTurn * 0.5 * std::numbers::pi;
  sinA_ = std::sin(radians);
  cosA_ = std::cos(radians);
}

void TRotationPort::SetOrientation(TSpecOrientation orientation) {
  switch (orientation) {
    case TSpecOrientation::Left:
      SetAngle(kQuarterTurn);
      break;
    case TSpecOrientation::Right:
      SetAngle(-kQuarterTurn);
      break;
    default:
      SetAngle(0);
  }
}

TSpecOrientation TRotationPort::GetOrientation() const {
  if (angle_ == kQuarterTurn) return TSpecOrientation::Left;
  if (angle_ == -kQuarterTurn) return TSpecOrientation::Right;
  return TSpecOrientation::Upright;
}

void TRotationPort::SetCentre(float x, float y) {
  centreX_ = x;
  centreY_ = y;
}

void TRotationPort::SetTarget(TGraphPort* target) {
  if (target_) {
    if (Pen().Changed()) RealizePen();
    if (Brush().Changed()) RealizeBrush();
    if (Font().Changed()) RealizeFont();
  }
  target_ = target;
  if (!target_) return;
  Pen().SetInfo(target_->Pen().Info());
  Brush().SetInfo(target_->Brush().Info());
  Font().SetInfo(target_->Font().Info());
  Font().SetEscapement(target_->Font().Escapement());
  // Measured afresh for this target, also when its font equals the one measured before.
  Font().SetChanged(true);
}

void TRotationPort::RotateRPoints(std::span<TRPoint> points, bool inverse) const {
  if (angle_ == 0) return;
  const double m = inverse ? -1.0 : 1.0;
  for (TRPoint& p : points) {
    const double dx = p.X - centreX_;
    const double dy = p.Y - centreY_;
    p.X = static_cast<float>(dx * cosA_ + dy * m * sinA_ + centreX_);
    p.Y = static_cast<float>(dy * cosA_ - dx * m * sinA_ + centreY_);
  }
}

TPoint TRotationPort::RotatePoint(TPoint point, bool inverse) const {
  if (angle_ == 0) return point;
  TRPoint turned = PointToRPoint(point);
  RotateRPoints({&turned, 1}, inverse);
  return {RoundSingle(turned.X), RoundSingle(turned.Y)};
}

void TRotationPort::RotatePoints(std::span<TPoint> points, bool inverse) const {
  for (TPoint& p : points) p = RotatePoint(p, inverse);
}

TRect TRotationPort::RotatedBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
  TRect box = RectFromPoints(RotatePoint({left, top}), RotatePoint({right, bottom}));
  NormalizeRect(box);
  return box;
}

std::int32_t TRotationPort::Resolution() const { return target_ ? target_->Resolution() : TGraphPort::Resolution(); }

void TRotationPort::GetClipRect(TRect& rect) const {
  if (!target_) {
    rect = {};
    return;
  }
  TRect clip;
  target_->GetClipRect(clip);
  rect = RectFromPoints(RotatePoint({clip.Left, clip.Top}, true), RotatePoint({clip.Right, clip.Bottom}, true));
  NormalizeRect(rect);
}

void TRotationPort::PassPen() {
  if (Pen().Changed()) RealizePen();
}

void TRotationPort::PassPenAndBrush() {
  PassPen();
  if (Brush().Changed()) RealizeBrush();
}

void TRotationPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  PassPen();
  if (!target_) return;
  target_->LinePts(RotatePoint({x1, y1}), RotatePoint({x2, y2}));
}

void TRotationPort::Polyline(std::span<const TPoint> points) {
  PassPen();
  if (!target_) return;
  std::vector<TPoint> turned(points.begin(), points.end());
  RotatePoints(turned);
  target_->Polyline(turned);
}

void TRotationPort::PolylineFine(std::span<const TRPoint> points) {
  PassPen();
  if (!target_) return;
  std::vector<TRPoint> turned(points.begin(), points.end());
  RotateRPoints(turned);
  target_->PolylineFine(turned);
}

void TRotationPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  PassPenAndBrush();
  if (target_) target_->RectangleR(RotatedBox(left, top, right, bottom));
}

void TRotationPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                              std::int32_t rx, std::int32_t ry) {
  PassPenAndBrush();
  if (!target_) return;
  const TRect box = RotatedBox(left, top, right, bottom);
  target_->RoundRect(box.Left, box.Top, box.Right, box.Bottom, ry, rx);
}

void TRotationPort::Polygon(std::span<const TPoint> points) {
  PassPenAndBrush();
  if (!target_) return;
  std::vector<TPoint> turned(points.begin(), points.end());
  RotatePoints(turned);
  target_->Polygon(turned);
}

void TRotationPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  PassPenAndBrush();
  if (!target_) return;
  const TRect box = RotatedBox(left, top, right, bottom);
  target_->Ellipse(box.Left, box.Top, box.Right, box.Bottom);
}

// The rays keep their direction from the centre of the turned box, so the same part of the ellipse is drawn.
void TRotationPort::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  PassPenAndBrush();
  if (!target_) return;
  const TRect box = RotatedBox(left, top, right, bottom);
  const TPoint start = RotatePoint({x3, y3});
  const TPoint end = RotatePoint({x4, y4});
  target_->Arc(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
}

template <typename Draw>
void TRotationPort::WithTurnedText(Draw&& draw) {
  if (Font().Changed()) RealizeFont();
  TPortFont& font = target_->Font();
  const std::int32_t escapement = font.Escapement();
  font.SetEscapement(escapement + angle_);
  draw();
  font.SetEscapement(escapement);
}

void TRotationPort::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  if (!target_) return;
  const TPoint at = RotatePoint({x, y});
  WithTurnedText([&] { target_->TextOut(at.X, at.Y, text); });
}

void TRotationPort::TextOutDx(std::int32_t x, std::int32_t y, std::string_view text,
                              std::span<const std::int32_t> advances) {
  if (!target_) return;
  const TPoint at = RotatePoint({x, y});
  WithTurnedText([&] { target_->TextOutDx(at.X, at.Y, text, advances); });
}

std::int32_t TRotationPort::TextWidth(std::string_view text) {
  if (!target_) return TGraphPort::TextWidth(text);
  if (Font().Changed()) RealizeFont();
  return target_->TextWidth(text);
}

void TRotationPort::TextInRect(const TRect& rect, std::string_view text, std::uint8_t align) {
  if (!target_) return;
  const TPoint at = AlignedOrigin(rect, TextWidth(text), Font().Height(), align);
  TextOut(at.X, at.Y, text);
}

void TRotationPort::UprightTextInRect(const TRect& rect, std::string_view text) {
  if (!target_) return;
  if (Font().Changed()) RealizeFont();
  const TRect box = RotatedBox(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const bool level = box.Width() >= box.Height();
  TPortFont& font = target_->Font();
  const std::int32_t escapement = font.Escapement();
  font.SetEscapement(level ? 0 : kQuarterTurn);
  const std::int32_t width = target_->TextWidth(text), height = target_->FontMetrics().Height;
  // Text is placed by the top left corner of its own cell, which for upward text is its lower left.
  if (level) {
    target_->TextOut(box.Left + (box.Width() - width) / 2, box.Top + (box.Height() - height) / 2, text);
  } else {
    target_->TextOut(box.Left + (box.Width() - height) / 2, box.Bottom - (box.Height() - width) / 2, text);
  }
  font.SetEscapement(escapement);
}

TRotationPort* TurningPort(TGraphPort& port) {
  auto* turned = dynamic_cast<TRotationPort*>(&port);
  return turned && turned->Angle() % 3600 != 0 ? turned : nullptr;
}

void ReadableTextInRect(TGraphPort& port, const TRect& rect, std::string_view text) {
  if (TRotationPort* turned = TurningPort(port)) {
    turned->UprightTextInRect(rect, text);
  } else {
    port.TextInRect(rect, text, 0x33);
  }
}

void TRotationPort::BeginFormText() {
  if (collecting_) return;
  collecting_ = true;
  savedFont_ = Font().Info();
  formText_.Clear();
}

void TRotationPort::EndFormText() {
  if (!collecting_) return;
  collecting_ = false;
  Font().SetInfo(savedFont_);
  formText_.Finish();
}

void TRotationPort::ClearFormText() {
  if (collecting_) EndFormText();
  formText_.Clear();
}

void TRotationPort::WriteText(std::string_view text) {
  if (collecting_) formText_.AddRun(text, Font());
}

void TRotationPort::NewLine() {
  if (collecting_) formText_.AddParagraph(Font());
}

void TRotationPort::LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) {
  if (!collecting_) formText_.Format(align, width, break_chars);
}

void TRotationPort::GetFormTextExtent(TRect& rect) { formText_.GetExtent(rect); }

void TRotationPort::DrawFormText(std::int32_t dx, std::int32_t dy) {
  if (collecting_ || !target_) return;
  for (std::int32_t i = 0; i < formText_.LineCount(); ++i) {
    TLineInfo info;
    formText_.GetLineInfo(i, info);
    std::int32_t x = info.Left + dx;
    for (std::int32_t j = 0; j < formText_.RunCount(i); ++j) {
      const std::unique_ptr<TSubString> run = formText_.MakeRun(i, j);
      if (!run) continue;
      const std::int32_t top = info.Top + dy + info.Ascent - run->Ascent;
      if (run->Picture) {
        StretchDib({x, top, x + run->Width, top + run->Height}, run->Picture->Packed());
      } else {
        Font().SetInfo(run->FontInfo);
        TextOutDx(x, top, run->Text, run->Widths);
      }
      x += run->Width;
    }
  }
  Font().SetInfo(savedFont_);
}

void TRotationPort::DrawFormTextClipped(const TRect& rect, std::uint8_t align) {
  if (collecting_ || !target_) return;
  TRect extent;
  formText_.GetExtent(extent);
  const TPoint origin = AlignedOrigin(rect, extent.Right - extent.Left, extent.Bottom - extent.Top, align);
  DrawFormText(origin.X - extent.Left, origin.Y - extent.Top);
}

void TRotationPort::StretchDib(const TRect& rect, const TPackedImage& image) {
  if (!target_) return;
  const TRect box = RotatedBox(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const TSpecOrientation orientation = GetOrientation();
  if (orientation == TSpecOrientation::Upright || image.Width <= 0 || image.Height <= 0) {
    target_->StretchDib(box, image);
    return;
  }
  TPackedImage turned;
  const std::vector<std::uint8_t> pixels =
      QuarterTurned(image, orientation == TSpecOrientation::Left, turned.Width, turned.Height);
  turned.BitsPerPixel = 24;
  turned.Pixels = pixels;
  target_->StretchDib(box, turned);
}

std::int32_t TRotationPort::SetRop(std::int32_t mode) { return target_ ? target_->SetRop(mode) : 0; }

void TRotationPort::RealizePen() {
  if (!target_) return;
  target_->Pen().SetInfo(Pen().Info());
  target_->RealizePen();
  Pen().SetChanged(false);
}

void TRotationPort::RealizeBrush() {
  if (!target_) return;
  target_->Brush().SetInfo(Brush().Info());
  target_->RealizeBrush();
  Brush().SetChanged(false);
}

// The own font is measured like the target's, so that text measured here matches what the target draws.
void TRotationPort::RealizeFont() {
  if (!target_) return;
  TPortFont& font = target_->Font();
  font.SetInfo(Font().Info());
  font.SetEscapement(Font().Escapement());
  target_->RealizeFont();
  const std::shared_ptr<const TDeviceFont> device = TDeviceFont::Create(Font().GetLogFont());
  Font().ReadTextMetrics(*device);
  Font().ReadCharWidths(*device);
  Font().SetChanged(false);
}

void TRotationPort::ApplyTextColor() {
  if (!target_) return;
  target_->Font().SetColor(Font().Info().Color);
  target_->ApplyTextColor();
}

}  // namespace ventrolo
