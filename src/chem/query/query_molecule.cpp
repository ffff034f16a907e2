#include "chem/query/query_molecule.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/valence_fit.h"
#include "chem/query/search_options.h"
#include "chem/switches.h"

namespace ventrolo {
namespace {

/// Flags of the stream form.
constexpr std::uint8_t kHasQueryAtoms = 1 << 0;
constexpr std::uint8_t kStereoBondsFlag = 1 << 1;
constexpr std::uint8_t kStreamFlagBit = 1 << 2;
constexpr std::uint8_t kH0Flag = 1 << 3;
constexpr std::uint8_t kExtendedBlock = 1 << 4;
constexpr std::uint8_t kFoldedFlag = 1 << 5;
/// Hydrogen-count queries of molecules of 256 atoms or more follow the short list in full; files of
/// smaller molecules keep their form.
constexpr std::uint8_t kAllHCountsFlag = 1 << 6;
constexpr int kShortHCountLimit = 256;
/// Tag bits of the extended block.
constexpr std::uint8_t kMarksPart = 1 << 0;
constexpr std::uint8_t kAttachedDataPart = 1 << 1;

constexpr std::int32_t kDeuteriumMass = 2;
constexpr std::int32_t kTritiumMass = 3;
constexpr int kAromaticBondLimit = 2;

/// Elements whose explicit hydrogens a pattern keeps as atoms: everything but the non-metals.
bool IsFoldingMetal(const TAtom& atom) {
  if (atom.Symbol == atom_symbol::kDeuterium || atom.Symbol == atom_symbol::kTritium) return false;
  const TElement* element = FindElement(atom.Symbol, false);
  return !element || IsMetalByNumber(element->AtomicNumber);
}

bool IsChainOrderDigit(int order) {
  return order == bond_order::kChainSingle || order == bond_order::kChainDouble || order == bond_order::kChainTriple ||
         order == bond_order::kChainZero;
}

/// The free valence of an element at valence v: how far the next listed valence lies above it.
int FreeValenceAt(std::string_view symbol, int v) {
  const TElement* element = FindElement(symbol, false);
  if (!element) return 0;
  const std::vector<std::string_view> words = ValenceWords(element->Valences);
  std::vector<int> valences;
  for (const std::string_view word : words) {
    int value = 0;
    if (ReadValenceWord(word, value)) valences.push_back(value);
  }
  if (valences.empty() || valences.back() <= v) return 0;
  for (const int w : valences) {
    if (w >= v) return w - v;
  }
  return 0;
}

}  // namespace

int TargetHydrogens(const TMolecule& target, const TAtom& atom) {
  int count = atom.HCount;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.IsOccupied() && target.IsHydrogenAtom(entry.Atom)) ++count;
  }
  return count;
}

TQueryMolecule::TQueryMolecule() = default;
TQueryMolecule::~TQueryMolecule() = default;

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateCopy(const TQueryMolecule* source) {
  auto query = std::make_unique<TQueryMolecule>();
  if (!source) return query;
  query->Assign(*source, true);
  query->QueryAtoms = source->QueryAtoms;
  query->HasStereoBonds = source->HasStereoBonds;
  query->HasH0 = source->HasH0;
  query->HFolded = source->HFolded;
  for (int atom = 1; atom <= source->Count(); ++atom) {
    if (source->GetAtomMark(atom) != 0) query->SetAtomMark(atom, source->GetAtomMark(atom));
  }
  return query;
}

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateFromMolecule(const TMolecule& source, bool scanStereo,
                                                                   bool foldH) {
  auto query = std::make_unique<TQueryMolecule>();
  query->Assign(source, true);
  for (int atom = 1; atom <= query->Count(); ++atom) query->SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
  if (foldH) query->FoldExplicitHydrogens();
  if (scanStereo) query->ScanStereoBonds();
  return query;
}

std::unique_ptr<TMolecule> TQueryMolecule::Clone() const { return CreateCopy(this); }

std::uint8_t TQueryMolecule::GetAtomMark(int atom) const {
  return atom >= 0 && static_cast<std::size_t>(atom) < AtomMarks.size() ? AtomMarks[static_cast<std::size_t>(atom)] : 0;
}

void TQueryMolecule::SetAtomMark(int atom, std::uint8_t value) {
  if (!IsValidAtom(atom)) return;
  if (AtomMarks.size() < static_cast<std::size_t>(Count()) + 1)
    AtomMarks.resize(static_cast<std::size_t>(Count()) + 1, 0);
  AtomMarks[static_cast<std::size_t>(atom)] = value;
  if (value != 0) hasMarks_ = true;
}

void TQueryMolecule::ScanStereoBonds() {
  HasStereoBonds = false;
  StreamFlag = false;
  for (int i = 1; i <= Count() && !HasStereoBonds; ++i) {
    for (const TNeighbourEntry& entry : Atom(i)->Neighbours) {
      if (entry.IsOccupied() && entry.Atom > i && HasStereoMark(entry.Code)) HasStereoBonds = true;
    }
  }
}

bool TQueryMolecule::CanFoldHydrogen(int) const { return true; }

void TQueryMolecule::AtomsRenumbered(const AtomMap&) {}

void TQueryMolecule::FoldExplicitHydrogens() {
  if (HFolded) return;
  HFolded = true;
  HydrogenIsotopesToSymbols();
  if (Count() == 1 && GetAtomSymbol(1) == atom_symbol::kHydrogen) {
    SetAtomTag(1, kHCountQueryTag, GetAtomHCount(1));
    return;
  }
  AtomMap map(static_cast<std::size_t>(Count()) + 1, 0);
  for (int atom = 1; atom <= Count(); ++atom) map[static_cast<std::size_t>(atom)] = atom;
  std::vector<bool> remove(static_cast<std::size_t>(Count()) + 1, false);
  if (Count() == 2 && GetAtomSymbol(1) == atom_symbol::kHydrogen && GetAtomSymbol(2) == atom_symbol::kHydrogen) {
    SetAtomTag(1, kHCountQueryTag, GetAtomHCount(1) + 1);
    SetAtomHCount(1, GetAtomHCount(1) + 1);
    remove[2] = true;
    map[2] = 1;
  } else {
    for (int atom = 1; atom <= Count(); ++atom) {
      TAtom& record = *Atom(atom);
      if (record.Symbol == atom_symbol::kHydrogen && CanFoldHydrogen(atom)) {
        if (AtomNeighbourCount(record) == 0) {
          remove[static_cast<std::size_t>(atom)] = true;
        } else if (const int neighbour = FoldTarget(atom); neighbour != 0) {
          remove[static_cast<std::size_t>(atom)] = true;
          map[static_cast<std::size_t>(atom)] = neighbour;
        }
        continue;
      }
      if (record.Symbol == atom_symbol::kHydrogen) continue;
      for (const TNeighbourEntry& entry : record.Neighbours) {
        if (!entry.IsOccupied() || !IsHydrogenAtom(entry.Atom)) continue;
        if (FoldTarget(entry.Atom) == atom && record.HCount < kMaxHCount) ++record.HCount;
        const std::int32_t query = GetAtomTag(atom, kHCountQueryTag);
        SetAtomTag(atom, kHCountQueryTag, query == kAnyHydrogens ? 1 : query + 1);
      }
    }
  }
  if (std::none_of(remove.begin(), remove.end(), [](bool r) { return r; })) return;
  AtomsRenumbered(map);
  for (int atom = 1; atom <= Count(); ++atom) {
    if (remove[static_cast<std::size_t>(atom)]) Atom(atom)->AtomNo = 0;
  }
  PackDeletedAtoms(false);
  Perceive();
}

int TQueryMolecule::FoldTarget(int hydrogen) const {
  const TAtom* record = Atom(hydrogen);
  if (!record || AtomNeighbourCount(*record) != 1) return 0;
  const auto entry = std::find_if(record->Neighbours.begin(), record->Neighbours.end(),
                                  [](const TNeighbourEntry& e) { return e.IsOccupied(); });
  if (!IsValidAtom(entry->Atom) || HasStereoMark(entry->Code) || IsFoldingMetal(*Atom(entry->Atom))) return 0;
  return entry->Atom;
}

bool TQueryMolecule::CanTakeHydrogen(int atom, bool countHQuery) const {
  if (!IsValidAtom(atom) || GetQueryAtom(atom)) return true;
  const TAtom& record = *Atom(atom);
  int sum = 0;
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied()) continue;
    if (IsHydrogenAtom(entry.Atom)) return true;
    const int order = BondOrderOfCode(entry.Code);
    if (entry.Code == query_bond::kAromatic) {
      sum += 15;
    } else if (order == bond_order::kRingDouble || order == bond_order::kChainDouble) {
      sum += 20;
    } else if (order == bond_order::kRingTriple || order == bond_order::kChainTriple) {
      sum += 30;
    } else if (order != bond_order::kRingZero) {
      sum += 10;
    }
  }
  int v = sum / 10;
  if (record.Charge != ChemSwitches().NoChargeValue) v -= record.Charge;
  const std::int32_t query = GetAtomTag(atom, kHCountQueryTag);
  if (countHQuery && query >= 1) v += query;
  return FreeValenceAt(record.Symbol, v) >= 1;
}

void TQueryMolecule::RebuildCache() const {
  hCountCache_.assign(static_cast<std::size_t>(Count()) + 1, 0);
  for (int atom = 1; atom <= Count(); ++atom)
    hCountCache_[static_cast<std::size_t>(atom)] = GetAtomTag(atom, kHCountQueryTag);
  hasMarks_ = HasAtomMarks();
  cacheValid_ = true;
}

void TQueryMolecule::Normalize(NormalizeOptions options) {
  TMolecule::Normalize(options);
  if (options.force || !cacheValid_) RebuildCache();
}

bool TQueryMolecule::MatchAtom(const TMolecule& target, const TAtom& targetAtom, const TAtom& patternAtom) const {
  if (!cacheValid_ || hCountCache_.size() != static_cast<std::size_t>(Count()) + 1) RebuildCache();
  const int p = patternAtom.AtomNo;
  const std::int32_t wanted = IsValidAtom(p) ? hCountCache_[static_cast<std::size_t>(p)] : kAnyHydrogens;
  const int hydrogens = TargetHydrogens(target, targetAtom);
  const TChemSwitches& switches = ChemSwitches();
  if (wanted >= 1 && (hydrogens < wanted || (switches.ExactHCountMatch && hydrogens != wanted))) return false;
  if (wanted == kNoHydrogens && hydrogens != 0) return false;
  if (hasMarks_ && GetAtomMark(p) != 0 && target.IsValidAtom(targetAtom.AtomNo)) {
    const int aromatic =
        static_cast<int>(std::count_if(targetAtom.Neighbours.begin(), targetAtom.Neighbours.end(),
                                       [](const TNeighbourEntry& e) { return e.IsOccupied() && e.Aromatic; }));
    if (aromatic > kAromaticBondLimit) return false;
  }
  const TQueryAtom* query = GetQueryAtom(p);
  if (!query) {
    if (switches.AromaticAtomMatch && target.IsAromaticAtom(targetAtom) != IsAromaticAtom(patternAtom)) return false;
    return target.AtomMatchRules(*this, targetAtom, false, patternAtom);
  }
  if (query->Kind == QueryAtomKind::AnyButHydrogen) {
    if (targetAtom.Symbol == atom_symbol::kHydrogen && !TMolSearchOptions::Of(SearchOptions()).HydrogensAsAtoms)
      return false;
  } else if (!query->Matches(targetAtom.Symbol)) {
    return false;
  }
  if (switches.ChargeMatch && patternAtom.Charge != 0 && patternAtom.Charge != targetAtom.Charge) return false;
  return target.AtomMatchRules(*this, targetAtom, true, patternAtom);
}

bool TQueryMolecule::MatchBond(const TMolecule&, const TAtom& targetAtom, int targetEntry, int patternEntry,
                               const TAtom& patternAtom) const {
  const TNeighbourEntry& f = patternAtom.Neighbours[static_cast<std::size_t>(patternEntry)];
  const TNeighbourEntry& e = targetAtom.Neighbours[static_cast<std::size_t>(targetEntry)];
  const int o = BondOrderOfCode(e.Code);
  const bool aromaticAllowed =
      ChemSwitches().SDBondAromaticMatch && TMolSearchOptions::Of(SearchOptions()).AromaticBondSwitch;
  if (f.Code < 0) {
    switch (f.Code) {
      case query_bond::kAny:
        return true;
      case query_bond::kChain:
        return IsChainOrderDigit(o);
      case query_bond::kRing:
        return o == bond_order::kRingSingle || o == bond_order::kRingDouble || o == bond_order::kRingTriple ||
               o == bond_order::kRingZero;
      case query_bond::kAromatic:
        return e.Aromatic;
      case query_bond::kSingleOrDouble:
        if (e.Aromatic && !aromaticAllowed) return false;
        return o == bond_order::kRingSingle || o == bond_order::kRingDouble || o == bond_order::kChainSingle ||
               o == bond_order::kChainDouble;
      case query_bond::kDoubleNotAromatic:
        return !e.Aromatic && (o == bond_order::kRingDouble || o == bond_order::kChainDouble);
      case query_bond::kSingle:
        return o == bond_order::kChainSingle;
      case query_bond::kSingleOrAromatic:
        return e.Aromatic || o == bond_order::kRingSingle || o == bond_order::kChainSingle;
      case query_bond::kDoubleOrAromatic:
        return e.Aromatic || o == bond_order::kRingDouble || o == bond_order::kChainDouble;
      default:
        return true;
    }
  }
  if (f.Aromatic) return e.Aromatic;
  const int p = BondOrderOfCode(f.Code);
  // A bond the file gives as aromatic outside any ring the perception accepts still asks for an aromatic bond.
  if (p == bond_order::kAromatic) return e.Aromatic || o == bond_order::kAromatic;
  if (e.Aromatic && !aromaticAllowed) return false;
  if (IsRingBondOrder(p)) return o == p;
  // A pattern bond without a mark asks for no configuration: a target double bond drawn as either
  // arrangement is still a double bond.
  const std::int32_t targetCode =
      HasStereoMark(f.Code) || BondStereoOfCode(f.Code) != 0 ? e.Code : BondOrderOfCode(e.Code);
  return ChainKind(f.Code) == ChainKind(targetCode);
}

bool TQueryMolecule::QueryAtomsEquivalent(const TAtom& atom, const TAtom& other, const TMolecule& otherMolecule) const {
  const auto* query = dynamic_cast<const TQueryMolecule*>(&otherMolecule);
  if (!query) return true;
  if (GetAtomTag(atom.AtomNo, kHCountQueryTag) != query->GetAtomTag(other.AtomNo, kHCountQueryTag) ||
      GetAtomMark(atom.AtomNo) != query->GetAtomMark(other.AtomNo)) {
    return false;
  }
  const TQueryAtom* mine = GetQueryAtom(atom.AtomNo);
  const TQueryAtom* theirs = query->GetQueryAtom(other.AtomNo);
  if (!mine || !theirs) return !mine && !theirs;
  return mine->IsSameAs(*theirs);
}

bool TQueryMolecule::AtomSymbolIs(int atom, std::string_view text) const {
  if (const TQueryAtom* query = GetQueryAtom(atom)) return query->Matches(text);
  return TMolecule::AtomSymbolIs(atom, text);
}

bool TQueryMolecule::AppendMolecule(const TMolecule& source, AtomMap* map) {
  const int before = Count();
  if (!TMolecule::AppendMolecule(source, map)) return false;
  for (int atom = before + 1; atom <= Count(); ++atom) {
    if (GetAtomTag(atom, kHCountQueryTag) == 0) SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
  }
  cacheValid_ = false;
  return true;
}

void TQueryMolecule::RenumberForPack(const AtomMap& map) {
  TMolecule::RenumberForPack(map);
  QueryAtoms.Renumber(map);
  std::int32_t largest = 0;
  for (std::size_t i = 1; i < map.size(); ++i) largest = std::max(largest, map[i]);
  if (!AtomMarks.empty()) {
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(largest) + 1, 0);
    for (std::size_t i = 1; i < map.size() && i < AtomMarks.size(); ++i) {
      if (map[i] > 0) marks[static_cast<std::size_t>(map[i])] = AtomMarks[i];
    }
    AtomMarks = std::move(marks);
  }
  cacheValid_ = false;
}

bool TQueryMolecule::IsEqualTo(TMolecule& other, bool withStereo) {
  if (!TMolecule::IsEqualTo(other, withStereo)) return false;
  const auto* query = dynamic_cast<const TQueryMolecule*>(&other);
  if (!query) return true;
  if (QueryAtoms.Count() != query->QueryAtoms.Count()) return false;
  for (int k = 0; k < QueryAtoms.Count(); ++k) {
    if (!QueryAtoms.At(k).Equals(query->QueryAtoms.At(k))) return false;
  }
  for (int atom = 1; atom <= Count(); ++atom) {
    if (GetAtomTag(atom, kHCountQueryTag) != query->GetAtomTag(atom, kHCountQueryTag)) return false;
  }
  return true;
}

bool TQueryMolecule::HasNegativeBondCodes() const {
  if (TMolecule::HasNegativeBondCodes() || HasH0 || QueryAtoms.Count() > 0 || HasAtomMarks()) return true;
  for (int atom = 1; atom <= Count(); ++atom) {
    if (GetAtomTag(atom, kHCountQueryTag) >= 0) return true;
  }
  return false;
}

bool TQueryMolecule::IsTerminalAtom(int atom) const {
  return TMolecule::IsTerminalAtom(atom) && !CanTakeHydrogen(atom, true);
}

void TQueryMolecule::StoreQuery(TBaseStream& stream, bool extended) const {
  const bool allCounts = Count() >= kShortHCountLimit;
  std::uint8_t flags = kHasQueryAtoms;
  if (HasStereoBonds) flags |= kStereoBondsFlag;
  if (StreamFlag) flags |= kStreamFlagBit;
  if (HasH0) flags |= kH0Flag;
  if (extended) flags |= kExtendedBlock;
  if (HFolded) flags |= kFoldedFlag;
  if (allCounts) flags |= kAllHCountsFlag;
  stream.WriteByte(flags);
  StoreToStream(stream, false);
  QueryAtoms.Store(stream);
  const int shortCount = Count() % kShortHCountLimit;
  for (int atom = 1; atom <= shortCount; ++atom)
    stream.WriteSmallInt(static_cast<std::int16_t>(GetAtomTag(atom, kHCountQueryTag)));
  if (allCounts) {
    stream.WriteLong(Count());
    for (int atom = 1; atom <= Count(); ++atom) stream.WriteLong(GetAtomTag(atom, kHCountQueryTag));
  }
  if (!extended) return;
  std::vector<int> marked;
  for (int atom = 1; atom <= Count(); ++atom) {
    if (GetAtomMark(atom) != 0) marked.push_back(atom);
  }
  const bool attached = HasAttachedData();
  stream.BeginWriteBlock(0);
  stream.WriteWord(static_cast<std::uint16_t>(marked.size()));
  for (const int atom : marked) stream.WriteWord(static_cast<std::uint16_t>(atom));
  if (attached) StoreAttachedData(stream);
  stream.EndWriteBlockTag(static_cast<std::uint8_t>(kMarksPart | (attached ? kAttachedDataPart : 0)));
}

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateFromStream(TBaseStream& stream) {
  auto query = std::make_unique<TQueryMolecule>();
  const std::uint8_t flags = stream.ReadByte();
  if (!query->LoadFromStream(stream)) throw EFail("The query molecule in the stream is damaged");
  if ((flags & kHasQueryAtoms) != 0) query->QueryAtoms.Load(stream);
  const int shortCount = query->Count() % kShortHCountLimit;
  for (int atom = 1; atom <= shortCount; ++atom) query->SetAtomTag(atom, kHCountQueryTag, stream.ReadSmallInt());
  if ((flags & kAllHCountsFlag) != 0) {
    const std::int32_t count = stream.ReadLong();
    if (count != query->Count() || count * 4LL > stream.Remaining())
      throw EFail("The query molecule in the stream is damaged");
    for (int atom = 1; atom <= count; ++atom) query->SetAtomTag(atom, kHCountQueryTag, stream.ReadLong());
  }
  query->HasStereoBonds = (flags & kStereoBondsFlag) != 0;
  query->StreamFlag = (flags & kStreamFlagBit) != 0;
  query->HasH0 = (flags & kH0Flag) != 0;
  query->HFolded = (flags & kFoldedFlag) != 0;
  if ((flags & kExtendedBlock) != 0) {
    const std::uint8_t parts = stream.BeginReadBlock();
    if ((parts & kMarksPart) != 0) {
      const int marks = stream.ReadWord();
      for (int k = 0; k < marks && stream.IsOK(); ++k) query->SetAtomMark(stream.ReadWord(), 1);
    }
    if ((parts & kAttachedDataPart) != 0) query->LoadAttachedData(stream);
    stream.EndReadBlock();
  }
  if (!stream.IsOK()) throw EFail("The query molecule in the stream is damaged");
  return query;
}

}  // namespace ventrolo
