#include "edmol/objects/delocalization.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/polygons.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/pages/picture.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/molecule/repaint_area.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kTagHasCentre = 0x01;
constexpr std::uint8_t kShapeBlockTag = 0;
/// The curve keeps a fifth of the shortest bond from the bonds, at least one unit.
constexpr float kCurveDistanceRatio = 0.2f;
constexpr float kMinCurveDistance = 1.0f;
/// Longer than any bond: the start of the search for the shortest.
constexpr float kLongerThanAnyBond = 2147483648.0f;
/// At an end beside a label the curve turns away by slightly less than 30 degrees.
constexpr float kLabelEndTurn = 0.5235983f;
constexpr float kQuarterTurn = 1.5707963f;
/// The handles of each curve vertex reach this far towards the offset point.
constexpr float kHandleRatio = 0.6f;
/// An open end at a label moves at most this share of its bond's length away from the atom.
constexpr float kFarthestLabelEnd = 0.6f;
/// Straight pieces per curved segment when the curve is drawn.
constexpr int kCurveSteps = 16;

/// Who carries a charge or radical.
bool IsCharged(const TEdAtom& atom) { return atom.Charge != 0 || atom.Radical != 0; }

TGrPenInfo BondPen(const TEdBond& bond) {
  return bond.Style().Pens[static_cast<std::size_t>(TEdBond::PenForOrder(bond.Order) - 1)]->Info;
}

std::int32_t ScaledPenWidth(const TEdBond& bond) {
  return TrueRound(static_cast<double>(BondPen(bond).Width) * bond.SizeFactor);
}

/// The scaled end gap of the bond between the atoms, which an end beside a bare vertex keeps from the bond.
float EndWidth(const TEdAtom* end, const TEdAtom* next) {
  const TEdBond* bond = FindBondBetween(end, next);
  if (bond == nullptr) return 1.0f;
  return static_cast<float>(bond->ScaledSize(static_cast<float>(bond->Style().Dims[1])));
}

/// Twice the signed area of the polygon, positive when it runs clockwise on the page (y down).
float ClockwiseArea(const std::vector<TRPoint>& points) {
  double area = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TRPoint& a = points[i];
    const TRPoint& b = points[(i + 1) % points.size()];
    area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
  }
  return static_cast<float>(area);
}

/// The new end point of an open curve: at distance r from the end atom e towards its neighbour n, turned to
/// the side of the offset point q.
TRPoint EndPoint(TRPoint e, TRPoint n, TRPoint q, float r, float turn) {
  TRPoint p;
  PointAtDistanceAngle(p.X, p.Y, n.X, n.Y, e.X, e.Y, turn, r);
  if (PointsOnOppositeSides(p.X, p.Y, q.X, q.Y, e.X, e.Y, n.X, n.Y)) {
    PointAtDistanceAngle(p.X, p.Y, n.X, n.Y, e.X, e.Y, -turn, r);
  }
  return p;
}

TRPoint Middle(TRPoint a, TRPoint b) { return {(a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f}; }

/// A curve vertex at m whose segment from mPrevious bends towards p.
void AddCurveVertex(TGeomShape& outline, TRPoint mPrevious, TRPoint p, TRPoint m) {
  outline.AddBezierPoint(m.X, m.Y, kHandleRatio * (p.X - mPrevious.X), kHandleRatio * (p.Y - mPrevious.Y),
                         kHandleRatio * (m.X - p.X), kHandleRatio * (m.Y - p.Y));
}

/// The smooth outline through the midpoints of the offset points, which serve as the bends.
TGeomShape CurveOutline(const std::vector<TRPoint>& p, bool closed) {
  const std::size_t n = p.size();
  std::vector<TRPoint> m;
  for (std::size_t i = 0; i + 1 < n; ++i) m.push_back(Middle(p[i], p[i + 1]));
  if (closed) m.push_back(Middle(p[n - 1], p[0]));
  TGeomShape outline;
  if (closed) {
    outline.AddPoint(m[0].X, m[0].Y);
    for (std::size_t i = 1; i < n; ++i) AddCurveVertex(outline, m[i - 1], p[i], m[i]);
    const TRPoint last = m[n - 1];
    outline.CloseBezier(kHandleRatio * (p[0].X - last.X), kHandleRatio * (p[0].Y - last.Y),
                        kHandleRatio * (m[0].X - p[0].X), kHandleRatio * (m[0].Y - p[0].Y));
  } else {
    outline.AddPoint(p[0].X, p[0].Y);
    outline.AddPoint(m[0].X, m[0].Y);
    for (std::size_t i = 1; i + 1 < n; ++i) AddCurveVertex(outline, m[i - 1], p[i], m[i]);
    outline.AddPoint(p[n - 1].X, p[n - 1].Y);
  }
  return outline;
}

/// The point lies on a drawn piece of the atom's label (symbol, hydrogens, charge, marks), or within margin.
bool TouchesLabel(const TEdAtom& atom, TRPoint point, std::int32_t margin) {
  const TPoint p{TrueRound(point.X), TrueRound(point.Y)};
  for (TRect piece : atom.Pieces) {
    if (piece.IsEmpty()) continue;
    InflateRectSigned(piece, margin, margin);
    if (piece.Contains(p)) return true;
  }
  return false;
}

/// Points along the outline close enough that straight pieces between them read as the curve at any
/// magnification; they lie between whole units, so the curve does not step from unit to unit.
std::vector<TRPoint> FineCurvePoints(const TGeomShape& outline) {
  std::vector<TRPoint> points;
  TVertex* first = outline.First();
  if (first == nullptr) return points;
  TVertex* vertex = first;
  do {
    points.push_back(vertex->Point());
    if (vertex->HasSegment() && vertex->IsCurve()) {
      for (int step = 1; step < kCurveSteps; ++step)
        points.push_back(vertex->PointAt(static_cast<float>(step) / static_cast<float>(kCurveSteps)));
    }
    vertex = vertex->Next;
  } while (vertex != nullptr && vertex != first);
  if (vertex == first) points.push_back(first->Point());
  return points;
}

}  // namespace

TDelocalization::TDelocalization(int limit, int delta, bool closed, bool dashed)
    : TInMolObject(limit, delta), Closed(closed), Dashed(dashed) {}

TDelocalization::~TDelocalization() { ReleaseBonds(); }

std::uint8_t TDelocalization::ClassMask() const { return kInMolDelocalizations; }

int TDelocalization::Insert(TEdBond* bond) {
  const int index = TInMolObject::Insert(bond);
  if (index >= 0 && bond != nullptr) bond->InDelocalization = true;
  return index;
}

void TDelocalization::LetGo(TEdBond& bond) {
  const TEdMol* mol = bond.Owner;
  if (mol == nullptr) return;
  const bool heldElsewhere = mol->InMolObjects && mol->InMolObjects->FirstThat([&](const TInMolObject* object) {
    return object != this && (object->ClassMask() & kInMolDelocalizations) != 0 && object->ContainsBond(&bond);
  }) != nullptr;
  if (heldElsewhere) return;
  bond.InDelocalization = false;
  ShowOwnCharges(bond);
}

float TDelocalization::CurveDistance() const {
  float shortest = kLongerThanAnyBond;
  for (const TEdBond* bond : *this) shortest = std::min(shortest, bond->GetLength3D());
  float d = std::max(kMinCurveDistance, shortest * kCurveDistanceRatio);
  const TEdBond& first = *At(0);
  const float spacing = static_cast<float>(TrueRound(static_cast<double>(first.Style().Dims[0]) * first.SizeFactor));
  if (spacing > d) {
    d = spacing;
  } else if (2.0f * spacing < d) {
    d = 2.0f * spacing;
  }
  return d;
}

void TDelocalization::Recalculate() {
  Shape.reset();
  if (IsEmpty()) return;
  const std::vector<TEdAtom*> chain = GetAtomChain();
  if (chain.size() <= 2) return;
  std::vector<TRPoint> atoms;
  atoms.reserve(chain.size());
  for (const TEdAtom* atom : chain) atoms.push_back(atom->Position());
  const float d = CurveDistance();
  // The curve lies on the inner side: inside a ring, in the bend of a chain.
  const float side = ClockwiseArea(atoms) >= 0.0f ? -d : d;
  std::vector<TRPoint> points = OffsetPolyline(atoms, Closed, side);
  if (points.size() < 3) return;
  if (!Closed) {
    const auto replaceEnd = [&](std::size_t endIndex, std::size_t nextIndex) {
      const TEdAtom* end = chain[endIndex];
      float r = 2.0f * d;
      float turn = kLabelEndTurn;
      if (end->LabelEmpty) {
        const float w = EndWidth(end, chain[nextIndex]);
        r = std::sqrt(d * d + w * w);
        turn = w == 0.0f ? kQuarterTurn : std::atan(d / w);
      }
      const TRPoint offset = points[endIndex];
      points[endIndex] = EndPoint(atoms[endIndex], atoms[nextIndex], offset, r, turn);
      if (!end->LabelEmpty) {
        // The end keeps clear of the label and its charge: it moves along the bond until it is outside.
        const std::int32_t margin = TrueRound(d / 4.0f);
        const TRPoint e = atoms[endIndex];
        const TRPoint n = atoms[nextIndex];
        const float farthest = kFarthestLabelEnd * PointDistance(e.X, e.Y, n.X, n.Y);
        while (r < farthest && TouchesLabel(*end, points[endIndex], margin)) {
          r += d / 4.0f;
          points[endIndex] = EndPoint(e, n, offset, r, turn);
        }
      }
    };
    replaceEnd(0, 1);
    replaceEnd(points.size() - 1, points.size() - 2);
  }
  TEdMol* mol = GetOwnerMol();
  if (mol == nullptr || mol->Owner == nullptr) return;
  TPicture& picture = *mol->Owner;
  try {
    const TGeomShape outline = CurveOutline(points, Closed);
    const TPenStyle pen(DefaultPenInfo());
    if (Closed) {
      TGrBrushInfo none = DefaultBrushInfo();
      none.Kind = kBrushNone;
      const TBrushStyle brush(none);
      Shape = std::make_unique<TDrawPolygon>(&picture, outline, &pen, &brush);
    } else {
      const TArrowStyle arrow(TArrowHeads{}, picture.Resolution());
      Shape = std::make_unique<TDrawPolyline>(&picture, outline, &pen, &arrow);
    }
  } catch (const EQORException&) {
    Shape.reset();
  }
}

void TDelocalization::Paint(TGraphPort& port) {
  if (!Shape || IsEmpty()) return;
  // The curve is drawn with the pen of the first bond, so that it looks like the structure's lines.
  const TEdBond& first = *At(0);
  TGrPenInfo pen = BondPen(first);
  pen.Width = ScaledPenWidth(first);
  if (Dashed) pen.Style = kPenDash;
  const TGrPenInfo oldPen = port.Pen().Info();
  port.Pen().SetInfo(pen);
  port.Brush().SetNone();
  // A dash pattern is walked along whole units; a solid curve is placed finer, so that it stays smooth.
  if (Dashed) {
    port.Polyline(Shape->Points());
  } else {
    port.PolylineFine(FineCurvePoints(Shape->Outline()));
  }
  port.Pen().SetInfo(oldPen);
}

void TDelocalization::DrawShape(TGraphPort& port) {
  if (Shape) Shape->DrawShape(port);
}

void TDelocalization::Rotate(TRPoint centre, float sine, float cosine) {
  if (Shape) Shape->Rotate(centre, sine, cosine);
}

void TDelocalization::Move(float dx, float dy) {
  if (Shape) Shape->Move(dx, dy);
}

void TDelocalization::Transform(const TAffineMatrix& matrix) {
  if (Shape) Shape->Transform(matrix);
}

void TDelocalization::Scale(TRPoint factors, TRPoint offset) {
  if (Shape) Shape->Scale(factors, offset);
}

TRect TDelocalization::GetBoundsRect() const {
  TRect bounds;
  ResetBounds(bounds);
  if (!Shape || IsEmpty()) return bounds;
  bounds = Shape->GetBoundsRect();
  const std::int32_t widen = ScaledPenWidth(*At(0));
  InflateRectSigned(bounds, widen, widen);
  return bounds;
}

void TDelocalization::TakeLookOf(const TDelocalization& source) {
  Closed = source.Closed;
  Dashed = source.Dashed;
  TEdMol* target = GetOwnerMol();
  if (source.Shape && target != nullptr && target->Owner != nullptr) {
    try {
      auto copy = source.Shape->Clone(*target->Owner);
      Shape.reset(dynamic_cast<TDrawShape*>(copy.release()));
    } catch (const EQORException&) {
      Shape.reset();
    }
  }
  if (!Shape) Recalculate();
}

std::unique_ptr<TInMolObject> TDelocalization::CloneFor(TEdMol& target) const {
  auto copy = std::make_unique<TDelocalization>(Count(), 1, Closed, Dashed);
  try {
    copy->CopyItemsFor(*this, target);
  } catch (const EFail&) {
    return nullptr;
  }
  const TEdMol* source = GetOwnerMol();
  if (CentreAtom != nullptr && source != nullptr) {
    const std::int32_t index = source->IndexOfAtom(CentreAtom);
    if (index >= 0 && index < target.Atoms().Count()) copy->CentreAtom = target.Atoms().At(index);
  }
  copy->TakeLookOf(*this);
  return copy;
}

std::unique_ptr<TInMolObject> TDelocalization::CloneByMark(std::int32_t fragmentNo, TEdMol& target) const {
  auto copy = std::make_unique<TDelocalization>(Count(), 1, Closed, Dashed);
  try {
    copy->CopyItemsByMark(*this, fragmentNo, target);
  } catch (const EFail&) {
    return nullptr;
  }
  if (CentreAtom != nullptr) copy->CentreAtom = target.FindAtomWithMark(kMarkVisit, CentreAtom->Mark(kMarkVisit));
  copy->TakeLookOf(*this);
  return copy;
}

void TDelocalization::Store(TBaseStream& stream) const {
  const TEdMol* mol = GetOwnerMol();
  const bool withCentre = CentreAtom != nullptr && mol != nullptr && mol->IndexOfAtom(CentreAtom) >= 0;
  TWriteMarker marker(stream);
  marker.BeginBlock();
  stream.WriteByte(withCentre ? kTagHasCentre : 0);
  stream.WriteByte(static_cast<std::uint8_t>((Closed ? kDelocClosed : 0) | (Dashed ? kDelocDashed : 0)));
  std::uint8_t shapeKind = kDelocShapeNone;
  if (Shape) shapeKind = dynamic_cast<const TDrawPolygon*>(Shape.get()) ? kDelocShapePolygon : kDelocShapePolyline;
  stream.WriteByte(shapeKind);
  if (Shape) {
    marker.BeginBlock();
    stream.WriteByte(kShapeBlockTag);
    Shape->Store(stream);
    marker.EndBlock();
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(Count()));
  for (const TEdBond* bond : *this) stream.WriteSmallInt(static_cast<std::int16_t>(mol->IndexOfBond(bond)));
  if (withCentre) stream.WriteSmallInt(static_cast<std::int16_t>(mol->IndexOfAtom(CentreAtom)));
  marker.EndBlock();
}

std::unique_ptr<TDelocalization> TDelocalization::LoadRecord(TBaseStream& stream, TEdMol& mol) {
  auto system = std::make_unique<TDelocalization>(4, 2, false, false);
  const std::uint8_t tag = stream.ReadByte();
  const std::uint8_t flags = stream.ReadByte();
  system->Closed = (flags & kDelocClosed) != 0;
  system->Dashed = (flags & kDelocDashed) != 0;
  const std::uint8_t shapeKind = stream.ReadByte();
  if (stream.Status() != 0 || shapeKind > kDelocShapePolygon) RaiseFail(*system);
  const auto readShape = [&](TPicture& picture) {
    if (shapeKind == kDelocShapePolygon) {
      system->Shape = std::make_unique<TDrawPolygon>(stream, &picture);
    } else {
      system->Shape = std::make_unique<TDrawPolyline>(stream, &picture);
    }
  };
  // A shape that could not be read is drawn anew.
  if (shapeKind != kDelocShapeNone && !system->ReadDrawingBlock(stream, mol, readShape)) system->Shape.reset();
  system->ReadBondIndexes(stream, mol);
  if ((tag & kTagHasCentre) != 0) {
    const std::int32_t index = stream.ReadSmallInt();
    if (index >= 0 && index < mol.Atoms().Count()) system->CentreAtom = mol.Atoms().At(index);
  }
  if (stream.Status() != 0) RaiseFail(*system);
  if (!system->Shape) system->Recalculate();
  return system;
}

// --- Charges of the system ------------------------------------------------------------------------------------

namespace {

/// Adds the label before and after a new layout.
void Relayout(TEdAtom& atom) {
  ReportRepaintBounds(atom.LabelRect);
  atom.LayoutLabel();
  ReportRepaintBounds(atom.LabelRect);
}

}  // namespace

void TDelocalization::CollectCharge(bool apply) {
  const std::vector<TEdAtom*> chain = GetAtomChain();
  int charged = 0;
  int sum = 0;
  std::uint8_t radical = 0;
  for (const TEdAtom* atom : chain) {
    if (!IsCharged(*atom)) continue;
    ++charged;
    sum += atom->Charge;
    if (atom->Radical != 0) radical = atom->Radical;
  }
  const bool shows = CentreAtom != nullptr && charged >= 1 && !(radical != 0 && charged >= 2);
  if (apply && CentreAtom != nullptr) {
    const std::int8_t charge = shows ? static_cast<std::int8_t>(std::clamp(sum, -kMaxAtomCharge, kMaxAtomCharge)) : 0;
    const std::uint8_t shownRadical = shows ? radical : 0;
    if (CentreAtom->Charge != charge || CentreAtom->Radical != shownRadical) {
      if (shownRadical != 0) {
        CentreAtom->Charge = charge;
        CentreAtom->SetRadical(shownRadical);
      } else {
        CentreAtom->ClearChargeAndRadical();
        CentreAtom->Charge = charge;
      }
      // The valence check keeps a charge the system gave.
      CentreAtom->ChargeGiven = charge != 0;
      Relayout(*CentreAtom);
    }
  }
  for (TEdAtom* atom : chain) {
    const bool elsewhere = shows && IsCharged(*atom);
    if (atom->ChargeElsewhere == elsewhere) continue;
    atom->ChargeElsewhere = elsewhere;
    Relayout(*atom);
  }
}

void TDelocalization::ReleaseCharge(bool apply) {
  if (apply && CentreAtom != nullptr && IsCharged(*CentreAtom)) {
    CentreAtom->ClearChargeAndRadical();
    Relayout(*CentreAtom);
  }
  for (TEdAtom* atom : GetAtomChain()) {
    if (!atom->ChargeElsewhere) continue;
    atom->ChargeElsewhere = false;
    Relayout(*atom);
  }
}

void TDelocalization::UpdateCharges(bool apply) {
  const TEdMol* mol = GetOwnerMol();
  if (mol == nullptr) return;
  bool shared = false;
  for (const TEdAtom* atom : GetAtomChain()) {
    if (IsCharged(*atom) && DelocalizationsOfAtom(*mol, *atom).size() >= 2) shared = true;
  }
  if (!shared) {
    CollectCharge(apply);
    return;
  }
  for (TInMolObject* object : *mol->InMolObjects) {
    auto* other = dynamic_cast<TDelocalization*>(object);
    if (other != nullptr && other->SharesAtom(*this)) other->ReleaseCharge(apply);
  }
  ReleaseCharge(apply);
}

void TDelocalization::MarkChargedAtoms() {
  for (TEdAtom* atom : GetAtomChain()) atom->ChargeElsewhere = IsCharged(*atom);
}

void TDelocalization::RemoveSystem(TDelocalization* system, bool withCentre) {
  TEdMol* mol = system->GetOwnerMol();
  TEdAtom* centre = withCentre ? system->CentreAtom : nullptr;
  std::vector<TEdAtom*> chain;
  bool freeCentre = false;
  if (withCentre) {
    chain = system->GetAtomChain();
    if (centre != nullptr) {
      ReportRepaintBounds(centre->LabelRect);
      freeCentre = centre->BondCount() == 0;
      if (!freeCentre) centre->ChargeHolder = false;
    }
  }
  TInMolObject::Remove(system);
  if (!withCentre) return;
  if (freeCentre && mol != nullptr) {
    const std::int32_t index = mol->IndexOfAtom(centre);
    if (mol->AnchorAtom == centre) mol->AnchorAtom = nullptr;
    if (index >= 0) mol->Atoms().AtFree(index);
  }
  for (TEdAtom* atom : chain) {
    ReportRepaintBounds(atom->LabelRect);
    atom->Refresh();
    ReportRepaintBounds(atom->LabelRect);
  }
}

void TEdAtom::UpdateDelocalizations() {
  if (Owner == nullptr) return;
  const std::vector<TDelocalization*> systems = DelocalizationsOfAtom(*Owner, *this);
  const bool release = IsCharged(*this) && systems.size() > 1;
  for (TDelocalization* system : systems) {
    if (release) {
      system->ReleaseCharge(true);
    } else {
      system->CollectCharge(true);
    }
  }
}

std::vector<TDelocalization*> DelocalizationsOfAtom(const TEdMol& mol, const TEdAtom& atom) {
  std::vector<TDelocalization*> found;
  if (!mol.InMolObjects) return found;
  for (TInMolObject* object : *mol.InMolObjects) {
    auto* system = dynamic_cast<TDelocalization*>(object);
    if (system != nullptr && system->ContainsAtom(&atom)) found.push_back(system);
  }
  return found;
}

}  // namespace ventrolo
