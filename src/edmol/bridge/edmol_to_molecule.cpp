#include "edmol/bridge/edmol_to_molecule.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "edmol/bridge/conversion_options.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/markush_checks.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

namespace opt = conversion_option;

/// Reason codes of a refused conversion.
namespace reason {
constexpr std::uint8_t kRunning = 1;
constexpr std::uint8_t kTooManyAtoms = 2;
constexpr std::uint8_t kTooManyNeighbours = 3;
constexpr std::uint8_t kAbbreviations = 4;
constexpr std::uint8_t kNoRealAtom = 5;
constexpr std::uint8_t kPointAtoms = 6;
constexpr std::uint8_t kInvalidValence = 7;
constexpr std::uint8_t kQueryFeatures = 8;
constexpr std::uint8_t kIsotopes = 10;
constexpr std::uint8_t kExplicitValences = 11;
constexpr std::uint8_t kMonomers = 12;
constexpr std::uint8_t kMultiCentreBonds = 13;
constexpr std::uint8_t kRadicals = 14;
constexpr std::uint8_t kIrregularPointAtoms = 15;
constexpr std::uint8_t kWavyBonds = 16;
constexpr std::uint8_t kDistributed = 21;
constexpr std::uint8_t kQuadrupleBonds = 22;
constexpr std::uint8_t kCrossedDoubleBonds = 23;
constexpr std::uint8_t kHollowWedges = 24;
constexpr std::uint8_t kAromaticKinds = 25;
constexpr std::uint8_t kMarkushGroups = 26;
constexpr std::uint8_t kMarkushMass = 27;
}  // namespace reason

constexpr int kMaxPlainAtoms = 255;
constexpr int kMaxNeighboursStrict = 6;
constexpr float kTinyLength = 1e-5f;
constexpr float kExtentScale = 10.0f;
/// The atom tag that receives work mark 5.
constexpr int kWorkMark5Tag = 2;
constexpr int kWorkMark5 = 5;

struct TTransform {
  bool applies = false;
  float minX = 0, minY = 0, minZ = 0;
  float scale = 0;

  void Map(float x, float y, float z, float& ox, float& oy, float& oz) const {
    if (!applies) {
      ox = x;
      oy = y;
      oz = z;
      return;
    }
    ox = (x - minX) * scale;
    oy = (y - minY) * scale;
    oz = (z - minZ) * scale;
  }
};

/// A bond that stands in for a chain of bend points: the atoms at its two ends and its code.
struct TBendBond {
  TEdAtom* first;
  TEdAtom* second;
  std::int32_t code;
};

bool IsSingleOrder(const TEdBond* bond) {
  return bond != nullptr && bond->Order == kOrderSingle && bond->Kind == kKindNone;
}

bool IsRegularPointAtom(const TEdAtom& atom) {
  if (atom.Neighbours.Count() == 2)
    return IsSingleOrder(atom.Neighbours.BondAt(0)) && IsSingleOrder(atom.Neighbours.BondAt(1));
  return ConversionOption(opt::kTerminalPointAtoms) && atom.Neighbours.Count() == 1;
}

bool IsStandIn(const TEdAtom& atom) { return atom.HasAttachmentTag() || atom.ChargeHolder; }

/// The first admission check that refuses, or 0.
std::uint8_t AdmissionCheck(const TEdMol& mol, EdMolConversion mode, bool allowQuery) {
  const auto& atoms = mol.Atoms();
  if (!ConversionOption(opt::kManyAtoms) && atoms.Count() > kMaxPlainAtoms) return reason::kTooManyAtoms;
  if (!ConversionOption(opt::kAromaticKinds) &&
      (mol.HasBondOfKind(kKindAromatic) || mol.HasBondOfKind(kKindAromaticBothDashed)))
    return reason::kAromaticKinds;
  if (mode != EdMolConversion::Loose && !allowQuery && mol.HasQueryFeatures()) return reason::kQueryFeatures;
  if (mode != EdMolConversion::Loose && !ConversionOption(opt::kLabelsAsRGroups)) {
    for (const TEdAtom* atom : atoms)
      if (atom->HasAbbreviationLabel(allowQuery, true, false)) return reason::kAbbreviations;
    if (mode == EdMolConversion::Plain && mol.HasAttachmentAtom(false, true)) return reason::kPointAtoms;
    if (mode == EdMolConversion::General) {
      for (const TEdAtom* atom : atoms) {
        if (atom->IsAttachmentElement() && !IsStandIn(*atom) && !IsRegularPointAtom(*atom))
          return ConversionOption(opt::kTerminalPointAtoms) ? reason::kNoRealAtom : reason::kIrregularPointAtoms;
      }
    }
  }
  if (!mol.HasNonAttachmentAtom(false)) return reason::kNoRealAtom;
  if (!ConversionOption(opt::kWavyBonds) && mol.HasOrder7Bond()) return reason::kWavyBonds;
  if (!ConversionOption(opt::kQuadrupleBonds) && mol.HasBondOfKind(kKindQuadruple)) return reason::kQuadrupleBonds;
  if (!ConversionOption(opt::kCrossedDoubleBonds) && mol.HasBondOfKind(kKindCrossedDouble))
    return reason::kCrossedDoubleBonds;
  if (!ConversionOption(opt::kHollowWedges) && mol.HasBondOfKind(kKindHollowWedge)) return reason::kHollowWedges;
  if (mode != EdMolConversion::Loose && !mol.AllValencesCorrect()) return reason::kInvalidValence;
  const int maxNeighbours = ConversionOption(opt::kSixNeighbours) ? kMaxNeighboursStrict : kMaxNeighbours;
  for (const TEdAtom* atom : atoms)
    if (atom->Neighbours.Count() > maxNeighbours) return reason::kTooManyNeighbours;
  return 0;
}

TTransform ComputeTransform(const TEdMol& mol) {
  TTransform t;
  if (mol.Atoms().IsEmpty() || mol.IsFlat()) return t;
  t.applies = true;
  float maxX = mol.Atoms().At(0)->X;
  float maxY = mol.Atoms().At(0)->Y;
  t.minX = maxX;
  t.minY = maxY;
  t.minZ = mol.Atoms().At(0)->Z;
  for (const TEdAtom* atom : mol.Atoms()) {
    t.minX = std::min(t.minX, atom->X);
    t.minY = std::min(t.minY, atom->Y);
    t.minZ = std::min(t.minZ, atom->Z);
    maxX = std::max(maxX, atom->X);
    maxY = std::max(maxY, atom->Y);
  }
  const float average = mol.AverageBondLength();
  if (average > kTinyLength) {
    t.scale = static_cast<float>(GetMolPref().StandardBondLength) / average;
  } else {
    const float dx = maxX - t.minX;
    const float dy = maxY - t.minY;
    const float extent = dx > dy ? dx : dy;
    t.scale = extent > kTinyLength ? kExtentScale / extent : 0.0f;
  }
  return t;
}

/// Follows a chain of point atoms from `from` through `next` to the first atom of another element. Null at
/// a dead end, at a fork, and when the walk comes back to an atom it passed (a ring of point atoms).
TEdAtom* WalkBendChain(TEdAtom* from, TEdAtom* next, std::int32_t& lastCode) {
  std::set<const TEdAtom*> visited{from};
  TEdAtom* previous = from;
  TEdAtom* current = next;
  while (current != nullptr && current->IsAttachmentElement()) {
    if (!visited.insert(current).second) return nullptr;
    TEdAtom* onward = nullptr;
    for (int i = 0; i < current->Neighbours.Count(); ++i) {
      TEdAtom* candidate = current->Neighbours.NeighbourAt(i);
      if (candidate != previous) {
        onward = candidate;
        lastCode = EdBondToBondCode(current->Neighbours.BondAt(i));
        break;
      }
    }
    if (onward == nullptr || current->Neighbours.Count() != 2) return nullptr;
    previous = current;
    current = onward;
  }
  if (current != nullptr && visited.count(current) != 0) return nullptr;
  if (current != nullptr && previous == from) lastCode = EdBondToBondCode(FindBondBetween(from, current));
  return current;
}

void NoteBendPoint(TEdAtom& atom, std::vector<TBendBond>& bends) {
  if (atom.Neighbours.Count() != 2) return;
  std::int32_t ignored = 0;
  std::int32_t code = 0;
  TEdAtom* first = WalkBendChain(&atom, atom.Neighbours.NeighbourAt(0), ignored);
  TEdAtom* second = WalkBendChain(&atom, atom.Neighbours.NeighbourAt(1), code);
  if (first == nullptr || second == nullptr || first == second) return;
  const bool known = std::any_of(bends.begin(), bends.end(), [&](const TBendBond& b) {
    return (b.first == first && b.second == second) || (b.first == second && b.second == first);
  });
  if (!known) bends.push_back({first, second, code});
}

bool LeftOut(const TEdAtom& atom, EdMolConversion mode) {
  if (mode != EdMolConversion::General) return false;
  return IsStandIn(atom) || (!ConversionOption(opt::kKeepBendPoints) && atom.IsBridgingAttachment());
}

void SetElementSymbol(TEdMolecule& molecule, int number, const TEdAtom& atom, bool allowQuery) {
  const bool special = atom.IsAttachmentElement() || atom.IsLabelElement();
  if (!special) {
    molecule.SetAtomSymbol(number, NormalAtomSymbol(atom.Element != nullptr ? atom.Element->TrimmedSymbol() : "C"));
    return;
  }
  molecule.SetAtomSymbol(number, atom_symbol::kCarbon);
  if (allowQuery && atom.IsQueryLabel(false)) {
    molecule.SetAtomQueryText(number, atom.LabelText);
  } else if (ConversionOption(opt::kLabelsAsRGroups) && atom.HasLabel()) {
    molecule.SetAtomSymbol(number, atom_symbol::kAttachment);
    molecule.SetAtomLabelItem(number - 1, atom.LabelText, atom.AnchorIndex, atom.LabelReversed);
  }
  if (atom.IsAttachmentElement()) molecule.SetAtomSymbol(number, "  ");
}

void AddAtomRecord(TEdMolecule& molecule, TEdAtom& atom, int number, const TTransform& transform, bool allowQuery) {
  TAtom& record = molecule.AddAtom("C ");
  record.AtomNo = number;
  record.HCount = static_cast<std::uint8_t>(std::max<int>(0, atom.Hydrogens));
  record.Charge = atom.Charge;
  molecule.Coords[3 * (number - 1)] = atom.X;
  molecule.Coords[3 * (number - 1) + 1] = atom.Y;
  molecule.Coords[3 * (number - 1) + 2] = atom.Z;
  record.X = TrueRound(atom.X);
  record.Y = TrueRound(atom.Y);
  SetElementSymbol(molecule, number, atom, allowQuery);
  TAtom& r = *molecule.Atom(number);
  if (atom.Display.ShowNumber && atom.NumberText && !atom.NumberText->empty()) {
    molecule.SetAtomNumberText(number - 1, *atom.NumberText);
  }
  if (atom.Radical != 0) {
    molecule.SetAtomRadical(number - 1, atom.Radical);
    r.Radical = atom.Radical;
  }
  if (atom.MassNumber != kNaturalMass && atom.MassNumber != 0) r.Isotope = atom.MassNumber;
  r.Tags[kWorkMark5Tag - 1] = atom.Mark(kWorkMark5);
  if (transform.applies) {
    transform.Map(atom.X, atom.Y, atom.Z, r.ExactX, r.ExactY, r.ExactZ);
    r.HasExactCoords = true;
  }
  if (atom.ValenceFixed) r.ExplicitValence = atom.ExplicitValence + 1;
  if (atom.HasLabel()) r.Label = atom.GetExportLabelText();
  r.Alias = atom.Alias;
  r.AuxFlag1 = atom.LabelMode == kLabelShown;
  r.AuxFlag2 = atom.LabelMode == kLabelHidden;
}

void WriteBond(TEdMolecule& molecule, const TEdAtom* a, const TEdAtom* b, std::int32_t code) {
  const int na = a->Mark(kMarkVisit);
  const int nb = b->Mark(kMarkVisit);
  if (na <= 0 || nb <= 0 || na == nb) return;
  molecule.SetBondCode(na, nb, BondWrite::Replace, code);
}

void AddMonomers(TEdMolecule& molecule, const TEdMol& mol, const TTransform& transform) {
  const TPicture* picture = mol.Owner;
  if (picture == nullptr) return;
  TKeySet done;
  for (const TGraphObject* object : picture->Objects()) {
    if (!IsKeyedBracket(object)) continue;
    const auto& bracket = static_cast<const TDrawOneBracket&>(*object);
    if (!done.insert(bracket.LinkID).second) continue;
    auto monomer = std::make_unique<TMolDataMonomer>();
    for (const TEdAtom* atom : mol.Atoms())
      if (atom->HasLink(bracket.LinkID) && atom->Mark(kMarkVisit) > 0) monomer->AddAtom(atom->Mark(kMarkVisit));
    if (monomer->GetCount() == 0) continue;
    TPolymerBracketInfo info;
    if (!FindPolymerBracketInfo(*picture, bracket.LinkID, info)) {
      info = {bracket.UpperLabel, bracket.BracketType, bracket.LowerLabel};
    }
    monomer->TopLabel = info.Connectivity;
    monomer->BottomLabel = info.Label;
    if (info.BracketKind == kBracketCurlyOne) monomer->BracketType = 3;
    if (info.BracketKind == kBracketRoundOne) monomer->BracketType = 2;
    for (const TGraphObject* other : picture->Objects()) {
      if (!IsKeyedBracket(other)) continue;
      const auto& part = static_cast<const TDrawOneBracket&>(*other);
      if (!part.SameLinkID(bracket.LinkID)) continue;
      TRPoint a{};
      TRPoint b{};
      if (!BracketSpine(part, a, b)) continue;
      float x1, y1, z1, x2, y2, z2;
      transform.Map(a.X, a.Y, 0, x1, y1, z1);
      transform.Map(b.X, b.Y, 0, x2, y2, z2);
      if (!part.UpperLabel.empty() || !part.LowerLabel.empty()) monomer->LabelBracket = monomer->BracketCount();
      monomer->AddBracket(x1, y1, x2, y2);
    }
    molecule.GetMonomers().Insert(std::move(monomer));
  }
  // The units drawn with the monomer tools follow those of keyed brackets.
  for (const TMonomerUnit& unit : MonomerUnitsOf(mol)) {
    auto monomer = std::make_unique<TMolDataMonomer>();
    for (const TEdAtom* atom : unit.atoms)
      if (atom->Mark(kMarkVisit) > 0) monomer->AddAtom(atom->Mark(kMarkVisit));
    if (monomer->GetCount() == 0) continue;
    monomer->TopLabel = unit.info.Connectivity;
    monomer->BottomLabel = unit.info.Label;
    for (const TBracketSpine& spine : unit.spines) {
      float x1, y1, z1, x2, y2, z2;
      transform.Map(spine.first.X, spine.first.Y, 0, x1, y1, z1);
      transform.Map(spine.second.X, spine.second.Y, 0, x2, y2, z2);
      monomer->AddBracket(x1, y1, x2, y2);
    }
    monomer->LabelBracket = static_cast<int>(unit.labelBracket);
    molecule.GetMonomers().Insert(std::move(monomer));
  }
}

/// The delocalisation whose centre the atom is; null for an atom that is no charge centre.
const TDelocalization* SystemOfCentre(const TEdMol& mol, const TEdAtom& atom) {
  if (!atom.ChargeHolder || !mol.InMolObjects) return nullptr;
  for (const TInMolObject* object : *mol.InMolObjects) {
    const auto* system = dynamic_cast<const TDelocalization*>(object);
    if (system != nullptr && system->CentreAtom == &atom) return system;
  }
  return nullptr;
}

/// The atoms an end of a special bond stands for: those of the delocalisation of a charge centre, those linked
/// to an attachment point, or the atom itself.
void FillSpecialEnd(const TEdMol& mol, const TEdAtom& atom, TMolDataAtomsList& end) {
  if (const TDelocalization* system = SystemOfCentre(mol, atom)) {
    for (const TEdAtom* member : system->GetAtomChain())
      if (member->Mark(kMarkVisit) > 0) end.AddAtom(member->Mark(kMarkVisit));
  } else if (atom.HasAttachmentTag()) {
    for (const TEdAtom* member : mol.Atoms())
      if (member->HasLink(atom.AttachmentTag->Own) && member->Mark(kMarkVisit) > 0)
        end.AddAtom(member->Mark(kMarkVisit));
  } else if (atom.Mark(kMarkVisit) > 0) {
    end.AddAtom(atom.Mark(kMarkVisit));
  }
}

std::string SpecialEndText(const TEdAtom& atom) {
  std::string text = atom.LabelText;
  if (atom.NumberText && IsH0Text(*atom.NumberText)) text += text.empty() ? "H0" : ";H0";
  return text;
}

/// Every bond at an attachment point or at the centre of a delocalisation (a ring bonded through its centre
/// to a metal) becomes a special bond between the atom sets of its two ends.
void AddSpecialBonds(TEdMolecule& molecule, const TEdMol& mol, const TTransform& transform) {
  for (const TEdBond* bond : mol.Bonds()) {
    const TEdAtom& a = *bond->Atom1;
    const TEdAtom& b = *bond->Atom2;
    const bool centreA = SystemOfCentre(mol, a) != nullptr;
    const bool centreB = SystemOfCentre(mol, b) != nullptr;
    if (!a.HasAttachmentTag() && !b.HasAttachmentTag() && !centreA && !centreB) continue;
    auto special = std::make_unique<TMolDataSpecialBond>(EdBondToBondCode(bond));
    FillSpecialEnd(mol, a, special->End1);
    FillSpecialEnd(mol, b, special->End2);
    // A centre end marks the other end a centre too unless that one is an attachment point.
    if (centreA) {
      special->SetEnd1Centre(true);
      if (!b.HasAttachmentTag()) special->SetEnd2Centre(true);
    }
    if (centreB) {
      special->SetEnd2Centre(true);
      if (!a.HasAttachmentTag()) special->SetEnd1Centre(true);
    }
    transform.Map(a.X, a.Y, a.Z, special->End1X, special->End1Y, special->End1Z);
    transform.Map(b.X, b.Y, b.Z, special->End2X, special->End2Y, special->End2Z);
    special->End1Label = SpecialEndText(a);
    special->End2Label = SpecialEndText(b);
    if (special->End1.GetCount() > 0 && special->End2.GetCount() > 0)
      molecule.GetSpecialBonds().Insert(std::move(special));
  }
}

/// Every delocalisation with a centre atom becomes a spread charge over its atoms, unless its centre shows
/// nothing: no charge, no radical, bonds of its own and the system drawn dashed.
void AddSpreadCharges(TEdMolecule& molecule, const TEdMol& mol, const TTransform& transform) {
  if (!mol.InMolObjects) return;
  for (const TInMolObject* object : *mol.InMolObjects) {
    const auto* system = dynamic_cast<const TDelocalization*>(object);
    if (system == nullptr || system->CentreAtom == nullptr) continue;
    const TEdAtom& centre = *system->CentreAtom;
    if (centre.Charge == 0 && centre.Radical == 0 && centre.Neighbours.Count() > 0 && system->Dashed) continue;
    auto charge = std::make_unique<TMolDataDistrCharge>(centre.Charge, centre.Radical);
    for (const TEdAtom* atom : system->GetAtomChain())
      if (atom->Mark(kMarkVisit) > 0) charge->AddAtom(static_cast<std::uint16_t>(atom->Mark(kMarkVisit)));
    if (charge->GetCount() < 2) continue;
    transform.Map(centre.X, centre.Y, centre.Z, charge->LabelX, charge->LabelY, charge->LabelZ);
    charge->Solid = !system->Dashed;
    molecule.GetDistrCharges().Insert(std::move(charge));
  }
}

std::uint8_t FinalCheck(TEdMolecule& molecule) {
  if (!ConversionOption(opt::kIsotopes) && molecule.HasIsotopes()) return reason::kIsotopes;
  if (!ConversionOption(opt::kExplicitValences) && molecule.HasBadExplicitValence()) return reason::kExplicitValences;
  if (!ConversionOption(opt::kRadicals) && molecule.HasRadicals()) return reason::kRadicals;
  if (!ConversionOption(opt::kMonomers) && molecule.HasMonomers()) return reason::kMonomers;
  if (!ConversionOption(opt::kMarkushGroups) && molecule.HasMultiAtomSpecialBonds()) return reason::kMultiCentreBonds;
  if (ConversionOption(opt::kMarkushGroups) && MarkushGroupsOverloaded(molecule)) return reason::kMarkushGroups;
  if (!ConversionOption(opt::kMarkushMass) && HasMasslessMarkushLabel(molecule)) return reason::kMarkushMass;
  if (!ConversionOption(opt::kDistributed) && molecule.HasDistributedFeatures()) return reason::kDistributed;
  return 0;
}

std::unique_ptr<TEdMolecule> Convert(TEdMol& mol, EdMolConversion mode, TEdMolConversionOptions options) {
  auto molecule = std::make_unique<TEdMolecule>();
  if (!EdMolToEdMolecule(*molecule, mol, mode, options)) throw EFail(MolConvertErrorText());
  return molecule;
}

}  // namespace

bool EdMolToEdMolecule(TEdMolecule& molecule, TEdMol& mol, EdMolConversion mode, TEdMolConversionOptions options) {
  std::uint8_t& error = MolConvertErrorCode();
  error = reason::kRunning;
  mol.RebuildNeighbours();
  if (const std::uint8_t refused = AdmissionCheck(mol, mode, options.allowQuery)) {
    error = refused;
    return false;
  }
  const TTransform transform = ComputeTransform(mol);
  molecule.SetCoordCount(mol.Atoms().Count());
  mol.ClearAtomMark(kMarkVisit);

  std::vector<TBendBond> bends;
  int number = 1;
  for (TEdAtom* atom : mol.Atoms()) {
    if (LeftOut(*atom, mode)) {
      if (!IsStandIn(*atom)) NoteBendPoint(*atom, bends);
      continue;
    }
    atom->Mark(kMarkVisit) = number;
    AddAtomRecord(molecule, *atom, number, transform, options.allowQuery);
    ++number;
  }
  for (const TEdBond* bond : mol.Bonds()) {
    // A zero-order bond's code is seen from its target, which the drawn bond has second, at its head.
    if (bond->Order == kOrderCoordinating) {
      WriteBond(molecule, bond->Atom2, bond->Atom1, EdBondToBondCode(bond));
    } else {
      WriteBond(molecule, bond->Atom1, bond->Atom2, EdBondToBondCode(bond));
    }
  }
  for (const TBendBond& bend : bends) WriteBond(molecule, bend.first, bend.second, bend.code);
  if (mode == EdMolConversion::General) {
    AddMonomers(molecule, mol, transform);
    AddSpecialBonds(molecule, mol, transform);
  }
  AddSpreadCharges(molecule, mol, transform);
  if (const std::uint8_t refused = FinalCheck(molecule)) {
    error = refused;
    if (!KeepConversionMarks()) mol.ClearAtomMark(kMarkVisit);
    return false;
  }
  if (!KeepConversionMarks()) mol.ClearAtomMark(kMarkVisit);
  molecule.RecodeBondsByRing({});
  if (options.perceive) molecule.Perceive();
  molecule.SetCoordCount(molecule.Count());
  error = 0;
  return true;
}

std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMol(TEdMol& mol, TEdMolConversionOptions options) {
  return Convert(mol, EdMolConversion::General, options);
}

std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMolPlain(TEdMol& mol, TEdMolConversionOptions options) {
  return Convert(mol, EdMolConversion::Plain, options);
}

std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMolLoose(TEdMol& mol, bool perceive) {
  return Convert(mol, EdMolConversion::Loose, {.perceive = perceive, .allowQuery = false});
}

namespace {

/// The code of a chain bond of the order digit with the mark.
constexpr std::int32_t ChainCode(StereoMark mark, int orderDigit = bond_order::kChainSingle) {
  return MakeBondCode(mark, orderDigit);
}

/// The zero-order kinds from the arrow on follow one another, as do their marks.
std::int32_t ZeroOrderKindCode(std::uint8_t kind) {
  const int step = kind - kKindArrow;
  return MakeBondCode(StereoMark::ZeroOrderTo2, bond_order::kChainZero) + step * kMarkFactor;
}

}  // namespace

std::int32_t EdBondToBondCode(const TEdBond* bond) {
  if (bond == nullptr) return bond_code::kNone;
  std::uint8_t kind = bond->Kind;
  if (!ConversionOption(opt::kZeroOrderKinds) && kind >= kKindArrow && kind <= kKindDashedDoubleArrow) kind = kKindNone;
  const bool firstPosition = bond->Position <= 1;
  const bool secondPosition = bond->Position == 2 || bond->Position == 3;
  switch (kind) {
    case kKindAromatic:
      return bond_code::kAromatic;
    case kKindAromaticBothDashed:
      return MakeBondCode(StereoMark::EditorAromatic, bond_order::kAromatic);
    case kKindSemiboldDouble:
      return ChainCode(StereoMark::WedgeBoth, bond_order::kChainDouble);
    case kKindQuadruple:
      return ChainCode(StereoMark::EditorOrder4, bond_order::kChainTriple);
    case kKindHollowWedge:
      return firstPosition    ? ChainCode(StereoMark::Wedge2From)
             : secondPosition ? ChainCode(StereoMark::Wedge2Both)
                              : bond_code::kNone;
    case kKindCrossedDouble:
      return ChainCode(StereoMark::Either, bond_order::kChainDouble);
    case kKindArrow:
    case kKindPlainLine:
    case kKindDashedLine:
    case kKindDoubleArrow:
    case kKindDashedDoubleArrow:
      return ZeroOrderKindCode(kind);
    default:
      break;
  }
  if (kind == kKindNone) {
    switch (bond->GetCustomShapeKind(false)) {
      case kShapeAny:
        return -1;
      case kShapeAromatic:
        return bond_code::kQueryAromatic;
      case kShapeSingleOrDouble:
        return -5;
      case kShapeRing:
        return -3;
      case kShapeChain:
        return -2;
      default:
        break;
    }
  }
  switch (bond->Order) {
    case kOrderSingle:
      return bond_code::kChainSingle;
    case kOrderDouble:
      return bond_code::kChainDouble;
    case kOrderTriple:
      return bond_code::kChainTriple;
    case kOrderWedge:
      return firstPosition ? bond_code::kWedge : secondPosition ? ChainCode(StereoMark::WedgeBoth) : bond_code::kNone;
    case kOrderHash:
      return firstPosition ? bond_code::kHash : secondPosition ? ChainCode(StereoMark::HashBoth) : bond_code::kNone;
    case kOrderCoordinating:
      return ChainCode(StereoMark::ZeroOrderTo, bond_order::kChainZero);
    case kOrderWavy:
      return ChainCode(StereoMark::Either);
    case kOrderAromaticRead:
      return bond_code::kAromatic;
    default:
      return bond_code::kNone;
  }
}

}  // namespace ventrolo
