#include <gtest/gtest.h>

#include <cmath>

#include "base/mem_stream.h"
#include "chm_bytes.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/chm/chm_processor.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TPicture> Read(const std::string& bytes, TCHMProcessor::TRefusal* refusal = nullptr) {
  TMemStream stream(bytes);
  TCHMProcessor processor;
  TCHMProcessor::TRefusal why = TCHMProcessor::TRefusal::None;
  std::unique_ptr<TPicture> picture = processor.ReadDocument(stream, why);
  if (refusal != nullptr) *refusal = why;
  return picture;
}

template <typename T>
std::vector<T*> ObjectsOf(TPicture& picture) {
  std::vector<T*> out;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i)
    if (auto* object = dynamic_cast<T*>(picture.Objects().At(i))) out.push_back(object);
  return out;
}

/// Two carbons 1440 file units (300 picture units) apart and a bond between them.
ChmBytes TwoAtoms(std::uint8_t order, std::uint8_t style) {
  ChmBytes b;
  b.atoms = {{0, 0}, {1440, 0}};
  b.bonds = {{0, 1, order, style}};
  return b;
}

class ChmReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterExchangeKinds(); }
  Sandbox sandbox_;
};

TEST_F(ChmReader, RefusesWrongSignaturesAndVersions) {
  const struct {
    std::string bytes;
    TCHMProcessor::TRefusal refusal;
  } cases[] = {
      {"WaXXXX", TCHMProcessor::TRefusal::Format},
      {"VX" + std::string(20, '\0'), TCHMProcessor::TRefusal::TooOld},
      {"Vb" + std::string(20, '\0'), TCHMProcessor::TRefusal::TooNew},
      {"V", TCHMProcessor::TRefusal::Damaged},
      {"", TCHMProcessor::TRefusal::Damaged},
  };
  for (const auto& c : cases) {
    TCHMProcessor::TRefusal refusal = TCHMProcessor::TRefusal::None;
    EXPECT_FALSE(Read(c.bytes, &refusal)) << c.bytes;
    EXPECT_EQ(refusal, c.refusal) << c.bytes;
  }
}

TEST_F(ChmReader, TurnsBondCodesIntoDrawingKinds) {
  const struct {
    std::uint8_t order, style;
    std::uint8_t kind, position;
    bool reversed;
  } cases[] = {
      {1, 1, kOrderSingle, 0, false},        {1, 2, kOrderHash, kHashDashed, false},
      {1, 3, kOrderHash, kWedgeBand, false}, {1, 4, kOrderHash, 0, true},
      {1, 5, kOrderHash, 0, false},          {1, 6, kOrderWedge, kWedgeBand, false},
      {1, 7, kOrderWedge, 0, true},          {1, 8, kOrderWedge, 0, false},
      {1, 9, kOrderWavy, 0, false},          {1, 12, kOrderCoordinating, 0, true},
      {1, 13, kOrderCoordinating, 0, false}, {1, 14, kOrderSingle, 0, false},
      {2, 0, kOrderDouble, 0, false},        {3, 7, kOrderTriple, 0, false},
      {0xFF, 8, kOrderSingle, 0, false},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TPicture> picture = Read(TwoAtoms(c.order, c.style).Build());
    ASSERT_TRUE(picture);
    const auto mols = ObjectsOf<TEdMol>(*picture);
    ASSERT_EQ(mols.size(), 1u);
    ASSERT_EQ(mols[0]->Bonds().Count(), 1);
    const TEdBond& bond = *mols[0]->Bonds().At(0);
    const std::string what = "order " + std::to_string(c.order) + " style " + std::to_string(c.style);
    EXPECT_EQ(bond.Order, c.kind) << what;
    if (c.kind == kOrderWedge || c.kind == kOrderHash) {
      EXPECT_EQ(bond.Position <= 1 ? 0 : bond.Position, c.position) << what;
    }
    // The file's begin atom is the first atom, unless the code names the bond from its other end.
    EXPECT_EQ(bond.Atom1 == mols[0]->Atoms().At(1), c.reversed) << what;
  }
}

TEST_F(ChmReader, DropsMarkedBondsAndAtomsWithTheirBonds) {
  ChmBytes b;
  b.atoms = {{0, 0}, {1440, 0}, {2880, 0, 0}, {4320, 0}};
  // Bond 1 is dropped by its style; the dropped atom 2 takes bonds 2 and 3 with it.
  b.bonds = {{0, 1, 1, 1}, {1, 3, 1, 0xFF}, {1, 2, 1, 1}, {2, 3, 2, 1}};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto mols = ObjectsOf<TEdMol>(*picture);
  std::int32_t atoms = 0;
  std::int32_t bonds = 0;
  for (const TEdMol* mol : mols) {
    atoms += mol->Atoms().Count();
    bonds += mol->Bonds().Count();
    for (const TEdBond* bond : mol->Bonds()) {
      EXPECT_EQ(bond->Atom1->Owner, mol);
      EXPECT_EQ(bond->Atom2->Owner, mol);
    }
  }
  EXPECT_EQ(atoms, 3);
  EXPECT_EQ(bonds, 1);
  // The atom left alone is a fragment of its own.
  EXPECT_EQ(mols.size(), 2u);
}

TEST_F(ChmReader, FailsWhenABondNamesNoAtomOrRepeatsAPair) {
  ChmBytes outside = TwoAtoms(1, 1);
  outside.bonds[0].end = 2;
  EXPECT_FALSE(Read(outside.Build()));
  ChmBytes repeated = TwoAtoms(1, 1);
  repeated.bonds.push_back({1, 0, 1, 1});
  EXPECT_FALSE(Read(repeated.Build()));
  ChmBytes loop = TwoAtoms(1, 1);
  loop.bonds[0].end = 0;
  EXPECT_FALSE(Read(loop.Build()));
}

TEST_F(ChmReader, ReadsLabelsAsElementsChargesAndIsotopes) {
  ChmBytes b;
  b.atoms = {{0, 0, 7, "13CH3"}, {1440, 0, 7, ""}, {2880, 0, 9, "H3N+"}, {1440, 1440, 7, "CO2Me"}};
  b.bonds = {{0, 1, 1, 1}, {1, 2, 1, 1}, {1, 3, 1, 1}};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto mols = ObjectsOf<TEdMol>(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdAtoms& atoms = mols[0]->Atoms();
  ASSERT_EQ(atoms.Count(), 4);
  EXPECT_TRUE(atoms.At(0)->IsCarbon());
  EXPECT_EQ(atoms.At(0)->MassNumber, 13);
  EXPECT_TRUE(atoms.At(1)->IsCarbon());
  EXPECT_EQ(atoms.At(2)->AtomicNumber(), 7);
  EXPECT_EQ(atoms.At(2)->Charge, 1);
  // A group label stays a label.
  EXPECT_EQ(atoms.At(3)->LabelText, "CO2Me");
}

// A record of count -(n + 1) gives atom n the font of its first run; one past the atoms is read and ignored.
TEST_F(ChmReader, TakesLabelStylesFromTheirRecords) {
  ChmBytes b = TwoAtoms(1, 1);
  b.atoms[0].label = "N";
  b.fonts = {{3, "Times New Roman"}, {4, "Courier New"}};
  b.texts = {{-1, "", {{0, 3, 0x01, 280, 2}}}, {-9, "", {{0, 4, 0, 400, 0}}}};
  b.colorRuns = {{{2, -1}}, {{0, -1}}};
  b.colors = {0xFF0000};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto mols = ObjectsOf<TEdMol>(*picture);
  ASSERT_EQ(mols.size(), 1u);
  const TGrFontInfo& label = mols[0]->Atoms().At(0)->Style().SymbolFont->Info();
  EXPECT_EQ(label.Name, "Times New Roman");
  EXPECT_EQ(label.Size, 28);  // 14 point in half-points
  EXPECT_TRUE(label.Style & kFontBold);
  EXPECT_EQ(label.Color, RGBColor(255, 0, 0));
  // The second atom has no record of its own and takes the document's label style.
  EXPECT_NE(mols[0]->Atoms().At(1)->Style().SymbolFont->Info().Name, "Courier New");
}

TEST_F(ChmReader, ColoursItemsByTheirRuns) {
  ChmBytes b;
  b.graphics = {{58, 0, 0, 100, 0}, {58, 0, 100, 100, 100}, {58, 0, 200, 100, 200}, {58, 0, 300, 100, 300}};
  // Item 0 takes index 2 (the table's first colour), items 1 and 2 white, the rest index 0 (black).
  b.colorRuns = {{{2, 1}, {1, 3}, {0, -1}}};
  b.colors = {0x0000FF, 0x00FF00};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto lines = ObjectsOf<TDrawLine>(*picture);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->Pen()->Info.Color, RGBColor(0, 0, 255));
  EXPECT_EQ(lines[1]->Pen()->Info.Color, 0xFFFFFFu);
  EXPECT_EQ(lines[2]->Pen()->Info.Color, 0xFFFFFFu);
  EXPECT_EQ(lines[3]->Pen()->Info.Color, 0u);
}

TEST_F(ChmReader, SkipsFillerWordsAndMovesByTheDocumentRectangle) {
  ChmBytes b = TwoAtoms(1, 1);
  b.fillerWords = 7;
  b.docLeft = 100;
  b.docTop = 50;
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto mols = ObjectsOf<TEdMol>(*picture);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_FLOAT_EQ(mols[0]->Atoms().At(0)->X, 21.0f);
  EXPECT_FLOAT_EQ(mols[0]->Atoms().At(0)->Y, 10.0f);
  EXPECT_FLOAT_EQ(mols[0]->Atoms().At(1)->X, 321.0f);
}

/// The characters of a text object with an "_" before each subscript piece.
std::string MarkedText(const TDrawText& text) {
  std::string out;
  for (const auto& paragraph : *text.Text) {
    if (!out.empty()) out += '|';
    for (const auto& line : *paragraph)
      for (const auto& block : *line) {
        if (block->View().empty()) continue;
        if (block->Font->Info().Style & kFontSubscript) out += '_';
        out += block->View();
      }
  }
  return out;
}

TEST_F(ChmReader, MakesFormulaRunsAndParagraphsOfFreeTexts) {
  ChmBytes b;
  b.fonts = {{3, "Times New Roman"}};
  ChmBytes::Text formula;
  formula.chars = "2 CH2Cl2";
  formula.count = static_cast<std::int16_t>(formula.chars.size());
  formula.runs = {{0, 3, 0x00, 240, 0}, {2, 3, 0x60, 240, 0}};
  ChmBytes::Text lines;
  lines.chars = "one\rtwo";
  lines.count = static_cast<std::int16_t>(lines.chars.size());
  lines.runs = {{0, 9, 0x01, 200, 0}};
  ChmBytes::Text bare;
  bare.chars = "no runs";
  bare.count = 7;
  b.texts = {formula, lines, bare};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto texts = ObjectsOf<TDrawText>(*picture);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(MarkedText(*texts[0]), "2 CH_2Cl_2");
  EXPECT_EQ(MarkedText(*texts[1]), "one|two");
  bool named = false;
  for (const auto& block : *texts[0]->Text->FirstItem()->FirstItem())
    named |= block->Font->Info().Name == "Times New Roman" && block->Font->Info().Size == 24;
  EXPECT_TRUE(named);
}

// A turned text is turned about its position and then fitted into the record's bounds again.
TEST_F(ChmReader, TurnsATextAndFitsItIntoItsBounds) {
  ChmBytes b;
  ChmBytes::Text text;
  text.chars = "turned";
  text.count = 6;
  text.runs = {{0, 0, 0, 240, 0}};
  text.left = 0;
  text.top = 0;
  text.right = 300;
  text.bottom = 1440;
  text.rotation = 90;
  b.texts = {text};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto texts = ObjectsOf<TDrawText>(*picture);
  ASSERT_EQ(texts.size(), 1u);
  TRPoint origin{};
  TRPoint xAxis{};
  TRPoint yAxis{};
  texts[0]->FrameAxes(origin, xAxis, yAxis);
  EXPECT_NEAR(std::abs(xAxis.X), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(xAxis.Y), 1.0f, 1e-3f);
  const TRRect bounds = texts[0]->GetBounds();
  // The frame then fits its one line, inside the bounds of 300 x 300 / 1440 = 63 by 300 units.
  EXPECT_GT(bounds.Left, -1);
  EXPECT_LT(bounds.Left, 30);
  EXPECT_NEAR(bounds.Right, 63, 1);
  EXPECT_NEAR(bounds.Top, 0, 1);
  EXPECT_NEAR(bounds.Bottom, 300, 1);
}

TEST_F(ChmReader, DrawsGraphicKindsAndCurves) {
  ChmBytes b;
  b.graphics = {
      {0, 0, 0, 1440, 0},      // line with a full head at P1
      {13, 0, 0, 1440, 0},     // half circle clockwise from P1 about P2
      {47, 0, 0, 1440, 0},     // shaded circle about P2 through P1
      {49, 1440, 1440, 0, 0},  // shaded ellipse of half height, turned to P2-P1
      {55, 0, 0, 100, 100},    // a kind that draws nothing
      {-1, 0, 0, 100, 100},    // skipped
      {40, 0, 0, 1440, 1440},  // curly brackets
  };
  b.curves = {{0x10, {{0, 0}, {0, 0}, {480, 0}, {960, 1440}, {1440, 1440}, {1440, 1440}}},
              {0x01, {{0, 0}, {0, 0}, {480, 0}}}};
  const std::unique_ptr<TPicture> picture = Read(b.Build());
  ASSERT_TRUE(picture);
  const auto lines = ObjectsOf<TDrawLine>(*picture);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Arrow()->Heads.StartHead, kHeadFilled | kHeadFull);
  EXPECT_EQ(lines[0]->Arrow()->Heads.EndHead, kHeadNone);

  const auto arcs = ObjectsOf<TDrawArc>(*picture);
  ASSERT_EQ(arcs.size(), 1u);
  const TGeomShape& arc = arcs[0]->Outline();
  EXPECT_NEAR(arc.First()->X, 0, 1);
  EXPECT_NEAR(arc.First()->Y, 0, 1);
  EXPECT_NEAR(arc.Last()->X, 600, 1);
  EXPECT_NEAR(arc.Last()->Y, 0, 1);
  EXPECT_NE(arcs[0]->Arrow()->Heads.StartHead, kHeadNone);

  const auto ovals = ObjectsOf<TDrawEllipse>(*picture);
  ASSERT_EQ(ovals.size(), 2u);
  const TRRect circle = ovals[0]->GetBounds();
  EXPECT_NEAR(circle.Left, 0, 1);
  EXPECT_NEAR(circle.Right, 600, 1);
  EXPECT_NEAR(circle.Top, -300, 1);
  EXPECT_EQ(ovals[0]->Brush()->Info.Kind, kBrushShaded);
  // Turned by 45 degrees, the ellipse of radius 424 and half height spans less than its length both ways.
  const TRRect ellipse = ovals[1]->GetBounds();
  EXPECT_NEAR(ellipse.Right - ellipse.Left, ellipse.Bottom - ellipse.Top, 2);
  EXPECT_LT(ellipse.Right - ellipse.Left, 2 * 424);
  EXPECT_GT(ellipse.Right - ellipse.Left, 424);

  EXPECT_EQ(picture->ObjectCount(), 6);  // line, arc, two ovals, brackets, one curve
  const auto curves = ObjectsOf<TDrawPolyline>(*picture);
  ASSERT_EQ(curves.size(), 1u);
  const TGeomShape& outline = curves[0]->Outline();
  ASSERT_EQ(outline.Count(), 2);
  EXPECT_NEAR(outline.Last()->X, 300, 1);
  EXPECT_NEAR(outline.Last()->Y, 300, 1);
  EXPECT_NE(curves[0]->Arrow()->Heads.StartHead, kHeadNone);
}

TEST_F(ChmReader, ReadsEachVersionsLayoutAndTypeSizes) {
  // Before version "a" type sizes are points, from it on 1/20 point; before "Z" there are no entry lists.
  const struct {
    char version;
    std::uint16_t runSize;
  } cases[] = {{'Y', 12}, {'Z', 12}, {'a', 240}};
  for (const auto& c : cases) {
    ChmBytes b = TwoAtoms(2, 1);
    b.version = c.version;
    b.atomEntries = 2;
    b.bondEntries = 3;
    b.bondPoints = 1;
    ChmBytes::Text text;
    text.chars = "x";
    text.count = 1;
    text.runs = {{0, 0, 0, c.runSize, 0}};
    b.texts = {text};
    const std::unique_ptr<TPicture> picture = Read(b.Build());
    ASSERT_TRUE(picture) << c.version;
    const auto mols = ObjectsOf<TEdMol>(*picture);
    ASSERT_EQ(mols.size(), 1u) << c.version;
    EXPECT_EQ(mols[0]->Bonds().At(0)->Order, kOrderDouble) << c.version;
    const auto texts = ObjectsOf<TDrawText>(*picture);
    ASSERT_EQ(texts.size(), 1u) << c.version;
    EXPECT_EQ(texts[0]->Text->FirstItem()->FirstItem()->FirstItem()->Font->Info().Size, 24) << c.version;
  }
}

TEST_F(ChmReader, DamagedFilesFailCleanly) {
  ChmBytes b = TwoAtoms(1, 8);
  b.graphics = {{0, 0, 0, 1440, 0}, {44, 0, 0, 1440, 1440}};
  b.curves = {{0x81, {{0, 0}, {0, 0}, {480, 0}, {960, 1440}, {1440, 1440}, {1440, 1440}}}};
  ChmBytes::Text text;
  text.chars = "CH2Cl2";
  text.count = 6;
  text.runs = {{0, 0, 0x60, 200, 0}};
  b.texts = {text, {-1, "", {{0, 0, 0, 200, 2}}}};
  b.colorRuns = {{{3, -1}}, {{4, -1}}, {{5, -1}}, {{2, -1}}};
  b.colors = {0xFF0000};
  const std::string good = b.Build();
  ASSERT_TRUE(Read(good));
  FuzzStreamReader(good, [](TBaseStream& stream) { (void)ImportCHM(stream, "fuzz.chm", false); });
  // Counts and lengths beyond the data: a long embedded block, a run block without end, huge atom counts.
  constexpr std::size_t kSettingsBytes = 38;
  std::string longBlock = good;
  const std::size_t blockList = good.size() - kSettingsBytes - (2 + 6 * b.colors.size()) - 4;
  longBlock.replace(blockList, 4, std::string("\x7F\xFF\xFF\xF0", 4));
  EXPECT_FALSE(Read(longBlock));
  EXPECT_FALSE(Read(std::string("Va\0\0\0\1\xFF\xFF", 8)));
  EXPECT_FALSE(Read("Va" + std::string(4, '\0') + std::string(40000, '\xFF')));
}

}  // namespace
}  // namespace ventrolo::test
