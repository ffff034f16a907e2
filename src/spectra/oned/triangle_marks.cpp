#include "spectra/oned/triangle_marks.h"

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kVersion = 0;
/// Half the base's width and the height, in inches.
constexpr double kHalfBase = 0.05;
constexpr double kHeight = 0.1;

}  // namespace

std::unique_ptr<TGrTriangles> TGrTriangles::Load(TBaseStream& stream) {
  auto marks = std::make_unique<TGrTriangles>();
  stream.ReadByte();
  marks->Colour = stream.ReadDWord();
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK()) throw EFail("The triangle marks of a spectrum cannot be read");
  // A list cut short keeps the marks before the cut; a negative count holds none.
  for (std::int32_t i = 0; i < count; ++i) {
    stream.ReadByte();
    const float x = stream.ReadSingle();
    const float y = stream.ReadSingle();
    if (!stream.IsOK()) break;
    marks->Add(x, y);
  }
  return marks;
}

void TGrTriangles::Store(TBaseStream& stream) const {
  if (Marks.size() > kMaxStored) throw EFail("A spectrum with more than 32767 triangle marks cannot be stored");
  stream.WriteByte(kVersion);
  stream.WriteDWord(Colour);
  stream.WriteSmallInt(static_cast<std::int16_t>(Marks.size()));
  for (const TGrTriangle& mark : Marks) {
    stream.WriteByte(kVersion);
    stream.WriteSingle(mark.At.X);
    stream.WriteSingle(mark.At.Y);
  }
}

void TGrTriangles::Layout(const TRRect& rect) {
  PlotRect = rect;
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  for (TGrTriangle& mark : Marks) {
    mark.Dev = {RoundSingleClamped(mark.At.X * scale.X + offset.X), RoundSingleClamped(mark.At.Y * scale.Y + offset.Y)};
  }
}

std::vector<TPoint> TGrTriangles::Outline(TPoint apex, std::int32_t resolution) {
  // Each corner is rounded on its own, so that halves (at 90 or 150 dpi) fall the same way on both sides
  // of zero as the rest of the drawing.
  const double half = kHalfBase * resolution, height = kHeight * resolution;
  const std::int32_t baseY = TrueRound(apex.Y + height);
  return {apex, {TrueRound(apex.X - half), baseY}, {TrueRound(apex.X + half), baseY}, apex};
}

void TGrTriangles::Paint(TGraphPort& port) const {
  const TGrPenInfo pen = port.Pen().Info();
  const TGrBrushInfo brush = port.Brush().Info();
  port.Brush().SetSolid(Colour);
  port.Pen().SetSolid(1, Colour);
  const TRect clip = RRectToRect(PlotRect);
  for (const TGrTriangle& mark : Marks) {
    if (clip.Contains(mark.Dev)) port.Polygon(Outline(mark.Dev, port.Resolution()));
  }
  port.Brush().SetInfo(brush);
  port.Pen().SetInfo(pen);
}

}  // namespace ventrolo
