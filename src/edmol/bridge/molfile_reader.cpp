#include "edmol/bridge/molfile_reader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/grouped_properties.h"
#include "chem/molfile/molfile.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/aromatic_import.h"
#include "edmol/bridge/bend_points.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/superatoms.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

constexpr std::size_t kMaxLabelLength = 255;
constexpr int kDeuteriumMass = 2;
constexpr int kTritiumMass = 3;
/// The "M  ZZE" kinds that a bond line cannot say.
constexpr std::uint8_t kOwnBondKinds[] = {kKindAromaticBothDashed, kKindSemiboldDouble, kKindQuadruple,
                                          kKindHollowWedge,        kKindArrow,          kKindPlainLine,
                                          kKindDashedLine,         kKindDoubleArrow,    kKindDashedDoubleArrow};
/// Radical codes of the drawing by the molfile's RAD values 1 (singlet), 2 (doublet) and 3 (triplet).
constexpr std::uint8_t kRadicalOfRad[] = {0, 2, 1, 3};
/// Bracket styles of Sgroups and the bracket forms they give.
constexpr std::int32_t kRoundBracketStyle = 1;
constexpr std::int32_t kCurlyBracketStyle = 2;

bool IsOwnBondKind(std::int32_t kind) {
  return std::find(std::begin(kOwnBondKinds), std::end(kOwnBondKinds), kind) != std::end(kOwnBondKinds);
}

/// What an atom line says that is applied only after every property line is read.
struct TSideRecord {
  std::int32_t charge = 0;
  std::int32_t valence = 0;
  std::uint8_t radical = 0;
};

/// The bond a bond line or entry asks for.
struct TBondRequest {
  std::uint8_t order = kOrderSingle;
  std::uint8_t kind = kKindNone;
  std::string_view shape;
};

std::string TrimmedLabel(std::string_view text) {
  std::string label = TrimStr(text);
  if (label.size() > kMaxLabelLength) label.resize(kMaxLabelLength);
  return label;
}

class TMolfileReader {
 public:
  TMolfileReader(TPicture& picture, const TCTab& table) : picture_(picture), table_(table) {}

  std::unique_ptr<TEdMol> Read(bool& aromaticRead) {
    mol_ = std::make_unique<TEdMol>(&picture_);
    superatoms_ = ContractibleSuperatoms(table_);
    const bool ok = table_.IsV3000() && table_.V3000 ? ReadV3000() : ReadV2000();
    aromaticRead = aromaticRead_;
    if (!ok) return nullptr;
    return std::move(mol_);
  }

 private:
  // --- Atoms and bonds --------------------------------------------------------------------------------------

  TEdAtom* AddAtom(std::string_view symbol, float x, float y, float z) {
    const std::string trimmed = TrimStr(symbol);
    // The unspecified atom is a point atom, as is the blank symbol that files of earlier versions hold.
    const bool point = trimmed.empty() || trimmed == kUnspecifiedAtom;
    const TElement* element =
        point ? nullptr : FindElement(symbol.substr(0, std::min<std::size_t>(2, symbol.size())), false);
    const bool label = element == nullptr && !point;
    if (element == nullptr) element = point ? AttachmentElement() : CarbonElement();
    TEdAtom* atom = AddEdAtom(picture_, element, mol_.get(), x, -y, z, 1.0f);
    if (atom == nullptr) return nullptr;
    if (label) atom->SetLabel(TrimmedLabel(trimmed), false);
    atoms_.push_back(atom);
    sides_.emplace_back();
    return atom;
  }

  void SetMass(TEdAtom& atom, std::int32_t mass) {
    if (atom.IsHydrogen() && (mass == kDeuteriumMass || mass == kTritiumMass)) {
      atom.SetElement(FindElement(mass == kDeuteriumMass ? "D" : "T", true));
      return;
    }
    atom.MassNumber = mass;
    atom.Display.ShowMass = true;
  }

  void SetH0(TEdAtom& atom) {
    atom.SetNumberText(std::string("H0"));
    atom.Display.ShowNumber = true;
  }

  /// Null for an atom number out of range, or a pair that can neither be bonded nor is bonded already.
  TEdBond* AddBond(std::int32_t first, std::int32_t second, const TBondRequest& request) {
    const auto count = static_cast<std::int32_t>(atoms_.size());
    if (first < 1 || first > count || second < 1 || second > count || first == second) return nullptr;
    TEdAtom* a = atoms_[static_cast<std::size_t>(first - 1)];
    TEdAtom* b = atoms_[static_cast<std::size_t>(second - 1)];
    if (a == nullptr || b == nullptr) return nullptr;
    TEdBond* bond = AddEdSingleBond(a, b, 1.0f);
    if (bond == nullptr) bond = FindBondBetween(a, b);
    if (bond == nullptr) return nullptr;
    bond->SetOrder(request.order);
    if (!request.shape.empty()) bond->SetCustomShape(request.shape);
    // SetKind with the kind the bond has already reverses it: only a kind to set is passed on.
    if (request.kind != kKindNone && bond->Kind != request.kind) bond->SetKind(request.kind);
    bonds_.push_back(bond);
    return bond;
  }

  /// A bond from a line of the bond table. A directed zero-order line names a coordination bond's target
  /// first, and the drawn bond runs from its donor to its head at the target.
  TEdBond* AddLineBond(const TBondLine& line, std::int32_t first, std::int32_t second) {
    const TBondRequest request = V2000Request(line);
    const bool targetFirst = line.BondType == v2000::kZeroOrder || line.BondType == v2000::kQueryZeroOrderDirected;
    if (request.order == kOrderCoordinating && targetFirst) std::swap(first, second);
    return AddBond(first, second, request);
  }

  /// Topology and query types, for a bond without stereo.
  TBondRequest QueryRequest(std::int32_t type, std::int32_t topology, TBondRequest request) {
    if (topology == v2000::kTopologyRing) {
      request.shape = "Rn";
    } else if (topology == v2000::kTopologyChain) {
      request.shape = "Ch";
    } else if (type == v2000::kAromatic) {
      request.order = kOrderAromaticRead;
      aromaticRead_ = true;
    } else if (type == v2000::kSingleOrDouble) {
      request.shape = "S/D";
    } else if (type == v2000::kSingleOrAromatic || type == v2000::kDoubleOrAromatic) {
      request.shape = "Ar";
    } else if (type == v2000::kAny) {
      request.shape = "Any";
    }
    return request;
  }

  // --- Superatoms ---------------------------------------------------------------------------------------------

  /// The next table atom belongs to a contracted superatom and is not drawn: it keeps its number, empty.
  bool LeaveOutAtom() {
    if (!superatoms_.IsLeftOut(static_cast<std::int32_t>(atoms_.size()) + 1)) return false;
    atoms_.push_back(nullptr);
    sides_.emplace_back();
    return true;
  }

  /// A bond to an atom that is not drawn is not drawn either; it keeps its number, empty.
  bool LeaveOutBond(std::int32_t first, std::int32_t second) {
    if (!superatoms_.IsLeftOut(first) && !superatoms_.IsLeftOut(second)) return false;
    bonds_.push_back(nullptr);
    return true;
  }

  /// The atom that bonds a contracted superatom to the rest shows the group's label.
  void LabelSuperatoms() {
    for (const auto& [number, label] : superatoms_.Labels) {
      TEdAtom* atom = AtomOf(number);
      if (atom == nullptr) continue;
      atom->ReplaceElement(CarbonElement());
      atom->SetLabel(label, false);
    }
  }

  // --- V2000 --------------------------------------------------------------------------------------------------

  bool ReadV2000() {
    const bool propertyCharges = table_.HasPropertyCharges();
    for (const TAtomLine& line : table_.Atoms) {
      if (LeaveOutAtom()) continue;
      TEdAtom* atom = AddAtom(line.Symbol, line.X, line.Y, line.Z);
      if (atom == nullptr) return false;
      if (line.MassDiff != 0) {
        if (atom->IsHydrogen() && (line.MassDiff == 1 || line.MassDiff == 2)) {
          SetMass(*atom, line.MassDiff + 1);
        } else if (atom->Element != nullptr && atom->Element->Weight > 0) {
          SetMass(*atom, static_cast<std::int32_t>(std::lround(line.MassDiff + atom->Element->Weight)));
        }
      }
      TSideRecord& side = sides_.back();
      side.valence = line.Valence;
      // Charge and radical lines of the property block supersede the atom block's charge codes.
      if (!propertyCharges && line.Charge >= 1 && line.Charge <= 7) {
        if (line.Charge == kDoubletChargeCode) {
          side.radical = kRadicalOfRad[2];
        } else {
          side.charge = ChargeOfCode(line.Charge);
        }
      }
      if (line.Mapping != 0) atom->AtomNumber = static_cast<std::uint16_t>(std::clamp(line.Mapping, 0, 0xFFFF));
      if (line.HCount == 1 || line.H0 == 1) SetH0(*atom);
    }
    for (const TBondLine& line : table_.Bonds) {
      if (LeaveOutBond(line.Atom1, line.Atom2)) continue;
      if (AddLineBond(line, line.Atom1, line.Atom2) == nullptr) return false;
    }
    TGroupedData groups;
    if (table_.Properties) {
      for (const TMolProperty& property : table_.Properties->Items()) ReadProperty(property, groups);
    }
    LabelSuperatoms();
    ApplySideRecords();
    for (const auto& [number, polymer] : groups.Polymers) PolymerToBrackets(polymer);
    for (const auto& record : groups.Markush) MarkushRecordToLinks(*record);
    for (const auto& record : groups.Deloc) DelocRecordToInMolObject(*record);
    return true;
  }

  TBondRequest V2000Request(const TBondLine& line) {
    TBondRequest request;
    if (line.BondType == v2000::kDouble || line.BondType == v2000::kTriple) {
      request.order = static_cast<std::uint8_t>(line.BondType);
    } else if (line.BondType == v2000::kZeroOrder || line.BondType == v2000::kQueryZeroOrder ||
               line.BondType == v2000::kQueryZeroOrderDirected || line.BondType == v2000::kCoordination) {
      request.order = kOrderCoordinating;
    }
    switch (line.Stereo) {
      case v2000::kStereoUp:
        if (request.order == kOrderSingle) request.order = kOrderWedge;
        return request;
      case v2000::kStereoDown:
        if (request.order == kOrderSingle) request.order = kOrderHash;
        return request;
      case v2000::kStereoEither:
        if (request.order == kOrderSingle) request.order = kOrderWavy;
        return request;
      case v2000::kStereoEitherDouble:
        if (request.order == kOrderDouble) request.kind = kKindCrossedDouble;
        return request;
      default:
        return QueryRequest(line.BondType, line.Topology, request);
    }
  }

  TEdAtom* AtomOf(std::int32_t number) const {
    if (number < 1 || number > static_cast<std::int32_t>(atoms_.size())) return nullptr;
    return atoms_[static_cast<std::size_t>(number - 1)];
  }

  void ReadProperty(const TMolProperty& property, TGroupedData& groups) {
    const std::string& key = property.Key();
    std::int32_t number = 0;
    std::int32_t value = 0;
    int i = 0;
    if (key == pk::kCharge) {
      while (property.GetPair(i, number, value))
        if (AtomOf(number)) sides_[static_cast<std::size_t>(number - 1)].charge = value;
    } else if (key == pk::kRadical) {
      while (property.GetPair(i, number, value))
        if (AtomOf(number) && value >= 0 && value <= 3)
          sides_[static_cast<std::size_t>(number - 1)].radical = kRadicalOfRad[value];
    } else if (key == pk::kIsotope) {
      while (property.GetPair(i, number, value))
        if (TEdAtom* atom = AtomOf(number)) SetMass(*atom, value);
    } else if (key == pk::kRGroup) {
      // The group's number names the atom, unless an alias has named it already.
      while (property.GetPair(i, number, value)) {
        TEdAtom* atom = AtomOf(number);
        if (atom && value > 0 && atom->LabelText == TrimStr(table_.Atoms[static_cast<std::size_t>(number - 1)].Symbol))
          atom->SetLabel(RGroupLabel(value), false);
      }
    } else if (key == pk::kAlias) {
      std::string text;
      property.GetAlias(number, text);
      const std::string label = TrimmedLabel(text);
      if (TEdAtom* atom = AtomOf(number); atom != nullptr && !label.empty()) {
        if (AliasIsAtomName(table_.Atoms[static_cast<std::size_t>(number - 1)].Symbol)) {
          atom->Alias = label;
          return;
        }
        // An unspecified atom with an alias is a group known by its text, not a point.
        if (atom->IsAttachmentElement()) atom->ReplaceElement(CarbonElement());
        atom->SetLabel(label, false);
      }
    } else if (key == pk::kAtomList) {
      bool exclude = false;
      std::vector<std::string> symbols;
      if (property.GetAtomList(number, exclude, symbols, false) && !symbols.empty()) {
        if (TEdAtom* atom = AtomOf(number)) atom->SetLabel(AtomListText(symbols, exclude), false);
      }
    } else if (key == pk::kSecondText) {
      std::string text;
      property.GetNumberText(number, text);
      if (TEdAtom* atom = AtomOf(number)) {
        atom->SetNumberText(text);
        atom->Display.ShowNumber = true;
        atom->SetFontColors(GetMolPref().AtomNumberColour, kFontMaskNumber);
      }
    } else if (key == pk::kBondStyle) {
      while (property.GetPair(i, number, value)) {
        if (number < 1 || number > static_cast<std::int32_t>(bonds_.size()) || !IsOwnBondKind(value)) continue;
        TEdBond* bond = bonds_[static_cast<std::size_t>(number - 1)];
        if (bond != nullptr && bond->Kind != value) bond->SetKind(static_cast<std::uint8_t>(value));
      }
    } else {
      CollectGroupedProperty(property, groups);
    }
  }

  /// The file's valence is the atom's total, hydrogens included. A total that the atom's own rule gives
  /// already is neither stored nor shown, so a charged atom from another program keeps its plain label. Some
  /// writers count the dative bonds of an atom in its total, at either end: a metal that takes two ammines
  /// then keeps its own valence too, and so does the pyridine nitrogen that gives one.
  static void ApplyFileValence(TEdAtom& atom, int total, int dativeBonds) {
    if (dativeBonds > 0 && atom.Hydrogens >= 0 && atom.TotalValence() + dativeBonds == total) return;
    if (atom.HoldTotalValence(total) && atom.ExplicitValence != 0) atom.Display.ShowValence = true;
  }

  /// How many coordination bonds each atom has, as the donor or as the target.
  std::unordered_map<const TEdAtom*, int> DativeBondsByAtom() const {
    std::unordered_map<const TEdAtom*, int> count;
    for (const TEdBond* bond : bonds_) {
      if (bond == nullptr || bond->Order != kOrderCoordinating) continue;
      ++count[bond->Atom1];
      ++count[bond->Atom2];
    }
    return count;
  }

  void ApplySideRecords() {
    mol_->CheckAllValences();
    const std::unordered_map<const TEdAtom*, int> dative = DativeBondsByAtom();
    for (std::size_t n = 0; n < atoms_.size(); ++n) {
      if (atoms_[n] == nullptr) continue;
      TEdAtom& atom = *atoms_[n];
      const TSideRecord& side = sides_[n];
      // A charge the atom only has by its valence rule is made the file's own, so that the valence taken
      // from the file next cannot change it. Nor can it change the file's charge 0 on an atom with a stated
      // valence: a metal's valence counts the dative bonds that reach it, which add no charge.
      if (side.charge != atom.Charge || (side.charge != 0 && !atom.ChargeGiven) ||
          (side.valence != 0 && !atom.ChargeGiven)) {
        atom.Charge = static_cast<std::int8_t>(std::clamp(side.charge, -128, 127));
        atom.ChargeGiven = true;
        atom.ChargeKept = false;
      }
      if (side.radical != 0) {
        atom.SetRadical(side.radical);
        // The drawing bounds the charge of an atom with a radical, which fits the main groups; a metal ion
        // keeps its unpaired electrons beside the charge that the file states (a copper(II) ion is a
        // doublet).
        if (atom.HasMetalElement()) atom.Charge = static_cast<std::int8_t>(std::clamp(side.charge, -128, 127));
      }
      atom.CheckValence();
      if (side.valence != 0) {
        const auto found = dative.find(&atom);
        ApplyFileValence(atom, side.valence == kZeroValenceCode ? 0 : side.valence,
                         found == dative.end() ? 0 : found->second);
      }
      atom.Refresh();
    }
  }

  // --- V3000 --------------------------------------------------------------------------------------------------

  bool ReadV3000() {
    const TCTab3000& v3000 = *table_.V3000;
    for (const TAtomLine3000& entry : v3000.Atoms) {
      if (LeaveOutAtom()) {
        indexOfAtom_.emplace_back(entry.Index);
        continue;
      }
      const TElement* known = FindElement(entry.Type, false);
      TEdAtom* atom =
          AddAtom(known != nullptr ? std::string_view(entry.Type) : std::string_view("C"), entry.X, entry.Y, entry.Z);
      if (atom == nullptr) return false;
      if (known == nullptr) {
        if (entry.QORLAB == kPseudoAtomLabel) {
          atom->ReplaceElement(AttachmentElement());
        } else {
          std::string label = TrimmedLabel(entry.QORLAB.empty() ? entry.Type : entry.QORLAB);
          if (entry.QORLAB.empty() && !entry.RGROUPS.empty() && entry.RGROUPS.front() > 0)
            label = RGroupLabel(entry.RGROUPS.front());
          if (!label.empty()) atom->SetLabel(label, false);
        }
      } else if (AliasIsAtomName(entry.Type)) {
        atom->Alias = TrimmedLabel(entry.QORLAB);
      }
      if (entry.MASS > 0) SetMass(*atom, entry.MASS);
      if (entry.AtomMap > 0) atom->AtomNumber = static_cast<std::uint16_t>(std::min(entry.AtomMap, 0xFFFF));
      if (!entry.QORNUM.empty()) {
        atom->SetNumberText(entry.QORNUM);
        atom->Display.ShowNumber = true;
        atom->SetFontColors(GetMolPref().AtomNumberColour, kFontMaskNumber);
      }
      if (entry.HCOUNT == -1) SetH0(*atom);
      TSideRecord& side = sides_.back();
      side.charge = entry.CHG;
      side.valence = entry.VAL < 0 ? kZeroValenceCode : entry.VAL;
      if (entry.RAD >= 0 && entry.RAD <= 3) side.radical = kRadicalOfRad[entry.RAD];
      indexOfAtom_.emplace_back(entry.Index);
    }
    for (const TBondLine3000& entry : v3000.Bonds) {
      // An own kind stands as written; else the entry reads as the bond line it says.
      if (LeaveOutBond(AtomNumberOfIndex(entry.Atom1), AtomNumberOfIndex(entry.Atom2))) continue;
      const bool ownKind = IsOwnBondKind(entry.QORBDTYP);
      TEdBond* bond = nullptr;
      if (ownKind) {
        const TBondRequest request{.kind = static_cast<std::uint8_t>(entry.QORBDTYP)};
        bond = AddBond(AtomNumberOfIndex(entry.Atom1), AtomNumberOfIndex(entry.Atom2), request);
      } else {
        const TBondLine line = V2000LineOf(entry);
        bond = AddLineBond(line, AtomNumberOfIndex(line.Atom1), AtomNumberOfIndex(line.Atom2));
      }
      if (bond == nullptr) return false;
    }
    LabelSuperatoms();
    ApplySideRecords();
    for (const TSGroup3000& group : v3000.Sgroups) PolymerToBrackets(group.Polymer);
    if (v3000.MarkushRecords) {
      for (const auto& record : *v3000.MarkushRecords) MarkushRecordToLinks(*record);
    }
    if (v3000.DelocRecords) {
      for (const auto& record : *v3000.DelocRecords) DelocRecordToInMolObject(*record);
    }
    return true;
  }

  /// The atom number of an entry index: entries are usually numbered in order, else they are looked up.
  std::int32_t AtomNumberOfIndex(std::int32_t index) const {
    const auto count = static_cast<std::int32_t>(indexOfAtom_.size());
    if (index >= 1 && index <= count && indexOfAtom_[static_cast<std::size_t>(index - 1)] == index) return index;
    const auto found = std::find(indexOfAtom_.begin(), indexOfAtom_.end(), index);
    return found == indexOfAtom_.end() ? 0 : static_cast<std::int32_t>(found - indexOfAtom_.begin()) + 1;
  }

  // --- Groups -------------------------------------------------------------------------------------------------

  void PolymerToBrackets(const TSDFPolymer& polymer) {
    if (polymer.Atoms.empty() || polymer.BracketCoords.size() < kBracketValues || !polymer.IsPolymer()) return;
    const std::uint8_t form = polymer.BracketStyle == kRoundBracketStyle   ? kBracketRoundOne
                              : polymer.BracketStyle == kCurlyBracketStyle ? kBracketCurlyOne
                                                                           : kBracketSquareOne;
    std::vector<TBracketSpine> spines;
    for (std::size_t i = 0; i + kBracketValues <= polymer.BracketCoords.size(); i += kBracketValues) {
      const float* c = &polymer.BracketCoords[i];
      spines.push_back({{c[0], -c[1]}, {c[2], -c[3]}});
    }
    const sys::TGUID key =
        AddPolymerBrackets(*mol_, form, spines, 0, {polymer.ConnectivityLabel(), form, polymer.GetLabel()});
    if (mol_->HasPendingObjects()) {
      TRect moved;
      MoveBracketLabelsRight(*mol_->PendingObjects, key, moved);
    }
    for (const std::int32_t number : polymer.Atoms)
      if (TEdAtom* atom = AtomOf(number)) atom->AddLink(key);
  }

  void MarkushRecordToLinks(const TSDFMarkush& record) {
    TEdAtom* point = AtomOf(record.PseudoAtom);
    if (record.Atoms.empty() || point == nullptr) return;
    point->ReplaceElement(AttachmentElement());
    point->NewAttachmentTag(true);
    for (const std::int32_t number : record.Atoms)
      if (TEdAtom* atom = AtomOf(number); atom != nullptr && atom != point) atom->AddLink(point->AttachmentTag->Own);
  }

  /// The chain or ring of the record's atoms, walked from an end (or the first atom for a ring); a record
  /// whose atoms do not form one, or whose walk comes back to an atom other than its start, is dropped.
  void DelocRecordToInMolObject(const TSDFMarkush& record) {
    TEdAtom* centre = AtomOf(record.PseudoAtom);
    if (record.Atoms.empty() || centre == nullptr) return;
    mol_->RebuildNeighbours();
    std::vector<TEdAtom*> members;
    for (const std::int32_t number : record.Atoms) {
      TEdAtom* atom = AtomOf(number);
      if (atom == nullptr) return;
      members.push_back(atom);
    }
    const auto inSet = [&](const TEdAtom* atom) {
      return std::find(members.begin(), members.end(), atom) != members.end();
    };
    const auto neighboursInSet = [&](const TEdAtom& atom) {
      int count = 0;
      for (int i = 0; i < atom.Neighbours.Count(); ++i) count += inSet(atom.Neighbours.NeighbourAt(i)) ? 1 : 0;
      return count;
    };
    TEdAtom* start = members.front();
    for (TEdAtom* atom : members) {
      if (neighboursInSet(*atom) == 1) {
        start = atom;
        break;
      }
    }
    const bool solid = static_cast<const TSDFDeloc&>(record).Solid;
    auto system = std::make_unique<TDelocalization>(4, 2, false, !solid);
    std::vector<const TEdAtom*> visited{start};
    TEdAtom* previous = nullptr;
    TEdAtom* current = start;
    bool closed = false;
    while (true) {
      TEdAtom* next = nullptr;
      TEdBond* bond = nullptr;
      for (int i = 0; i < current->Neighbours.Count() && next == nullptr; ++i) {
        TEdAtom* candidate = current->Neighbours.NeighbourAt(i);
        if (candidate != previous && inSet(candidate)) {
          next = candidate;
          bond = current->Neighbours.BondAt(i);
        }
      }
      if (next == nullptr || bond == nullptr) break;
      system->Insert(bond);
      if (next == start) {
        closed = true;
        break;
      }
      if (std::find(visited.begin(), visited.end(), next) != visited.end()) return;
      visited.push_back(next);
      previous = current;
      current = next;
    }
    if (system->IsEmpty()) return;
    system->Closed = closed;
    // A point atom drops its charge in every valence check until it is a centre: the file's values count.
    const TSideRecord& side = sides_[static_cast<std::size_t>(record.PseudoAtom - 1)];
    const auto charge = static_cast<std::int8_t>(std::clamp(side.charge, -128, 127));
    const std::uint8_t radical = side.radical;
    centre->ReplaceElement(AttachmentElement());
    centre->ChargeHolder = true;
    centre->Charge = charge;
    centre->Radical = radical;
    system->CentreAtom = centre;
    TDelocalization* added = system.get();
    mol_->AddInMolObject(std::move(system));
    centre->ChargeGiven = charge != 0 || radical != 0;
    added->Recalculate();
  }

  TPicture& picture_;
  const TCTab& table_;
  std::unique_ptr<TEdMol> mol_;
  std::vector<TEdAtom*> atoms_;
  std::vector<TEdBond*> bonds_;
  std::vector<TSideRecord> sides_;
  std::vector<std::int32_t> indexOfAtom_;
  TSuperatomContraction superatoms_;
  bool aromaticRead_ = false;
};

}  // namespace

std::unique_ptr<TEdMol> ReadEdMolFromMolFile(const TMolFile& molfile, TPicture& picture, bool interactive) {
  if (!molfile.Table) return nullptr;
  bool aromaticRead = false;
  std::unique_ptr<TEdMol> mol = TMolfileReader(picture, *molfile.Table).Read(aromaticRead);
  if (!mol) return nullptr;
  TakeLabelsAsShown(*mol);
  mol->InterpretAtomLabels();
  ParseAtomLabels(*mol);
  if (aromaticRead) ConvertAromaticBonds(*mol, interactive);
  NormalizeNitroGroups(*mol);
  mol->MarkRingBonds();
  mol->CheckAllValences();
  mol->RecalcGeometry();
  // The Markush shadows of the attachment points read are built once the drawing is laid out.
  mol->ReadMarkushShadowOption();
  mol->PrunePending(true);
  return mol;
}

}  // namespace ventrolo
