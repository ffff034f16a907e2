#include "edmol/bridge/molfile_writer.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/molfile.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "edmol/bridge/bend_points.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

/// File units of a bond of the default drawing length.
constexpr float kFileBondLength = 1.33f;
constexpr int kMaxListMembers = 5;
constexpr int kMaxFieldCharge = 3;
constexpr int kMaxPropertyCharge = 15;
constexpr int kMaxMapping = 999;
constexpr int kTin = 50;
constexpr int kLead = 82;
constexpr int kLowValenceOfTinAndLead = 2;
constexpr std::int32_t kTinAndLeadValenceField = 4;
/// RAD values of the drawing's radicals 1 (doublet), 2 (singlet) and 3 (triplet).
constexpr std::int32_t kRadOfRadical[] = {0, 2, 1, 3};
constexpr std::int32_t kV3000ZeroValence = -1;
/// Sgroup bracket styles of the one-sided bracket forms.
constexpr std::int32_t kCurlyBracketStyle = 2;
constexpr std::int32_t kRoundBracketStyle = 1;
using v3000::kCfgDown;
using v3000::kCfgEither;
using v3000::kCfgUp;

/// What the file says of one atom, in either form.
struct TAtomDecision {
  std::string symbol;    ///< V2000 symbol
  std::string type;      ///< V3000 type
  std::string ownLabel;  ///< V3000 QORLAB
  std::string alias;
  std::vector<std::string> list;
  bool listExcluded = false;
  std::int32_t chargeField = 0;
  std::optional<std::int32_t> propertyCharge;
  std::int32_t charge = 0;
  std::int32_t rad = 0;
  std::int32_t valenceField = 0;        ///< V2000, 15 for zero
  std::optional<std::int32_t> valence;  ///< V3000
  std::int32_t mass = 0;
  std::int32_t rgroup = 0;
  std::int32_t mapping = 0;
  bool h0 = false;
  std::string numberText;
};

/// What the file says of one bond; written false leaves it out.
struct TBondDecision {
  bool written = true;
  std::int32_t type = v2000::kSingle;
  std::int32_t stereo = 0;
  std::int32_t cfg = 0;
  std::int32_t topology = 0;
  std::int32_t ownKind = 0;  ///< "M  ZZE" / QORBDTYP
  bool chiral = false;
};

float FileScale() {
  const float length = static_cast<float>(DefaultBondLength(0));
  return length == 0.0f ? 1.0f : length / kFileBondLength;
}

bool IsPositiveNumber(std::string_view text, std::int32_t& value) {
  const std::string trimmed = TrimStr(text);
  if (trimmed.empty()) return false;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return result.ec == std::errc() && result.ptr == trimmed.data() + trimmed.size();
}

/// The total valence of a neutral atom without hydrogens whose bonds fall short of its element's smallest
/// valence that holds them: a reader fills the rest with hydrogens (a lone sodium would be read as NaH), so
/// the file says the total. Nothing for an atom that a reader takes as it is drawn.
std::optional<int> TotalAReaderWouldMiss(const TEdAtom& atom) {
  if (atom.Hydrogens != 0 || atom.Charge != 0 || atom.Radical != 0 || atom.IsLabelElement() || atom.Element == nullptr)
    return std::nullopt;
  const int bonds = atom.GetBondValence(false, false);
  std::optional<int> holding;
  for (const std::string_view word : ValenceWords(atom.Element->Valences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence) && valence >= bonds && (!holding || valence < *holding)) holding = valence;
  }
  if (!holding || *holding == bonds) return std::nullopt;
  return bonds;
}

TAtomDecision DecideAtom(const TEdAtom& atom, bool v3000) {
  TAtomDecision d;
  // Attachment points and delocalisation centres are no real atoms: other readers take the unspecified atom
  // as a pseudo atom; the program's own lines and fields tell what each point is.
  if (atom.IsAttachmentElement()) {
    d.symbol = d.type = kUnspecifiedAtom;
    d.ownLabel = kPseudoAtomLabel;
  } else if (!atom.HasLabel()) {
    d.symbol = d.type = atom.Element != nullptr ? std::string(atom.Element->TrimmedSymbol()) : "C";
    d.alias = d.ownLabel = atom.Alias;
  } else if (IsGenericAtomText(atom.LabelText)) {
    d.symbol = d.type = atom.LabelText;
  } else if (const std::int32_t group = RGroupOfLabel(atom.LabelText); group > 0) {
    // Other readers take the number from the R-group atom's own line; the alias keeps the text for the rest.
    d.symbol = d.type = kRGroupAtom;
    d.rgroup = group;
    d.alias = TrimStr(atom.LabelText);
    if (v3000) d.ownLabel = d.alias;
  } else {
    std::vector<std::string> members;
    const bool isList = ParseAtomList(atom.LabelText, true, members) && !members.empty();
    if (v3000) {
      if (isList || IsAtomListText(atom.LabelText)) {
        d.type = atom.LabelText;
      } else {
        d.type = kUnspecifiedAtom;
        d.ownLabel = atom.GetExportLabelText();
      }
    }
    if (isList && static_cast<int>(members.size()) <= kMaxListMembers) {
      d.symbol = "L";
      d.list = std::move(members);
      d.listExcluded = HasNotWord(atom.LabelText);
    } else {
      // In reading order: a group hanging to the left of its bond is drawn mirrored.
      d.alias = atom.GetExportLabelText();
      // An alias on an element's symbol is only the name of that atom: the group goes on a pseudo atom.
      d.symbol = d.alias.empty() ? "C" : std::string(kUnspecifiedAtom);
    }
  }
  if (atom.Radical >= 1 && atom.Radical <= 3) d.rad = kRadOfRadical[atom.Radical];
  // The doublet has a charge code of its own; the other radicals are only said by the radical line.
  if (atom.Radical == 1) d.chargeField = kDoubletChargeCode;
  if (atom.Charge != 0 && !atom.IsLabelElement()) {
    d.charge = atom.Charge;
    if (std::abs(atom.Charge) <= kMaxFieldCharge) d.chargeField = CodeOfCharge(atom.Charge);
    if (std::abs(atom.Charge) <= kMaxPropertyCharge) d.propertyCharge = atom.Charge;
  }
  // The drawn atom holds the valence in use whether it was given or not: only a given one is written, as the
  // file counts it, every bond and hydrogen of the atom.
  if (atom.ValenceFixed) {
    const int total = atom.ExplicitValence == 0 ? 0 : atom.TotalValence();
    d.valenceField = total == 0 ? kZeroValenceCode : total;
    d.valence = total == 0 ? kV3000ZeroValence : total;
  } else if ((atom.AtomicNumber() == kTin || atom.AtomicNumber() == kLead) && !atom.IsLabelElement() &&
             atom.GetBondValence(true, true) <= kLowValenceOfTinAndLead) {
    d.valenceField = kTinAndLeadValenceField;
  } else if (const std::optional<int> total = TotalAReaderWouldMiss(atom)) {
    d.valenceField = *total == 0 ? kZeroValenceCode : *total;
    d.valence = *total == 0 ? kV3000ZeroValence : *total;
  }
  if (atom.MassNumber != 0 && atom.MassNumber != kNaturalMass) d.mass = atom.MassNumber;
  if (atom.AtomNumber >= 1 && atom.AtomNumber <= kMaxMapping) d.mapping = atom.AtomNumber;
  if (atom.NumberText && IsH0Text(*atom.NumberText)) d.h0 = true;
  if (MolfileWriteSwitches().WriteAtomNumbers && atom.Display.ShowNumber && atom.NumberText &&
      !atom.NumberText->empty())
    d.numberText = *atom.NumberText;
  return d;
}

TBondDecision DecideBond(const TEdBond& bond) {
  TBondDecision d;
  if (MolfileWriteSwitches().AromaticRingsAsType4 && bond.InAromaticRing) {
    d.type = v2000::kAromatic;
    return d;
  }
  switch (bond.Kind) {
    case kKindAromatic:
      d.type = v2000::kAromatic;
      return d;
    case kKindAromaticBothDashed:
      d.type = v2000::kAromatic;
      d.ownKind = bond.Kind;
      return d;
    case kKindSemiboldDouble:
      d.type = v2000::kDouble;
      d.ownKind = bond.Kind;
      return d;
    case kKindQuadruple:
      d.type = v2000::kTriple;
      d.ownKind = bond.Kind;
      return d;
    case kKindHollowWedge:
      d.stereo = v2000::kStereoUp;
      d.cfg = kCfgUp;
      d.chiral = true;
      d.ownKind = bond.Kind;
      return d;
    case kKindCrossedDouble:
      d.type = v2000::kDouble;
      d.stereo = v2000::kStereoEitherDouble;
      d.cfg = kCfgEither;
      return d;
    default:
      break;
  }
  if (!bond.CustomShape.empty()) {
    switch (bond.GetCustomShapeKind(false)) {
      case kShapeAny:
        d.type = v2000::kAny;
        break;
      case kShapeAromatic:
        d.type = v2000::kSingleOrAromatic;
        break;
      case kShapeSingleOrDouble:
        d.type = v2000::kSingleOrDouble;
        break;
      case kShapeRing:
        d.type = v2000::kAny;
        d.topology = v2000::kTopologyRing;
        break;
      case kShapeChain:
        d.type = v2000::kAny;
        d.topology = v2000::kTopologyChain;
        break;
      default:
        d.written = false;
        break;
    }
    return d;
  }
  switch (bond.Order) {
    case kOrderSingle:
    case kOrderDouble:
    case kOrderTriple:
      d.type = bond.Order;
      break;
    case kOrderWedge:
      d.stereo = v2000::kStereoUp;
      d.cfg = kCfgUp;
      d.chiral = true;
      break;
    case kOrderHash:
      // A dashed bond, a coordination bond as many drawings show it, says no stereo; a hashed band does,
      // as at the ring fusions of a steroid.
      if (bond.Position == kHashDashed) break;
      d.stereo = v2000::kStereoDown;
      d.cfg = kCfgDown;
      d.chiral = true;
      break;
    case kOrderCoordinating:
      d.written = MolfileWriteSwitches().WriteCoordinatingBonds;
      // A coordination bond takes the format's coordination type. The program's own zero-order kinds carry
      // their kind; the arrows stay zero-order lines, which name their target first, and a line without a
      // head, having no direction to keep, takes the coordination type from its donor, its first atom.
      d.type = v2000::kCoordination;
      if (bond.Kind >= kKindArrow && bond.Kind <= kKindDashedDoubleArrow) {
        d.ownKind = bond.Kind;
        if (bond.Kind != kKindPlainLine && bond.Kind != kKindDashedLine) d.type = v2000::kZeroOrder;
      }
      break;
    case kOrderWavy:
      d.stereo = v2000::kStereoEither;
      d.cfg = kCfgEither;
      break;
    case kOrderAromaticRead:
      d.type = v2000::kAromatic;
      break;
    default:
      d.written = false;
      break;
  }
  return d;
}

/// The links of the whole molecule: attachment points and polymer units.
struct TLinkGroup {
  sys::TGUID key;
  std::int32_t point = 0;  ///< the attachment atom's number; 0 for a polymer unit
  std::vector<std::int32_t> atoms;
};

std::vector<TLinkGroup> CollectLinkGroups(const TEdMol& mol) {
  std::map<sys::TGUID, TLinkGroup> groups;
  const TEdAtoms& atoms = mol.Atoms();
  for (int i = 0; i < atoms.Count(); ++i) {
    for (const sys::TGUID& key : atoms.At(i)->Links) {
      TLinkGroup& group = groups[key];
      group.key = key;
      group.atoms.push_back(i + 1);
    }
  }
  for (int i = 0; i < atoms.Count(); ++i) {
    const TEdAtom* atom = atoms.At(i);
    if (!atom->HasAttachmentTag()) continue;
    const auto found = groups.find(atom->AttachmentTag->Own);
    if (found != groups.end() && found->second.point == 0) found->second.point = i + 1;
  }
  std::vector<TLinkGroup> result;
  for (auto& [key, group] : groups) result.push_back(std::move(group));
  return result;
}

struct TPolymerDecision {
  TSDFPolymer record;
  bool ownLabel = false;
};

/// The numbers the bonds have in the file, by bond position; 0 for a bond left out.
using TBondNumbers = std::vector<std::int32_t>;

/// The written bonds with one atom inside the unit and one outside, by their file numbers.
std::vector<std::int32_t> CrossingBonds(const TEdMol& mol, const std::vector<std::int32_t>& atoms,
                                        const TBondNumbers& bondNumbers) {
  std::vector<bool> inside(static_cast<std::size_t>(mol.Atoms().Count()) + 1, false);
  for (const std::int32_t atom : atoms) inside[static_cast<std::size_t>(atom)] = true;
  std::vector<std::int32_t> crossing;
  const TEdBonds& bonds = mol.Bonds();
  for (int i = 0; i < bonds.Count(); ++i) {
    const TEdBond& bond = *bonds.At(i);
    const bool first = inside[static_cast<std::size_t>(mol.IndexOfAtom(bond.Atom1) + 1)];
    const bool second = inside[static_cast<std::size_t>(mol.IndexOfAtom(bond.Atom2) + 1)];
    if (first != second && bondNumbers[static_cast<std::size_t>(i)] != 0)
      crossing.push_back(bondNumbers[static_cast<std::size_t>(i)]);
  }
  return crossing;
}

/// The Sgroup of a polymer unit from what its brackets say, its atom numbers and its bracket spines in page
/// units.
TPolymerDecision DecidePolymer(const TEdMol& mol, const TPolymerBracketInfo& info, std::vector<std::int32_t> atoms,
                               const std::vector<TBracketSpine>& spines, float scale, const TBondNumbers& bondNumbers) {
  TPolymerDecision decision;
  const SgroupTypeOfLabel type = PolymerLabelToSgroupType(info.Label);
  TSDFPolymer& p = decision.record;
  p.SgroupType = type.type;
  p.Subtype = type.subtype;
  p.ComponentNumber = type.componentNumber;
  p.Connectivity = ConnectivityFromLabel(info.Connectivity);
  p.Subscript = type.subscript;
  p.BracketStyle = info.BracketKind == kBracketCurlyOne   ? kCurlyBracketStyle
                   : info.BracketKind == kBracketRoundOne ? kRoundBracketStyle
                                                          : 0;
  p.CrossingBonds = CrossingBonds(mol, atoms, bondNumbers);
  p.Atoms = std::move(atoms);
  for (const TBracketSpine& spine : spines) {
    for (const float value :
         {spine.first.X / scale, -spine.first.Y / scale, spine.second.X / scale, -spine.second.Y / scale})
      p.BracketCoords.push_back(value);
  }
  decision.ownLabel = !type.mapped && MolfileWriteSwitches().WritePolymerLabels;
  if (decision.ownLabel) p.OwnLabel = info.Label;
  return decision;
}

/// The polymer unit of keyed one-sided brackets of the picture; false when no bracket carries the key.
bool DecideKeyedPolymer(const TEdMol& mol, const TPicture& picture, const TLinkGroup& group, float scale,
                        const TBondNumbers& bondNumbers, TPolymerDecision& decision) {
  TPolymerBracketInfo info;
  if (!FindPolymerBracketInfo(picture, group.key, info)) return false;
  std::vector<TBracketSpine> spines;
  for (const TGraphObject* object : picture.Objects()) {
    if (!IsKeyedBracket(object)) continue;
    const auto& bracket = static_cast<const TDrawOneBracket&>(*object);
    TBracketSpine spine;
    if (bracket.SameLinkID(group.key) && BracketSpine(bracket, spine.first, spine.second)) spines.push_back(spine);
  }
  decision = DecidePolymer(mol, info, group.atoms, spines, scale, bondNumbers);
  return true;
}

/// The units drawn as monomers, after those of keyed brackets.
std::vector<TPolymerDecision> DecideMonomers(const TEdMol& mol, float scale, const TBondNumbers& bondNumbers) {
  std::vector<TPolymerDecision> decisions;
  for (const TMonomerUnit& unit : MonomerUnitsOf(mol)) {
    std::vector<std::int32_t> atoms;
    for (const TEdAtom* atom : unit.atoms) atoms.push_back(mol.IndexOfAtom(atom) + 1);
    decisions.push_back(DecidePolymer(mol, unit.info, std::move(atoms), unit.spines, scale, bondNumbers));
  }
  return decisions;
}

void WriteV2000Sgroup(TCTab& table, std::int32_t g, const TPolymerDecision& decision) {
  const TSDFPolymer& p = decision.record;
  table.AddAtomText(pk::kSgroupType, g, p.SgroupType);
  if (!p.Subtype.empty()) table.AddAtomText(pk::kSgroupSubtype, g, p.Subtype);
  if (p.ComponentNumber != 0) table.AddPropertyValue(pk::kSgroupComponent, g, p.ComponentNumber);
  table.AddPropertyValue(pk::kSgroupLabel, g, g);
  table.AddAtomText(pk::kSgroupConnect, g, p.Connectivity);
  if (p.BracketStyle != 0) table.AddPropertyValue(pk::kSgroupBracketStyle, g, p.BracketStyle);
  for (const std::int32_t atom : p.Atoms) table.AddIndexedInt(pk::kSgroupAtoms, g, atom);
  for (const std::int32_t bond : p.CrossingBonds) table.AddIndexedInt(pk::kSgroupBonds, g, bond);
  for (std::size_t i = 0; i + kBracketValues <= p.BracketCoords.size(); i += kBracketValues)
    for (std::size_t k = 0; k < kBracketValues; ++k)
      table.AddIndexedReal(pk::kSgroupBracket, g, p.BracketCoords[i + k]);
  if (!p.Subscript.empty()) table.AddNumberText(pk::kSgroupSubscript, g, p.Subscript);
  if (decision.ownLabel) table.AddNumberText(pk::kPolymerLabel, g, p.OwnLabel);
}

void WriteV2000Links(TCTab& table, const TEdMol& mol, const TPicture& picture, float scale,
                     const TBondNumbers& bondNumbers) {
  std::int32_t markush = 1;
  std::int32_t sgroup = 1;
  for (const TLinkGroup& group : CollectLinkGroups(mol)) {
    if (group.point != 0) {
      table.AddPropertyValue(pk::kMarkushAtom, markush, group.point);
      for (const std::int32_t atom : group.atoms) table.AddIndexedInt(pk::kMarkushSet, markush, atom);
      ++markush;
      continue;
    }
    TPolymerDecision decision;
    if (DecideKeyedPolymer(mol, picture, group, scale, bondNumbers, decision))
      WriteV2000Sgroup(table, sgroup++, decision);
  }
  for (const TPolymerDecision& decision : DecideMonomers(mol, scale, bondNumbers))
    WriteV2000Sgroup(table, sgroup++, decision);
}

void AddV3000Sgroup(TCTab3000& table, std::int32_t g, TPolymerDecision decision) {
  TSGroup3000 entry(g);
  entry.ExtIndex = g;
  decision.record.Number = g;
  entry.Polymer = std::move(decision.record);
  table.AddSgroup(std::move(entry));
}

void WriteV3000Links(TCTab3000& table, const TEdMol& mol, const TPicture& picture, float scale,
                     const TBondNumbers& bondNumbers) {
  std::int32_t sgroup = 1;
  for (const TLinkGroup& group : CollectLinkGroups(mol)) {
    if (group.point != 0) {
      auto record = std::make_unique<TSDFMarkush>(-1);
      record->PseudoAtom = group.point;
      for (const std::int32_t atom : group.atoms) record->AddAtom(atom);
      table.AddMarkush(std::move(record));
      continue;
    }
    TPolymerDecision decision;
    if (DecideKeyedPolymer(mol, picture, group, scale, bondNumbers, decision))
      AddV3000Sgroup(table, sgroup++, std::move(decision));
  }
  for (TPolymerDecision& decision : DecideMonomers(mol, scale, bondNumbers))
    AddV3000Sgroup(table, sgroup++, std::move(decision));
}

/// The delocalisations with a centre atom, each as its centre, whether it is drawn solid and its atoms in
/// chain order, by atom number.
std::vector<std::unique_ptr<TSDFDeloc>> CollectDelocalizations(const TEdMol& mol) {
  std::vector<std::unique_ptr<TSDFDeloc>> result;
  if (!mol.InMolObjects) return result;
  const TEdAtoms& atoms = mol.Atoms();
  for (const TInMolObject* object : *mol.InMolObjects) {
    const auto* system = dynamic_cast<const TDelocalization*>(object);
    if (system == nullptr || system->CentreAtom == nullptr) continue;
    auto record = std::make_unique<TSDFDeloc>(static_cast<std::int32_t>(result.size()) + 1);
    record->PseudoAtom = atoms.IndexOf(system->CentreAtom) + 1;
    record->Solid = !system->Dashed;
    for (const TEdAtom* atom : system->GetAtomChain()) record->AddAtom(atoms.IndexOf(atom) + 1);
    result.push_back(std::move(record));
  }
  return result;
}

void WriteV2000Delocalizations(TCTab& table, const TEdMol& mol) {
  for (const auto& record : CollectDelocalizations(mol)) {
    table.AddPropertyValue(pk::kDelocAtom, record->Number, record->PseudoAtom);
    if (record->Solid) table.AddPropertyValue(pk::kDelocSolid, record->Number, 1);
    for (const std::int32_t atom : record->Atoms) table.AddIndexedInt(pk::kDelocSet, record->Number, atom);
  }
}

void WriteV3000Delocalizations(TCTab3000& table, const TEdMol& mol) {
  for (auto& record : CollectDelocalizations(mol)) table.AddDeloc(std::move(record));
}

std::unique_ptr<TMolFile> WriteEdMol(const TEdMol& mol, const TPicture& picture, bool v3000) {
  auto file = std::make_unique<TMolFile>();
  if (!file->Table) file->Table = std::make_unique<TCTab>();
  if (v3000) file->MakeV3000();
  TCTab& table = *file->Table;
  const float scale = FileScale();
  const TEdAtoms& atoms = mol.Atoms();
  for (int i = 0; i < atoms.Count(); ++i) {
    const TEdAtom& atom = *atoms.At(i);
    const TAtomDecision d = DecideAtom(atom, v3000);
    const std::int32_t n = i + 1;
    if (v3000) {
      TAtomLine3000 entry(n);
      entry.Type = d.type;
      entry.X = atom.X / scale;
      entry.Y = -atom.Y / scale;
      entry.Z = atom.Z / scale;
      entry.AtomMap = atom.AtomNumber;
      entry.CHG = d.charge;
      entry.RAD = d.rad;
      entry.MASS = d.mass;
      entry.VAL = d.valence.value_or(0);
      entry.HCOUNT = d.h0 ? -1 : 0;
      entry.QORNUM = d.numberText;
      entry.QORLAB = d.ownLabel;
      if (d.rgroup != 0) entry.RGROUPS = {d.rgroup};
      table.V3000->Atoms.push_back(std::move(entry));
      continue;
    }
    TAtomLine line;
    line.X = atom.X / scale;
    line.Y = -atom.Y / scale;
    line.Z = atom.Z / scale;
    line.Symbol = d.symbol;
    line.Charge = d.chargeField;
    line.Valence = d.valenceField;
    line.Mapping = d.mapping;
    if (d.h0) line.HCount = line.H0 = 1;
    table.Atoms.push_back(std::move(line));
    if (!d.list.empty()) {
      table.SetAtomList(n, d.list, d.listExcluded);
    } else if (!d.alias.empty()) {
      table.SetAlias(n, d.alias);
    }
    if (d.rad != 0) table.AddPropertyValue(pk::kRadical, n, d.rad);
    if (d.propertyCharge) table.AddPropertyValue(pk::kCharge, n, *d.propertyCharge);
    if (d.mass != 0) table.AddIsotope(n, d.mass);
    if (d.rgroup != 0) table.AddPropertyValue(pk::kRGroup, n, d.rgroup);
    if (!d.numberText.empty()) table.AddNumberText(pk::kSecondText, n, d.numberText);
  }
  std::int32_t written = 1;
  bool chiral = false;
  const TEdBonds& bonds = mol.Bonds();
  TBondNumbers bondNumbers(static_cast<std::size_t>(bonds.Count()), 0);
  for (int i = 0; i < bonds.Count(); ++i) {
    const TEdBond& bond = *bonds.At(i);
    const TBondDecision d = DecideBond(bond);
    if (!d.written) continue;
    bondNumbers[static_cast<std::size_t>(i)] = v3000 ? i + 1 : written;
    chiral |= d.chiral;
    std::int32_t a = atoms.IndexOf(bond.Atom1) + 1;
    std::int32_t b = atoms.IndexOf(bond.Atom2) + 1;
    const bool coordinating = bond.Order == kOrderCoordinating;
    // The coordination type names the donor, the drawn bond's first atom, first, in both forms: readers
    // of other programs refuse the zero-order line that V2000 had for it.
    if (v3000) {
      TBondLine3000 entry(i + 1);
      entry.Type = coordinating ? v2000::kCoordination : d.type;
      entry.Atom1 = a;
      entry.Atom2 = b;
      entry.CFG = d.cfg;
      entry.TOPO = d.topology;
      entry.QORBDTYP = d.ownKind;
      table.V3000->Bonds.push_back(std::move(entry));
      continue;
    }
    // A zero-order line names its target, the drawn bond's second atom, first.
    if (coordinating && d.type == v2000::kZeroOrder) std::swap(a, b);
    TBondLine line;
    line.Atom1 = a;
    line.Atom2 = b;
    line.BondType = d.type;
    line.Stereo = d.stereo;
    line.Topology = d.topology;
    table.Bonds.push_back(std::move(line));
    if (d.ownKind != 0) table.AddPropertyValue(pk::kBondStyle, written, d.ownKind);
    ++written;
  }
  if (v3000) {
    table.V3000->Counts.Chiral = chiral;
    WriteV3000Links(*table.V3000, mol, picture, scale, bondNumbers);
    WriteV3000Delocalizations(*table.V3000, mol);
  } else {
    table.Counts.Chiral = chiral;
    WriteV2000Links(table, mol, picture, scale, bondNumbers);
    WriteV2000Delocalizations(table, mol);
  }
  file->SetProgramLine();
  return file;
}

}  // namespace

TMolfileWriteSwitches& MolfileWriteSwitches() {
  static TMolfileWriteSwitches switches;
  return switches;
}

std::unique_ptr<TMolFile> WriteEdMolV2000(const TEdMol& mol, const TPicture& picture) {
  return WriteEdMol(mol, picture, false);
}

std::unique_ptr<TMolFile> WriteEdMolV3000(const TEdMol& mol, const TPicture& picture) {
  return WriteEdMol(mol, picture, true);
}

std::unique_ptr<TMolFile> BuildMolfileFromEdMol(const TEdMol& mol, TPicture& picture, TMolfileBuildOptions options) {
  std::unique_ptr<TEdMol> copy = TEdMol::CreateCopy(mol, &picture, false);
  if (!copy) return nullptr;
  if (!options.keepPointAtoms) RemoveBendPoints(*copy);
  if (options.renumber) RenumberAtomsByNumberText(*copy);
  NormalizeStereoBondEnds(*copy);
  return options.v3000 ? WriteEdMolV3000(*copy, picture) : WriteEdMolV2000(*copy, picture);
}

void RenumberAtomsByNumberText(TEdMol& mol) {
  TEdAtoms& atoms = mol.Atoms();
  const int count = atoms.Count();
  if (count == 0) return;
  std::vector<TEdAtom*> slots(static_cast<std::size_t>(count) + 1, nullptr);
  std::vector<TEdAtom*> rest;
  for (TEdAtom* atom : atoms) {
    std::int32_t value = 0;
    if (atom->Display.ShowNumber && atom->NumberText && IsPositiveNumber(*atom->NumberText, value) && value >= 1 &&
        value <= count) {
      if (slots[static_cast<std::size_t>(value)] != nullptr) return;
      slots[static_cast<std::size_t>(value)] = atom;
    } else {
      rest.push_back(atom);
    }
  }
  if (static_cast<int>(rest.size()) == count) return;
  auto next = rest.begin();
  for (int v = 1; v <= count; ++v)
    if (slots[static_cast<std::size_t>(v)] == nullptr) slots[static_cast<std::size_t>(v)] = *next++;
  std::vector<std::unique_ptr<TEdAtom>> held = atoms.DeleteAll();
  std::map<const TEdAtom*, std::unique_ptr<TEdAtom>> byAddress;
  for (auto& item : held) byAddress.emplace(item.get(), std::move(item));
  for (int v = 1; v <= count; ++v) atoms.Insert(std::move(byAddress[slots[static_cast<std::size_t>(v)]]));
}

bool NormalizeStereoBondEnds(TEdMol& mol) {
  const bool anyVariant = mol.Bonds().FirstThat([](const TEdBond* bond) {
    return (bond->Order == kOrderWedge && bond->Position == kWedgeBand) ||
           (bond->Order == kOrderHash && (bond->Position == kWedgeBand || bond->Position == kHashDashed));
  }) != nullptr;
  if (!anyVariant) return false;
  std::unique_ptr<TEdMolecule> molecule;
  try {
    molecule = CreateEdMoleculeFromEdMolPlain(mol, {.perceive = false, .allowQuery = true});
  } catch (const EFail&) {
    return false;
  }
  bool changed = false;
  const TEdAtoms& atoms = mol.Atoms();
  for (TEdBond* bond : mol.Bonds()) {
    const bool variant = (bond->Order == kOrderWedge && bond->Position == kWedgeBand) ||
                         (bond->Order == kOrderHash && (bond->Position == kWedgeBand || bond->Position == kHashDashed));
    if (!variant) continue;
    if (!molecule->IsStereoCentreCached(atoms.IndexOf(bond->Atom2) + 1)) continue;
    bond->Reverse();
    bond->Position = 0;
    changed = true;
  }
  return changed;
}

}  // namespace ventrolo
