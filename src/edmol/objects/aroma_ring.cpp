#include "edmol/objects/aroma_ring.h"

#include <cmath>
#include <numeric>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "edmol/atom/charge_text.h"
#include "edmol/atom/label_measure.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/ed_object.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// The pen a bond of the order is drawn with.
TGrPenInfo BondPen(const TEdBond& bond) {
  return bond.Style().Pens[static_cast<std::size_t>(TEdBond::PenForOrder(bond.Order) - 1)]->Info;
}

constexpr std::uint8_t kRingVersion = 1;
constexpr std::uint8_t kVersionHasCharge = 0x01;
constexpr float kPi = 3.14159f;
/// Points of the polygon that stands for a turned ellipse.
constexpr int kCircleSegments = 48;
/// Half-axes that differ by less than this share, and turns smaller than this (radians), draw as an upright
/// ellipse: the port's own curve is smooth, where a polygon rounded to page units shows its corners.
constexpr float kUprightTolerance = 0.01f;

bool IsUpright(const TRRect& rect, float angle) {
  const float r1 = rect.Width() / 2.0f;
  const float r2 = rect.Height() / 2.0f;
  if (std::fabs(r1 - r2) <= kUprightTolerance * std::max(r1, r2)) return true;
  const float halfTurns = angle / kPi;
  return std::fabs(halfTurns - std::round(halfTurns)) * kPi <= kUprightTolerance;
}

}  // namespace

TAromaRing::~TAromaRing() { ReleaseBonds(); }

std::uint8_t TAromaRing::ClassMask() const { return kInMolAromaRings; }

int TAromaRing::Insert(TEdBond* bond) {
  const int index = TInMolObject::Insert(bond);
  if (index >= 0 && bond != nullptr) bond->InAromaticRing = true;
  return index;
}

void TAromaRing::LetGo(TEdBond& bond) {
  const TEdMol* mol = bond.Owner;
  if (mol != nullptr && !mol->IsBondInAromaticRing(&bond)) bond.InAromaticRing = false;
  ShowOwnCharges(bond);
}

std::vector<TRPoint> TAromaRing::RingPolygon() const {
  std::vector<TRPoint> polygon;
  const std::size_t n = static_cast<std::size_t>(Count());
  if (n == 0) return polygon;
  polygon.reserve(n);
  const TEdAtom* atom = At(0)->Atom1;
  const TEdBond* last = At(Count() - 1);
  polygon.push_back({atom->X, atom->Y});
  const auto step = [&](const TEdBond* bond) {
    atom = bond->Atom1 == atom ? bond->Atom2 : bond->Atom1;
    polygon.push_back({atom->X, atom->Y});
  };
  if (last->Atom1 == atom || last->Atom2 == atom) {
    for (int i = 0; i + 1 < Count(); ++i) step(At(i));
  } else {
    step(At(0));
    for (int i = Count() - 1; i >= 1 && polygon.size() < n; --i) step(At(i));
  }
  polygon.resize(n);
  return polygon;
}

void TAromaRing::MakeCircle() {
  Circle.reset();
  if (Count() < 3) return;
  const std::vector<TRPoint> polygon = RingPolygon();
  Circle = CalcRingCircle(polygon);
}

void TAromaRing::Recalculate() {
  if (Circle) MakeCircle();
}

std::unique_ptr<TInMolObject> TAromaRing::CloneFor(TEdMol& target) const {
  auto copy = std::make_unique<TAromaRing>(Count(), 1);
  try {
    copy->CopyItemsFor(*this, target);
  } catch (const EFail&) {
    return nullptr;
  }
  copy->TakeLookOf(*this);
  return copy;
}

std::unique_ptr<TInMolObject> TAromaRing::CloneByMark(std::int32_t fragmentNo, TEdMol& target) const {
  auto copy = std::make_unique<TAromaRing>(Count(), 1);
  try {
    copy->CopyItemsByMark(*this, fragmentNo, target);
  } catch (const EFail&) {
    return nullptr;
  }
  copy->TakeLookOf(*this);
  return copy;
}

void TAromaRing::TakeLookOf(const TAromaRing& source) {
  Charge = source.Charge;
  if (source.Circle) {
    Circle = source.Circle;
  } else {
    MakeCircle();
  }
}

std::vector<TPoint> TAromaRing::CirclePolygon() const {
  std::vector<TPoint> points;
  if (!Circle) return points;
  const float r1 = Circle->Rect.Width() / 2.0f;
  const float r2 = Circle->Rect.Height() / 2.0f;
  const TRPoint c = RBoundsCenter(Circle->Rect);
  const float cosine = std::cos(Circle->Angle);
  const float sine = std::sin(Circle->Angle);
  points.reserve(kCircleSegments + 1);
  for (int i = 0; i <= kCircleSegments; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
    float x = c.X + r1 * std::cos(t);
    float y = c.Y + r2 * std::sin(t);
    RotatePointSinCos(x, y, c.X, c.Y, cosine, sine);
    points.push_back({RoundSingleClamped(x), RoundSingleClamped(y)});
  }
  return points;
}

void TAromaRing::Paint(TGraphPort& port) {
  if (!Circle || IsEmpty()) return;
  const TEdBond* first = At(0);
  TGrPenInfo pen = BondPen(*first);
  pen.Width = TrueRound(static_cast<double>(pen.Width) * first->SizeFactor);
  const TGrPenInfo oldPen = port.Pen().Info();
  port.Pen().SetInfo(pen);
  port.Brush().SetNone();
  DrawCircle(port, false);
  port.Pen().SetInfo(oldPen);
  if (Charge != 0) PaintCharge(port);
}

void TAromaRing::PaintCharge(TGraphPort& port) const {
  const TEdAtom& atom = *At(0)->Atom1;
  const TFontStyle& font = *atom.Style().SymbolFont;
  const float factor = atom.SizeFactor;
  const std::string text = FormatChargeText(Charge);
  const TMeasuredText measured = MeasureChargeText(text, font, factor);
  const std::int32_t width = measured.Width;
  const bool scaled = std::fabs(factor - 1.0f) > kTinySizeFactor;
  // Like atom labels: the font's own resolution over the port's.
  const double ratio = port.Resolution() > 0 ? static_cast<double>(font.Resolution()) / port.Resolution() : 1.0;
  TGrFontInfo info = font.Info();
  if (scaled || std::fabs(ratio - 1.0) > kTinySizeFactor) info.Size = TrueRound(info.Size * factor * ratio);
  port.Font().SetInfo(info);
  const TRPoint centre = RBoundsCenter(Circle->Rect);
  const std::int32_t x = RoundSingleClamped(centre.X - static_cast<float>(width) / 2.0f);
  const std::int32_t y = RoundSingleClamped(centre.Y - static_cast<float>(font.GetHeight()) * factor / 2.0f);
  DrawChargeText(port, x, y, text, measured.Widths, font, factor);
}

void TAromaRing::DrawCircle(TGraphPort& port, bool closed) const {
  if (IsUpright(Circle->Rect, Circle->Angle)) {
    const TRect r = RRectToRect(Circle->Rect);
    port.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
  } else if (closed) {
    port.Polygon(CirclePolygon());
  } else {
    port.Polyline(CirclePolygon());
  }
}

void TAromaRing::DrawShape(TGraphPort& port) {
  if (Circle) DrawCircle(port, true);
}

void TAromaRing::Move(float dx, float dy) {
  if (!Circle) return;
  OffsetRRect(Circle->Rect, dx, dy);
  Circle->Centre = Circle->Centre + TRPoint{dx, dy};
}

void TAromaRing::Rotate(TRPoint centre, float sine, float cosine) {
  if (!Circle) return;
  TRPoint c = RBoundsCenter(Circle->Rect);
  const TRPoint before = c;
  RotatePointSinCos(c.X, c.Y, centre.X, centre.Y, cosine, sine);
  OffsetRRect(Circle->Rect, c.X - before.X, c.Y - before.Y);
  Circle->Centre = c;
  Circle->Angle += std::atan2(sine, cosine);
}

void TAromaRing::Transform(const TAffineMatrix& /*matrix*/) {
  // The atoms have moved already; an ellipse under a general mapping is fitted to them again.
  MakeCircle();
}

void TAromaRing::Scale(TRPoint /*factors*/, TRPoint /*offset*/) { MakeCircle(); }

TRect TAromaRing::GetBoundsRect() const {
  TRect bounds;
  ResetBounds(bounds);
  if (!Circle || IsEmpty()) return bounds;
  const std::vector<TPoint> points = CirclePolygon();
  PointsBounds(points, bounds);
  const std::int32_t widen = std::max(1, TrueRound(static_cast<double>(BondPen(*At(0)).Width) * At(0)->SizeFactor));
  InflateRectSigned(bounds, widen, widen);
  return bounds;
}

void TAromaRing::Store(TBaseStream& stream) const {
  stream.WriteByte(kRingVersion);
  // The circle is fitted to the atoms again when the ring is read.
  stream.WriteByte(0);
  stream.WriteSmallInt(static_cast<std::int16_t>(Count()));
  const TEdMol* mol = GetOwnerMol();
  for (const TEdBond* bond : *this) stream.WriteSmallInt(static_cast<std::int16_t>(mol->IndexOfBond(bond)));
  stream.WriteShortInt(Charge);
}

std::unique_ptr<TAromaRing> TAromaRing::LoadRing(TBaseStream& stream, TEdMol& mol) {
  auto ring = std::make_unique<TAromaRing>(6, 1);
  const std::uint8_t version = stream.ReadByte();
  const bool hasEllipse = stream.ReadByte() != 0;
  if (hasEllipse) {
    // The circle is fitted to the atoms again, so the stored ellipse is read only to get past it; one that
    // cannot be read leaves no way to the bond indexes behind it and fails the ring.
    if (mol.Owner == nullptr) RaiseFail(*ring);
    const TDrawEllipse stored(stream, mol.Owner);
    if (stream.Status() != 0) RaiseFail(*ring);
  }
  ring->ReadBondIndexes(stream, mol);
  if ((version & kVersionHasCharge) != 0) ring->Charge = stream.ReadShortInt();
  if (stream.Status() != 0) RaiseFail(*ring);
  ring->MakeCircle();
  return ring;
}

}  // namespace ventrolo
