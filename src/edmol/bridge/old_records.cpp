#include "edmol/bridge/old_records.h"

#include <vector>

#include "base/collection.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/units.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::int16_t kNoValue = -1;
constexpr std::int8_t kNoValence = -1;
constexpr std::int8_t kNoCharge = -99;
constexpr std::int16_t kLabelledNumber = -1;
constexpr std::int16_t kLabelNumberBase = 10;
constexpr std::uint8_t kReversedFlag = 0x10;
/// Display flags of the molecule's display record.
constexpr std::uint8_t kInfoShowNumbers = 0x01;
constexpr std::uint8_t kInfoHideTerminalCarbons = 0x02;
constexpr std::uint8_t kInfoHideHydrogens = 0x04;
constexpr std::uint8_t kInfoShowValences = 0x08;
constexpr std::uint8_t kInfoShowCarbons = 0x10;
constexpr int kResolution = 300;
constexpr int kMillimetreTenths = 10;

/// Bond types of the records.
enum TOldBondType : std::uint8_t {
  kOldSingle = 0,
  kOldDouble = 1,
  kOldTriple = 2,
  kOldWedge = 3,
  kOldHash = 4,
  kOldCoordinating = 5,
};

struct TOldAtom {
  std::int32_t element = 0;
  std::int32_t isotope = kNoValue;
  std::int32_t number = kNoValue;
  std::string label;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int8_t valence = kNoValence;
  std::int8_t charge = kNoCharge;
  TEdAtom* drawn = nullptr;
};

struct TOldBond {
  std::uint8_t type = 0;
  std::uint8_t flags = 0;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int first = -1;  ///< atom record index, -1 untied
  int second = -1;
};

template <typename T, typename ReadItem>
class TOldColl : public TColl<T> {
 public:
  /// The first format wrote its collections in the old form: 16-bit count, limit and delta.
  explicit TOldColl(ReadItem read) : TColl<T>(10, 10), read_(read) { this->SetOldFormat(true); }

 protected:
  std::unique_ptr<T> GetItem(TBaseStream& stream) override {
    stream.ReadWord();
    auto item = std::make_unique<T>();
    read_(stream, *item);
    return item;
  }
  void PutItem(TBaseStream& /*stream*/, const T* /*item*/) const override {}

 private:
  ReadItem read_;
};

void ReadOldAtom(TBaseStream& stream, TOldAtom& atom) {
  atom.element = stream.ReadSmallInt();
  atom.isotope = stream.ReadSmallInt();
  stream.ReadSmallInt();
  stream.ReadSmallInt();
  const std::int16_t number = stream.ReadSmallInt();
  if (number < kLabelledNumber) {
    atom.number = -number - kLabelNumberBase;
    atom.label = stream.ReadShortStr();
  } else {
    atom.number = number;
  }
  atom.x = RoundSingleClamped(static_cast<float>(stream.ReadReal48()));
  atom.y = RoundSingleClamped(static_cast<float>(stream.ReadReal48()));
  atom.valence = stream.ReadShortInt();
  atom.charge = stream.ReadShortInt();
  stream.ReadByte();
  stream.ReadByte();
}

void ReadOldBond(TBaseStream& stream, TOldBond& bond) {
  bond.type = stream.ReadByte();
  bond.flags = stream.ReadByte();
  bond.x1 = stream.ReadSmallInt();
  bond.y1 = stream.ReadSmallInt();
  bond.x2 = stream.ReadSmallInt();
  bond.y2 = stream.ReadSmallInt();
}

struct TOldSeparate {};
void ReadOldSeparate(TBaseStream& stream, TOldSeparate& /*separate*/) {
  stream.ReadSmallInt();
  for (int i = 0; i < 4; ++i) stream.ReadSmallInt();
  stream.ReadStr();
}

/// The first atom at the point, -1 for none.
int AtomAt(const std::vector<const TOldAtom*>& atoms, std::int32_t x, std::int32_t y) {
  for (std::size_t i = 0; i < atoms.size(); ++i)
    if (atoms[i]->x == x && atoms[i]->y == y) return static_cast<int>(i);
  return -1;
}

void TieBonds(TBaseStream& stream, const std::vector<const TOldAtom*>& atoms, std::vector<TOldBond*>& bonds) {
  bool indexed = false;
  if (!bonds.empty()) {
    const std::int64_t position = stream.GetPos();
    if (stream.ReadDWord() == kOldBondIndexMarker && stream.IsOK()) {
      indexed = true;
    } else {
      stream.Reset();
      stream.SeekTo(position);
    }
  }
  const auto count = static_cast<int>(atoms.size());
  for (TOldBond* bond : bonds) {
    if (indexed) {
      const int first = stream.ReadSmallInt();
      const int second = stream.ReadSmallInt();
      bond->first = first >= 0 && first < count ? first : -1;
      bond->second = second >= 0 && second < count ? second : -1;
    } else {
      bond->first = AtomAt(atoms, bond->x1, bond->y1);
      bond->second = AtomAt(atoms, bond->x2, bond->y2);
    }
  }
}

void AddDrawnBond(const TOldBond& bond, const std::vector<const TOldAtom*>& atoms) {
  if (bond.first < 0 || bond.second < 0) return;
  TEdAtom* a = atoms[static_cast<std::size_t>(bond.first)]->drawn;
  TEdAtom* b = atoms[static_cast<std::size_t>(bond.second)]->drawn;
  // The bonds of an atom that could not be drawn go with it.
  if (a == nullptr || b == nullptr) return;
  const bool directed = bond.type == kOldWedge || bond.type == kOldHash || bond.type == kOldCoordinating;
  if (directed && (bond.flags & kReversedFlag) == 0) std::swap(a, b);
  switch (bond.type) {
    case kOldSingle:
    case kOldDouble:
    case kOldTriple:
      AddEdBond(a, b, static_cast<std::uint8_t>(bond.type + 1), 1.0f);
      break;
    case kOldWedge:
      AddEdBond(b, a, kOrderWedge, 1.0f);
      break;
    case kOldHash:
      AddEdBond(b, a, kOrderHash, 1.0f);
      break;
    case kOldCoordinating:
      AddEdBond(a, b, kOrderCoordinating, 1.0f);
      break;
    default:
      break;
  }
}

void ApplyAtomRecord(TEdAtom& atom, const TOldAtom& record) {
  bool changed = false;
  atom.Display.ShowMass = record.isotope != kNoValue;
  if (record.isotope != kNoValue) {
    atom.MassNumber = record.isotope;
    changed = true;
  }
  atom.Display.ShowNumber = record.number != kNoValue;
  if (record.number != kNoValue) {
    atom.SetNumberText(std::to_string(record.number));
    changed = true;
  }
  if (record.charge != kNoCharge && record.charge != atom.Charge) {
    atom.Charge = record.charge;
    atom.ChargeGiven = true;
    changed = true;
  }
  if (record.valence != kNoValence && record.valence != atom.ExplicitValence) {
    atom.ExplicitValence = record.valence;
    atom.ValenceFixed = true;
    atom.Display.ShowValence = true;
    changed = true;
  } else {
    atom.Display.ShowValence = false;
  }
  if (!record.label.empty()) atom.SetLabel(record.label, false);
  if (changed && !atom.IsLabelShown()) atom.LabelMode = kLabelShown;
}

}  // namespace

std::unique_ptr<TEdMol> EdMolFromOldRecords(TBaseStream& stream, TPicture& picture) {
  std::unique_ptr<TEdMol> mol;
  try {
    mol = std::make_unique<TEdMol>(&picture);
  } catch (const EFail&) {
    return nullptr;
  }
  TOldColl<TOldAtom, decltype(&ReadOldAtom)> atomColl(&ReadOldAtom);
  TOldColl<TOldBond, decltype(&ReadOldBond)> bondColl(&ReadOldBond);
  TOldColl<TOldSeparate, decltype(&ReadOldSeparate)> separateColl(&ReadOldSeparate);
  stream.ReadWord();
  atomColl.Load(stream);
  stream.ReadWord();
  bondColl.Load(stream);
  stream.ReadWord();
  separateColl.Load(stream);
  stream.ReadSmallInt();
  stream.ReadSmallInt();
  stream.ReadByte();
  if (!stream.IsOK()) return nullptr;

  std::vector<const TOldAtom*> atoms;
  for (const TOldAtom* atom : atomColl) atoms.push_back(atom);
  std::vector<TOldBond*> bonds;
  for (TOldBond* bond : bondColl) bonds.push_back(bond);
  TieBonds(stream, atoms, bonds);
  for (TOldAtom* record : atomColl) {
    // An element index outside the table draws nothing, like any atom that cannot be made.
    const TElement* element = ElementTable().At(StoredElementPosition(record->element));
    if (element == nullptr) continue;
    record->drawn =
        AddEdAtom(picture, element, mol.get(), static_cast<float>(record->x), static_cast<float>(record->y), 0, 1.0f);
  }
  for (const TOldBond* bond : bonds) AddDrawnBond(*bond, atoms);
  mol->RebuildNeighbours();
  for (const TOldAtom* record : atoms)
    if (record->drawn != nullptr) ApplyAtomRecord(*record->drawn, *record);
  for (TEdAtom* atom : mol->Atoms()) atom->Refresh();
  return mol;
}

void ApplyOldMolInfo(TEdMol* mol, const TMolInfoStruct& info) {
  if (mol == nullptr) return;
  TAtomStyle atomStyle;
  TBondStyle bondStyle;
  atomStyle.SetFontName(info.FontName, static_cast<TColor>(info.FontParameter), 0);
  bondStyle.SetColor(static_cast<TColor>(info.BondColor));
  // Switch numbers count from 1.
  atomStyle.Switches[8] = (info.DisplayFlags & kInfoShowNumbers) != 0;
  atomStyle.Switches[3] = (info.DisplayFlags & kInfoHideTerminalCarbons) == 0;
  atomStyle.Switches[4] = (info.DisplayFlags & kInfoHideHydrogens) == 0;
  atomStyle.Switches[5] = (info.DisplayFlags & kInfoShowValences) != 0;
  atomStyle.Switches[2] = (info.DisplayFlags & kInfoShowCarbons) != 0;
  atomStyle.ScaleSizes(2 * info.SizeA, 2 * info.SizeB, 2 * info.SizeB);
  const std::int32_t fontSize =
      UnitsToPixels(LengthUnit::Mm, static_cast<float>(info.FontSize), kResolution) / kMillimetreTenths;
  bondStyle.ScaleSizes(info.BondSize, fontSize);
  mol->ApplyStyles(atomStyle, bondStyle, 1.0f);
  for (TEdAtom* atom : mol->Atoms()) {
    if (!atom->Style().Switches[8]) atom->Display.ShowNumber = false;
    if (!atom->Style().Switches[4]) atom->Display.ShowHydrogens = false;
    if (!atom->Style().Switches[5]) atom->Display.ShowValence = false;
  }
}

}  // namespace ventrolo
