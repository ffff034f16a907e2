// A curve of a 1D spectrum: its nodes in the spectrum's world frame, the device points made at each layout,
// the pieces of them that lie inside the plot rectangle, and the painting mode (hidden, sticks, polyline,
// dots, crosses, filled area or point markers).
//
// Stored forms (little-endian):
//   nodes:    extension flag: byte; encoding: byte (0 Singles, 1 scaled int16); count: uint32;
//             nodes (x, y) as Singles, or x scale, y scale, then (x, y) as int16; when the flag is 1 a value
//             block with a 1-byte header (bit 0x01: reference point follows) { a flag byte per node;
//             reference point x, y: Single; its device point x, y: int32 }
//   curve:    extension flag: byte; stored mode: byte; rect: 4 Singles; nodes present: bool; nodes without
//             extension; when the flag is 1 the curve extension: value block, 1-byte header (0x01 mode,
//             0x02 name, 0x04 no legend) { nodes' extension; mode: uint32; name: text; no legend: bool }
//   spectrum: the curve without extension; extension flag: byte; spectrum kind: byte; when the flag is 1
//             a value block, 1-byte header (0x01 on top) { curve extension; on top: byte }
//   integral: the curve without extension; a byte 0; value, range start, range end: Singles
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;
class TSpCurveBaseDrawer;

/// The painting modes of a curve. The values are stored.
enum TSpCurveMode : std::uint32_t {
  kCurveHidden = 0,
  kCurveSticks = 1,
  kCurvePolyline = 2,
  kCurvePolylineAlt = 3,
  kCurveDots = 4,
  kCurveCrosses = 5,
  kCurveFilled = 90,
  /// In a marker mode: the points are joined by the line too.
  kMarkerWithLines = 0x02,
};

/// A node flag: no line is drawn from the node before to this one.
inline constexpr std::uint8_t kNodeBreak = 0x01;

struct TSpNode {
  float X = 0;
  float Y = 0;
  std::uint8_t Flags = 0;
};

class TSpVisNodesColl : public TBaseObject {
 public:
  /// The most device points that a curve makes.
  static constexpr std::size_t kMaxDevPoints = 0x10000000;

  TSpVisNodesColl() = default;
  /// Raises EFail for a count that the bytes left cannot hold or a damaged record.
  static std::unique_ptr<TSpVisNodesColl> Load(TBaseStream& stream);
  void Store(TBaseStream& stream, bool withExtension) const;
  void LoadExt(TBaseStream& stream);
  void StoreExt(TBaseStream& stream) const;

  void AddNode(float x, float y, std::uint8_t flags = 0) { Nodes.push_back({x, y, flags}); }
  std::size_t Count() const { return Nodes.size(); }
  void MapToDevice(const TRPoint& scale, const TRPoint& offset);

  std::vector<TSpNode> Nodes;
  std::vector<TPoint> DevPoints;
  TRPoint RefPoint{0.0f, 100.0f};
  TPoint RefDevPoint{0, 0};
};

class TBaseSpectrum : public TBaseObject {
 public:
  /// A curve holding 8190 or more nodes makes its spectrum kind 213.
  static constexpr std::size_t kManyNodes = 8190;
  static constexpr TRRect kClearedRect{10.0f, 10.0f, 0.0f, 0.0f};

  TBaseSpectrum() = default;
  /// Raises EFail for a curve without nodes, which cannot be copied.
  TBaseSpectrum(const TBaseSpectrum& source);
  /// A copy, or null for a curve without nodes.
  std::unique_ptr<TBaseSpectrum> Clone() const;
  /// The record without the spectrum extension, as a spectrum's first section holds it.
  static std::unique_ptr<TBaseSpectrum> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// The spectrum extension, as a spectrum's second section holds it for each curve.
  void LoadExtension(TBaseStream& stream);
  void StoreExtension(TBaseStream& stream) const;

  void Layout(const TRRect& rect);
  void Paint(TGraphPort& port) const;
  /// Every mode but hidden, sticks, the polylines, dots, crosses and filled draws point markers: those of
  /// the drawer registered under the mode without its low three bits, joined by the line when bit 0x02 is set.
  static bool IsMarkerMode(std::uint32_t mode);
  /// The marker drawer of a marker mode (the dot's when none has the mode's id); null for other modes.
  TSpCurveBaseDrawer* MarkerDrawer() const;

  std::size_t NodeCount() const { return Nodes ? Nodes->Count() : 0; }

  std::uint8_t StoredMode = kCurvePolyline;
  std::uint32_t DrawMode = kCurvePolyline;
  std::string Name;
  bool NoLegend = false;
  TRRect Rect = kClearedRect;
  std::unique_ptr<TSpVisNodesColl> Nodes;
  std::uint8_t SpecKind = 0;
  /// Painting order group; 2 after reading.
  std::uint8_t Group = 2;
  bool OnTop = false;
  /// The visible pieces of the last layout.
  std::vector<std::vector<TPoint>> Segments;

 protected:
  /// The curve's own record: flag, stored mode, rect, nodes, and the curve extension when the flag is 1.
  void LoadCurveRecord(TBaseStream& stream);
  /// The curve's own record without its extension.
  void StoreCurveRecord(TBaseStream& stream) const;

 private:
  void LoadCurveExtension(TBaseStream& stream);
  void StoreCurveExtension(TBaseStream& stream) const;
  void BuildPieces();
  void PaintFilled(TGraphPort& port) const;
  void PaintMarkers(TGraphPort& port) const;
};

/// The curve of an integral range, drawn over the spectrum, with the value its label shows.
class TGrIntCurve : public TBaseSpectrum {
 public:
  TGrIntCurve() = default;
  /// Raises EFail for a curve without nodes; the copy is not highlighted.
  TGrIntCurve(const TGrIntCurve& source);
  /// A copy, or null for a curve without nodes.
  std::unique_ptr<TGrIntCurve> CloneIntegral() const;
  /// Raises EFail for a damaged record.
  static std::unique_ptr<TGrIntCurve> LoadIntegral(TBaseStream& stream);
  void StoreIntegral(TBaseStream& stream) const;

  /// The order in the spectrum's integrals; -1 after reading.
  std::int32_t RangeIndex = -1;
  /// Fills the label and bar in the pen's colour.
  std::uint8_t Highlighted = 0;
  /// The value the label shows.
  float Value1 = 0;
  /// The two ends of the range, in the horizontal coordinate of the world frame.
  float Value2 = 0;
  float Value3 = 0;
  /// Where the label was placed at the last painting.
  TRect LabelRect{0, 0, 0, 0};
};

}  // namespace ventrolo
