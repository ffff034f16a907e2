#include <algorithm>
#include <array>

#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "filters/chm/chm_processor.h"
#include "filters/chm/chm_stream.h"
#include "filters/framework/reported_io.h"
#include "filters/framework/run_faces.h"

namespace ventrolo {

namespace {

/// The colours every written table starts with, in this order.
constexpr std::array<TColor, 8> kPresetColors{RGBColor(255, 255, 255), RGBColor(0, 0, 0),    RGBColor(255, 0, 0),
                                              RGBColor(255, 255, 0),   RGBColor(0, 255, 0),  RGBColor(0, 255, 255),
                                              RGBColor(0, 0, 255),     RGBColor(255, 0, 255)};
/// A colour of table index i is written as colour index i + 2: 0 and 1 are the reader's fixed black and white.
constexpr std::int32_t kColorIndexBase = 2;
constexpr int kWorkMark = 1;
constexpr std::size_t kMaxAtomLabel = 255;
constexpr std::size_t kMaxTextChars = 32767;
constexpr std::size_t kMaxFontName = 255;
/// Atom numbers are written as -(number + 1) in a signed word; the object order counts in one word.
constexpr std::size_t kMaxAtoms = 32767;
constexpr std::size_t kMaxObjects = 0xFFFF;
constexpr std::uint8_t kLabelFace = kFaceFormula;
constexpr std::int32_t kTwentiethsPerHalfPoint = 10;
constexpr std::size_t kReservedZeros = 118;
constexpr std::uint16_t kFillerWord = 0xFFFF;

struct TBondCode {
  std::uint8_t Order;
  std::uint8_t Style;
};

/// Order and style of a bond by its drawing kind and variant.
TBondCode BondCode(const TEdBond& bond) {
  int kind = bond.GetDrawKind();
  // A double bond with undefined geometry is still a double bond, and a multiple bond drawn plain inside an
  // aromatic ring or a delocalisation keeps its order: the file has no other way to say either.
  if (kind == kDrawCrossedDouble) kind = kOrderDouble;
  if (kind == kOrderSingle && bond.Kind == kKindNone && (bond.Order == kOrderDouble || bond.Order == kOrderTriple))
    kind = bond.Order;
  switch (kind) {
    case kOrderSingle:
      return {1, chm::kStyleSolid};
    case kOrderDouble:
      return {2, chm::kStyleSolid};
    case kOrderTriple:
      return {3, chm::kStyleSolid};
    case kOrderWedge:
      if (bond.Position <= 1) return {1, chm::kStyleWedge};
      if (bond.Position <= kHashDashed) return {1, chm::kStyleBoldBand};
      return {1, chm::kStylePlain};
    case kOrderHash:
      if (bond.Position <= 1) return {1, chm::kStyleHashWedge};
      if (bond.Position == kWedgeBand) return {1, chm::kStyleHashBand};
      if (bond.Position == kHashDashed) return {1, chm::kStyleDashed};
      return {1, chm::kStylePlain};
    case kOrderCoordinating:
      return {1, chm::kStyleDative};
    case kOrderWavy:
      return {1, chm::kStyleWavy};
    default:
      return {1, chm::kStylePlain};
  }
}

/// The label of an atom whose label is hidden although it is no plain carbon: without it a reader takes the
/// atom for carbon.
std::string HiddenAtomLabel(const TEdAtom& atom) {
  if (atom.Element == nullptr || atom.IsLabelElement() || atom.IsAttachmentElement()) return {};
  if (atom.IsCarbon() && atom.Charge == 0 && atom.MassNumber == kNaturalMass) return {};
  std::string label(atom.Element->TrimmedSymbol());
  if (atom.Hydrogens > 0) label += atom.Hydrogens == 1 ? "H" : "H" + std::to_string(atom.Hydrogens);
  if (atom.Charge != 0) label.append(static_cast<std::size_t>(std::abs(atom.Charge)), atom.Charge > 0 ? '+' : '-');
  return label;
}

const TAtomStyle& CurrentAtomStyle() {
  return EditorState().CurrentAtomStyle != nullptr ? *EditorState().CurrentAtomStyle : DefaultAtomStyle();
}

const TBondStyle& CurrentBondStyle() {
  return EditorState().CurrentBondStyle != nullptr ? *EditorState().CurrentBondStyle : DefaultBondStyle();
}

/// A length of the bond style in file units; the fallback when it does not fit.
std::uint16_t FileLength(double units, std::uint16_t fallback) {
  const std::optional<std::int16_t> value = chm::ToFile(units);
  return value && *value > 0 ? static_cast<std::uint16_t>(*value) : fallback;
}

/// The document settings that readers draw bonds with, from the bond style that new bonds get, so that the
/// structures read back look as they were drawn: the line width, the bold width (two thirds of the wedge
/// width, which readers make of it) and the hash spacing.
struct TWrittenBondSettings {
  std::uint16_t LineWidth;
  std::uint16_t BoldWidth;
  std::uint16_t HashSpacing;
};

TWrittenBondSettings BondSettings() {
  constexpr std::size_t kWedgeWidthDim = 4;
  constexpr std::size_t kHashSpacingDim = 6;
  const TBondStyle& style = CurrentBondStyle();
  return {FileLength(style.Pens[0]->Info.Width, 20), FileLength(style.Dims[kWedgeWidthDim] * 2.0 / 3.0, 80),
          FileLength(style.Dims[kHashSpacingDim], 100)};
}

}  // namespace

// --- Tables -------------------------------------------------------------------------------------------------------

std::int32_t TCHMProcessor::FindOrAddColor(TColor color) {
  const auto found = std::find(colors_.begin(), colors_.end(), color);
  if (found != colors_.end()) return static_cast<std::int32_t>(found - colors_.begin());
  colors_.push_back(color);
  return static_cast<std::int32_t>(colors_.size() - 1);
}

std::int32_t TCHMProcessor::AddFont(const std::string& name) {
  const auto found =
      std::find_if(fonts_.begin(), fonts_.end(), [&name](const TFontDesc& font) { return font.Name == name; });
  if (found != fonts_.end()) return static_cast<std::int32_t>(found - fonts_.begin());
  const auto id = static_cast<std::int32_t>(fonts_.size());
  fonts_.push_back({id, name.substr(0, kMaxFontName)});
  return id;
}

// --- Collecting ---------------------------------------------------------------------------------------------------

bool TCHMProcessor::AddAtomRecord(const TEdAtom& atom) {
  const std::optional<std::int16_t> x = chm::ToFile(atom.X);
  const std::optional<std::int16_t> y = chm::ToFile(atom.Y);
  if (!x || !y) return false;
  TMemAtom record;
  record.X = *x;
  record.Y = *y;
  std::string label;
  if (atom.HasLabel()) {
    label = atom.LabelText;
    record.Kind = atom.LabelReversed ? chm::kAtomReversedLabel : chm::kAtomPlain;
  } else {
    // The file keeps no isotope of its own: the mass number goes in front of the symbol, which then comes
    // before its hydrogens.
    const bool isotope = atom.MassNumber != kNaturalMass && atom.MassNumber > 0 && !atom.Group;
    const TAtomFormulaText shown = BuildAtomFormulaText(atom, !isotope, true);
    label = shown.text.empty() ? HiddenAtomLabel(atom) : shown.text;
    if (isotope && !label.empty()) label = std::to_string(atom.MassNumber) + label;
    record.Kind = shown.hydrogenBefore ? chm::kAtomReversedLabel : chm::kAtomPlain;
  }
  const TGrFontInfo& font = atom.Style().SymbolFont->Info();
  record.Color = FindOrAddColor(font.Color);
  record.Label = label.substr(0, kMaxAtomLabel);
  const auto index = static_cast<std::size_t>(atom.Mark(kWorkMark));
  if (index >= atoms_.size()) return false;
  if (!label.empty()) {
    const std::optional<std::int16_t> left = chm::ToFile(atom.LabelRect.Left);
    const std::optional<std::int16_t> top = chm::ToFile(atom.LabelRect.Top);
    const std::optional<std::int16_t> right = chm::ToFile(atom.LabelRect.Right);
    const std::optional<std::int16_t> bottom = chm::ToFile(atom.LabelRect.Bottom);
    if (!left || !top || !right || !bottom) return false;
    TStoreTextMem text;
    text.Chars = label.substr(0, kMaxTextChars);
    text.AtomIndex = static_cast<std::int32_t>(index);
    text.Position = {record.X, record.Y};
    text.Bounds = {*left, *top, *right, *bottom};
    TCHMStyleRun run;
    run.Font = static_cast<std::uint16_t>(AddFont(font.Name));
    run.Face = static_cast<std::uint8_t>(kLabelFace | ((font.Style & kFontBold) ? kFaceBold : 0) |
                                         ((font.Style & kFontItalic) ? kFaceItalic : 0));
    run.Size = static_cast<std::uint16_t>(std::clamp(font.Size * kTwentiethsPerHalfPoint, 0, 0xFFFF));
    run.Color = static_cast<std::uint16_t>(FindOrAddColor(font.Color));
    text.Runs.push_back(run);
    texts_.push_back(std::move(text));
  }
  atoms_[index] = std::move(record);
  return true;
}

void TCHMProcessor::AddBondRecord(const TEdBond& bond) {
  TMemBond record;
  record.Begin = bond.Atom1->Mark(kWorkMark);
  record.End = bond.Atom2->Mark(kWorkMark);
  const TBondCode code = BondCode(bond);
  record.Order = code.Order;
  record.Style = code.Style;
  const auto pen = static_cast<std::size_t>(TEdBond::PenForOrder(bond.Order) - 1);
  record.Color = FindOrAddColor(bond.Style().Pens[pen]->Info.Color);
  bonds_.push_back(record);
}

bool TCHMProcessor::CollectStructures(TPicture& picture) {
  NumberAtomsInPicture(picture, kWorkMark);
  std::vector<TEdMol*> molecules;
  std::vector<std::int32_t> path;
  std::size_t atomCount = 0;
  while (TEdMol* mol = NextMoleculeInNesting(picture, path)) {
    molecules.push_back(mol);
    atomCount += static_cast<std::size_t>(mol->Atoms().Count());
  }
  if (atomCount > kMaxAtoms) return false;
  atoms_.assign(atomCount, TMemAtom{});
  for (const TEdMol* mol : molecules)
    for (const TEdAtom* atom : mol->Atoms())
      if (!AddAtomRecord(*atom)) return false;
  // Label records go in atom order, as the reader numbers them.
  std::stable_sort(texts_.begin(), texts_.end(),
                   [](const TStoreTextMem& a, const TStoreTextMem& b) { return a.AtomIndex < b.AtomIndex; });
  for (const TEdMol* mol : molecules)
    for (const TEdBond* bond : mol->Bonds())
      if (bond->Atom1 != nullptr && bond->Atom2 != nullptr) AddBondRecord(*bond);
  return bonds_.size() <= kMaxObjects && atoms_.size() + bonds_.size() + texts_.size() <= kMaxObjects;
}

// --- Writing ------------------------------------------------------------------------------------------------------

void TCHMProcessor::WriteAtomsAndBonds() {
  TBaseStream& s = *stream_;
  chm::WriteWordBE(s, static_cast<std::uint16_t>(atoms_.size()));
  for (const TMemAtom& atom : atoms_)
    chm::WritePointBE(s, static_cast<std::int16_t>(atom.X), static_cast<std::int16_t>(atom.Y));
  for (const TMemAtom& atom : atoms_) s.WriteByte(atom.Kind);
  for (std::size_t i = 0; i < atoms_.size(); ++i) chm::WriteWordBE(s, 0);
  chm::WriteWordBE(s, 0);
  for (const TMemAtom& atom : atoms_) {
    s.WriteByte(static_cast<std::uint8_t>(atom.Label.size()));
    s.Write(atom.Label.data(), atom.Label.size());
  }
  chm::WriteWordBE(s, static_cast<std::uint16_t>(bonds_.size()));
  for (const TMemBond& bond : bonds_) {
    chm::WriteWordBE(s, static_cast<std::uint16_t>(bond.End));
    chm::WriteWordBE(s, static_cast<std::uint16_t>(bond.Begin));
    s.WriteByte(bond.Order);
    s.WriteByte(bond.Style);
  }
  chm::WriteWordBE(s, 0);
  chm::WriteWordBE(s, 0);
}

void TCHMProcessor::WriteTexts() {
  TBaseStream& s = *stream_;
  for (const TStoreTextMem& text : texts_) {
    chm::WriteSmallIntBE(s, static_cast<std::int16_t>(-(text.AtomIndex + 1)));
    chm::WriteWordBE(s, 0);
    chm::WriteSmallIntBE(s, static_cast<std::int16_t>(text.Rotation));
    chm::WriteWordBE(s, 0);
    chm::WriteWordBE(s, text.LineHeight);
    chm::WritePointBE(s, static_cast<std::int16_t>(text.Position.X), static_cast<std::int16_t>(text.Position.Y));
    s.WriteShortInt(text.Justification);
    for (const std::int32_t side : {text.Bounds.Top, text.Bounds.Left, text.Bounds.Bottom, text.Bounds.Right})
      chm::WriteSmallIntBE(s, static_cast<std::int16_t>(side));
    chm::WriteWordBE(s, 1);
    chm::WriteWordBE(s, static_cast<std::uint16_t>(text.Chars.size()));
    chm::WriteWordBE(s, static_cast<std::uint16_t>(text.Runs.size()));
    for (const TCHMStyleRun& run : text.Runs) {
      chm::WriteWordBE(s, run.First);
      chm::WriteWordBE(s, run.Font);
      s.WriteByte(run.Face);
      s.WriteByte(0);
      chm::WriteWordBE(s, run.Size);
      chm::WriteWordBE(s, static_cast<std::uint16_t>(run.Color + kColorIndexBase));
    }
  }
  chm::WriteWordBE(s, 0);
}

void TCHMProcessor::WriteRuns(const std::vector<std::int32_t>& colors) {
  if (colors.empty()) return;
  TBaseStream& s = *stream_;
  std::int32_t previous = colors.front() + kColorIndexBase;
  for (std::size_t i = 1; i < colors.size(); ++i) {
    const std::int32_t c = colors[i] + kColorIndexBase;
    if (c == previous) continue;
    chm::WriteSmallIntBE(s, static_cast<std::int16_t>(previous));
    chm::WriteSmallIntBE(s, static_cast<std::int16_t>(i));
    previous = c;
  }
  chm::WriteSmallIntBE(s, static_cast<std::int16_t>(previous));
  chm::WriteSmallIntBE(s, -1);
}

void TCHMProcessor::WriteObjectOrder() {
  TBaseStream& s = *stream_;
  chm::WriteWordBE(s, static_cast<std::uint16_t>(atoms_.size() + bonds_.size() + texts_.size()));
  const auto entries = [&s](std::uint8_t kind, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      s.WriteByte(kind);
      s.WriteByte(0);
      chm::WriteWordBE(s, static_cast<std::uint16_t>(i));
    }
  };
  entries(chm::kOrderAtom, atoms_.size());
  entries(chm::kOrderBond, bonds_.size());
  entries(chm::kOrderText, texts_.size());
}

void TCHMProcessor::WriteFonts() {
  TBaseStream& s = *stream_;
  chm::WriteWordBE(s, static_cast<std::uint16_t>(fonts_.size()));
  for (const TFontDesc& font : fonts_) {
    chm::WriteSmallIntBE(s, static_cast<std::int16_t>(font.Id));
    s.WriteByte(static_cast<std::uint8_t>(font.Name.size()));
    s.Write(font.Name.data(), font.Name.size());
  }
}

void TCHMProcessor::WriteTrailer() {
  TBaseStream& s = *stream_;
  chm::WriteWordBE(s, kFillerWord);
  s.WriteZeros(kReservedZeros);
  for (int side = 0; side < 4; ++side) chm::WriteWordBE(s, 0);
  // The end of the embedded block list: -1 as a 32-bit value.
  chm::WriteWordBE(s, kFillerWord);
  chm::WriteWordBE(s, kFillerWord);
}

void TCHMProcessor::WriteColors() {
  TBaseStream& s = *stream_;
  chm::WriteWordBE(s, static_cast<std::uint16_t>(colors_.size()));
  for (const TColor color : colors_)
    for (const std::uint8_t component : {RedOf(color), GreenOf(color), BlueOf(color)})
      chm::WriteWordBE(s, static_cast<std::uint16_t>((component << 8) | component));
}

void TCHMProcessor::WriteSettings() {
  TBaseStream& s = *stream_;
  const auto labelSize = static_cast<std::uint16_t>(std::clamp(labelHalfPoints_ * kTwentiethsPerHalfPoint, 0, 0xFFFF));
  const TWrittenBondSettings bonds = BondSettings();
  for (const std::uint16_t word : {std::uint16_t{600}, bonds.BoldWidth, std::uint16_t{0}}) chm::WriteWordBE(s, word);
  s.WriteByte(0);
  for (const std::uint16_t word : {labelSize, std::uint16_t{120}, std::uint16_t{0}}) chm::WriteWordBE(s, word);
  s.WriteByte(0);
  for (const std::uint16_t word : {labelSize, bonds.LineWidth, std::uint16_t{18}, std::uint16_t{40}})
    chm::WriteWordBE(s, word);
  s.WriteByte(1);
  s.WriteByte(0);
  chm::WriteWordBE(s, bonds.HashSpacing);
  chm::WritePointBE(s, 100, 100);
  chm::WritePointBE(s, 200, 200);
  chm::WriteWordBE(s, 20);
  chm::WriteWordBE(s, 20);
}

bool TCHMProcessor::WriteDocument(TBaseStream& stream, TPicture& picture) {
  stream_ = &stream;
  atoms_.clear();
  bonds_.clear();
  texts_.clear();
  colors_.assign(kPresetColors.begin(), kPresetColors.end());
  fonts_.clear();
  const TGrFontInfo& labelFont = CurrentAtomStyle().SymbolFont->Info();
  AddFont(labelFont.Name);
  labelHalfPoints_ = labelFont.Size;
  if (stream.Status() != 0) return false;
  const bool collected = CollectStructures(picture);
  ClearAtomMarksInPicture(picture, kWorkMark);
  // A position that does not fit its word would land elsewhere: nothing is written then.
  if (!collected) return false;
  version_ = chm::kNewestVersion;
  stream.WriteChar(chm::kSignature);
  stream.WriteChar(chm::kNewestVersion);
  chm::WriteWordBE(stream, 0);
  chm::WriteWordBE(stream, 1);
  WriteAtomsAndBonds();
  chm::WriteWordBE(stream, 0);  // no graphics
  chm::WriteWordBE(stream, 0);  // no curves
  WriteTexts();
  std::vector<std::int32_t> colors;
  for (const TMemAtom& atom : atoms_) colors.push_back(atom.Color);
  WriteRuns(colors);
  colors.clear();
  for (const TMemBond& bond : bonds_) colors.push_back(bond.Color);
  WriteRuns(colors);
  WriteObjectOrder();
  WriteFonts();
  WriteTrailer();
  WriteColors();
  WriteSettings();
  return stream.Status() == 0;
}

bool ExportCHM(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors) {
  return WriteReporting(
      [&] {
        TCHMProcessor processor;
        return processor.WriteDocument(stream, picture);
      },
      fileName, showErrors);
}

}  // namespace ventrolo
