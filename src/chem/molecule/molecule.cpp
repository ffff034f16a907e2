#include "chem/molecule/molecule.h"

#include <algorithm>
#include <atomic>

#include "chem/molecule/conn_matrix.h"
#include "chem/perception/ring.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kCationCharge = 1;

bool IsValidTag(int tag) { return tag >= 1 && tag <= kAtomTagCount; }

// The atom tests ask these of every atom in turn, and most slots of a table are empty: the fixed twelve
// slots are unrolled, as in the neighbour iteration.
template <typename Test>
bool AnyEntry(const TAtom& atom, Test test) {
#pragma GCC unroll kMaxNeighbours
  for (const TNeighbourEntry& entry : atom.Neighbours)
    if (entry.IsOccupied() && test(entry)) return true;
  return false;
}

template <typename Test>
bool EveryEntry(const TAtom& atom, Test test) {
  return !AnyEntry(atom, [&](const TNeighbourEntry& entry) { return !test(entry); });
}

template <typename Test>
int CountEntries(const TAtom& atom, Test test) {
  int count = 0;
#pragma GCC unroll kMaxNeighbours
  for (const TNeighbourEntry& entry : atom.Neighbours) count += entry.IsOccupied() && test(entry);
  return count;
}

int OrderOf(const TNeighbourEntry& entry) { return BondOrderOfCode(entry.Code); }

bool HasRingOrder(const TNeighbourEntry& entry) {
  const int order = OrderOf(entry);
  return order == bond_order::kRingSingle || order == bond_order::kRingDouble || order == bond_order::kRingTriple ||
         order == bond_order::kRingZero;
}

bool IsZeroOrderDigit(int order) { return order == bond_order::kRingZero || order == bond_order::kChainZero; }

}  // namespace

int AtomValence(const TAtom& atom) {
  int bonds = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.IsOccupied()) bonds += EntryValence(entry.Code);
  }
  if (atom.Symbol == atom_symbol::kHydrogen && atom.Charge == kCationCharge && bonds == 0) return 1;
  if (atom.Symbol == atom_symbol::kCarbon && (atom.Charge == 1 || atom.Charge == -1)) return atom.HCount + bonds + 1;
  const std::int32_t noCharge = ChemSwitches().NoChargeValue;
  if (noCharge != 0 && atom.Charge == noCharge) return atom.HCount + bonds + 1;
  return atom.HCount + bonds - atom.Charge;
}

namespace {
constexpr int kAtomLimit = 20;
constexpr int kAtomDelta = 20;

std::uint64_t NextMoleculeSerial() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

TMolecule::TMolecule() : TColl<TAtom>(kAtomLimit, kAtomDelta), serial_(NextMoleculeSerial()) {}

TMolQueryMonoPairs& TMolecule::GetMonoPairs() const {
  if (!monoPairs_) monoPairs_ = std::make_unique<TMolQueryMonoPairs>();
  return *monoPairs_;
}

TMolecule::~TMolecule() { ReleaseConnMatrix(); }

std::unique_ptr<TMolecule> TMolecule::CreateCopy(const TMolecule& source) {
  auto copy = std::make_unique<TMolecule>();
  copy->Assign(source, true);
  return copy;
}

std::unique_ptr<TMolecule> TMolecule::Clone() const { return CreateCopy(*this); }

void TMolecule::Assign(const TMolecule& source, bool attachedData) {
  if (&source == this) return;
  Clear();
  FragmentCount = source.FragmentCount;
  BondCount = source.BondCount;
  std::copy(std::begin(source.SpareValues), std::end(source.SpareValues), std::begin(SpareValues));
  InvertedCopy = source.InvertedCopy;
  if (source.AuxText) AuxText = source.AuxText;
  if (source.StoredText) StoredText = source.StoredText;
  if (source.KeyText) {
    KeyText = source.KeyText;
    KeyStereoMarks = source.KeyStereoMarks;
    KeySwapMarks = source.KeySwapMarks;
  }
  for (const auto& atom : source.Slots()) Push(std::make_unique<TAtom>(*atom));
  if (source.Rings) {
    Rings = TRings::CreateCopy(*source.Rings);
    if (source.RingSystems) RingSystems = TRingSystems::CreateCopy(*Rings, *source.RingSystems, *source.Rings);
  }
  if (attachedData) AssignMolecule(source);
  FragmentSizes.clear();
  AuxNumber = source.AuxNumber;
}

bool TMolecule::AssignMolecule(const TMolecule& source) {
  AssignAttachedData(source);
  companions_.reset();
  if (source.companions_ && !source.companions_->IsEmpty()) {
    for (const TMolecule* companion : *source.companions_) GetCompanions().Push(companion->Clone());
  }
  SourceAtoms = source.SourceAtoms;
  return true;
}

TColl<TMolecule>& TMolecule::GetCompanions() {
  constexpr int kCompanionLimit = 10;
  constexpr int kCompanionDelta = 10;
  if (!companions_) companions_ = std::make_unique<TColl<TMolecule>>(kCompanionLimit, kCompanionDelta);
  return *companions_;
}

void TMolecule::SetExpandedMolecule(std::unique_ptr<TMolecule> molecule) {
  expandedMolecule_ = std::move(molecule);
  if (expandedMolecule_) expandedMolecule_->SetSearchOptions(searchOptions_);
}

void TMolecule::Assign(const TColl<TAtom>& source) {
  if (&source == this) return;
  if (const auto* molecule = dynamic_cast<const TMolecule*>(&source)) return Assign(*molecule, true);
  Clear();
  for (const TAtom* atom : source) Push(std::make_unique<TAtom>(*atom));
}

void TMolecule::Clear() {
  FreeRingData();
  FreeAll();
  KeyText.reset();
  expandedMolecule_.reset();
  AuxMolecules1.FreeAll();
  AuxMolecules2.FreeAll();
  ClearAttachedData();
  companions_.reset();
  monoPairs_.reset();
  ReleaseConnMatrix();
}

TAtom& TMolecule::AddAtom(std::string_view symbol) {
  // The record is made in its block: make_unique would build it aside and copy its whole neighbour table.
  Insert(std::unique_ptr<TAtom>(new TAtom(NewAtomRecord(Count() + 1, symbol))));
  return *Last();
}

void TMolecule::CopyAtomRecord(int atom, TAtom& record) const {
  const TAtom* own = Atom(atom);
  record = own ? *own : TAtom{};
}

std::string TMolecule::GetAtomSymbol(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Symbol : std::string();
}

void TMolecule::SetAtomSymbol(int atom, std::string_view symbol) {
  if (TAtom* record = AtomForWrite(atom)) record->Symbol = std::string(symbol);
}

int TMolecule::GetAtomHCount(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->HCount : 0;
}

void TMolecule::SetAtomHCount(int atom, int count) {
  if (count < 0 || count > kMaxHCount) return;
  if (TAtom* record = AtomForWrite(atom)) record->HCount = static_cast<std::uint8_t>(count);
}

int TMolecule::GetAtomCharge(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Charge : 0;
}

void TMolecule::SetAtomCharge(int atom, int charge) {
  if (TAtom* record = AtomForWrite(atom)) record->Charge = charge;
}

int TMolecule::GetAtomFragment(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->FragmentNo : 0;
}

int TMolecule::GetAtomX(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->X : 0;
}

int TMolecule::GetAtomY(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Y : 0;
}

int TMolecule::GetAtomIsotope(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Isotope : 0;
}

void TMolecule::SetAtomIsotope(int atom, int massNumber) {
  if (TAtom* record = AtomForWrite(atom)) record->Isotope = massNumber;
}

int TMolecule::GetExplicitValence(int atom) const {
  const TAtom* record = Atom(atom);
  return record && record->ExplicitValence > 0 ? record->ExplicitValence - 1 : 0;
}

std::string TMolecule::GetAtomLabel(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Label : std::string();
}

void TMolecule::SetAtomLabel(int atom, std::string_view label) {
  TAtom* record = AtomForWrite(atom);
  if (!record || record->Label == label) return;
  record->Label = std::string(label);
  expandedMolecule_.reset();
}

std::string TMolecule::GetExtraLabel(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->ExtraLabel : std::string();
}

void TMolecule::SetExtraLabel(int atom, std::string_view text) {
  if (TAtom* record = AtomForWrite(atom)) record->ExtraLabel = std::string(text);
}

int TMolecule::GetAtomRadical(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? record->Radical : 0;
}

bool TMolecule::AtomSymbolIs(int atom, std::string_view text) const {
  const TAtom* record = Atom(atom);
  return (record ? std::string_view(record->Symbol) : std::string_view()) == text;
}

int TMolecule::FindAtomOfFragment(int fragment) const {
  for (const auto& atom : Slots()) {
    if (atom->FragmentNo == fragment) return atom->AtomNo;
  }
  return 0;
}

int TMolecule::CountFragmentAtoms(int fragment, bool withHydrogens) const {
  return static_cast<int>(std::count_if(Slots().begin(), Slots().end(), [&](const auto& atom) {
    return atom->FragmentNo == fragment && (withHydrogens || atom->Symbol != atom_symbol::kHydrogen);
  }));
}

int TMolecule::FirstNeighbour(int atom) const {
  const TAtom* record = Atom(atom);
  if (!record) return 0;
  for (const TNeighbourEntry& entry : record->Neighbours) {
    if (entry.IsOccupied()) return entry.Atom;
  }
  return 0;
}

int TMolecule::FirstBondCode(int atom) const {
  const TAtom* record = Atom(atom);
  if (!record) return 0;
  for (const TNeighbourEntry& entry : record->Neighbours) {
    if (entry.IsOccupied()) return entry.Code;
  }
  return 0;
}

int TMolecule::NeighbourCount(int atom) const {
  const TAtom* record = Atom(atom);
  return record ? AtomNeighbourCount(*record) : 0;
}

int TMolecule::HeavyNeighbourCount(int atom) const {
  const TAtom* record = Atom(atom);
  if (!record) return 0;
  return CountEntries(*record, [&](const TNeighbourEntry& entry) { return !AtomSymbolIs(entry.Atom, "H "); });
}

int TMolecule::TotalHydrogens(int atom) const {
  const TAtom* record = Atom(atom);
  if (!record) return 0;
  return record->HCount +
         CountEntries(*record, [&](const TNeighbourEntry& entry) { return IsHydrogenAtom(entry.Atom); });
}

bool TMolecule::IsHydrogenAtom(int atom) const {
  const TAtom* record = Atom(atom);
  return record && IsHydrogenRecord(*record);
}

std::int32_t TMolecule::GetBondCode(int a, int b, std::int32_t* tag) const {
  if (tag) *tag = 0;
  const TAtom* record = Atom(a);
  if (!record || !IsValidAtom(b)) return 0;
  const int k = FindNeighbourEntry(*record, b);
  if (k == kNoEntry) return 0;
  if (tag) *tag = record->Tags[k - 1];
  return record->Entry(k).Code;
}

std::int32_t TMolecule::BondCodeBetween(int a, int b) const {
  const TAtom* record = Atom(a);
  if (!record || b < 1) return 0;
  const int k = FindNeighbourEntry(*record, b);
  return k == kNoEntry ? 0 : record->Entry(k).Code;
}

int TMolecule::GetBondOrder(int a, int b) const {
  const std::int32_t code = GetBondCode(a, b);
  return code == 0 ? 0 : BondOrderOfPresentCode(code);
}

bool TMolecule::IsBonded(int a, int b) const {
  const TAtom* record = Atom(a);
  return record && b >= 1 && FindNeighbourEntry(*record, b) != kNoEntry;
}

int TMolecule::EntryForBond(const TAtom& atom, int neighbour, BondWrite mode) {
  if (mode == BondWrite::Replace) {
    const int k = FindNeighbourEntry(atom, neighbour);
    if (k != kNoEntry) return k;
  }
  return FindFreeEntry(atom);
}

void TMolecule::WriteBondEntry(TAtom& atom, int entryNo, int neighbour, std::int32_t code) {
  TNeighbourEntry& entry = atom.Entry(entryNo);
  // A replaced entry keeps its aromatic flag; an entry newly taken must not inherit that of a bond
  // removed earlier.
  if (entry.Atom != neighbour) entry.Aromatic = false;
  entry.Atom = neighbour;
  entry.Code = code;
}

bool TMolecule::SetBondCode(int a, int b, BondWrite mode, std::int32_t code) {
  if (!IsValidAtom(a) || !IsValidAtom(b) || a == b) return false;
  ReleaseConnMatrix();
  if (code == 0) {
    DeleteBond(a, b);
    return true;
  }
  const std::int32_t otherCode = code / kMarkFactor != 0 ? OppositeBondCode(code) : code;
  TAtom& first = *Atom(a);
  TAtom& second = *Atom(b);
  const int firstEntry = EntryForBond(first, b, mode);
  const int secondEntry = EntryForBond(second, a, mode);
  // A bond that finds no room in one table is written in neither, so no one-sided bond arises.
  if (firstEntry == kNoEntry || secondEntry == kNoEntry) return false;
  WriteBondEntry(first, firstEntry, b, code);
  WriteBondEntry(second, secondEntry, a, otherCode);
  return true;
}

bool TMolecule::SetBondCodeChecked(int a, int b, bool check, std::int32_t code) {
  const bool written = SetBondCode(a, b, BondWrite::Replace, code);
  return !check || code == 0 || written;
}

void TMolecule::DeleteBond(int a, int b) {
  if (!IsValidAtom(a) || !IsValidAtom(b)) return;
  RemoveNeighbour(*Atom(a), b);
  RemoveNeighbour(*Atom(b), a);
  ReleaseConnMatrix();
}

bool TMolecule::GetBondAromatic(int a, int b) const {
  const TAtom* record = Atom(a);
  if (!record || b < 1) return false;
  const int k = FindNeighbourEntry(*record, b);
  return k != kNoEntry && record->Entry(k).Aromatic;
}

void TMolecule::SetBondAromatic(int a, int b, bool value) {
  TAtom* first = AtomForWrite(a);
  TAtom* second = AtomForWrite(b);
  if (!first || !second) return;
  if (const int k = FindNeighbourEntry(*first, b); k != kNoEntry) first->Entry(k).Aromatic = value;
  if (const int k = FindNeighbourEntry(*second, a); k != kNoEntry) second->Entry(k).Aromatic = value;
}

void TMolecule::SetAtomTag(int atom, int tag, std::int32_t value) {
  TAtom* record = AtomForWrite(atom);
  if (record && IsValidTag(tag)) record->Tags[tag - 1] = value;
}

std::int32_t TMolecule::GetAtomTag(int atom, int tag) const {
  const TAtom* record = Atom(atom);
  return record && IsValidTag(tag) ? record->Tags[tag - 1] : 0;
}

void TMolecule::ClearAtomTags(int atom) {
  if (TAtom* record = AtomForWrite(atom)) record->Tags.fill(0);
}

void TMolecule::ClearAllAtomTags() {
  for (auto& atom : Slots()) atom->Tags.fill(0);
}

void TMolecule::ClearTag(int tag) {
  if (!IsValidTag(tag)) return;
  for (auto& atom : Slots()) atom->Tags[tag - 1] = 0;
}

int TMolecule::FindAtomByTag(int tag, std::int32_t value) const {
  if (!IsValidTag(tag)) return 0;
  for (const auto& atom : Slots()) {
    if (atom->Tags[tag - 1] == value) return atom->AtomNo;
  }
  return 0;
}

void TMolecule::TagToArray(int tag, std::span<std::int32_t> values) const {
  if (!IsValidTag(tag)) {
    const std::size_t end = std::min(values.size(), static_cast<std::size_t>(Count()) + 1);
    for (std::size_t i = 1; i < end; ++i) values[i] = 0;
    return;
  }
  for (const auto& atom : Slots()) {
    if (atom->AtomNo >= 0 && static_cast<std::size_t>(atom->AtomNo) < values.size()) {
      values[static_cast<std::size_t>(atom->AtomNo)] = atom->Tags[tag - 1];
    }
  }
}

void TMolecule::TagToDynArray(int tag, std::vector<std::int32_t>& values) const {
  values.assign(static_cast<std::size_t>(Count()) + 1, 0);
  TagToArray(tag, values);
}

void TMolecule::TagFromArray(int tag, std::span<const std::int32_t> values) {
  if (!IsValidTag(tag)) return;
  for (auto& atom : Slots()) {
    if (atom->AtomNo >= 0 && static_cast<std::size_t>(atom->AtomNo) < values.size()) {
      atom->Tags[tag - 1] = values[static_cast<std::size_t>(atom->AtomNo)];
    }
  }
}

bool TMolecule::HasNegativeBondCodes() const {
  return std::any_of(Slots().begin(), Slots().end(), [](const auto& atom) {
    return AnyEntry(*atom, [](const TNeighbourEntry& entry) { return entry.Code < 0; });
  });
}

int TMolecule::AtomMatchesAnything(const TAtom&) const { return 0; }

bool TMolecule::IsAlkeneCarbon(const TAtom& atom) const {
  if (!IsCarbon(atom) || AnyEntry(atom, [](const TNeighbourEntry& entry) { return entry.Aromatic; })) return false;
  return AnyEntry(atom, [&](const TNeighbourEntry& entry) {
    const int order = OrderOf(entry);
    return (order == bond_order::kRingDouble || order == bond_order::kChainDouble) &&
           AtomSymbolIs(entry.Atom, atom_symbol::kCarbon);
  });
}

bool TMolecule::IsAromaticAtom(const TAtom& atom) const {
  return AnyEntry(
      atom, [](const TNeighbourEntry& entry) { return entry.Aromatic || entry.Code == bond_code::kQueryAromatic; });
}

bool TMolecule::HasRingBond(const TAtom& atom) const { return AnyEntry(atom, HasRingOrder); }

bool TMolecule::AllBondsInRing(const TAtom& atom) const {
  return AtomNeighbourCount(atom) > 0 &&
         EveryEntry(atom, [](const TNeighbourEntry& entry) { return HasRingOrder(entry) || entry.Aromatic; });
}

bool TMolecule::IsChainAtom(const TAtom& atom) const {
  return EveryEntry(atom, [](const TNeighbourEntry& entry) {
    const int order = OrderOf(entry);
    return order >= bond_order::kChainSingle && order <= bond_order::kChainTriple && !entry.Aromatic;
  });
}

bool TMolecule::IsRingJunction(const TAtom& atom) const {
  constexpr int kJunctionBonds = 3;
  return CountEntries(atom, HasRingOrder) >= kJunctionBonds;
}

bool TMolecule::IsAromaticJunction(const TAtom& atom) const { return IsRingJunction(atom) && AllBondsAromatic(atom); }

bool TMolecule::AllBondsAromatic(const TAtom& atom) const {
  return EveryEntry(atom, [](const TNeighbourEntry& entry) { return entry.Aromatic; });
}

bool TMolecule::IsSaturatedCarbon(const TAtom& atom) const {
  return IsCarbon(atom) && EveryEntry(atom, [](const TNeighbourEntry& entry) {
           const int order = OrderOf(entry);
           return (order == bond_order::kRingSingle || order == bond_order::kChainSingle || IsZeroOrderDigit(order)) &&
                  !entry.Aromatic;
         });
}

bool TMolecule::IsRingSubstitutionAtom(const TAtom& atom) const {
  const int chain = CountEntries(atom, [](const TNeighbourEntry& entry) {
    const int order = OrderOf(entry);
    return order == bond_order::kChainSingle || order == bond_order::kChainDouble;
  });
  return CountEntries(atom, HasRingOrder) >= 2 && chain >= 1;
}

bool TMolecule::IsCarbon(const TAtom& atom) const { return atom.Symbol == atom_symbol::kCarbon; }

bool TMolecule::IsTerminalAtom(int atom) const {
  const TAtom* record = Atom(atom);
  if (!record || record->Symbol == atom_symbol::kHydrogen) return false;
  return CountEntries(*record, [&](const TNeighbourEntry& entry) {
           return !AtomSymbolIs(entry.Atom, atom_symbol::kHydrogen) && !IsZeroOrderDigit(OrderOf(entry));
         }) <= 1;
}

void TMolecule::SetSearchOptions(TMolSearchOptions* options) {
  searchOptions_ = options;
  if (expandedMolecule_) expandedMolecule_->SetSearchOptions(options);
  if (companions_) {
    for (TMolecule* companion : *companions_) companion->SetSearchOptions(options);
  }
  for (TMolecule* molecule : AuxMolecules2) molecule->SetSearchOptions(options);
  for (TMolecule* molecule : AuxMolecules1) molecule->SetSearchOptions(options);
}

void TMolecule::PushSearchOptions(TMolSearchOptions* options) {
  optionsStack_.push_back(searchOptions_);
  SetSearchOptions(options);
}

TMolSearchOptions* TMolecule::PopSearchOptions() {
  TMolSearchOptions* previous = nullptr;
  if (!optionsStack_.empty()) {
    previous = optionsStack_.back();
    optionsStack_.pop_back();
  }
  SetSearchOptions(previous);
  return searchOptions_;
}

const TMolConnectionMatrix& TMolecule::GetConnMatrix() {
  if (!connMatrix_) connMatrix_ = TConnMatrixManager::Instance().GetMatrix(*this);
  return *connMatrix_;
}

void TMolecule::ReleaseConnMatrix() {
  // Every bond written and every atom added comes here, and most molecules never build a matrix.
  if (connMatrix_) TConnMatrixManager::Instance().ReleaseMatrix(connMatrix_);
}

std::vector<std::int32_t>& TMolecule::GetSourceAtoms() {
  const std::size_t wanted = static_cast<std::size_t>(Count()) + 1;
  if (SourceAtoms.size() < wanted) SourceAtoms.resize(wanted, 0);
  return SourceAtoms;
}

void TMolecule::Notify(CollNotify, int) { AtomsChanged(); }

void TMolecule::AtomsChanged() { ReleaseConnMatrix(); }

void TMolecule::AtomCountChanged() {
  ReleaseConnMatrix();
  FreeRingData();
}

}  // namespace ventrolo
