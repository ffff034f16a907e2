#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/resources.h"
#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "filters/framework/current_styles_guard.h"
#include "filters/skc/skc_processor.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kCarbonNumber = 6;
/// Codes 1 to 103 are atomic numbers.
constexpr std::int32_t kLastElementCode = 103;
constexpr std::uint16_t kCodeDeuterium = 104;
constexpr std::uint16_t kCodeTritium = 105;
constexpr std::uint16_t kCodeRGroup = 106;
constexpr std::uint16_t kCodeHalogen = 107;
constexpr std::uint16_t kCodeFirstGroupText = 108;
constexpr std::uint16_t kCodeLastGroupText = 131;
constexpr std::uint16_t kCodeProton = 132;
constexpr std::uint16_t kCodeDihydrogen = 133;
constexpr std::uint16_t kCodeAnyAtom = 257;
constexpr std::uint16_t kCodeHeteroAtom = 258;
constexpr std::uint16_t kCodeNot = 271;
/// The generic-group texts of codes 108 to 131, three characters each in code order.
constexpr ResId kGroupTexts{8324};
constexpr std::size_t kGroupTextLength = 3;

constexpr std::uint8_t kChargeZero = 16;
constexpr std::uint8_t kValenceZeroCode = 15;
constexpr std::uint8_t kMaxValenceCode = 14;
constexpr std::int32_t kNaturalIsotopeCode = 19;
/// Record 96 holds the reaction-map number; values from 1000 on are isotope codes plus 1000.
constexpr std::uint16_t kIsotopeInMapRecord = 1000;

enum TSKCAtomFlag : std::uint16_t {
  kFlagHydrogensShown = 1,
  kFlagNumberShown = 2,
  kFlagValenceHidden = 4,
  kFlagCarbonLabel = 32,
};
enum TSKCHydrogenMode : std::uint8_t { kHydrogensNoLabel = 1, kHydrogensFewNeighbours = 2, kHydrogensAlways = 3 };
enum TSKCBondKind : std::uint8_t { kSKCWedge = 1, kSKCWavy = 4, kSKCHashed = 6 };

constexpr std::uint8_t kDefaultFileBondWidth = 7;
constexpr std::int16_t kDefaultHashSpacing = 30;
constexpr std::int16_t kDefaultBondSpacing = 18;
constexpr std::int32_t kSpacingStep = 3;
constexpr std::int32_t kDefaultNumberFontSize = 6;
/// Size factors this close to 1 scale nothing.
constexpr float kSizeTolerance = 0.000001f;
/// Dimension words of a bond style.
constexpr std::size_t kDimDoubleSpacing = 0;
constexpr std::size_t kDimTripleSpacing = 2;
constexpr std::size_t kDimWedgeWidth = 4;
constexpr std::size_t kDimHashedWedgeWidth = 5;
constexpr std::size_t kDimHashSpacing = 6;
constexpr std::size_t kDimWavyWidth = 9;
constexpr std::size_t kDimWavyStep = 10;

/// Radicals of the file against those of the page, and hydrogen sides; both maps are their own inverses.
std::uint8_t SwapRadical(std::uint8_t r) { return r == 1 ? 2 : r == 2 ? 1 : r == 3 ? 3 : 0; }
std::uint8_t SwapHydrogenSide(std::uint8_t s) { return s == 3 ? 4 : s == 4 ? 3 : s <= 2 ? s : 0; }
std::uint8_t SwapDoublePosition(std::uint8_t p) { return p >= 1 && p <= 3 ? static_cast<std::uint8_t>(4 - p) : 0; }

float Scaled(float value, float factor) { return std::abs(factor - 1.0f) > kSizeTolerance ? value * factor : value; }

const TElement* ElementByCode(std::int32_t code) {
  if (code >= 1 && code <= kLastElementCode) return ElementByNumber(ElementTable(), code);
  if (code == kCodeDeuterium) return FindElement("D ", true);
  if (code == kCodeTritium) return FindElement("T ", true);
  return nullptr;
}

std::string CodeToText(std::int32_t code) {
  if (code >= 1 && code <= kCodeTritium) {
    const TElement* element = ElementByCode(code);
    return element ? std::string(element->TrimmedSymbol()) : std::string();
  }
  if (code == kCodeRGroup) return "R";
  if (code == kCodeHalogen) return "X";
  if (code >= kCodeFirstGroupText && code <= kCodeLastGroupText) {
    const std::string texts = LoadResStr(kGroupTexts);
    const std::size_t first = static_cast<std::size_t>(code - kCodeFirstGroupText) * kGroupTextLength;
    return first < texts.size() ? texts.substr(first, kGroupTextLength) : std::string();
  }
  if (code == kCodeProton) return "H+";
  if (code == kCodeDihydrogen) return "H2";
  return {};
}

void ApplyAtomCode(std::int32_t code, std::string& label, bool& notSwitch) {
  if (code >= 1 && code <= kCodeDihydrogen) label = CodeToText(code);
  if (code == kCodeAnyAtom) label = "Q";
  if (code == kCodeHeteroAtom) label = "A";
  if (code == kCodeNot) notSwitch = true;
}

std::int32_t RoundedMass(const TEdAtom& atom) {
  return atom.Element ? static_cast<std::int32_t>(std::lround(atom.Element->Weight)) : 0;
}

bool IsRealElement(const TEdAtom& atom) {
  return atom.Element != nullptr && !atom.IsLabelElement() && !atom.IsAttachmentElement() && !atom.Group;
}

}  // namespace

// --- Reading atoms -------------------------------------------------------------------------------------------------

void TSKCProcessor::ReadAtom(TSKCList& list) {
  TGrFontInfo font = defaultFont_;
  font.Color = lineColor_;
  std::string label;
  bool notSwitch = false;
  std::int32_t atomCode = 0;
  std::int32_t number = -1;
  std::int32_t numberFontSize = kDefaultNumberFontSize;
  std::uint8_t hydrogenPosition = 0;
  float x = 0, y = 0, z = 0;
  TSKCAtomProps props;
  TRecord record;
  while (NextObjectRecord(record)) {
    switch (record.Code) {
      case skc::kFont: {
        const TColor color = font.Color;
        font = ReadFont();
        font.Color = color;
        break;
      }
      case skc::kNestedList:
        // Whatever the atom carries in its own list is read and dropped.
        FinishRecord(record);
        ReadObjects();
        continue;
      case skc::kAtomPosition:
        x = skc::RealFromFile(stream_->ReadSingle());
        y = skc::RealFromFile(stream_->ReadSingle());
        break;
      case skc::kAtomZ:
        z = skc::RealFromFile(stream_->ReadSingle());
        break;
      case skc::kAtomCode:
        atomCode = stream_->ReadWord();
        ApplyAtomCode(atomCode, label, notSwitch);
        break;
      case skc::kAtomCodeList: {
        const std::int64_t count = stream_->ReadByte();
        if (1 + 2 * count > record.Size()) skc::Damaged("an atom list does not fit its record");
        std::string joined;
        for (std::int64_t i = 0; i < count; ++i) joined += (i > 0 ? "," : "") + CodeToText(stream_->ReadWord());
        label = "[" + joined + "]";
        break;
      }
      case skc::kAtomLabel:
      case skc::kElementSymbol:
        label = stream_->ReadShortStr();
        break;
      case skc::kAtomNumber:
        number = stream_->ReadSmallInt();
        break;
      case skc::kCharge:
        props.ChargeCode = stream_->ReadByte();
        break;
      case skc::kRadical:
        props.RadicalCode = stream_->ReadByte();
        break;
      case skc::kIsotope: {
        const std::int32_t code = stream_->ReadByte();
        if (code != kNaturalIsotopeCode) props.IsotopeCode = code;
        break;
      }
      case skc::kValence:
        props.ValenceCode = stream_->ReadByte();
        break;
      case skc::kAtomFlags:
        props.Flags = stream_->ReadWord();
        break;
      case skc::kHydrogenPosition:
        hydrogenPosition = stream_->ReadByte();
        break;
      case skc::kLineColor:
        font.Color = ReadColor();
        break;
      case skc::kAtomMapNumber: {
        const std::uint16_t value = stream_->ReadWord();
        if (value >= kIsotopeInMapRecord)
          props.IsotopeCode = value - kIsotopeInMapRecord;
        else
          props.MapNumber = value;
        break;
      }
      case skc::kHydrogenMode:
        props.HydrogenMode = stream_->ReadByte();
        break;
      case skc::kNumberFontSize:
        numberFontSize = stream_->ReadByte();
        break;
      default:
        break;
    }
    FinishRecord(record);
  }
  CheckStream();

  TAtomStyle style;
  style.SetFontName(font.Name, font.Color, font.Style);
  const std::int32_t size = std::max(1, font.Size);
  // The number's size in points becomes half-points, kept in a byte as the file's reader did.
  style.ScaleSizes(size, size * 2 / 3, std::max(1, (numberFontSize * 2) % 256));
  TEdAtom* atom = nullptr;
  {
    const TCurrentStylesGuard current(&style, nullptr);
    atom = AddEdAtom(*list.Picture, CarbonElement(), list.Molecule, x, y, z, 1.0f);
  }
  if (atom == nullptr) skc::Damaged("an atom that cannot be made");
  if (atomCode != kCarbonNumber) {
    if (const TElement* element = ElementByCode(atomCode))
      atom->ReplaceElement(element);
    else if (!label.empty())
      atom->SetLabel(notSwitch ? "NOT " + label : label, false);
  }
  if (number >= 0) atom->SetNumberText(std::to_string(number));
  if (hydrogenPosition >= 1 && hydrogenPosition <= 4) atom->SetHydrogenSide(SwapHydrogenSide(hydrogenPosition));
  props.Atom = atom;
  list.AtomOfNumber[list.ObjectNumber] = atom;
  list.Atoms.push_back(props);
}

// --- Reading bonds -------------------------------------------------------------------------------------------------

void TSKCProcessor::ReadBond(TSKCList& list) {
  TSKCBond bond;
  bond.Color = lineColor_;
  std::int32_t width = kDefaultFileBondWidth;
  std::int32_t hashSpacing = kDefaultHashSpacing;
  bond.Spacing = kDefaultBondSpacing;
  TRecord record;
  while (NextObjectRecord(record)) {
    switch (record.Code) {
      case skc::kLineWidth:
        width = stream_->ReadByte();
        break;
      case skc::kBondAtoms:
        bond.Atom1 = stream_->ReadSmallInt();
        bond.Atom2 = stream_->ReadSmallInt();
        break;
      case skc::kBondOrder:
        bond.Order = stream_->ReadByte();
        break;
      case skc::kBondKind:
        bond.BondKind = stream_->ReadByte();
        break;
      case skc::kDoublePosition:
        bond.DoublePosition = stream_->ReadByte();
        break;
      case skc::kBondVariant:
        bond.VariantFlag = stream_->ReadByte();
        break;
      case skc::kLineColor:
        bond.Color = ReadColor();
        break;
      case skc::kHashSpacing:
        hashSpacing = stream_->ReadSmallInt();
        break;
      case skc::kBondSpacing:
        bond.Spacing = stream_->ReadSmallInt();
        break;
      default:
        break;
    }
    FinishRecord(record);
  }
  CheckStream();
  bond.Width = static_cast<std::uint8_t>(std::min(255, skc::IntegerFromFile(width)));
  bond.HashSpacing = static_cast<std::int16_t>(skc::IntegerFromFile(hashSpacing));
  list.Bonds.push_back(bond);
}

void TSKCProcessor::BuildBond(TSKCList& list, const TSKCBond& record) {
  const auto first = list.AtomOfNumber.find(record.Atom1 + 1);
  const auto second = list.AtomOfNumber.find(record.Atom2 + 1);
  if (first == list.AtomOfNumber.end() || second == list.AtomOfNumber.end())
    skc::Damaged("a bond names an atom that is not there");
  TEdAtom* a = first->second;
  TEdAtom* b = second->second;
  TBondStyle style;
  style.SetColor(record.Color);
  const bool stereo = record.BondKind == kSKCWedge || record.BondKind == kSKCWavy || record.BondKind == kSKCHashed;
  if (stereo) {
    style.ScaleAllSizes(record.Width, skc::IntegerFromFile(record.Spacing), record.HashSpacing);
  } else {
    const double length = std::hypot(a->X - b->X, a->Y - b->Y);
    const auto spacing = static_cast<std::uint16_t>(record.Spacing);
    style.ScaleSizes(record.Width, RoundToMultiple(length * spacing / 100.0, kSpacingStep));
  }
  TEdBond* bond = nullptr;
  {
    const TCurrentStylesGuard current(nullptr, &style);
    bond = AddEdSingleBond(a, b, 1.0f);
  }
  if (bond == nullptr) skc::Damaged("a bond that cannot be made");
  if (record.Order == 2 || record.Order == 3) bond->SetOrder(record.Order);
  if (record.BondKind == kSKCWedge) bond->SetOrder(kOrderWedge);
  if (record.BondKind == kSKCWavy) bond->SetOrder(kOrderWavy);
  if (record.BondKind == kSKCHashed) bond->SetOrder(kOrderHash);
  if (record.VariantFlag == 1) {
    if (bond->Order == kOrderWedge) bond->Position = kWedgeBand;
    if (bond->Order == kOrderHash) bond->Position = kHashDashed;
  }
  if (bond->Order == kOrderDouble && record.DoublePosition >= 1 && record.DoublePosition <= 3)
    bond->SetDoubleBondPlacement(SwapDoublePosition(record.DoublePosition));
  bond->UpdateWidth();
}

// --- The molecule of a list ----------------------------------------------------------------------------------------

void TSKCProcessor::AssembleMolecule(TSKCList& list) {
  TEdMol& mol = *list.Molecule;
  for (const TSKCBond& bond : list.Bonds) BuildBond(list, bond);
  mol.ClearAtomMark(1);
  if (mol.Atoms().Count() == 0) return;
  TakeLabelsAsShown(mol);
  RefreshMoleculeBonds(mol);
  mol.InterpretAtomLabels();
  ParseAtomLabels(mol);
  mol.CheckAllValences();
  mol.RebuildNeighbours();
  for (const TSKCAtomProps& props : list.Atoms) ApplyAtomProps(props);
  mol.RecalcGeometry();
}

void TSKCProcessor::ApplyAtomProps(const TSKCAtomProps& props) {
  TEdAtom& atom = *props.Atom;
  if (props.IsotopeCode >= 0 && IsRealElement(atom)) {
    const std::int32_t rounded = RoundedMass(atom);
    atom.MassNumber = props.IsotopeCode == 0 ? rounded : rounded + props.IsotopeCode - kNaturalIsotopeCode;
  }
  if (props.MapNumber != 0) atom.AtomNumber = props.MapNumber;
  const int charge = props.ChargeCode - kChargeZero;
  if (charge != atom.Charge && !atom.Group) {
    atom.Charge = static_cast<std::int8_t>(charge);
    atom.ChargeGiven = true;
    atom.ChargeKept = false;
  }
  if (props.RadicalCode >= 1 && props.RadicalCode <= 3) atom.SetRadical(SwapRadical(props.RadicalCode));
  atom.FixImportedValence();
  if (props.ValenceCode != 0) {
    const std::int8_t valence = props.ValenceCode == kValenceZeroCode ? 0 : static_cast<std::int8_t>(props.ValenceCode);
    if (valence != atom.ExplicitValence || !atom.ValenceFixed) {
      atom.ExplicitValence = valence;
      atom.ValenceFixed = true;
    }
  }
  const auto labelCheck = [&atom] {
    if (!atom.IsLabelShown()) atom.LabelMode = kLabelShown;
  };
  const bool drawn = atom.IsLabelShown();
  if (atom.IsCarbon()) {
    const bool carbonLabel = (props.Flags & kFlagCarbonLabel) != 0;
    if (drawn && !carbonLabel) atom.LabelMode = kLabelHidden;
    if (!drawn && carbonLabel) atom.LabelMode = kLabelShown;
  }
  std::uint8_t hydrogenMode = props.HydrogenMode;
  if (props.Flags & kFlagHydrogensShown) hydrogenMode = kHydrogensAlways;
  if (props.Flags & kFlagNumberShown) atom.Display.ShowNumber = true;
  if (!(props.Flags & kFlagValenceHidden) && props.ValenceCode != 0) {
    atom.Display.ShowValence = true;
    labelCheck();
  }
  if (atom.MassNumber != kNaturalMass) {
    atom.Display.ShowMass = true;
    labelCheck();
  }
  if (atom.Charge != 0) labelCheck();
  const bool bare = !atom.IsCarbon() && !atom.HasLabel();
  switch (hydrogenMode) {
    case kHydrogensNoLabel:
      atom.Display.ShowHydrogens = bare;
      break;
    case kHydrogensFewNeighbours:
      atom.Display.ShowHydrogens = bare || atom.BondCount() < 2;
      break;
    case kHydrogensAlways:
      atom.Display.ShowHydrogens = true;
      break;
    default:
      atom.Display.ShowHydrogens = false;
      break;
  }
  if (atom.Display.ShowHydrogens) labelCheck();
  atom.LayoutDue = true;
}

// --- Writing -------------------------------------------------------------------------------------------------------

void TSKCProcessor::WriteAtom(TEdAtom& atom) {
  BeginObject(skc::kTypeAtom);
  BeginRecord(skc::kAtomPosition, 8);
  stream_->WriteSingle(skc::RealToFile(atom.X));
  stream_->WriteSingle(skc::RealToFile(atom.Y));
  BeginRecord(skc::kAtomZ, 4);
  stream_->WriteSingle(skc::RealToFile(atom.Z));
  const bool labelled = atom.HasLabel();
  if (labelled) {
    if (!atom.LabelText.empty()) {
      WriteStringRecord(skc::kAtomLabel, atom.LabelText);
      WriteEmptyRecord(skc::kLabelEnd);
    }
  } else if (atom.Element != nullptr) {
    const std::string symbol(atom.Element->TrimmedSymbol());
    WriteStringRecord(skc::kElementSymbol, symbol);
    if (atom.Element->AtomicNumber != kCarbonNumber) {
      const std::uint16_t code = atom.Element->Symbol == "D " ? kCodeDeuterium
                                 : atom.Element->Symbol == "T "
                                     ? kCodeTritium
                                     : static_cast<std::uint16_t>(atom.Element->AtomicNumber);
      WriteWordRecord(skc::kAtomCode, code);
    }
  }

  std::uint16_t flags = kFlagValenceHidden;
  if (atom.NumberText) {
    std::int32_t number = -1;
    const std::string& text = *atom.NumberText;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc{} && end == text.data() + text.size() && number >= 0 && number <= skc::kMaxFileValue) {
      WriteWordRecord(skc::kAtomNumber, static_cast<std::uint16_t>(number));
      if (atom.Display.ShowNumber) {
        flags |= kFlagNumberShown;
        const float points = Scaled(static_cast<float>(atom.Style().NumberFont->Info().Size / 2), atom.SizeFactor);
        WriteByteRecord(skc::kNumberFontSize, static_cast<std::uint8_t>(std::clamp(TrueRound(points), 1, 255)));
      }
    }
  }
  // Values from 1000 on would read back as isotopes: such a map number has no place in the file.
  if (atom.AtomNumber != 0 && atom.AtomNumber < kIsotopeInMapRecord)
    WriteWordRecord(skc::kAtomMapNumber, atom.AtomNumber);

  std::uint8_t hydrogenMode = 0;
  if (!labelled && (atom.ShowsValence() || atom.ValenceFixed)) {
    WriteByteRecord(skc::kValence, atom.ExplicitValence == 0 ? kValenceZeroCode
                                                             : static_cast<std::uint8_t>(std::clamp<int>(
                                                                   atom.ExplicitValence, 1, kMaxValenceCode)));
    if (atom.ShowsValence()) flags &= static_cast<std::uint16_t>(~kFlagValenceHidden);
  }
  // Code 0 stands for the rounded mass: an atom of the natural mixture has no isotope to write, shown or not.
  if (!labelled && atom.MassNumber != kNaturalMass && IsRealElement(atom)) {
    const std::int32_t rounded = RoundedMass(atom);
    const std::int32_t code =
        atom.MassNumber == rounded ? 0 : std::clamp(atom.MassNumber - rounded + kNaturalIsotopeCode, 0, 255);
    WriteByteRecord(skc::kIsotope, static_cast<std::uint8_t>(code));
  }
  if (!labelled && (atom.Charge != 0 || atom.Display.ShowZeroCharge))
    WriteByteRecord(skc::kCharge, static_cast<std::uint8_t>(atom.Charge + kChargeZero));
  if (!labelled && atom.Radical != 0) WriteByteRecord(skc::kRadical, SwapRadical(atom.Radical));
  if (!labelled && atom.IsLabelShown()) {
    if (atom.IsCarbon()) flags |= kFlagCarbonLabel;
    if (atom.ShowsHydrogens()) {
      hydrogenMode = kHydrogensAlways;
      const std::uint8_t side = SwapHydrogenSide(atom.ForcedHydrogenSide);
      if (side != 0) WriteByteRecord(skc::kHydrogenPosition, side);
    }
  }
  WriteWordRecord(skc::kAtomFlags, flags);
  if (hydrogenMode != 0) WriteByteRecord(skc::kHydrogenMode, hydrogenMode);
  const TGrFontInfo& font = atom.Style().SymbolFont->Info();
  WriteFontRecord(font, atom.SizeFactor);
  WriteColorRecord(skc::kLineColor, font.Color);
}

void TSKCProcessor::WriteBond(const TEdBond& bond, const TEdMol& mol) {
  if (bond.Order == kOrderCoordinating) return;
  BeginObject(skc::kTypeBond);
  WritePointRecord(skc::kBondAtoms, mol.IndexOfAtom(bond.Atom1), mol.IndexOfAtom(bond.Atom2));
  const std::uint8_t kind = bond.Order;
  if (kind == kOrderDouble || kind == kOrderTriple) WriteByteRecord(skc::kBondOrder, kind);
  if (kind == kOrderWedge) WriteByteRecord(skc::kBondKind, kSKCWedge);
  if (kind == kOrderHash) WriteByteRecord(skc::kBondKind, kSKCHashed);
  if (kind == kOrderWavy) WriteByteRecord(skc::kBondKind, kSKCWavy);
  if ((kind == kOrderWedge || kind == kOrderHash) && (bond.Position == kWedgeBand || bond.Position == kHashDashed))
    WriteByteRecord(skc::kBondVariant, 1);
  if (kind == kOrderDouble && bond.Placement != kPlaceAuto)
    WriteByteRecord(skc::kDoublePosition, SwapDoublePosition(bond.Placement));

  const TBondStyle& style = bond.Style();
  const auto dimension = [&](std::size_t word) -> std::int32_t {
    const std::int32_t value = style.Dims[word];
    if (value == 0) return 0;
    return std::max(1, TrueRound(Scaled(static_cast<float>(value), bond.SizeFactor)));
  };
  const auto percent = [&](std::int32_t value) -> std::int32_t {
    const float length = bond.GetLength();
    return std::max(1, length == 0 ? 0 : RoundAtLeastOne(static_cast<float>(value) / length * 100.0f));
  };
  std::int32_t spacing = 0;
  std::int32_t hash = 0;
  bool spacingInPercent = false;
  switch (kind) {
    case kOrderDouble:
      spacing = dimension(kDimDoubleSpacing);
      spacingInPercent = true;
      break;
    case kOrderTriple:
      spacing = dimension(kDimTripleSpacing);
      spacingInPercent = true;
      break;
    case kOrderWedge:
      spacing = dimension(kDimWedgeWidth);
      break;
    case kOrderHash:
      spacing = dimension(kDimHashedWedgeWidth);
      hash = dimension(kDimHashSpacing);
      break;
    case kOrderWavy:
      spacing = dimension(kDimWavyWidth);
      hash = dimension(kDimWavyStep);
      break;
    default:
      break;
  }
  if (hash != 0) WriteWordRecord(skc::kHashSpacing, static_cast<std::uint16_t>(skc::IntegerToFile(hash)));
  if (spacing != 0)
    WriteWordRecord(skc::kBondSpacing,
                    static_cast<std::uint16_t>(spacingInPercent ? percent(spacing) : skc::IntegerToFile(spacing)));
  const TGrPenInfo& pen = style.Pens[static_cast<std::size_t>(TEdBond::PenForOrder(bond.Order) - 1)]->Info;
  const std::int32_t width = std::max(1, TrueRound(Scaled(static_cast<float>(pen.Width), bond.SizeFactor)));
  WriteByteRecord(skc::kLineWidth, skc::ByteToFile(width));
  WriteColorRecord(skc::kLineColor, pen.Color);
}

bool TSKCProcessor::WriteMolecule(TEdMol& mol) {
  std::int64_t objects = mol.Atoms().Count();
  for (const TEdBond* bond : mol.Bonds()) objects += bond->Order != kOrderCoordinating;
  // Bonds name their atoms by 16-bit positions in one list, which cannot overflow into a nested one.
  if (objects >= skc::kListOverflow || mol.Atoms().Count() > skc::kMaxFileValue) return false;
  BeginObject(skc::kTypeMolecule);
  WriteEmptyRecord(skc::kNestedList);
  const std::uint16_t outer = counter_;
  const std::int64_t countPos = BeginList();
  for (TEdAtom* atom : mol.Atoms()) WriteAtom(*atom);
  for (const TEdBond* bond : mol.Bonds()) WriteBond(*bond, mol);
  EndList(countPos, counter_);
  counter_ = outer;
  return StreamOK();
}

}  // namespace ventrolo
