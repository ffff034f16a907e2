#include <gtest/gtest.h>

#include <algorithm>

#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/styles/bond_style.h"
#include "document/styles/mol_styles.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/style/mol_style.h"
#include "exchange_sample.h"
#include "filters/chm/chm_filter.h"
#include "filters/chm/chm_processor.h"
#include "support/sandbox.h"
#include "system/guid.h"

namespace ventrolo::test {
namespace {

constexpr std::size_t kSettingsBytes = 38;
constexpr TColor kRed = RGBColor(255, 0, 0);

/// Methylammonium with a carbon-13 and an alcohol: C1 (13C) bonded to N2 (+1) and O3.
constexpr std::string_view kLabelledMolfile =
    "labelled\n  test\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2990    0.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  1  3  1  0\n"
    "M  CHG  1   2   1\nM  ISO  1   1  13\nM  END\n";

constexpr std::string_view kEthaneMolfile =
    "ethane\n  test\n\n"
    "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\nM  END\n";

std::string Write(TPicture& picture, bool expectWritten = true) {
  TMemStream stream;
  EXPECT_EQ(ExportCHM(stream, picture, "test.chm", false), expectWritten);
  return stream.ToString();
}

std::unique_ptr<TPicture> ReadBack(const std::string& bytes) {
  TMemStream stream(bytes);
  return ImportCHM(stream, "test.chm", false);
}

std::uint16_t WordAt(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                    static_cast<std::uint8_t>(bytes[at + 1]));
}

class ChmWriter : public ::testing::Test {
 protected:
  void SetUp() override { RegisterExchangeKinds(); }
  Sandbox sandbox_;
  TPicture picture_{nullptr, 300};
};

TEST_F(ChmWriter, WritesAnEmptyPageWithOneFontAndThePresetColours) {
  const std::string bytes = Write(picture_);
  // Signature, lead words, no atoms, no atom entries, no bonds, no bond entries or points, no graphics,
  // no curves, the end of the texts, no colour runs and an empty object order.
  EXPECT_EQ(bytes.substr(0, 24), std::string("Va\0\0\0\1", 6) + std::string(18, '\0'));
  EXPECT_EQ(WordAt(bytes, 24), 1);  // one font, id 0
  EXPECT_EQ(WordAt(bytes, 26), 0);
  EXPECT_EQ(WordAt(bytes, bytes.size() - kSettingsBytes - 2 - 8 * 6), 8);
  EXPECT_EQ(WordAt(bytes, bytes.size() - kSettingsBytes - 2 - 8 * 6 + 2), 0xFFFF);  // white first
  const std::unique_ptr<TPicture> back = ReadBack(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ObjectCount(), 0);
}

TEST_F(ChmWriter, WritesBondsEndFirstAndPresetColoursAsTheirIndex) {
  AddMolecule(picture_, kEthaneMolfile);
  TEdMol& mol = *Molecules(picture_).front();
  for (TEdAtom* atom : mol.Atoms()) atom->SetFontColors(kRed, kFontMaskAll);
  ApplyPenToBond(*mol.Bonds().At(0), TGrPenInfo{3, kPenSolid, kRed});
  const std::string bytes = Write(picture_);
  // Header 6, atom count 2, positions 8, kinds 2, words 4, entry count 2, two empty labels 2: the bonds at 26.
  EXPECT_EQ(WordAt(bytes, 26), 1);
  EXPECT_EQ(bytes.substr(28, 6), std::string("\0\1\0\0\1\1", 6));
  // Past the bond lists, graphics, curves and texts: red is preset entry 2, written as colour index 4.
  EXPECT_EQ(WordAt(bytes, 44), 4);
  EXPECT_EQ(static_cast<std::int16_t>(WordAt(bytes, 46)), -1);
  EXPECT_EQ(WordAt(bytes, 48), 4);
  EXPECT_EQ(WordAt(bytes, bytes.size() - kSettingsBytes - 2 - 8 * 6), 8);
  const std::unique_ptr<TPicture> back = ReadBack(bytes);
  ASSERT_TRUE(back);
  const auto mols = Molecules(*back);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols[0]->Bonds().At(0)->Style().Pens[0]->Info.Color, kRed);
}

// The kind byte says whether a label reads hydrogens first; a label of the atom section holds 255 characters.
TEST_F(ChmWriter, MarksHydrogensFirstLabelsAndCutsLongLabels) {
  AddMolecule(picture_, kLabelledMolfile, 300, 300);
  const TEdAtoms& atoms = Molecules(picture_).front()->Atoms();
  ASSERT_FALSE(atoms.At(2)->HasLabel());
  // Header 6, atom count 2, three positions 12: the kind bytes at 20. The alcohol, left of its carbon, shows "HO".
  const std::string bytes = Write(picture_);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]), chm::kAtomReversedLabel);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[21]), chm::kAtomPlain);
  const std::unique_ptr<TPicture> back = ReadBack(bytes);
  ASSERT_TRUE(back);
  // The reader takes "HO" for the element it names, drawn again with its hydrogen first.
  const TEdAtom& alcohol = *Molecules(*back).front()->Atoms().At(2);
  EXPECT_EQ(alcohol.AtomicNumber(), 8);
  EXPECT_EQ(alcohol.Hydrogens, 1);
  EXPECT_TRUE(BuildAtomFormulaText(alcohol, true, true).hydrogenBefore);

  TPicture longLabel(nullptr, 300);
  AddMolecule(longLabel, kEthaneMolfile, 300, 300);
  Molecules(longLabel).front()->Atoms().At(0)->SetLabelText(std::string(300, 'R'));
  // Header 6, atom count 2, positions 8, kinds 2, words 4, entry count 2: the first label at 24.
  const std::string written = Write(longLabel);
  EXPECT_EQ(static_cast<std::uint8_t>(written[24]), 255);
  EXPECT_EQ(written.substr(25, 255), std::string(255, 'R'));
  EXPECT_EQ(written[25 + 255], '\0');  // the second atom's empty label
}

TEST_F(ChmWriter, PositionsBeyondTheFileRangeFailTheExport) {
  AddMolecule(picture_, kEthaneMolfile, 6900, 0);
  EXPECT_TRUE(Write(picture_, false).empty());
  TPicture negative(nullptr, 300);
  AddMolecule(negative, kEthaneMolfile, 0, -7000);
  EXPECT_TRUE(Write(negative, false).empty());
}

TEST_F(ChmWriter, KeepsChargesIsotopesAndLabelsThroughTheFile) {
  AddMolecule(picture_, kLabelledMolfile, 300, 300);
  const std::unique_ptr<TPicture> back = ReadBack(Write(picture_));
  ASSERT_TRUE(back);
  const auto mols = Molecules(*back);
  ASSERT_EQ(mols.size(), 1u);
  const TEdAtoms& atoms = mols[0]->Atoms();
  ASSERT_EQ(atoms.Count(), 3);
  EXPECT_TRUE(atoms.At(0)->IsCarbon());
  EXPECT_EQ(atoms.At(0)->MassNumber, 13);
  EXPECT_EQ(atoms.At(1)->AtomicNumber(), 7);
  EXPECT_EQ(atoms.At(1)->Charge, 1);
  EXPECT_EQ(atoms.At(1)->Hydrogens, 3);
  EXPECT_EQ(atoms.At(2)->AtomicNumber(), 8);
  EXPECT_EQ(atoms.At(2)->Hydrogens, 1);
  const TEdAtoms& before = Molecules(picture_).front()->Atoms();
  // Positions come back to the nearest whole picture unit.
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(atoms.At(i)->X, before.At(i)->X, 0.5);
    EXPECT_NEAR(atoms.At(i)->Y, before.At(i)->Y, 0.5);
  }
}

TEST_F(ChmWriter, StereoBondsReadBackAsTheFileCanHoldThem) {
  const struct {
    std::uint8_t order, position;
    std::uint8_t readOrder, readPosition;
  } cases[] = {
      {kOrderWedge, 0, kOrderWedge, 0},
      {kOrderWedge, kHashDashed, kOrderWedge, kWedgeBand},
      {kOrderWedge, kWedgeBand, kOrderWedge, kWedgeBand},
      {kOrderHash, 0, kOrderHash, 0},
      {kOrderHash, kWedgeBand, kOrderHash, kWedgeBand},
      {kOrderHash, kHashDashed, kOrderHash, kHashDashed},
      {kOrderWavy, 0, kOrderWavy, 0},
      {kOrderCoordinating, 0, kOrderCoordinating, 0},
      {kOrderTriple, 0, kOrderTriple, 0},
  };
  for (const auto& c : cases) {
    TPicture picture(nullptr, 300);
    AddMolecule(picture, kEthaneMolfile, 300, 300);
    TEdMol& mol = *Molecules(picture).front();
    TEdBond& bond = *mol.Bonds().At(0);
    bond.SetOrder(c.order);
    bond.Position = c.position;
    const std::unique_ptr<TPicture> back = ReadBack(Write(picture));
    ASSERT_TRUE(back);
    const TEdMol& read = *Molecules(*back).front();
    const TEdBond& got = *read.Bonds().At(0);
    const std::string what = "order " + std::to_string(c.order) + " position " + std::to_string(c.position);
    EXPECT_EQ(got.Order, c.readOrder) << what;
    EXPECT_EQ(got.Position <= 1 ? 0 : got.Position, c.readPosition) << what;
    // The wedge keeps its narrow end at the first atom.
    EXPECT_EQ(got.Atom1, read.Atoms().At(0)) << what;
    // The document settings carry the widths of the bonds drawn, so a wedge reads back as wide as it was
    // drawn and with the same line width.
    if (c.order == kOrderWedge && c.position == 0) {
      EXPECT_NEAR(got.Style().Dims[4], DefaultBondStyle().Dims[4], 1);
      EXPECT_EQ(got.Style().Pens[0]->Info.Width, DefaultBondStyle().Pens[0]->Info.Width);
    }
  }
}

TEST_F(ChmWriter, NumbersTheAtomsOfSeveralMoleculesOnAlsoInsideGroups) {
  AddMolecule(picture_, kLabelledMolfile, 300, 300);
  AddMolecule(picture_, kEthaneMolfile, 1200, 300);
  ASSERT_TRUE(TDrawGroup::GroupAll(picture_));
  ASSERT_EQ(picture_.ObjectCount(), 1);
  const std::unique_ptr<TPicture> back = ReadBack(Write(picture_));
  ASSERT_TRUE(back);
  const auto mols = Molecules(*back);
  ASSERT_EQ(mols.size(), 2u);
  EXPECT_EQ(mols[0]->Atoms().Count() + mols[1]->Atoms().Count(), 5);
  EXPECT_EQ(mols[0]->Bonds().Count() + mols[1]->Bonds().Count(), 3);
  for (const TEdMol* mol : mols)
    for (const TEdBond* bond : mol->Bonds()) EXPECT_LT(std::abs(bond->Atom1->X - bond->Atom2->X), 200.0f);
}

TEST_F(ChmWriter, FilterExportsReadsBackAndListsLosses) {
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TCHMFilter filter(nullptr, nullptr);
  filter.QuietImport = true;
  TempFolder folder;
  const auto path = folder / "ethanol.chm";
  ASSERT_TRUE(filter.Export(path, document.get(), {.quiet = true}));
  const std::unique_ptr<TPicture> back = filter.ImportObject(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(Molecules(*back).size(), 1u);
  EXPECT_EQ(Molecules(*back).front()->Atoms().Count(), 3);
  std::string losses;
  EXPECT_TRUE(filter.CheckExport(losses));
  EXPECT_NE(losses.find("carbon"), std::string::npos);
  // A page that the file cannot hold fails the export and leaves the file as it was.
  const std::string written = ReadFile(path);
  AddMolecule(*document->CurrentPicture(), kEthaneMolfile, 9000, 0);
  EXPECT_FALSE(filter.Export(path, document.get(), {.quiet = true}));
  EXPECT_EQ(ReadFile(path), written);
  // A file that cannot be made is a failed export.
  EXPECT_FALSE(filter.Export(folder / "missing" / "x.chm", document.get(), {.quiet = true}));
  EXPECT_FALSE(filter.ImportObject(folder / "absent.chm"));
}

TEST_F(ChmWriter, ListsQueryFeaturesCarbonsAndSingleBracketsInThatOrder) {
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TPicture& page = *document->CurrentPicture();
  Molecules(page).front()->Bonds().At(0)->SetCustomShape("Any");
  TPenStyle* pen = page.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenSolid, 0}));
  TBrushStyle* brush = page.AddStyleAs(TBrushStyle(TGrBrushInfo{}));
  // A free bracket is a graphic, which the export lists as such; the bracket of a unit is named.
  page.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &page, pen, brush, true));
  TCHMFilter filter(nullptr, nullptr);
  TempFolder folder;
  ASSERT_TRUE(filter.Export(folder / "free.chm", document.get(), {.quiet = true}));
  std::string freeLosses;
  EXPECT_TRUE(filter.CheckExport(freeLosses));
  EXPECT_EQ(freeLosses.find("bracket"), std::string::npos);
  auto unit = std::make_unique<TDrawOneBracket>(kBracketSquareOne, &page, pen, brush, true);
  unit->LinkID = sys::NewGUID();
  page.Insert(std::move(unit));
  page.ReleaseStyle(brush);
  page.ReleaseStyle(pen);
  ASSERT_TRUE(filter.Export(folder / "query.chm", document.get(), {.quiet = true}));
  std::string losses;
  EXPECT_TRUE(filter.CheckExport(losses));
  const std::size_t query = losses.find("query");
  const std::size_t carbon = losses.find("carbon");
  const std::size_t bracket = losses.find("bracket");
  ASSERT_NE(bracket, std::string::npos);
  EXPECT_LT(query, carbon);
  EXPECT_LT(carbon, bracket);
  EXPECT_EQ(std::count(losses.begin(), losses.end(), '\n'), 3);
}

}  // namespace
}  // namespace ventrolo::test
