#include "spectra/oned/sp_curve.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"
#include "spectra/curve_markers.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

enum TNodeEncoding : std::uint8_t { kNodesSingles = 0, kNodesScaled16 = 1 };
constexpr std::uint8_t kNodeExtRefPoint = 0x01;
enum TCurveExtFlags : std::uint8_t { kCurveExtMode = 0x01, kCurveExtName = 0x02, kCurveExtNoLegend = 0x04 };
constexpr std::uint8_t kSpectrumExtOnTop = 0x01;

float ScaleOrOne(float scale) { return scale == 0.0f ? 1.0f : scale; }

}  // namespace

// ---- TSpVisNodesColl -----------------------------------------------------------------------------------------

std::unique_ptr<TSpVisNodesColl> TSpVisNodesColl::Load(TBaseStream& stream) {
  auto nodes = std::make_unique<TSpVisNodesColl>();
  const bool extension = stream.ReadByte() == 1;
  const std::uint8_t encoding = stream.ReadByte();
  const std::uint32_t count = stream.ReadDWord();
  if (!stream.IsOK()) throw EFail("The nodes of a curve cannot be read");
  if (encoding == kNodesSingles || encoding == kNodesScaled16) {
    const std::int64_t bytesPerNode = encoding == kNodesSingles ? 8 : 4;
    if (count > 0 && static_cast<std::int64_t>(count) > stream.Remaining() / bytesPerNode) {
      throw EFail("A curve claims more nodes than its record holds");
    }
    nodes->Nodes.resize(count);
    if (encoding == kNodesSingles) {
      for (TSpNode& node : nodes->Nodes) {
        node.X = stream.ReadSingle();
        node.Y = stream.ReadSingle();
      }
    } else if (count > 0) {
      const float xScale = ScaleOrOne(stream.ReadSingle());
      const float yScale = ScaleOrOne(stream.ReadSingle());
      for (TSpNode& node : nodes->Nodes) {
        node.X = stream.ReadSmallInt() / xScale;
        node.Y = stream.ReadSmallInt() / yScale;
      }
    }
  }
  if (extension) nodes->LoadExt(stream);
  if (!stream.IsOK()) throw EFail("The nodes of a curve cannot be read");
  return nodes;
}

void TSpVisNodesColl::Store(TBaseStream& stream, bool withExtension) const {
  stream.WriteByte(withExtension ? 1 : 0);
  stream.WriteByte(kNodesSingles);
  stream.WriteDWord(static_cast<std::uint32_t>(Nodes.size()));
  for (const TSpNode& node : Nodes) {
    stream.WriteSingle(node.X);
    stream.WriteSingle(node.Y);
  }
  if (withExtension) StoreExt(stream);
}

void TSpVisNodesColl::LoadExt(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  for (TSpNode& node : Nodes) {
    if (!stream.IsOK()) break;
    node.Flags = stream.ReadByte();
  }
  if (flags & kNodeExtRefPoint) {
    RefPoint.X = stream.ReadSingle();
    RefPoint.Y = stream.ReadSingle();
    RefDevPoint.X = stream.ReadLong();
    RefDevPoint.Y = stream.ReadLong();
  }
  stream.EndReadBlock();
}

void TSpVisNodesColl::StoreExt(TBaseStream& stream) const {
  const std::uint8_t flags = kNodeExtRefPoint;
  stream.BeginWriteValueBlock(&flags, 1);
  for (const TSpNode& node : Nodes) stream.WriteByte(node.Flags);
  stream.WriteSingle(RefPoint.X);
  stream.WriteSingle(RefPoint.Y);
  stream.WriteLong(RefDevPoint.X);
  stream.WriteLong(RefDevPoint.Y);
  stream.EndWriteValueBlock();
}

void TSpVisNodesColl::MapToDevice(const TRPoint& scale, const TRPoint& offset) {
  if (Nodes.empty() || Nodes.size() > kMaxDevPoints) {
    DevPoints.clear();
    return;
  }
  DevPoints.resize(Nodes.size());
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    DevPoints[i] = {RoundSingleClamped(Nodes[i].X * scale.X + offset.X),
                    RoundSingleClamped(Nodes[i].Y * scale.Y + offset.Y)};
  }
}

// ---- TBaseSpectrum -------------------------------------------------------------------------------------------

TBaseSpectrum::TBaseSpectrum(const TBaseSpectrum& source)
    : TBaseObject(),
      StoredMode(source.StoredMode),
      DrawMode(source.DrawMode),
      Name(source.Name),
      NoLegend(source.NoLegend),
      Rect(source.Rect),
      SpecKind(source.SpecKind),
      Group(source.Group),
      OnTop(source.OnTop) {
  if (!source.Nodes) throw EFail("A curve without nodes cannot be copied");
  Nodes = std::make_unique<TSpVisNodesColl>(*source.Nodes);
}

std::unique_ptr<TBaseSpectrum> TBaseSpectrum::Clone() const {
  if (!Nodes) return nullptr;
  return std::make_unique<TBaseSpectrum>(*this);
}

std::unique_ptr<TBaseSpectrum> TBaseSpectrum::Load(TBaseStream& stream) {
  auto curve = std::make_unique<TBaseSpectrum>();
  curve->LoadCurveRecord(stream);
  const bool spectrumExtension = stream.ReadByte() == 1;
  curve->SpecKind = stream.ReadByte();
  if (spectrumExtension) curve->LoadExtension(stream);
  if (!stream.IsOK()) throw EFail("A curve cannot be read");
  curve->Group = 2;
  return curve;
}

void TBaseSpectrum::Store(TBaseStream& stream) const {
  StoreCurveRecord(stream);
  stream.WriteByte(0);
  stream.WriteByte(SpecKind);
}

void TBaseSpectrum::LoadCurveRecord(TBaseStream& stream) {
  const bool curveExtension = stream.ReadByte() == 1;
  StoredMode = stream.ReadByte();
  DrawMode = StoredMode;
  Rect.Left = stream.ReadSingle();
  Rect.Top = stream.ReadSingle();
  Rect.Right = stream.ReadSingle();
  Rect.Bottom = stream.ReadSingle();
  if (stream.ReadBool()) Nodes = TSpVisNodesColl::Load(stream);
  if (curveExtension) LoadCurveExtension(stream);
}

void TBaseSpectrum::StoreCurveRecord(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteByte(StoredMode);
  stream.WriteSingle(Rect.Left);
  stream.WriteSingle(Rect.Top);
  stream.WriteSingle(Rect.Right);
  stream.WriteSingle(Rect.Bottom);
  stream.WriteBool(Nodes != nullptr);
  if (Nodes) Nodes->Store(stream, false);
}

void TBaseSpectrum::LoadCurveExtension(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  if (Nodes) Nodes->LoadExt(stream);
  DrawMode = (flags & kCurveExtMode) ? stream.ReadDWord() : StoredMode;
  if (flags & kCurveExtName) Name = stream.ReadStr();
  if (flags & kCurveExtNoLegend) NoLegend = stream.ReadBool();
  stream.EndReadBlock();
}

void TBaseSpectrum::StoreCurveExtension(TBaseStream& stream) const {
  const std::uint8_t flags = static_cast<std::uint8_t>(kCurveExtMode | (Name.empty() ? 0 : kCurveExtName) |
                                                       (NoLegend ? kCurveExtNoLegend : 0));
  stream.BeginWriteValueBlock(&flags, 1);
  if (Nodes) Nodes->StoreExt(stream);
  stream.WriteDWord(DrawMode);
  if (!Name.empty()) stream.WriteStr(Name);
  if (NoLegend) stream.WriteBool(true);
  stream.EndWriteValueBlock();
}

void TBaseSpectrum::LoadExtension(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  LoadCurveExtension(stream);
  if (flags & kSpectrumExtOnTop) OnTop = stream.ReadByte() == 1;
  stream.EndReadBlock();
}

void TBaseSpectrum::StoreExtension(TBaseStream& stream) const {
  const std::uint8_t flags = kSpectrumExtOnTop;
  stream.BeginWriteValueBlock(&flags, 1);
  StoreCurveExtension(stream);
  stream.WriteByte(OnTop ? 1 : 0);
  stream.EndWriteValueBlock();
}

void TBaseSpectrum::Layout(const TRRect& rect) {
  Rect = rect;
  Segments.clear();
  if (!Nodes) return;
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  Nodes->MapToDevice(scale, offset);
  Nodes->RefDevPoint = {RoundSingleClamped(Nodes->RefPoint.X * scale.X + offset.X),
                        RoundSingleClamped(Nodes->RefPoint.Y * scale.Y + offset.Y)};
  if (DrawMode == kCurveHidden || DrawMode == kCurveSticks) return;
  const bool markers = IsMarkerMode(DrawMode);
  if (!markers && DrawMode != kCurveDots && DrawMode != kCurveCrosses) {
    BuildPieces();
    return;
  }
  if (markers && (DrawMode & kMarkerWithLines)) BuildPieces();
  // Dots, crosses and markers go left to right, so that a point drawn twice in a row is drawn once. Only the
  // device points move; the nodes keep their order.
  std::sort(Nodes->DevPoints.begin(), Nodes->DevPoints.end(),
            [](const TPoint& a, const TPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
}

bool TBaseSpectrum::IsMarkerMode(std::uint32_t mode) {
  switch (mode) {
    case kCurveHidden:
    case kCurveSticks:
    case kCurvePolyline:
    case kCurvePolylineAlt:
    case kCurveDots:
    case kCurveCrosses:
    case kCurveFilled:
      return false;
    default:
      return true;
  }
}

TSpCurveBaseDrawer* TBaseSpectrum::MarkerDrawer() const {
  return IsMarkerMode(DrawMode) ? CurveMarkerDrawer(static_cast<std::int32_t>(DrawMode)) : nullptr;
}

// A piece runs while consecutive pairs stay joined inside the rectangle; a pair that leaves it, or a node
// with the break flag, ends the piece.
void TBaseSpectrum::BuildPieces() {
  const TRect bounds = RRectToRect(OrderedRRectCopy(Rect));
  const std::vector<TPoint>& points = Nodes->DevPoints;
  std::vector<TPoint> piece;
  auto close = [&] {
    if (piece.size() >= 2) Segments.push_back(std::move(piece));
    piece.clear();
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (Nodes->Nodes[i + 1].Flags & kNodeBreak) {
      close();
      continue;
    }
    TPoint a = points[i], b = points[i + 1];
    const bool aKept = a == points[i];
    if (!ClipSegmentToRect(bounds, a, b)) {
      close();
      continue;
    }
    if (piece.empty() || !(piece.back() == a) || !aKept) {
      close();
      piece.push_back(a);
    }
    piece.push_back(b);
    if (!(b == points[i + 1])) close();
  }
  close();
}

void TBaseSpectrum::Paint(TGraphPort& port) const {
  if (!Nodes || Nodes->DevPoints.empty()) return;
  const TRect bounds = RRectToRect(OrderedRRectCopy(Rect));
  const std::vector<TPoint>& points = Nodes->DevPoints;
  switch (DrawMode) {
    case kCurveHidden:
      return;
    case kCurveSticks: {
      const std::int32_t base = std::clamp(points.front().Y, bounds.Top, bounds.Bottom);
      port.Line(bounds.Left, base, bounds.Right, base);
      for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].X < bounds.Left || points[i].X > bounds.Right) continue;
        port.Line(points[i].X, std::clamp(points[i].Y, bounds.Top, bounds.Bottom), points[i].X, base);
      }
      return;
    }
    case kCurveDots:
    case kCurveCrosses: {
      port.Brush().SetSolid(port.Pen().Info().Color);
      const std::int32_t r = TrueRound(port.Resolution() / 72.0 * 1.5);
      TPoint last{INT32_MIN, INT32_MIN};
      for (const TPoint& p : points) {
        if (p == last || !bounds.Contains(p)) continue;
        last = p;
        // Points near the ends of the 32-bit range (a damaged frame) keep their marks from wrapping round.
        const auto at = [](std::int32_t v, std::int32_t d) { return SaturatedAdd(v, d); };
        if (DrawMode == kCurveDots) {
          const std::int32_t x1 = at(p.X, 1), y1 = at(p.Y, 1);
          const TPoint square[] = {{p.X, p.Y}, {x1, p.Y}, {x1, y1}, {p.X, y1}, {p.X, p.Y}};
          port.Polyline(square);
        } else {
          port.Line(at(p.X, -r), at(p.Y, -r), at(p.X, r + 1), at(p.Y, r + 1));
          port.Line(at(p.X, r), at(p.Y, -r), at(p.X, -r - 1), at(p.Y, r + 1));
        }
      }
      return;
    }
    case kCurveFilled:
      PaintFilled(port);
      [[fallthrough]];
    case kCurvePolyline:
    case kCurvePolylineAlt:
      for (const std::vector<TPoint>& piece : Segments) port.Polyline(piece);
      return;
    default:
      PaintMarkers(port);
  }
}

// The line first when the mode asks for it, then a marker on every point inside the rectangle, the right
// and bottom edges outside.
void TBaseSpectrum::PaintMarkers(TGraphPort& port) const {
  for (const std::vector<TPoint>& piece : Segments) port.Polyline(piece);
  TSpCurveBaseDrawer* drawer = MarkerDrawer();
  if (!drawer) return;
  const TRect bounds = RRectToRect(OrderedRRectCopy(Rect));
  drawer->Prepare(port);
  TPoint last{INT32_MIN, INT32_MIN};
  for (const TPoint& p : Nodes->DevPoints) {
    if (p == last || !bounds.Contains(p)) continue;
    last = p;
    drawer->Draw(port, p.X, p.Y);
  }
}

void TBaseSpectrum::PaintFilled(TGraphPort& port) const {
  const TRect bounds = RRectToRect(OrderedRRectCopy(Rect));
  const TRRect ordered = OrderedRRectCopy(Rect);
  const std::int32_t base = std::clamp(Nodes->RefDevPoint.Y, bounds.Top, bounds.Bottom);
  std::vector<TPoint> area;
  area.reserve(Nodes->DevPoints.size() + 2);
  area.push_back({0, base});
  for (const TPoint& p : Nodes->DevPoints) {
    if (p.X < ordered.Left || p.X > ordered.Right) continue;
    area.push_back({p.X, std::clamp(p.Y, bounds.Top, bounds.Bottom)});
  }
  if (area.size() < 2) return;
  area.push_back(area.back());
  area.front().X = area[1].X;
  area.back().Y = base;
  const TGrPenInfo pen = port.Pen().Info();
  port.Pen().SetDefault();
  port.Pen().SetColor(port.Brush().Info().Color);
  port.LinePts(area.front(), area.back());
  port.Polygon(area);
  port.Pen().SetInfo(pen);
}

// ---- TGrIntCurve ---------------------------------------------------------------------------------------------

TGrIntCurve::TGrIntCurve(const TGrIntCurve& source)
    : TBaseSpectrum(source),
      RangeIndex(source.RangeIndex),
      Value1(source.Value1),
      Value2(source.Value2),
      Value3(source.Value3),
      LabelRect(source.LabelRect) {}

std::unique_ptr<TGrIntCurve> TGrIntCurve::CloneIntegral() const {
  if (!Nodes) return nullptr;
  return std::make_unique<TGrIntCurve>(*this);
}

std::unique_ptr<TGrIntCurve> TGrIntCurve::LoadIntegral(TBaseStream& stream) {
  auto curve = std::make_unique<TGrIntCurve>();
  curve->LoadCurveRecord(stream);
  stream.ReadByte();
  curve->Value1 = stream.ReadSingle();
  curve->Value2 = stream.ReadSingle();
  curve->Value3 = stream.ReadSingle();
  if (!stream.IsOK()) throw EFail("An integral curve cannot be read");
  return curve;
}

void TGrIntCurve::StoreIntegral(TBaseStream& stream) const {
  StoreCurveRecord(stream);
  stream.WriteByte(0);
  stream.WriteSingle(Value1);
  stream.WriteSingle(Value2);
  stream.WriteSingle(Value3);
}

}  // namespace ventrolo
