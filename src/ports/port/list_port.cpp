#include "ports/port/list_port.h"

#include <algorithm>

namespace ventrolo {

void TSavedGrObject::DrawOn(TGraphPort& port) const {
  const TGrPenInfo previous = port.Pen().Info();
  port.Pen().SetInfo(PenInfo);
  DrawShape(port);
  port.Pen().SetInfo(previous);
}

void TStdGraphShape::DrawShape(TGraphPort& port) const {
  switch (Kind) {
    case TKind::Rectangle:
      port.Rectangle(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
      break;
    case TKind::Ellipse:
      port.Ellipse(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
      break;
    case TKind::Line:
      port.Line(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
      break;
    case TKind::RoundRect:
      port.RoundRect(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom, RadiusX, RadiusY);
      break;
  }
}

void TStdPolyline::DrawShape(TGraphPort& port) const { port.Polyline(Points); }

void TListPort::AttachPort(TGraphPort* port) {
  target_ = port;
  if (port) Pen().SetInfo(port->Pen().Info());
}

void TListPort::CopyPenOf(TGraphPort& port) {
  target_ = nullptr;
  Pen().SetInfo(port.Pen().Info());
}

void TListPort::RealizePen() {
  if (!target_) return;
  target_->Pen().SetInfo(Pen().Info());
  Pen().SetChanged(false);
}

void TListPort::RecordShape(TStdGraphShape::TKind kind, const TRect& bounds, std::int32_t rx, std::int32_t ry) {
  if (Pen().Changed()) RealizePen();
  shapes_.push_back(std::make_unique<TStdGraphShape>(Pen().Info(), kind, bounds, rx, ry));
}

void TListPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  RecordShape(TStdGraphShape::TKind::Line, {x1, y1, x2, y2});
  if (target_) target_->Line(x1, y1, x2, y2);
}

void TListPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  RecordShape(TStdGraphShape::TKind::Rectangle, {left, top, right, bottom});
  if (target_) target_->Rectangle(left, top, right, bottom);
}

void TListPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  RecordShape(TStdGraphShape::TKind::Ellipse, {left, top, right, bottom});
  if (target_) target_->Ellipse(left, top, right, bottom);
}

void TListPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                          std::int32_t ry) {
  RecordShape(TStdGraphShape::TKind::RoundRect, {left, top, right, bottom}, rx, ry);
  if (target_) target_->RoundRect(left, top, right, bottom, rx, ry);
}

void TListPort::Polyline(std::span<const TPoint> points) {
  if (Pen().Changed()) RealizePen();
  shapes_.push_back(std::make_unique<TStdPolyline>(Pen().Info(), points));
  if (target_) target_->Polyline(points);
}

void TListPort::Polygon(std::span<const TPoint> points) { Polyline(points); }

void TListPort::DrawAll(TGraphPort& port) const {
  for (const auto& shape : shapes_) shape->DrawOn(port);
}

void TListPort::DrawRange(TGraphPort& port, std::size_t first, std::size_t last) const {
  for (std::size_t i = first; i <= last && i < shapes_.size(); ++i) shapes_[i]->DrawOn(port);
}

void TListPort::DeleteRange(std::size_t first, std::size_t last) {
  if (first >= shapes_.size() || last < first) return;
  const std::size_t end = std::min(last + 1, shapes_.size());
  shapes_.erase(shapes_.begin() + static_cast<std::ptrdiff_t>(first),
                shapes_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace ventrolo
