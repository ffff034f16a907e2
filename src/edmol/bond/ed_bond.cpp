#include "edmol/bond/ed_bond.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/record_pool.h"
#include "document/pages/picture.h"
#include "document/pages/style_carry.h"
#include "document/styles/bond_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/ring_systems.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::string_view kShapeTexts[] = {"Any", "Ar", "S/D", "Rn", "Ch"};
constexpr std::string_view kSixthShape = "Tn";
constexpr int kPenCount = 7;
/// Two more tries of the single-bond tool when it leaves an atom with a wrong valence.
constexpr int kSingleToolRetries = 2;

enum TBondDim : std::size_t {
  kDimDoubleSpacing = 0,
  kDimTripleSpacing = 2,
  kDimWedgeWidth = 4,
  kDimHashWidth = 5,
  kDimArrowHalfWidth = 8,
  kDimZigzagWidth = 9,
};

}  // namespace

std::string_view SixthShapeText() { return kSixthShape; }

// --- Construction ----------------------------------------------------------------------------------------------

TEdBond::TEdBond(TEdMol* owner) : TEdObject(owner) { ClearOutline(); }

TEdBond::TEdBond(TEdAtom* first, TEdAtom* second, std::uint8_t order, const TBondStyle* style, bool firstWedgeOption,
                 bool secondWedgeOption, float sizeFactor)
    : TEdObject(first != nullptr ? first->Owner : nullptr) {
  if (first == nullptr || second == nullptr || first->Owner == nullptr || first->Owner != second->Owner ||
      first == second)
    RaiseFail(*this);
  if (sizeFactor != 0.0f) SizeFactor = sizeFactor;
  Atom1 = first;
  Atom2 = second;
  Order = order;
  FirstWedgeOption = firstWedgeOption;
  SecondWedgeOption = secondWedgeOption;
  TakeStyle(style);
  ClearOutline();
  Width = CalcWidth();
}

std::unique_ptr<TEdBond> TEdBond::CreateCopy(const TEdBond& source, TEdAtom* first, TEdAtom* second,
                                             TStyleCarry* styles) {
  if (first == nullptr || second == nullptr || first->Owner == nullptr) RaiseFail(source);
  std::unique_ptr<TEdBond> bond(new TEdBond(first->Owner));
  bond->CopyFrom(source, first->Owner);
  bond->Atom1 = first;
  bond->Atom2 = second;
  bond->Order = source.Order;
  bond->Kind = source.Kind;
  bond->Width = source.Width;
  bond->DrawnSegment = source.DrawnSegment;
  bond->Position = source.Position;
  bond->Placement = source.Placement;
  bond->Side = source.Side;
  bond->RingBond = source.RingBond;
  bond->InAromaticRing = source.InAromaticRing;
  bond->InDelocalization = source.InDelocalization;
  bond->CustomShape = source.CustomShape;
  bond->Outline = source.Outline;
  bond->OutlineState = kOutlineNone;
  bond->CrossingLevel = source.CrossingLevel;
  if (styles != nullptr && bond->Picture() != nullptr)
    bond->style_ = styles->Take(source.Style());
  else
    bond->TakeStyle(&source.Style());
  return bond;
}

TEdBond::~TEdBond() {
  // A ring or delocalised chain that lost a bond would name a freed one.
  if (Owner != nullptr) Owner->RemoveInMolObjectsOfBond(*this);
  if (Owner != nullptr && Owner->CrossingStyle != nullptr) Owner->CrossingStyle->RemoveCrossingsOfBond(*this);
  ReleaseStyle();
}

void* TEdBond::operator new(std::size_t size) { return RecordPoolOf<TEdBond>().Allocate(size); }

void TEdBond::operator delete(void* block, std::size_t size) noexcept { RecordPoolOf<TEdBond>().Release(block, size); }

TPicture* TEdBond::Picture() const { return Owner != nullptr ? Owner->Owner : nullptr; }

const TBondStyle& TEdBond::Style() const { return style_ != nullptr ? *style_ : DefaultBondStyle(); }

void TEdBond::TakeStyle(const TBondStyle* style) {
  const TBondStyle& wanted = style != nullptr ? *style : DefaultBondStyle();
  TPicture* picture = Picture();
  style_ = picture != nullptr ? picture->AddStyleAs(wanted) : nullptr;
}

void TEdBond::ReleaseStyle() {
  if (TPicture* picture = Picture(); picture != nullptr && style_ != nullptr) picture->ReleaseStyle(style_);
  style_ = nullptr;
}

void TEdBond::SetBondStyle(const TBondStyle* style) {
  if (style == nullptr) return;
  const TBondStyle* old = style_;
  TakeStyle(style);
  if (TPicture* picture = Picture(); picture != nullptr && old != nullptr) picture->ReleaseStyle(old);
  UpdateWidth();
}

// --- Order, kind, shape ----------------------------------------------------------------------------------------

void TEdBond::SetOrder(std::uint8_t order) {
  Order = order;
  Kind = kKindNone;
}

void TEdBond::Reverse() {
  std::swap(Atom1, Atom2);
  std::swap(Ends[0], Ends[3]);
  std::swap(Ends[1], Ends[2]);
}

void TEdBond::SetKind(std::uint8_t kind) {
  if (kind == Kind) {
    if (kind == kKindHollowWedge) Position = static_cast<std::uint8_t>((Position + 1) % 3);
    if (Position != kWedgeBand) Reverse();
    return;
  }
  CustomShape.clear();
  switch (kind) {
    case kKindAromatic:
    case kKindAromaticBothDashed:
      SetCustomShape("Ar");
      break;
    case kKindSemiboldDouble:
    case kKindCrossedDouble:
      Order = kOrderDouble;
      break;
    case kKindQuadruple:
      Order = kOrderTriple;
      break;
    case kKindHollowWedge:
      Order = kOrderWedge;
      break;
    case kKindArrow:
    case kKindPlainLine:
    case kKindDashedLine:
    case kKindDoubleArrow:
    case kKindDashedDoubleArrow:
      Order = kOrderCoordinating;
      break;
    default:
      Order = kOrderSingle;
      break;
  }
  Kind = kind;
}

void TEdBond::SetCustomShape(std::string_view text) {
  CustomShape = text;
  SetOrder(kOrderSingle);
}

int TEdBond::GetCustomShapeKind(bool skipSpecial) const {
  if (CustomShape.empty() || (skipSpecial && Kind != kKindNone)) return kShapeNone;
  for (std::size_t i = 0; i < std::size(kShapeTexts); ++i)
    if (CustomShape == kShapeTexts[i]) return static_cast<int>(i) + kShapeAny;
  return CustomShape == kSixthShape ? kShapeSixth : kShapeNone;
}

int TEdBond::GetDrawKind() const {
  switch (Kind) {
    case kKindAromatic:
    case kKindAromaticBothDashed:
      return InDelocalization ? kOrderSingle : kOrderDouble;
    case kKindQuadruple:
      return kDrawQuadruple;
    case kKindHollowWedge:
      return kOrderWedge;
    case kKindCrossedDouble:
      return InDelocalization ? kOrderSingle : kDrawCrossedDouble;
    case kKindPlainLine:
    case kKindDashedLine:
      return kOrderSingle;
    default:
      break;
  }
  if (InAromaticRing || !CustomShape.empty() || (Order == kOrderDouble && InDelocalization)) return kOrderSingle;
  return Order;
}

int TEdBond::OrderClass(std::uint8_t order) {
  switch (order) {
    case kOrderSingle:
    case kOrderWedge:
    case kOrderHash:
    case kOrderWavy:
      return 1;
    case kOrderDouble:
      return 2;
    case kOrderTriple:
      return 3;
    default:
      return 0;
  }
}

int TEdBond::PenForOrder(std::uint8_t order) { return order >= 1 && order <= 6 ? order : kPenCount; }

void TEdBond::ApplyBondTool(const TBondTool& tool, bool noRetry) {
  const std::uint8_t oldOrder = Order;
  if (!CustomShape.empty() && tool.Shape.empty()) Order = kOrderTriple;
  CustomShape.clear();
  if (!tool.Shape.empty()) {
    SetCustomShape(tool.Shape);
  } else if (tool.Kind != kKindNone) {
    SetKind(tool.Kind);
  } else if (tool.Order == kOrderSingle) {
    SetOrder(Order == kOrderSingle ? kOrderDouble : Order == kOrderDouble ? kOrderTriple : kOrderSingle);
  } else if (Order == tool.Order && Kind == kKindNone) {
    Position = static_cast<std::uint8_t>((Position + 1) % (tool.Order == kOrderHash ? 4 : 3));
    if (!((Position == 2 || Position == 3) && Order != kOrderCoordinating && Order != kOrderWavy)) Reverse();
  } else {
    if (Order == kOrderHash && Position == kHashDashed) Position = kWedgeBand;
    SetOrder(tool.Order);
  }
  OrderChanged(oldOrder);
  if (noRetry || tool.Order != kOrderSingle || !tool.Shape.empty() || tool.Kind != kKindNone) return;
  for (int attempt = 0; attempt < kSingleToolRetries; ++attempt) {
    Atom1->CheckValence();
    Atom2->CheckValence();
    if (Atom1->ValenceCorrect && Atom2->ValenceCorrect) return;
    ApplyBondTool(tool, true);
  }
}

void TEdBond::OrderChanged(std::uint8_t oldOrder) {
  Width = std::max(Width, CalcWidth());
  const bool valencesChange = CustomShape.empty() && OrderClass(oldOrder) != OrderClass(Order);
  // An aromatic circle or delocalisation drawn over the bond no longer says what the bond is, once the bond
  // is more than a single line of another look: its system goes.
  const bool stillSingle = CustomShape.empty() && OrderClass(oldOrder) == 1 && OrderClass(Order) == 1;
  if (!stillSingle && Owner != nullptr && Owner->InMolObjects != nullptr)
    RemoveRingSystemsWithBond(*Owner, *this, nullptr);
  for (TEdAtom* atom : {Atom1, Atom2}) {
    atom->InterpretLabel(false);
    atom->LayoutDue = true;
    if (valencesChange) atom->CheckValence();
  }
  IsNew = true;
  Placement = kPlaceAuto;
  std::vector<TEdAtom*> stack;
  ChooseDoubleBondSide(stack);
  for (TEdAtom* atom : {Atom1, Atom2}) atom->UpdateDelocalizations();
  IncludeStateWithAtoms(kStateLayoutDue);
}

// --- Width and geometry ----------------------------------------------------------------------------------------

std::int32_t TEdBond::CalcWidth() const {
  const TBondStyle& style = Style();
  const auto pen = [&style](int number) { return style.Pens[static_cast<std::size_t>(number - 1)]->Info.Width; };
  const auto dim = [&style](std::size_t index) { return style.Dims[index]; };
  std::int32_t base = 0;
  switch (GetDrawKind()) {
    case kOrderDouble:
    case kDrawCrossedDouble:
      base = Kind == kKindSemiboldDouble ? dim(kDimDoubleSpacing) + pen(2) + dim(kDimWedgeWidth)
                                         : dim(kDimDoubleSpacing) + 2 * pen(2);
      break;
    case kOrderTriple:
      base = 2 * dim(kDimTripleSpacing) + 3 * pen(3);
      break;
    case kDrawQuadruple:
      base = 3 * dim(kDimTripleSpacing) + 4 * pen(3);
      break;
    case kOrderWedge:
      base = dim(kDimWedgeWidth) + 2 * pen(4);
      break;
    case kOrderHash:
      base = dim(kDimHashWidth) + 2 * pen(5);
      break;
    case kOrderCoordinating:
      base = 2 * dim(kDimArrowHalfWidth) + 2 * pen(6);
      break;
    case kOrderWavy:
      base = dim(kDimZigzagWidth) + 2 * pen(7);
      break;
    default:
      base = pen(1);
      break;
  }
  return TrueRound(static_cast<double>(base + 1) * SizeFactor);
}

TRect TEdBond::GetBounds() const {
  TRect bounds = RectFromPoints({TrueRound(Atom1->X), TrueRound(Atom1->Y)}, {TrueRound(Atom2->X), TrueRound(Atom2->Y)});
  const std::int32_t grow = (Order == kOrderDouble && CustomShape.empty()) ? Width + 1 : Width / 2 + 1;
  InflateRectSigned(bounds, grow, grow);
  return bounds;
}

TRect TEdBond::GetBoundsWithAtoms() const {
  return UnionRect(UnionRect(GetBounds(), Atom1->GetBounds()), Atom2->GetBounds());
}

bool TEdBond::HitTest(float x, float y, float tolerance) const {
  // A hit is no farther from either end than the bond is long and within twice the tolerance of its line, so
  // its foot on the line lies on the bond: outside the bond's box widened by that (and a unit for rounding)
  // nothing hits, which settles most bonds of a page without a root.
  const float reach = 2.0f * tolerance + 1.0f;
  if (x < std::min(Atom1->X, Atom2->X) - reach || x > std::max(Atom1->X, Atom2->X) + reach ||
      y < std::min(Atom1->Y, Atom2->Y) - reach || y > std::max(Atom1->Y, Atom2->Y) + reach)
    return false;
  const float length = GetLength();
  const float d1 = std::hypot(x - Atom1->X, y - Atom1->Y);
  const float d2 = std::hypot(x - Atom2->X, y - Atom2->Y);
  if (d1 > length || d2 > length) return false;
  if (length <= 0.0f) return false;
  const float cross = (Atom2->X - Atom1->X) * (y - Atom1->Y) - (Atom2->Y - Atom1->Y) * (x - Atom1->X);
  return std::fabs(cross) / length <= 2.0f * tolerance;
}

float TEdBond::GetLength() const { return std::hypot(Atom2->X - Atom1->X, Atom2->Y - Atom1->Y); }

float TEdBond::GetLength3D() const {
  const float dx = Atom2->X - Atom1->X;
  const float dy = Atom2->Y - Atom1->Y;
  const float dz = Atom2->Z - Atom1->Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEdAtom* TEdBond::OtherAtom(const TEdAtom* atom) const {
  if (atom == Atom1) return Atom2;
  if (atom == Atom2) return Atom1;
  return nullptr;
}

// --- Rings and sides -------------------------------------------------------------------------------------------

bool TEdBond::IsRingBond(std::vector<TEdAtom*>& stack) {
  // A walk from the first atom that may not use this bond; the atoms it reaches carry mark 3 until it ends.
  constexpr int kMarkRingWalk = 3;
  std::vector<TEdAtom*> reached{Atom1};
  Atom1->Mark(kMarkRingWalk) = 1;
  stack.assign(1, Atom1);
  bool found = false;
  while (!stack.empty() && !found) {
    TEdAtom* atom = stack.back();
    stack.pop_back();
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      const TEdBond* bond = atom->Neighbours.BondAt(i);
      TEdAtom* next = atom->Neighbours.NeighbourAt(i);
      if (bond == this || next == nullptr) continue;
      if (next == Atom2) {
        found = true;
        break;
      }
      if (next->Mark(kMarkRingWalk) != 0) continue;
      next->Mark(kMarkRingWalk) = 1;
      reached.push_back(next);
      stack.push_back(next);
    }
  }
  for (TEdAtom* atom : reached) atom->Mark(kMarkRingWalk) = 0;
  stack.clear();
  return found;
}

namespace {

float SideCross(const TEdAtom& a1, const TEdAtom& a2, const TEdAtom& p) {
  return (a1.X - a2.X) * (p.Y - a2.Y) - (a1.Y - a2.Y) * (p.X - a2.X);
}

/// Side distances that differ by less than this share of the bond's length weigh the same.
constexpr float kSideDistanceTie = 1e-3f;

/// True when target is reached from start without passing through the avoided atoms.
bool PathAvoiding(TEdAtom* start, const TEdAtom* target, const std::vector<const TEdAtom*>& avoided,
                  std::vector<TEdAtom*>& stack) {
  std::vector<TEdAtom*> reached{start};
  start->Mark(kMarkVisit) = 1;
  stack.assign(1, start);
  bool found = start == target;
  while (!stack.empty() && !found) {
    TEdAtom* atom = stack.back();
    stack.pop_back();
    for (int i = 0; i < atom->Neighbours.Count() && !found; ++i) {
      TEdAtom* next = atom->Neighbours.NeighbourAt(i);
      if (next == nullptr || next->Mark(kMarkVisit) != 0) continue;
      if (std::find(avoided.begin(), avoided.end(), next) != avoided.end()) continue;
      found = next == target;
      next->Mark(kMarkVisit) = 1;
      reached.push_back(next);
      stack.push_back(next);
    }
  }
  for (TEdAtom* atom : reached) atom->Mark(kMarkVisit) = 0;
  stack.clear();
  return found;
}

}  // namespace

void TEdBond::ChooseDoubleBondSide(std::vector<TEdAtom*>& stack) {
  if (GetDrawKind() != kOrderDouble) return;
  const std::uint8_t old = Side;
  const int k1 = Atom1->Neighbours.Count();
  const int k2 = Atom2->Neighbours.Count();
  if (Placement != kPlaceAuto) {
    Side = Placement;
  } else if ((k1 == 1 || k2 == 1) && k1 + k2 != 3) {
    Side = kSideCentred;
  } else if (!Atom1->IsBareVertex() && !Atom2->IsBareVertex() && !RingBond) {
    Side = kSideCentred;
  } else {
    struct TTally {
      int Count = 0;
      float Distance = 0;
      int Rings = 0;
    };
    TTally side2, side3;
    const float length = std::max(GetLength(), 1e-6f);
    for (TEdAtom* end : {Atom1, Atom2}) {
      for (int i = 0; i < end->Neighbours.Count(); ++i) {
        const TEdAtom* other = end->Neighbours.NeighbourAt(i);
        const TEdBond* bond = end->Neighbours.BondAt(i);
        if (other == nullptr || other == Atom1 || other == Atom2) continue;
        const float c = SideCross(*Atom1, *Atom2, *other);
        TTally& tally = c < 0 ? side2 : side3;
        ++tally.Count;
        tally.Distance += std::fabs(c) / length;
        if (bond != nullptr && bond->RingBond) ++tally.Rings;
      }
    }
    if (side2.Rings != side3.Rings) {
      Side = side2.Rings > side3.Rings ? kSide2 : kSide3;
    } else if (k1 >= 3 && k2 >= 3) {
      if (!RingBond) {
        Side = kSideCentred;
      } else {
        Side = kSide3;
        std::vector<const TEdAtom*> avoided{Atom1};
        for (int i = 0; i < Atom1->Neighbours.Count(); ++i) avoided.push_back(Atom1->Neighbours.NeighbourAt(i));
        for (int i = 0; i < Atom1->Neighbours.Count(); ++i) {
          TEdAtom* other = Atom1->Neighbours.NeighbourAt(i);
          if (other == nullptr || other == Atom2 || SideCross(*Atom1, *Atom2, *other) >= 0) continue;
          std::vector<const TEdAtom*> path = avoided;
          std::erase(path, other);
          if (PathAvoiding(other, Atom2, path, stack)) {
            Side = kSide2;
            break;
          }
        }
      }
    } else if (side2.Count != side3.Count) {
      Side = side2.Count > side3.Count ? kSide2 : kSide3;
    } else if (std::fabs(side2.Distance - side3.Distance) > kSideDistanceTie * length) {
      Side = side2.Distance > side3.Distance ? kSide2 : kSide3;
    } else {
      // Neighbours that mirror each other (a trans chain) are a tie however the coordinates were rounded,
      // or a drawing moved onto the page and read back would turn the bond over once.
      Side = kSide3;
    }
  }
  if (Side != old) IsNew = true;
}

void TEdBond::SetDoubleBondPlacement(std::uint8_t placement) {
  Placement = placement <= kSide3 ? placement : std::uint8_t{kPlaceAuto};
  std::vector<TEdAtom*> stack;
  ChooseDoubleBondSide(stack);
  EditorState().ModelChanged = true;
}

void TEdBond::IncludeStateWithAtoms(std::uint8_t bits) {
  Atom1->IncludeState(bits);
  Atom2->IncludeState(bits);
  IncludeState(bits);
}

bool TEdBond::IsHidden() const {
  return Owner != nullptr && Owner->HideSelected &&
         (Atom1->HasState(kStateSelected) || Atom2->HasState(kStateSelected));
}

TInMolObject* TEdBond::FindInMolObject(std::int32_t& index) const {
  index = -1;
  if (Owner == nullptr || Owner->InMolObjects == nullptr) return nullptr;
  for (TInMolObject* object : *Owner->InMolObjects) {
    if (const int at = object->IndexOf(this); at >= 0) {
      index = at;
      return object;
    }
  }
  return nullptr;
}

}  // namespace ventrolo
