// A port that records the outline primitives drawn on it and may pass each on to another port at the same
// time. Interaction handlers let objects draw their outlines into it once, as drag feedback, and draw the
// recorded list again later without asking the objects. Text, arcs and pictures are neither recorded nor
// passed on.
#pragma once

#include <memory>
#include <vector>

#include "ports/port/graph_port.h"

namespace ventrolo {

/// One recorded primitive with the pen it was drawn with.
class TSavedGrObject : public TBaseObject {
 public:
  explicit TSavedGrObject(const TGrPenInfo& pen) : PenInfo(pen) {}
  /// Draws the primitive on a port with the recorded pen, leaving the port's pen as it was.
  void DrawOn(TGraphPort& port) const;

  TGrPenInfo PenInfo;

 protected:
  virtual void DrawShape(TGraphPort& port) const = 0;
};

class TStdGraphShape : public TSavedGrObject {
 public:
  enum class TKind : std::uint8_t { Rectangle = 0, Ellipse = 1, Line = 2, RoundRect = 3 };

  TStdGraphShape(const TGrPenInfo& pen, TKind kind, const TRect& bounds, std::int32_t rx = 0, std::int32_t ry = 0)
      : TSavedGrObject(pen), Bounds(bounds), RadiusX(rx), RadiusY(ry), Kind(kind) {}

  /// As the caller passed it, not ordered; for a line (x1, y1, x2, y2).
  TRect Bounds;
  std::int32_t RadiusX;
  std::int32_t RadiusY;
  TKind Kind;

 protected:
  void DrawShape(TGraphPort& port) const override;
};

class TStdPolyline : public TSavedGrObject {
 public:
  TStdPolyline(const TGrPenInfo& pen, std::span<const TPoint> points)
      : TSavedGrObject(pen), Points(points.begin(), points.end()) {}

  std::vector<TPoint> Points;

 protected:
  void DrawShape(TGraphPort& port) const override;
};

class TListPort : public TGraphPort {
 public:
  /// Passes everything on to the port, whose pen this port takes.
  void AttachPort(TGraphPort* port);
  /// Takes the port's pen without passing anything on.
  void CopyPenOf(TGraphPort& port);
  void DetachPort() { target_ = nullptr; }
  TGraphPort* Target() const { return target_; }

  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  /// Recorded and passed on as an open outline, never filled.
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void RealizePen() override;

  void DrawAll(TGraphPort& port) const;
  void DrawRange(TGraphPort& port, std::size_t first, std::size_t last) const;
  std::size_t Count() const { return shapes_.size(); }
  const TSavedGrObject& At(std::size_t index) const { return *shapes_.at(index); }
  void DeleteRange(std::size_t first, std::size_t last);
  void Clear() { shapes_.clear(); }

 private:
  void RecordShape(TStdGraphShape::TKind kind, const TRect& bounds, std::int32_t rx = 0, std::int32_t ry = 0);

  std::vector<std::unique_ptr<TSavedGrObject>> shapes_;
  TGraphPort* target_ = nullptr;
};

}  // namespace ventrolo
