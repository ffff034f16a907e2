#include "edmol/bridge/molecule_to_edmol.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kExamining = 2;
constexpr std::uint8_t kBuilding = 1;
constexpr std::int32_t kLastDrawnElement = 200;
constexpr std::size_t kMaxLabelLength = 255;
constexpr int kMaxValenceSteps = 11;
constexpr std::int32_t kNoAtom = -1;
/// Monomer kinds of the attached data and the bracket forms they are drawn with.
constexpr std::uint8_t kRoundMonomer = 2;
constexpr std::uint8_t kCurlyMonomer = 3;

bool& GroupFlag() {
  static bool flag = false;
  return flag;
}

/// A drawn bond as the code table says: order, kind, position and direction.
struct TBondShape {
  std::uint8_t order = kOrderSingle;
  std::uint8_t kind = kKindNone;
  std::uint8_t position = 0;
  bool ownFirst = false;
  std::string_view shape;
};

std::uint8_t OrderOfWholeCode(std::int32_t code) {
  switch (code) {
    case bond_code::kDouble:
    case bond_code::kChainDouble:
      return kOrderDouble;
    case bond_code::kTriple:
    case bond_code::kChainTriple:
      return kOrderTriple;
    case bond_order::kRingZero:
    case bond_order::kChainZero:
      return kOrderCoordinating;
    default:
      return kOrderSingle;
  }
}

std::string_view QueryShapeOfCode(std::int32_t code) {
  switch (code) {
    case -1:
      return "Any";
    case -2:
      return "Ch";
    case -3:
      return "Rn";
    case -4:
    case bond_code::kQuerySingleOrAromatic:
    case bond_code::kQueryDoubleOrAromatic:
      return "Ar";
    case -5:
      return "S/D";
    default:
      return {};
  }
}

TBondShape ShapeOfCode(std::int32_t code) {
  const StereoMark mark = BondMarkOfCode(code);
  const int digit = BondOrderOfCode(code);
  constexpr int kPlainDouble = 2;
  switch (mark) {
    case StereoMark::HashFrom:
      return {kOrderHash, kKindNone, 0, true};
    case StereoMark::WedgeFrom:
      return {kOrderWedge, kKindNone, 0, true};
    case StereoMark::HashTo:
      return {kOrderHash, kKindNone, 0, false};
    case StereoMark::WedgeTo:
      return {kOrderWedge, kKindNone, 0, false};
    case StereoMark::WedgeBoth:
      return BondPlainOrder(code) == kPlainDouble ? TBondShape{kOrderDouble, kKindSemiboldDouble, 0, false}
                                                  : TBondShape{kOrderWedge, kKindNone, kWedgeBand, false};
    case StereoMark::HashBoth:
      return {kOrderHash, kKindNone, kWedgeBand, false};
    case StereoMark::Either:
      return (digit == bond_order::kRingDouble || digit == bond_order::kChainDouble)
                 ? TBondShape{kOrderSingle, kKindCrossedDouble, 0, true}
                 : TBondShape{kOrderWavy, kKindNone, 0, true};
    case StereoMark::Wedge2From:
      return {kOrderWedge, kKindHollowWedge, 0, true};
    case StereoMark::ZeroOrderTo:
      return {kOrderCoordinating, kKindNone, 0, false};
    case StereoMark::Wedge2Both:
      return {kOrderWedge, kKindHollowWedge, kWedgeBand, false};
    case StereoMark::Wedge2To:
      return {kOrderWedge, kKindHollowWedge, 0, false};
    case StereoMark::ZeroOrderFrom2:
      return {kOrderCoordinating, kKindArrow, 0, true};
    case StereoMark::EditorAromatic:
      return {kOrderSingle, kKindAromaticBothDashed, 0, false};
    case StereoMark::EditorOrder4:
      return {kOrderSingle, kKindQuadruple, 0, true};
    default:
      break;
  }
  // The directed zero-order kinds map one to one onto the arrow kinds. A directed bond is seen from its
  // target, which the drawn bond has second, at its head.
  if (mark >= StereoMark::ZeroOrderTo2 && mark <= StereoMark::ZeroOrderBothLast) {
    const int step = static_cast<int>(mark) - static_cast<int>(StereoMark::ZeroOrderTo2);
    return {kOrderCoordinating, static_cast<std::uint8_t>(kKindArrow + step), 0, false};
  }
  if (digit == bond_order::kAromatic && code > 0) return {kOrderSingle, kKindAromatic, 0, false};
  // A zero-order code without a mark is seen from the bond's source, which the drawn bond has first.
  const std::uint8_t order = OrderOfWholeCode(code);
  return {order, kKindNone, 0, order == kOrderCoordinating, QueryShapeOfCode(code)};
}

bool IsRingCode(std::int32_t code) {
  return code == bond_code::kSingle || code == bond_code::kDouble || code == bond_code::kTriple ||
         code == bond_order::kRingZero;
}

}  // namespace

void SetBuildingGroupFlag() { GroupFlag() = true; }
bool BuildingGroupFlag() { return GroupFlag(); }

class TExternEdMol::TBuilder {
 public:
  TBuilder(TExternEdMol& mol, const TMolecule& molecule, TExternStyles styles)
      : mol_(mol), molecule_(molecule), styles_(styles), drawn_(static_cast<std::size_t>(molecule.Count()), nullptr) {}

  void Fill(bool withExtras) {
    const bool exact = std::all_of(molecule_.Items().begin(), molecule_.Items().end(),
                                   [](const auto& atom) { return atom->HasExactCoords; });
    for (int i = 0; i < molecule_.Count(); ++i) {
      const TAtom& record = *molecule_.GetAtom(i);
      if (BuildingGroupFlag() && record.Symbol == atom_symbol::kAttachment) {
        for (const TNeighbourEntry& entry : record.Neighbours)
          if (entry.IsOccupied()) attachment_ = entry.Atom - 1;
        continue;
      }
      drawn_[static_cast<std::size_t>(i)] = CreateAtom(record, exact);
    }
    mol_.AnchorAtom = attachment_ != kNoAtom && Drawn(attachment_)
                          ? Drawn(attachment_)
                          : (mol_.Atoms().IsEmpty() ? nullptr : mol_.Atoms().At(0));
    for (int i = 0; i < molecule_.Count(); ++i) {
      for (const TNeighbourEntry& entry : molecule_.GetAtom(i)->Neighbours)
        if (entry.IsOccupied() && entry.Atom - 1 > i) BondFromCode(i, entry.Atom - 1, entry.Code);
    }
    if (attachment_ == kNoAtom && !mol_.Bonds().IsEmpty())
      mol_.AnchorBond = mol_.Bonds().Count() == 1 ? mol_.Bonds().At(0) : mol_.Bonds().At(1);
    const auto* edMolecule = dynamic_cast<const TEdMolecule*>(&molecule_);
    if (withExtras && edMolecule != nullptr) ApplyExtras(*edMolecule);
    if (const TMolDataSpecialBonds* specials = molecule_.SpecialBonds()) {
      for (int i = 0; i < specials->Count(); ++i) SpecialBondToEdMol(*specials->At(i), i);
    }
    if (const TMolDataDistrCharges* charges = molecule_.DistrCharges()) {
      for (const TMolDataDistrCharge* charge : *charges) DistrChargeToEdMol(*charge);
    }
    if (const TMolDataMonomers* monomers = molecule_.Monomers()) {
      for (const TMolDataMonomer* monomer : *monomers) MonomerToBrackets(*monomer);
    }
    TakeOverBracketLinks();
    mol_.CheckAllValences();
    mol_.RebuildNeighbours();
    Reconcile();
    for (TEdAtom* atom : mol_.Atoms()) atom->Refresh();
    mol_.ReadMarkushShadowOption();
    mol_.PrunePending(true);
    mol_.RefreshInMolObjects(kInMolAromaRings | kInMolDelocalizations);
  }

 private:
  TEdAtom* Drawn(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(drawn_.size()) ? drawn_[static_cast<std::size_t>(index)]
                                                                          : nullptr;
  }

  const TAtomStyle* AtomStyle() const { return styles_.atom ? styles_.atom : EditorState().CurrentAtomStyle; }
  const TBondStyle* BondStyle() const { return styles_.bond ? styles_.bond : EditorState().CurrentBondStyle; }

  TEdAtom* CreateAtom(const TAtom& record, bool exact) {
    const std::int32_t index = ElementIndexOf(record.Symbol, false);
    const TElement* element = nullptr;
    bool labelled = false;
    if (index >= 0 && index <= kLastDrawnElement) {
      element = ElementTable().At(index);
    } else if (TrimStr(record.Symbol).empty()) {
      element = AttachmentElement();
    } else {
      element = ElementTable().At(kCarbonPosition);
      labelled = true;
    }
    std::unique_ptr<TEdAtom> atom;
    try {
      if (exact) {
        atom =
            std::make_unique<TEdAtom>(element, record.ExactX, record.ExactY, record.ExactZ, &mol_, AtomStyle(), 1.0f);
      } else {
        atom = std::make_unique<TEdAtom>(element, static_cast<float>(record.X), static_cast<float>(record.Y), 0.0f,
                                         &mol_, AtomStyle(), 1.0f);
      }
    } catch (const EFail&) {
      return nullptr;
    }
    TEdAtom* added = atom.get();
    mol_.Atoms().Insert(std::move(atom));
    if (labelled) {
      std::string label = TrimStr(record.Symbol);
      if (label.size() > kMaxLabelLength) label.resize(kMaxLabelLength);
      added->SetLabel(label, false);
    }
    if (!record.Label.empty()) added->SetLabel(record.Label, false);
    if (!labelled && record.Label.empty()) added->Alias = record.Alias;
    if (!record.ExtraLabel.empty()) {
      added->SetNumberText(record.ExtraLabel);
      added->Display.ShowNumber = true;
    } else if (added->Display.ShowNumber) {
      added->SetNumberText(std::to_string(mol_.Atoms().Count()));
    }
    if (record.Radical != 0) added->SetRadical(static_cast<std::uint8_t>(record.Radical));
    return added;
  }

  TEdBond* CreateBond(TEdAtom* from, TEdAtom* to, const TBondShape& shape) {
    if (from == nullptr || to == nullptr || FindBondBetween(from, to) != nullptr) return nullptr;
    const TMolPref& pref = GetMolPref();
    std::unique_ptr<TEdBond> bond;
    try {
      bond = std::make_unique<TEdBond>(from, to, shape.order, BondStyle(), pref.FirstWedgeOption,
                                       pref.SecondWedgeOption, 1.0f);
    } catch (const EFail&) {
      return nullptr;
    }
    TEdBond* added = bond.get();
    mol_.Bonds().Insert(std::move(bond));
    if (!shape.shape.empty()) added->SetCustomShape(shape.shape);
    // A new bond has no kind, so SetKind cannot take it for the present kind and reverse the bond.
    if (shape.kind != kKindNone) added->SetKind(shape.kind);
    added->Position = shape.position;
    return added;
  }

  TEdBond* BondFromCode(std::int32_t own, std::int32_t other, std::int32_t code) {
    return BondBetween(Drawn(own), Drawn(other), code);
  }

  TEdBond* BondBetween(TEdAtom* own, TEdAtom* other, std::int32_t code) {
    const TBondShape shape = ShapeOfCode(code);
    TEdBond* bond = shape.ownFirst ? CreateBond(own, other, shape) : CreateBond(other, own, shape);
    if (bond != nullptr && IsRingCode(code)) bond->RingBond = true;
    return bond;
  }

  void ApplyExtras(const TEdMolecule& source) {
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      TEdAtom* atom = drawn_[i];
      if (atom == nullptr) continue;
      const int n = static_cast<int>(i) + 1;
      const TAtom& record = *source.Atom(n);
      if (!record.HasExactCoords && source.CoordCount() >= n) {
        atom->X = source.Coords[3 * i];
        atom->Y = source.Coords[3 * i + 1];
        atom->Z = source.Coords[3 * i + 2];
      }
      const std::string number = source.GetAtomNumberText(static_cast<int>(i));
      atom->SetNumberText(number.empty() ? std::nullopt : std::optional<std::string>(number));
      atom->Display.ShowNumber = !number.empty();
      if (record.Symbol == "L " || record.Symbol == "NL") {
        std::vector<std::string> list;
        source.GetAtomQueryList(static_cast<int>(i), list, false);
        if (!list.empty()) atom->SetLabel(AtomListText(list, record.Symbol == "NL"), false);
      }
    }
    for (const TLabelItem& item : source.Labels) {
      if (TEdAtom* atom = Drawn(item.Number)) {
        atom->SetLabel(item.Text, item.Flag);
        atom->AnchorIndex = item.Value;
      }
    }
    for (const TRadicalItem& item : source.Radicals)
      if (TEdAtom* atom = Drawn(item.Atom)) atom->SetRadical(item.Radical);
  }

  /// An end of a special bond: its one atom; for several atoms the centre of a delocalisation over them when
  /// the end is a centre, else a new attachment point standing for them.
  TEdAtom* SpecialEnd(const TMolDataAtomsList& atoms, bool centre, float x, float y, float z, const std::string& text) {
    if (atoms.GetCount() == 1) return Drawn(atoms.Get(0) - 1);
    if (centre) return DistrChargeLikeDelocalisation(DrawnAtoms(atoms), {.X = x, .Y = y, .Z = z});
    std::unique_ptr<TEdAtom> point;
    try {
      point = std::make_unique<TEdAtom>(AttachmentElement(), x, y, z, &mol_, AtomStyle(), 1.0f);
    } catch (const EFail&) {
      return nullptr;
    }
    TEdAtom* added = point.get();
    mol_.Atoms().Insert(std::move(point));
    ApplyEndText(*added, text);
    added->NewAttachmentTag(true);
    for (int i = 0; i < atoms.GetCount(); ++i)
      if (TEdAtom* member = Drawn(atoms.Get(i) - 1)) member->AddLink(added->AttachmentTag->Own);
    return added;
  }

  static void ApplyEndText(TEdAtom& atom, const std::string& text) {
    const std::size_t at = text.find("H0");
    if (at == std::string::npos) {
      if (!text.empty()) atom.SetLabel(text, false);
      return;
    }
    const std::string label = text.substr(0, at >= 2 ? at - 1 : at);
    if (!TrimStr(label).empty()) atom.SetLabel(TrimStr(label), false);
    atom.SetNumberText(std::string("H0"));
  }

  void SpecialBondToEdMol(const TMolDataSpecialBond& special, int position) {
    if (special.End1.GetCount() == 0 || special.End2.GetCount() == 0) return;
    TEdAtom* first = SpecialEnd(special.End1, special.End1IsCentre(), special.End1X, special.End1Y, special.End1Z,
                                special.End1Label);
    TEdAtom* second = SpecialEnd(special.End2, special.End2IsCentre(), special.End2X, special.End2Y, special.End2Z,
                                 special.End2Label);
    if (TEdBond* bond = BondBetween(first, second, special.BondCode)) bond->Mark(2) = position + 1;
  }

  /// The drawn atoms of a list of atom numbers; empty when one is not drawn.
  std::vector<TEdAtom*> DrawnAtoms(const TMolDataAtomsList& list) const {
    std::vector<TEdAtom*> atoms;
    for (int i = 0; i < list.GetCount(); ++i) {
      TEdAtom* atom = Drawn(list.Get(i) - 1);
      if (atom == nullptr) return {};
      atoms.push_back(atom);
    }
    return atoms;
  }

  void DistrChargeToEdMol(const TMolDataDistrCharge& charge) {
    const std::vector<TEdAtom*> atoms = DrawnAtoms(charge);
    if (atoms.size() < 2) return;
    if (mol_.InMolObjects) {
      for (TInMolObject* object : *mol_.InMolObjects) {
        auto* system = dynamic_cast<TDelocalization*>(object);
        if (system == nullptr || system->CentreAtom == nullptr) continue;
        const std::vector<TEdAtom*> chain = system->GetAtomChain();
        if (chain.size() != atoms.size() || !std::is_permutation(chain.begin(), chain.end(), atoms.begin())) continue;
        system->CentreAtom->Charge = static_cast<std::int8_t>(std::clamp(charge.Charge, -128, 127));
        system->CentreAtom->Radical = static_cast<std::uint8_t>(charge.Radical);
        system->Dashed = !charge.Solid;
        return;
      }
    }
    DistrChargeLikeDelocalisation(atoms, {.Charge = charge.Charge,
                                          .Radical = charge.Radical,
                                          .Solid = charge.Solid,
                                          .X = charge.LabelX,
                                          .Y = charge.LabelY,
                                          .Z = charge.LabelZ});
  }

  /// What the centre of a new delocalisation carries, and where it stands.
  struct TCentre {
    std::int32_t Charge = 0;
    std::int32_t Radical = 0;
    bool Solid = true;
    float X = 0;
    float Y = 0;
    float Z = 0;
  };

  /// A delocalisation over the atoms, each bonded to the next, closed when the last is bonded to the first,
  /// with a new centre atom; null (nothing made) for fewer than two atoms or a missing bond.
  TEdAtom* DistrChargeLikeDelocalisation(const std::vector<TEdAtom*>& atoms, const TCentre& given) {
    if (atoms.size() < 2) return nullptr;
    auto system = std::make_unique<TDelocalization>(4, 2, false, !given.Solid);
    for (std::size_t i = 0; i + 1 < atoms.size(); ++i) {
      TEdBond* bond = FindBondBetween(atoms[i], atoms[i + 1]);
      if (bond == nullptr) return nullptr;
      system->Insert(bond);
    }
    if (atoms.size() > 2) {
      if (TEdBond* closing = FindBondBetween(atoms.back(), atoms.front())) {
        system->Insert(closing);
        system->Closed = true;
      }
    }
    std::unique_ptr<TEdAtom> centre;
    try {
      centre = std::make_unique<TEdAtom>(AttachmentElement(), given.X, given.Y, given.Z, &mol_, AtomStyle(), 1.0f);
    } catch (const EFail&) {
      return nullptr;
    }
    centre->ChargeHolder = true;
    centre->Charge = static_cast<std::int8_t>(std::clamp(given.Charge, -128, 127));
    centre->Radical = static_cast<std::uint8_t>(given.Radical);
    centre->ChargeGiven = given.Charge != 0 || given.Radical != 0;
    TEdAtom* placed = centre.get();
    system->CentreAtom = placed;
    mol_.Atoms().Insert(std::move(centre));
    mol_.AddInMolObject(std::move(system));
    return placed;
  }

  void MonomerToBrackets(const TMolDataMonomer& monomer) {
    const std::uint8_t form = monomer.BracketType == kRoundMonomer   ? kBracketRoundOne
                              : monomer.BracketType == kCurlyMonomer ? kBracketCurlyOne
                                                                     : kBracketSquareOne;
    std::vector<TBracketSpine> spines;
    for (int i = 0; i < monomer.BracketCount(); ++i) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (monomer.GetBracket(i, x1, y1, x2, y2)) spines.push_back({{x1, y1}, {x2, y2}});
    }
    const auto labelIndex = static_cast<std::size_t>(std::max(monomer.LabelBracket, 0));
    const sys::TGUID key =
        AddPolymerBrackets(mol_, form, spines, labelIndex, {monomer.TopLabel, form, monomer.BottomLabel});
    if (key.IsNull()) return;
    for (int i = 0; i < monomer.GetCount(); ++i)
      if (TEdAtom* atom = Drawn(monomer.Get(i) - 1)) atom->AddLink(key);
    bracketKeys_.insert(key);
  }

  /// An attachment point takes the bracket links of the atoms it stands for.
  void TakeOverBracketLinks() {
    for (TEdAtom* point : mol_.Atoms()) {
      if (!point->HasAttachmentTag()) continue;
      for (const TEdAtom* member : mol_.Atoms()) {
        if (!member->HasLink(point->AttachmentTag->Own)) continue;
        for (const sys::TGUID& key : member->Links)
          if (bracketKeys_.count(key) != 0) point->AddLink(key);
      }
    }
  }

  void CopyCharge(TEdAtom& atom, const TAtom& record) {
    if (atom.Charge == record.Charge) return;
    atom.Charge = static_cast<std::int8_t>(std::clamp(record.Charge, -128, 127));
    atom.ChargeGiven = true;
    atom.ChargeKept = false;
    atom.CheckValence();
  }

  void Reconcile() {
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      TEdAtom* atom = drawn_[i];
      if (atom == nullptr) continue;
      const TAtom& record = *molecule_.GetAtom(static_cast<int>(i));
      if (record.Isotope > 0) {
        atom->MassNumber = record.Isotope;
        atom->Display.ShowMass = true;
        if (!atom->IsLabelShown()) atom->LabelMode = kLabelShown;
      }
      if (record.AuxFlag1 && !atom->IsLabelShown()) {
        atom->LabelMode = kLabelShown;
      } else if (record.AuxFlag2 && atom->IsLabelShown()) {
        atom->LabelMode = kLabelHidden;
      }
      if (static_cast<std::int32_t>(i) == attachment_) continue;
      // The record's explicit valence is the valence plus one; 0 means none.
      const bool hasValence = record.ExplicitValence != 0;
      const int valence = record.ExplicitValence - 1;
      const auto valenceAgrees = [&] { return !hasValence || atom->ExplicitValence == valence; };
      if (atom->Hydrogens == record.HCount && atom->Charge == record.Charge && valenceAgrees()) continue;
      CopyCharge(*atom, record);
      if (atom->Hydrogens == record.HCount && atom->ValenceCorrect && valenceAgrees()) continue;
      if (hasValence) {
        atom->ExplicitValence = static_cast<std::int8_t>(valence);
        atom->Display.ShowValence = true;
        atom->ValenceFixed = true;
        if (!atom->IsLabelShown()) atom->LabelMode = kLabelShown;
        atom->CheckValence();
      } else {
        atom->ExplicitValence =
            static_cast<std::int8_t>(std::max(0, atom->ExplicitValence + record.HCount - atom->Hydrogens));
        atom->ValenceFixed = true;
        atom->CheckValence();
        for (int step = 0; step < kMaxValenceSteps && atom->Hydrogens != record.HCount; ++step) {
          if (record.HCount > atom->Hydrogens) {
            ++atom->ExplicitValence;
          } else if (atom->ExplicitValence > 0) {
            --atom->ExplicitValence;
          } else {
            break;
          }
          atom->CheckValence();
        }
      }
      CopyCharge(*atom, record);
    }
  }

  TExternEdMol& mol_;
  const TMolecule& molecule_;
  TExternStyles styles_;
  std::vector<TEdAtom*> drawn_;
  std::int32_t attachment_ = kNoAtom;
  TKeySet bracketKeys_;
};

namespace {

/// Clears the building-group flag when the conversion ends, however it ends.
struct TGroupFlagReset {
  ~TGroupFlagReset() { GroupFlag() = false; }
};

}  // namespace

void TExternEdMol::Fill(TExternEdMol& mol, const TMolecule& molecule, TExternStyles styles, bool withExtras) {
  const TGroupFlagReset reset;
  std::uint8_t& error = MolConvertErrorCode();
  error = kExamining;
  if (molecule.Count() == 0) throw EFail(MolConvertErrorText());
  error = kBuilding;
  TBuilder(mol, molecule, styles).Fill(withExtras);
  error = 0;
}

std::unique_ptr<TExternEdMol> TExternEdMol::Build(const TMolecule& molecule, TPicture& picture, TExternStyles styles,
                                                  bool withExtras) {
  std::unique_ptr<TExternEdMol> mol(new TExternEdMol(picture));
  Fill(*mol, molecule, styles, withExtras);
  return mol;
}

std::unique_ptr<TExternEdMol> TExternEdMol::Create(const TMolecule& molecule, TPicture& picture, TExternStyles styles) {
  return Build(molecule, picture, styles, false);
}

std::unique_ptr<TExternEdMol> TExternEdMol::CreateWithExtras(const TMolecule& molecule, TPicture& picture,
                                                             TExternStyles styles) {
  GroupFlag() = false;
  return Build(molecule, picture, styles, true);
}

void TExternEdMol::FillFrom2D(TExternEdMol& mol, const T2DCoordMolecule& molecule, TExternStyles styles) {
  const bool skipsAttachment = BuildingGroupFlag();
  Fill(mol, molecule, styles, false);
  int drawn = 0;
  for (int i = 0; i < molecule.Count() && drawn < mol.Atoms().Count(); ++i) {
    if (skipsAttachment && molecule.GetAtom(i)->Symbol == atom_symbol::kAttachment) continue;
    if (molecule.CoordCount() <= i) break;
    TEdAtom* atom = mol.Atoms().At(drawn++);
    atom->X = molecule.Coords[2 * static_cast<std::size_t>(i)];
    atom->Y = molecule.Coords[2 * static_cast<std::size_t>(i) + 1];
  }
}

std::unique_ptr<TExternEdMol> TExternEdMol::CreateFrom2D(const T2DCoordMolecule& molecule, TPicture& picture,
                                                         TExternStyles styles) {
  std::unique_ptr<TExternEdMol> mol(new TExternEdMol(picture));
  FillFrom2D(*mol, molecule, styles);
  return mol;
}

}  // namespace ventrolo
