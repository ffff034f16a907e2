#include "edmol/atom/ed_atom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbering.h"
#include "base/numbers.h"
#include "base/record_pool.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

namespace {

constexpr char kChargeHolderText[] = "\xA4";
constexpr char kUnknownNumberText[] = "N";
constexpr int kHydrogenNumber = 1;
constexpr int kCarbonNumber = 6;
constexpr int kTinNumber = 50;
constexpr int kLeadNumber = 82;
constexpr int kPhosphorusNumber = 15;
constexpr int kArsenicNumber = 33;

/// Element numbers outside the metal set: the main-group non-metals and metalloids (the hydrogen isotopes
/// carry hydrogen's number).
constexpr std::array<int, 18> kNonMetalNumbers{1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 32, 33, 34, 35, 50, 52, 53, 82};
constexpr std::array<int, 5> kNobleGasNumbers{10, 18, 36, 54, 86};
constexpr int kLastTableNumber = 112;

bool Contains(std::span<const int> numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

std::uint8_t TAtomDisplay::ToBits() const {
  std::uint8_t bits = 0;
  if (ShowHydrogens) bits |= kAtomShowHydrogens;
  if (ShowValence) bits |= kAtomShowValence;
  if (ShowZeroCharge) bits |= kAtomShowZeroCharge;
  if (ShowMass) bits |= kAtomShowMass;
  if (ShowNumber) bits |= kAtomShowNumber;
  if (MarkValenceErrors) bits |= kAtomShowValenceErrors;
  if (NumberAbove) bits |= kAtomShowNumberAbove;
  return bits;
}

TAtomDisplay TAtomDisplay::FromBits(std::uint8_t bits) {
  TAtomDisplay display;
  display.ShowHydrogens = (bits & kAtomShowHydrogens) != 0;
  display.ShowValence = (bits & kAtomShowValence) != 0;
  display.ShowZeroCharge = (bits & kAtomShowZeroCharge) != 0;
  display.ShowMass = (bits & kAtomShowMass) != 0;
  display.ShowNumber = (bits & kAtomShowNumber) != 0;
  display.MarkValenceErrors = (bits & kAtomShowValenceErrors) != 0;
  display.NumberAbove = (bits & kAtomShowNumberAbove) != 0;
  return display;
}

// --- Construction ----------------------------------------------------------------------------------------------

TEdAtom::TEdAtom(TEdMol* owner) : TEdObject(owner) {}

TEdAtom::TEdAtom(const TElement* element, float x, float y, float z, TEdMol* owner, const TAtomStyle* style,
                 float sizeFactor)
    : TEdObject(owner) {
  if (sizeFactor != 0.0f) SizeFactor = sizeFactor;
  Element = element != nullptr ? element : CarbonElement();
  if (HasMetalElement() && !HasNobleGasElement()) SetDefaultValence();
  X = x;
  Y = y;
  Z = z;
  TakeStyle(style);
  CheckValence();
  LayoutLabel();
}

TEdAtom::~TEdAtom() {
  // A shadow keeps no pointer to a freed atom.
  if (Owner != nullptr) Owner->RemoveShadowsOfAtom(*this);
  if (Picture() != nullptr) RemoveAtomFromMonomers(*this);
  ReleaseStyle();
}

void* TEdAtom::operator new(std::size_t size) { return RecordPoolOf<TEdAtom>().Allocate(size); }

void TEdAtom::operator delete(void* block, std::size_t size) noexcept { RecordPoolOf<TEdAtom>().Release(block, size); }

TPicture* TEdAtom::Picture() const { return Owner != nullptr ? Owner->Owner : nullptr; }

// --- Texts -----------------------------------------------------------------------------------------------------

std::string TEdAtom::GetElementText() const {
  if (ChargeHolder) return kChargeHolderText;
  return Element != nullptr ? std::string(Element->TrimmedSymbol()) : std::string();
}

std::string TEdAtom::GetHydrogenText(bool addOne) const {
  switch (Hydrogens) {
    case kHydrogensOneOrThree:
      return "1,3";
    case kHydrogensZeroOrTwo:
      return "0,2";
    case kHydrogensAny:
      return "n";
    default:
      break;
  }
  if (Hydrogens < kHydrogensAny) return "?";
  return std::to_string(Hydrogens + (addOne ? 1 : 0));
}

std::string TEdAtom::GetChargeText() const { return FormatChargeText(Charge); }

std::string TEdAtom::GetValenceText() const {
  return "(" + NumberToStyledText(ExplicitValence, NumberingStyle::RomanLower) + ")";
}

std::string TEdAtom::GetMassText() const {
  if (MassNumber != kNaturalMass) return std::to_string(MassNumber);
  return std::to_string(Element != nullptr ? TrueRound(Element->Weight) : 0);
}

std::string TEdAtom::GetNumberText() const {
  if (NumberGiven) return std::to_string(AtomNumber);
  if (NumberPlaceShowsName()) return Alias;
  if (NumberText) return *NumberText;
  return kUnknownNumberText;
}

// --- What the label shows --------------------------------------------------------------------------------------

bool TEdAtom::ShowsHydrogens() const { return Display.ShowHydrogens && Hydrogens != 0; }

bool TEdAtom::ShowsHydrogenCount(bool isHydrogen) const { return isHydrogen ? Hydrogens != 0 : Hydrogens != 1; }

bool TEdAtom::ShowsCharge() const {
  return (Display.ShowZeroCharge || Charge != 0) && !ChargeElsewhere && !ChargeRadicalElsewhere;
}

bool TEdAtom::ShowsRadical() const { return Radical != 0 && !ChargeRadicalElsewhere; }

bool TEdAtom::ShowsNumber() const {
  return ((Display.ShowNumber || ShowsAtomName()) && !NumberGiven) || (NumberGiven && AtomNumber != 0);
}

bool TEdAtom::ShowsAtomName() const { return !Alias.empty() && ViewPref().ShowAtomNames != 0; }

bool TEdAtom::NumberPlaceShowsName() const { return !NumberGiven && !Display.ShowNumber && ShowsAtomName(); }

bool TEdAtom::IsLabelShownIn(const TCarbonRuleOptions& options) const {
  if (Element == nullptr || Element->Symbol != "C ") return true;
  if (options.ShowAllCarbons) return true;
  const int neighbours = Neighbours.Count();
  if (options.ShowTerminalCarbons && neighbours == 1) return true;
  if (neighbours == 0) return true;
  if (Charge != 0 && !ChargeElsewhere && !ChargeRadicalElsewhere) return true;
  if (options.ShowZeroCharge && Charge == 0) return true;
  // An isotope label needs its symbol: a mass number standing alone at a vertex would read as a number.
  if (ShowsMass()) return true;
  return Radical != 0 || HasOrder6Bond();
}

bool TEdAtom::IsLabelVisible() const {
  if (ChargeHolder && Charge == 0 && Radical == 0 && Neighbours.Count() == 0) return true;
  if (IsAttachmentElement()) return false;
  if (LabelMode == kLabelShown || (LabelMode == kLabelAuto && IsLabelShown())) return true;
  return !ValenceCorrect && Display.MarkValenceErrors;
}

// --- Element tests ---------------------------------------------------------------------------------------------

int TEdAtom::AtomicNumber() const { return Element != nullptr ? Element->AtomicNumber : 0; }
bool TEdAtom::IsHydrogen() const { return Element != nullptr && Element == ElementTable().At(kHydrogenPosition); }
bool TEdAtom::IsCarbon() const { return AtomicNumber() == kCarbonNumber && !IsLabelElement(); }
bool TEdAtom::IsLabelElement() const { return Element == LabelElement(); }
bool TEdAtom::IsAttachmentElement() const { return Element == AttachmentElement(); }

bool TEdAtom::HasMetalElement() const {
  const int number = AtomicNumber();
  if (number == 0 || number > kLastTableNumber) return true;
  return !Contains(kNonMetalNumbers, number);
}

bool TEdAtom::HasNobleGasElement() const { return Contains(kNobleGasNumbers, AtomicNumber()); }

bool TEdAtom::HasOrder6Bond() const {
  for (int i = 0; i < Neighbours.Count(); ++i)
    if (const TEdBond* bond = Neighbours.BondAt(i); bond != nullptr && bond->Order == kOrderCoordinating) return true;
  return false;
}

bool TEdAtom::HasRingBond() const {
  for (int i = 0; i < Neighbours.Count(); ++i)
    if (const TEdBond* bond = Neighbours.BondAt(i); bond != nullptr && bond->RingBond) return true;
  return false;
}

bool TEdAtom::IsChargeHolderOnly() const {
  return ChargeHolder && Charge == 0 && Radical == 0 && Neighbours.Count() == 0;
}

bool TEdAtom::IsShownChargeHolder() const {
  return ChargeHolder && (Neighbours.Count() == 0 || Charge != 0 || Radical != 0);
}

bool TEdAtom::IsBridgingAttachment() const {
  return IsAttachmentElement() && !HasAttachmentTag() && Neighbours.Count() == 2;
}

// --- Bonds -----------------------------------------------------------------------------------------------------

int TEdAtom::GetBondValence(bool addAromaticHalves, bool countRadical) const {
  return BondValenceFor(Charge, addAromaticHalves, countRadical);
}

int TEdAtom::BondValenceFor(int charge, bool addAromaticHalves, bool countRadical) const {
  int valence = 0;
  int aromaticHalves = 0;
  bool doubleInDelocalization = false;
  for (int i = 0; i < Neighbours.Count(); ++i) {
    const TEdBond* bond = Neighbours.BondAt(i);
    if (bond == nullptr) continue;
    if (bond->Kind == kKindQuadruple) {
      valence += 4;
      continue;
    }
    switch (bond->Order) {
      case kOrderSingle:
      case kOrderWedge:
      case kOrderHash:
      case kOrderWavy: {
        ++valence;
        const int shape = bond->GetCustomShapeKind(false);
        if (shape == kShapeAromatic) aromaticHalves += 1;
        if (shape == kShapeSixth) aromaticHalves += 2;
        break;
      }
      case kOrderDouble:
        valence += 2;
        if (bond->InDelocalization) doubleInDelocalization = true;
        break;
      case kOrderTriple:
        valence += 3;
        break;
      default:
        break;
    }
  }
  if (charge == 0 && !doubleInDelocalization && Owner != nullptr && Owner->InMolObjects != nullptr) {
    const bool inDelocalization = Owner->InMolObjects->FirstThat([this](const TInMolObject* object) {
      return object->ClassMask() == kInMolDelocalizations && object->ContainsAtom(this);
    }) != nullptr;
    if (inDelocalization) ++valence;
  }
  if (addAromaticHalves) valence += aromaticHalves / 2;
  if (countRadical) {
    if (Radical == 1 && charge == 0) valence += 1;
    if (Radical == 2 || Radical == 3) valence += 2;
  }
  return valence;
}

int TEdAtom::GetConnectionCount() const { return Neighbours.Count() + std::max<int>(Hydrogens, 0); }

TEdBond* TEdAtom::NextBond(const TEdBond* after) const {
  bool passed = after == nullptr;
  for (int i = 0; i < Neighbours.Count(); ++i) {
    TEdBond* bond = Neighbours.BondAt(i);
    if (bond == nullptr) continue;
    if (passed) return bond;
    passed = bond == after;
  }
  return nullptr;
}

std::vector<TEdNeighbourEntry> TEdAtom::GetNeighbourTable() const {
  std::vector<TEdNeighbourEntry> table;
  for (int i = 0; i < Neighbours.Count() && static_cast<int>(table.size()) < kMaxNeighbourTable; ++i)
    if (TEdBond* bond = Neighbours.BondAt(i)) table.push_back({bond->OtherAtom(this), bond->Order});
  return table;
}

int TEdAtom::CountMetalBonds() const {
  int count = 0;
  for (int i = 0; i < Neighbours.Count(); ++i) {
    const TEdBond* bond = Neighbours.BondAt(i);
    if (bond == nullptr || TEdBond::OrderClass(bond->Order) != 1) continue;
    const TEdAtom* other = bond->OtherAtom(this);
    const auto metalLike = [](const TEdAtom* atom) {
      return atom != nullptr &&
             (atom->HasMetalElement() || (atom->Element != nullptr && atom->Element->Symbol == "B "));
    };
    if (metalLike(this) || metalLike(other)) ++count;
  }
  return count;
}

// --- Valence ---------------------------------------------------------------------------------------------------

namespace {

constexpr int kLightMetalMaxConnections = 6;
constexpr int kMetalMaxConnections = 12;

}  // namespace

void TEdAtom::CheckValence() {
  if (IsLabelElement() || IsAttachmentElement()) {
    const int bondValence = GetBondValence(true, true);
    if (!ChargeHolder) {
      Charge = 0;
      Radical = 0;
    }
    Hydrogens = 0;
    ExplicitValence = 2;
    if (HasAttachmentTag())
      ValenceCorrect = CheckAttachmentValence();
    else
      ValenceCorrect = IsLabelElement() || bondValence <= 2;
    return;
  }
  const bool given = ChargeGiven || ChargeKept;
  int charge = Charge;
  const int number = AtomicNumber();
  // The bonds count as for the charge the check starts from: a charge that an earlier check derived must
  // not change the valence of the next one, or the checks would take turns with two answers. A given charge
  // counts as it stands, also on a radical ion, whose unpaired electron it then pairs.
  const int bondValence = BondValenceFor(given ? Charge : 0, true, true);
  if (HasMetalElement()) {
    Hydrogens = 0;
    if (!given) charge = ExplicitValence - bondValence;
    const int maxConnections = (number == 2 || number == 3) ? kLightMetalMaxConnections : kMetalMaxConnections;
    ValenceCorrect = GetConnectionCount() <= maxConnections;
  } else {
    if (!given || Radical == 1) charge = 0;
    const ValenceRule rule = ValenceRuleOf(number, bondValence, charge);
    bool invalid = false;
    if (rule.MaxNeighbours > 0) {
      if (!ValenceFixed) ExplicitValence = static_cast<std::int8_t>(rule.Valence);
      if (Hydrogens >= 0) {
        int hydrogens = HydrogensOf(rule.Mode, ExplicitValence, bondValence, charge);
        if (hydrogens < 0 && !given) {
          charge = DerivedChargeOf(rule.Mode, ExplicitValence, bondValence);
          hydrogens = HydrogensOf(rule.Mode, ExplicitValence, bondValence, charge);
        }
        if (hydrogens < 0) {
          if (CountMetalBonds() < -hydrogens) invalid = true;
          hydrogens = 0;
        }
        Hydrogens = static_cast<std::int8_t>(std::min(hydrogens, kMaxImplicitHydrogens));
      }
      if (rule.Uncharged && charge != 0 && !given) invalid = true;
    }
    ValenceCorrect = GetConnectionCount() <= rule.MaxNeighbours;
    if (std::abs(charge) >= 2 && !given && !rule.LargeCharges) ValenceCorrect = false;
    if (invalid) ValenceCorrect = false;
    if (Hydrogens > kMaxImplicitHydrogens) Hydrogens = kMaxImplicitHydrogens;
    // A radical ion's unpaired electron and charge cancel in the hydrogen count above, but the charge it was
    // given stays: an aminium radical cation keeps its plus, a radical anion its minus.
    if (given && Radical == 1) charge = Charge;
  }
  if (!ChargeGiven && Radical == 0 && std::abs(charge) > kMaxAtomCharge) {
    Charge = static_cast<std::int8_t>(charge > 0 ? kMaxAtomCharge : -kMaxAtomCharge);
    ValenceCorrect = false;
  } else {
    Charge = static_cast<std::int8_t>(std::clamp(charge, -kMaxAtomCharge, kMaxAtomCharge));
  }
}

int TEdAtom::DrawnValenceForTotal(int totalValence) const {
  if (IsLabelElement() || IsAttachmentElement() || HasMetalElement()) return totalValence;
  const int bondValence = GetBondValence(true, true);
  const bool given = ChargeGiven || ChargeKept;
  const int charge = (!given || Radical == 1) ? 0 : Charge;
  const ValenceRule rule = ValenceRuleOf(AtomicNumber(), bondValence, charge);
  if (rule.MaxNeighbours == 0) return totalValence;
  const int hydrogens = std::max(0, totalValence - GetBondValence(true, false));
  // The inverse of HydrogensOf for the rule of the atom's bonds.
  switch (rule.Mode) {
    case HydrogenMode::Carbon:
      return hydrogens + bondValence + std::abs(charge);
    case HydrogenMode::Cationic:
      return hydrogens + bondValence + charge;
    case HydrogenMode::Anionic:
      return hydrogens + bondValence - charge;
  }
  return totalValence;
}

int TEdAtom::TotalValence() const { return GetBondValence(true, false) + std::max<int>(Hydrogens, 0); }

bool TEdAtom::HoldTotalValence(int totalValence) {
  if (Hydrogens >= 0 && TotalValence() == totalValence) return false;
  const int valence = totalValence == 0 ? 0 : DrawnValenceForTotal(totalValence);
  ExplicitValence = static_cast<std::int8_t>(std::clamp(valence, 0, 127));
  ValenceFixed = true;
  return true;
}

std::vector<int> TEdAtom::ValenceList() const {
  std::vector<int> list{0};
  if (Element == nullptr) return list;
  for (std::string_view word : ValenceWords(Element->Valences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence)) list.push_back(valence);
  }
  return list;
}

void TEdAtom::NextValence() {
  const std::vector<int> list = ValenceList();
  int best = *std::min_element(list.begin(), list.end());
  bool found = false;
  for (int value : list)
    if (value > ExplicitValence && (!found || value < best)) {
      best = value;
      found = true;
    }
  ExplicitValence = static_cast<std::int8_t>(best);
}

void TEdAtom::PreviousValence() {
  const std::vector<int> list = ValenceList();
  int best = *std::max_element(list.begin(), list.end());
  bool found = false;
  for (int value : list)
    if (value < ExplicitValence && (!found || value > best)) {
      best = value;
      found = true;
    }
  ExplicitValence = static_cast<std::int8_t>(best);
}

void TEdAtom::SetDefaultValence() {
  ExplicitValence = 0;
  NextValence();
}

void TEdAtom::SetElementDefaultValence() {
  if (Element != nullptr && Element->InitialValence != 0)
    ExplicitValence = static_cast<std::int8_t>(Element->InitialValence);
}

void TEdAtom::FixImportedValence() {
  const int number = AtomicNumber();
  const int bondValence = GetBondValence(false, false);
  if ((number == kPhosphorusNumber || number == kArsenicNumber) && Charge == 0 && bondValence == 4) {
    ExplicitValence = 5;
    ValenceFixed = true;
    ChargeGiven = false;
    ChargeKept = false;
  } else if ((number == kTinNumber || number == kLeadNumber) && bondValence + Charge <= 2) {
    ExplicitValence = 2;
    ValenceFixed = true;
  }
}

void TEdAtom::SetRadical(std::uint8_t radical) {
  Radical = radical;
  if (radical == 1) Charge = static_cast<std::int8_t>(std::clamp<int>(Charge, -1, 1));
  if (radical == 2 || radical == 3) Charge = 0;
  if (radical != 0) {
    ChargeGiven = true;
    ChargeKept = false;
  }
  LayoutDue = true;
}

void TEdAtom::ClearChargeAndRadical() {
  Radical = 0;
  ChargeGiven = false;
  ChargeKept = false;
  Charge = 0;
  LayoutDue = true;
}

void TEdAtom::MarkBondsChanged() {
  IncludeState(kStateLayoutDue);
  for (int i = 0; i < Neighbours.Count(); ++i)
    if (TEdBond* bond = Neighbours.BondAt(i)) bond->IncludeState(kStateLayoutDue);
}

void TEdAtom::CheckNeighbourValences() {
  for (int i = 0; i < Neighbours.Count(); ++i)
    if (TEdAtom* other = Neighbours.NeighbourAt(i)) other->CheckValence();
}

void TEdAtom::SetElement(const TElement* element) {
  if (element == nullptr) return;
  if (HasAttachmentTag() && element != AttachmentElement() && element != Element && !IsGenericAtomText(LabelText) &&
      !IsAtomListText(LabelText))
    ClearAttachmentTag();
  Element = element;
  ValenceFixed = false;
  ChargeGiven = false;
  ChargeKept = false;
  Charge = 0;
  Radical = 0;
  MassNumber = kNaturalMass;
  ExplicitValence = 0;
  if (HasMetalElement()) SetDefaultValence();
  ChargeHolder = false;
  CheckValence();
  MarkBondsChanged();
  CheckNeighbourValences();
  IsNew = true;
  LayoutDue = true;
  UpdateDelocalizations();
}

void TEdAtom::ReplaceElement(const TElement* element) {
  if (element == nullptr) return;
  ClearLabel();
  SetElement(element);
}

void TEdAtom::SetLabel(std::string_view text, bool reversed) {
  if (text.empty()) return;
  AssignLabel(text);
  LabelReversed = reversed;
  SetElement(Element);
}

void TEdAtom::Refresh() {
  CheckValence();
  UpdateHydrogenSide(false);
  LayoutLabel();
}

// --- State and position ----------------------------------------------------------------------------------------

void TEdAtom::IncludeStateWithBonds(std::uint8_t bits) {
  IncludeState(bits);
  if (!GetMolPref().SelectBondsWithAtoms) return;
  for (int i = 0; i < Neighbours.Count(); ++i) {
    TEdBond* bond = Neighbours.BondAt(i);
    const TEdAtom* other = Neighbours.NeighbourAt(i);
    if (bond != nullptr && other != nullptr && other->HasState(kStateSelectedOrParked)) bond->IncludeState(bits);
  }
}

void TEdAtom::ExcludeStateWithBonds(std::uint8_t bits) {
  ExcludeState(bits);
  for (int i = 0; i < Neighbours.Count(); ++i)
    if (TEdBond* bond = Neighbours.BondAt(i)) bond->ExcludeState(bits);
}

void TEdAtom::BeginMove() { SavedPosition = {TruncToInt(X), TruncToInt(Y)}; }

void TEdAtom::MoveBy(TPoint delta) {
  X += static_cast<float>(delta.X);
  Y += static_cast<float>(delta.Y);
}

void TEdAtom::EndMove() { MoveLabelRects(TruncToInt(X) - SavedPosition.X, TruncToInt(Y) - SavedPosition.Y); }

void TEdAtom::RestorePosition() {
  X = static_cast<float>(SavedPosition.X);
  Y = static_cast<float>(SavedPosition.Y);
}

void TEdAtom::MoveLabelRects(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  OffsetRectTo(LabelRect, dx, dy);
  for (TRect& piece : Pieces) OffsetRectTo(piece, dx, dy);
  for (TRect& piece : LabelPieces) OffsetRectTo(piece, dx, dy);
}

// --- Numbers ---------------------------------------------------------------------------------------------------

void TEdAtom::SetNumberText(std::optional<std::string> text) {
  if (text == NumberText) return;
  NumberText = std::move(text);
  if (!NumberGiven && ShowsNumber()) LayoutDue = true;
}

void TEdAtom::SetNumberShown(bool shown) {
  if (NumberGiven == shown) return;
  ReportRepaint(LabelRect);
  NumberGiven = shown;
  LayoutLabel();
  ReportRepaint(LabelRect);
}

void TEdAtom::SetAtomNumber(std::uint16_t number, bool highlighted) {
  if (AtomNumber == number && NumberHighlighted == highlighted) return;
  const bool visibleBefore = ShowsNumber();
  AtomNumber = number;
  NumberHighlighted = highlighted;
  if (!visibleBefore && !ShowsNumber()) return;
  ReportRepaint(LabelRect);
  LayoutLabel();
  ReportRepaint(LabelRect);
}

// --- Links and tags --------------------------------------------------------------------------------------------

bool TEdAtom::HasLink(const sys::TGUID& id) const { return std::binary_search(Links.begin(), Links.end(), id); }

void TEdAtom::AddLink(const sys::TGUID& id) {
  const auto at = std::lower_bound(Links.begin(), Links.end(), id);
  if (at == Links.end() || *at != id) Links.insert(at, id);
}

void TEdAtom::AddLinks(const std::vector<sys::TGUID>& ids) {
  for (const sys::TGUID& id : ids) AddLink(id);
}

void TEdAtom::RemoveLink(const sys::TGUID& id) {
  const auto at = std::lower_bound(Links.begin(), Links.end(), id);
  if (at != Links.end() && *at == id) Links.erase(at);
}

void TEdAtom::CopyLinks(const TEdAtom& source) { Links = source.Links; }

bool TEdAtom::AttachmentTagIs(const sys::TGUID& id) const { return AttachmentTag && AttachmentTag->Own == id; }

void TEdAtom::NewAttachmentTag(bool withContext) {
  AttachmentTag = TAttachmentTag{sys::NewGUID(), withContext ? CurrentAttachmentContext() : sys::TGUID{}};
}

void TEdAtom::SetAttachmentTag(const sys::TGUID& id) { AttachmentTag = TAttachmentTag{id, CurrentAttachmentContext()}; }

}  // namespace ventrolo
