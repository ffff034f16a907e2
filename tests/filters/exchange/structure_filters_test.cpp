#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/mem_stream.h"
#include "base/prompt.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/text_file.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "editor/core/test_handlers.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"
#include "exchange_sample.h"
#include "filters/cml/cml_writer.h"
#include "filters/document_file.h"
#include "filters/framework/export_handler.h"
#include "filters/reaction/reaction_file.h"
#include "filters/reaction/reaction_scheme.h"
#include "filters/structure/cml_filter.h"
#include "filters/structure/mol_filters.h"
#include "filters/structure/rxn_filters.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::string_view kMethaneMolfile =
    "methane\n  test\n\n"
    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";

LocalDateTime NewYear2000() {
  LocalDateTime time;
  time.Year = 2000;
  time.Month = 1;
  time.Day = 2;
  return time;
}

/// A reaction file of two reactants and one product.
std::unique_ptr<TRXNFile> EsterReaction() {
  TRXNFile reaction;
  const std::string text = std::string("$RXN\n\n  test\n\n  2  1\n$MOL\n") + std::string(kEthanolMolfile) + "$MOL\n" +
                           std::string(kMethaneMolfile) + "$MOL\n" + std::string(kEthanolMolfile);
  std::unique_ptr<TTextFile> in = TTextFile::OnText(text);
  return TRXNFile::Read(*in, nullptr);
}

TEST(CmlWriter, WritesOneCarbonExactly) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  const LocalClock old = SetLocalClock(&NewYear2000);
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kMethaneMolfile);
  TMemStream out;
  ASSERT_TRUE(TCMLWriteHelper::WriteMolecule(picture, out));
  SetLocalClock(old);
  EXPECT_EQ(out.ToString(),
            "<?xml version=\"1.0\"?>\r\n<!DOCTYPE molecule SYSTEM \"cml.dtd\" []>\r\n"
            "<molecule convention=\"QOR/Ventrolo\">\r\n"
            "  <string title=\"GenerationSoftware\">QOR/Ventrolo</string>\r\n"
            "  <string title=\"date\" convention=\"QOR/Ventrolo\">01/02/2000</string>\r\n"
            "  <atomArray>\r\n    <atom id=\"a1\">\r\n      <string builtin=\"elementType\">C</string>\r\n"
            "      <float builtin=\"x2\">0.0000</float>\r\n      <float builtin=\"y2\">0.0000</float>\r\n"
            "    </atom>\r\n  </atomArray>\r\n  <bondArray>\r\n  </bondArray>\r\n</molecule>\r\n");

  TPicture empty(nullptr, 300);
  TMemStream nothing;
  EXPECT_FALSE(TCMLWriteHelper::WriteMolecule(empty, nothing));
  EXPECT_EQ(nothing.GetSize(), 0);
}

TEST(CmlWriter, EscapesLabelsAndMarksBondKindsAndThreeDimensions) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  EXPECT_EQ(EscapeXmlText("R<1>&Cl"), "R&lt;1&gt;&amp;Cl");
  EXPECT_EQ(CmlFloat(-0.00001), "0.0000");
  EXPECT_EQ(CmlFloat(-0.665), "-0.6650");
  // Wedges and hashes are single bonds with their stereo mark, so that other programs read the same
  // molecule; the program's own kinds without a CML order, aromatic bonds among them, are single bonds
  // named by their bond type.
  const struct {
    std::uint8_t kind;
    const char* order;
    const char* stereo;
    const char* type;
  } cases[] = {{1, "1", "", ""},
               {2, "2", "", ""},
               {3, "3", "", ""},
               {4, "1", "W", ""},
               {5, "1", "H", ""},
               {0, "1", "", "null"},
               {6, "1", "", "coordinating"},
               {7, "1", "", "undefined"},
               {8, "1", "", "aroma"},
               {9, "1", "", "?9"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CmlBondOrder(c.kind), c.order) << int(c.kind);
    EXPECT_EQ(CmlBondStereo(c.kind), c.stereo) << int(c.kind);
    EXPECT_EQ(CmlBondType(c.kind), c.type) << int(c.kind);
  }

  TPicture picture(nullptr, 300);
  AddMolecule(picture, kEthanolMolfile);
  auto* mol = static_cast<TEdMol*>(picture.Objects().At(0));
  mol->Atoms().At(0)->LabelText = "Et<&>";
  mol->Atoms().At(0)->Charge = 1;
  mol->Atoms().At(2)->Z = 5;
  TMemStream out;
  ASSERT_TRUE(TCMLWriteHelper::WriteMolecule(picture, out));
  const std::string cml = out.ToString();
  EXPECT_NE(cml.find("<string builtin=\"elementType\">Et&lt;&amp;&gt;</string>"), std::string::npos);
  EXPECT_EQ(cml.find("formalCharge"), std::string::npos);
  EXPECT_NE(cml.find("builtin=\"z3\""), std::string::npos);
  EXPECT_EQ(cml.find("builtin=\"x2\""), std::string::npos);
}

TEST(CmlWriter, WritesChargeAndIsotopeOfPlainAtomsAndTurnsYUpwards) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kEthanolMolfile);
  auto* mol = static_cast<TEdMol*>(picture.Objects().At(0));
  // The middle carbon stands above the others: its y is not 0.
  TEdAtom& carbon = *mol->Atoms().At(1);
  ASSERT_NE(carbon.Y, 0.0f);
  carbon.Charge = -1;
  carbon.MassNumber = 13;
  TMemStream out;
  ASSERT_TRUE(TCMLWriteHelper::WriteMolecule(picture, out));
  const std::string cml = out.ToString();
  const std::string second = cml.substr(cml.find("<atom id=\"a2\">"));
  const double scale = GetMolPref().StandardBondLength / 1.33;
  EXPECT_NE(second.find("<float builtin=\"y2\">" + CmlFloat(-carbon.Y / scale) +
                        "</float>\r\n"
                        "      <integer builtin=\"formalCharge\">-1</integer>\r\n"
                        "      <integer builtin=\"isotope\">13</integer>\r\n    </atom>"),
            std::string::npos)
      << second;
  // The unmarked atoms carry neither.
  EXPECT_EQ(cml.find("formalCharge"), cml.rfind("formalCharge"));
  EXPECT_EQ(cml.find("isotope"), cml.rfind("isotope"));
}

TEST(CmlWriter, CoordinatesAreInUnitsOfTheStoredBondLengthOverOnePointThreeThreeAndRawWithoutOne) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kEthanolMolfile);
  const TEdAtom& second = *static_cast<TEdMol*>(picture.Objects().At(0))->Atoms().At(1);
  const auto written = [&] {
    TMemStream out;
    EXPECT_TRUE(TCMLWriteHelper::WriteMolecule(picture, out));
    const std::string cml = out.ToString();
    const std::size_t atom = cml.find("<atom id=\"a2\">");
    const std::size_t x = cml.find("<float builtin=\"x2\">", atom) + std::string_view("<float builtin=\"x2\">").size();
    return cml.substr(x, cml.find('<', x) - x);
  };
  const std::int32_t stored = GetMolPref().StandardBondLength;
  ASSERT_GT(stored, 0);
  EXPECT_EQ(written(), CmlFloat(second.X * 1.33 / stored));
  GetMolPref().StandardBondLength = 0;
  EXPECT_EQ(written(), CmlFloat(second.X));
  GetMolPref().StandardBondLength = stored;
}

TEST(CmlWriter, NotesCarbonsThatCarryALabel) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kEthanolMolfile);
  EXPECT_FALSE(PictureHasBranchCarbons(picture));
  auto* mol = dynamic_cast<TEdMol*>(picture.Objects().At(0));
  ASSERT_NE(mol, nullptr);
  // A labelled oxygen is an element CML names; a labelled carbon is not.
  mol->Atoms().At(2)->SetLabel("OH", false);
  mol->InterpretAtomLabels();
  EXPECT_FALSE(PictureHasBranchCarbons(picture));
  mol->Atoms().At(0)->SetLabel("CH3", false);
  mol->InterpretAtomLabels();
  EXPECT_TRUE(PictureHasBranchCarbons(picture));
}

TEST(StructureFilters, WriteMolfilesAndCmlAndReportFilesNotWritten) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TMolFilter2000Export v2000(nullptr, nullptr);
  TMolFilter3000 v3000(nullptr, nullptr);
  TCMLFilter cml(nullptr, nullptr);
  ASSERT_TRUE(v2000.Export(folder / "a.mol", document.get(), {.quiet = true}));
  ASSERT_TRUE(v3000.Export(folder / "b.mol", document.get(), {.quiet = true}));
  ASSERT_TRUE(cml.Export(folder / "c.cml", document.get(), {.quiet = true}));
  EXPECT_NE(ReadFile(folder / "a.mol").find("V2000"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "b.mol").find("M  V30 BEGIN CTAB"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "c.cml").find("<atom id=\"a3\">"), std::string::npos);
  for (TGrExpImpFilter* filter : std::initializer_list<TGrExpImpFilter*>{&v2000, &v3000, &cml})
    EXPECT_FALSE(filter->Export(folder / "missing" / "x", document.get(), {.quiet = true}));

  const std::unique_ptr<TGraphDocument> empty = DocumentWith(kEthanolMolfile);
  empty->CurrentPicture()->FreeObjectAt(0);
  WriteFile(folder / "kept.cml", "old");
  EXPECT_FALSE(cml.Export(folder / "kept.cml", empty.get(), {.quiet = true}));
  EXPECT_EQ(ReadFile(folder / "kept.cml"), "old");

  TMolFilterImport import(nullptr, nullptr);
  import.QuietImport = true;
  const std::unique_ptr<TPicture> read = import.ImportObject(folder / "a.mol");
  ASSERT_TRUE(read);
  EXPECT_EQ(static_cast<TEdMol*>(read->Objects().At(0))->Atoms().Count(), 3);
  // Centred across the page, its top 40 units below the top margin.
  const std::unique_ptr<TPageStruct> page = import.ImportPageFormat();
  const TRect placed = read->GetBoundsRect();
  EXPECT_NEAR((placed.Left + placed.Right) / 2, page->pageWidth / 2, 1);
  EXPECT_NEAR(placed.Top, page->marginTop + 40, 1);
  WriteFile(folder / "bad.mol", "not a molfile");
  EXPECT_EQ(import.ImportObject(folder / "bad.mol"), nullptr);
}

TEST(StructureFilters, TheMolfileCommandOffersToDrawOutTheGroupsThatLabelsStandFor) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kEthanolMolfile);
  auto* mol = dynamic_cast<TEdMol*>(picture.Objects().At(0));
  ASSERT_NE(mol, nullptr);
  mol->Atoms().At(2)->SetLabel("OMe", false);
  mol->InterpretAtomLabels();
  std::vector<std::string> asked;
  int answer = mb::kIdYes;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
    asked.emplace_back(text);
    return answer;
  });
  // Drawn out, the ether is written atom by atom: C, C, O and the methyl; kept, it is one labelled atom.
  ASSERT_TRUE(ExportMolfileAsking(picture, folder / "drawn.mol"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("labels that stand for groups"), std::string::npos) << asked[0];
  const std::string drawn = ReadFile(folder / "drawn.mol");
  EXPECT_NE(drawn.find("\n  4  3  0"), std::string::npos) << drawn;
  answer = mb::kIdNo;
  ASSERT_TRUE(ExportMolfileAsking(picture, folder / "kept.mol"));
  EXPECT_NE(ReadFile(folder / "kept.mol").find("\nOMe"), std::string::npos);
  EXPECT_EQ(mol->Atoms().Count(), 3) << "the page keeps its label";
  SetMessageBoxFunc(std::move(saved));
}

TEST(ReactionFile, BuildsATidyRowLeftToRight) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  ASSERT_TRUE(reaction);
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 150, 200, false);
  ASSERT_TRUE(row);
  ASSERT_EQ(row->ObjectCount(), 5);
  const std::uint8_t kinds[] = {kGraphEdMol, kGraphText, kGraphEdMol, kGraphLine, kGraphEdMol};
  float previousRight = -1e9f;
  for (int i = 0; i < 5; ++i) {
    const TGraphObject& object = *row->Objects().At(i);
    EXPECT_EQ(object.GetKind(), kinds[i]);
    EXPECT_GT(object.GetBoundsRect().Left, previousRight);
    previousRight = static_cast<float>(object.GetBoundsRect().Right);
  }
  EXPECT_TRUE(IsPlusSign(row->Objects().At(1)));
  const TRect bounds = row->GetBoundsRect();
  // The corner is placed by the objects' whole-unit bounds.
  EXPECT_NEAR(bounds.Left, 150, 1);
  EXPECT_NEAR(bounds.Top, 200, 1);

  const std::optional<TReactionScheme> scheme = FindReactionScheme(*row, {}, nullptr);
  ASSERT_TRUE(scheme);
  ASSERT_EQ(scheme->Reactants.size(), 2u);
  ASSERT_EQ(scheme->Products.size(), 1u);
  EXPECT_EQ(scheme->Reactants[0], row->Objects().At(0));
  EXPECT_EQ(scheme->Reactants[1], row->Objects().At(2));
  EXPECT_FALSE(HasForeignObjects(*row));
}

TEST(ReactionFile, APolymerKeepsItsBracketsInTheRow) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  // A repeating unit of two carbons between the brackets of its unit, then an arrow and methane.
  const std::string polymer =
      "unit\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.3000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\nM  STY  1   1 SRU\nM  SAL   1  2   1   2\nM  SMT   1 n\n"
      "M  SDI   1  4   -0.5000   -0.7000   -0.5000    0.7000\n"
      "M  SDI   1  4    1.8000    0.7000    1.8000   -0.7000\nM  END\n";
  const std::string text = "$RXN\n\n  test\n\n  1  1\n$MOL\n" + polymer + "$MOL\n" + std::string(kMethaneMolfile);
  std::unique_ptr<TTextFile> in = TTextFile::OnText(text);
  const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*in, nullptr);
  ASSERT_TRUE(reaction);
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 0, 0, false);
  ASSERT_TRUE(row);
  const TGraphObject* unit = nullptr;
  const TGraphObject* arrow = nullptr;
  std::vector<const TGraphObject*> brackets;
  for (const TGraphObject* object : row->Objects()) {
    if (object->GetKind() == kGraphEdMol && !unit)
      unit = object;
    else if (object->GetKind() == kGraphLine)
      arrow = object;
    else if (object->GetKind() != kGraphEdMol)
      brackets.push_back(object);
  }
  ASSERT_TRUE(unit && arrow);
  ASSERT_EQ(brackets.size(), 2u);
  // The brackets still enclose their unit, left of the arrow: they moved with it, not as members of the row.
  const TRect atoms = unit->GetBoundsRect();
  const TRect left = brackets[0]->GetBoundsRect();
  const TRect right = brackets[1]->GetBoundsRect();
  EXPECT_LT(std::min(left.Left, right.Left), atoms.Left);
  EXPECT_GT(std::max(left.Right, right.Right), atoms.Right);
  EXPECT_LT(std::max(left.Right, right.Right), arrow->GetBoundsRect().Left);
  // The brackets of a unit are part of its structure, no graphics that a reaction file would lose.
  EXPECT_FALSE(HasForeignObjects(*row));
  EXPECT_TRUE(PictureHasSchemeGraphics(*row));
  TPicture structures(nullptr, 300);
  AddMolecule(structures, kMethaneMolfile);
  EXPECT_FALSE(PictureHasSchemeGraphics(structures));
}

TEST(ReactionScheme, AgentsStandBesideTheArrowAndTwoArrowsAreNoScheme) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 0, 1000, false);
  ASSERT_TRUE(row);
  const TRect arrow = row->Objects().At(3)->GetBoundsRect();
  AddMolecule(*row, kMethaneMolfile, (arrow.Left + arrow.Right) / 2.0f, arrow.Top - 200.0f);
  const std::optional<TReactionScheme> withAgent = FindReactionScheme(*row, {.Strict = true}, nullptr);
  ASSERT_TRUE(withAgent);
  EXPECT_EQ(withAgent->Reactants.size(), 2u);
  EXPECT_EQ(withAgent->Products.size(), 1u);

  row->Insert(MakeArrowLine(*row, {0, 0}, nullptr, 1));
  EXPECT_FALSE(FindReactionScheme(*row, {}, nullptr));
  TPicture nothing(nullptr, 300);
  EXPECT_FALSE(FindReactionScheme(nothing, {}, nullptr));
}

/// An ethanol whose drawn bounds are centred on the point; the molecule stays the picture's.
TEdMol* EthanolAt(TPicture& picture, float x, float y) {
  AddMolecule(picture, kEthanolMolfile);
  auto* mol = static_cast<TEdMol*>(picture.Objects().At(picture.ObjectCount() - 1));
  const TRRect b = mol->GetDrawBounds();
  mol->Move(x - (b.Left + b.Right) / 2, y - (b.Top + b.Bottom) / 2);
  return mol;
}

void InsertArrow(TPicture& picture, TRPoint from, TRPoint to, int kind = 1) {
  picture.Insert(MakeArrowLine(picture, from, &to, kind));
}

TEST(ReactionScheme, FarStructuresWrappedRowsEmptyStructuresAndTwoHeadedArrows) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  using Mols = std::vector<TEdMol*>;
  {
    // Three structures near the arrow's line and one far above, beyond the head: the widest gap of
    // distances from the line is wider than a structure, so the far one is an agent.
    TPicture picture(nullptr, 300);
    TEdMol* farOne = EthanolAt(picture, 1000, -1000);
    TEdMol* second = EthanolAt(picture, 1400, 1020);
    TEdMol* first = EthanolAt(picture, 800, 1010);
    TEdMol* reactant = EthanolAt(picture, -400, 1000);
    InsertArrow(picture, {0, 1000}, {400, 1000});
    const std::optional<TReactionScheme> scheme = FindReactionScheme(picture, {.Strict = true}, nullptr);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->Reactants, Mols{reactant});
    // Left to right, not in drawing order.
    EXPECT_EQ(scheme->Products, (Mols{first, second}));
    EXPECT_EQ(scheme->Agents, Mols{farOne});
  }
  {
    // With two candidates only, no gap rule: the far structure beyond the head is a product.
    TPicture picture(nullptr, 300);
    TEdMol* reactant = EthanolAt(picture, -400, 1000);
    TEdMol* farOne = EthanolAt(picture, 1000, -1000);
    InsertArrow(picture, {0, 1000}, {400, 1000});
    const std::optional<TReactionScheme> scheme = FindReactionScheme(picture, {}, nullptr);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->Reactants, Mols{reactant});
    EXPECT_EQ(scheme->Products, Mols{farOne});
  }
  {
    // An arrow at the right end of its row with nothing beyond its head: the products are on the next row.
    TPicture picture(nullptr, 300);
    TEdMol* second = EthanolAt(picture, 700, 1000);
    TEdMol* first = EthanolAt(picture, 100, 1000);
    TEdMol* product = EthanolAt(picture, 300, 1800);
    InsertArrow(picture, {1000, 1000}, {1400, 1000});
    const std::optional<TReactionScheme> scheme = FindReactionScheme(picture, {.Strict = true}, nullptr);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->Reactants, (Mols{first, second}));
    EXPECT_EQ(scheme->Products, Mols{product});
    // An arrow pointing up is never wrapped: with nothing beyond its head there is no product.
    TPicture upwards(nullptr, 300);
    EthanolAt(upwards, 100, 1000);
    InsertArrow(upwards, {100, 600}, {100, 200});
    EXPECT_FALSE(FindReactionScheme(upwards, {.Strict = true}, nullptr));
    EXPECT_TRUE(FindReactionScheme(upwards, {}, nullptr));
  }
  {
    // A structure without atoms is never collected, so the page holds no scheme (away from the arrow,
    // where it would stand beside it as an agent).
    TPicture picture(nullptr, 300);
    EthanolAt(picture, 1600, 3000);
    EthanolAt(picture, 2800, 3000);
    InsertArrow(picture, {2000, 3000}, {2400, 3000});
    ASSERT_TRUE(FindReactionScheme(picture, {}, nullptr));
    const int before = picture.ObjectCount();
    picture.Insert(std::make_unique<TEdMol>(&picture));
    ASSERT_EQ(picture.ObjectCount(), before + 1);
    EXPECT_FALSE(FindReactionScheme(picture, {}, nullptr));
  }
  {
    // A two-headed arrow counts only when any arrow is asked for; its head is the end right of its centre.
    TPicture picture(nullptr, 300);
    TEdMol* left = EthanolAt(picture, -400, 1000);
    TEdMol* right = EthanolAt(picture, 800, 1000);
    InsertArrow(picture, {400, 1000}, {0, 1000}, 4);
    EXPECT_FALSE(FindReactionScheme(picture, {}, nullptr));
    const std::optional<TReactionScheme> scheme =
        FindReactionScheme(picture, {.Strict = true, .AnyArrow = true}, nullptr);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->Reactants, Mols{left});
    EXPECT_EQ(scheme->Products, Mols{right});
  }
}

TEST(ReactionFile, ArrowKindsSetTheStoredHeads) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  const std::unique_ptr<TDrawLine> plain = MakeArrowLine(picture, {0, 0}, nullptr, -1);
  ASSERT_TRUE(plain && plain->Arrow());
  const TArrowHeads defaults = plain->Arrow()->Heads;
  // The stored head bytes of each kind: end, start, second start head and the double-stroke gap, -1 where
  // the default stays.
  const struct {
    int kind, end, start, start2, gap;
  } cases[] = {{0, 2, -1, -1, 0}, {1, 18, -1, -1, 0},  {2, 4, -1, -1, -1}, {3, 20, -1, -1, -1},
               {4, 2, 2, -1, 0},  {5, 18, 18, -1, 0},  {6, 4, 4, -1, -1},  {7, 20, 20, -1, -1},
               {8, 2, -1, 2, -1}, {9, 18, -1, 18, -1}, {10, 1, -1, 3, -1}, {11, 17, -1, 19, -1}};
  for (const auto& c : cases) {
    const std::unique_ptr<TDrawLine> line = MakeArrowLine(picture, {0, 0}, nullptr, c.kind);
    ASSERT_TRUE(line && line->Arrow()) << c.kind;
    const TArrowHeads& heads = line->Arrow()->Heads;
    EXPECT_EQ(heads.EndHead, c.end) << c.kind;
    EXPECT_EQ(heads.EndHead2, defaults.EndHead2) << c.kind;
    EXPECT_EQ(heads.StartHead, c.start < 0 ? defaults.StartHead : c.start) << c.kind;
    EXPECT_EQ(heads.StartHead2, c.start2 < 0 ? defaults.StartHead2 : c.start2) << c.kind;
    EXPECT_EQ(heads.Double, c.gap < 0 ? defaults.Double : c.gap) << c.kind;
    // Without an end the arrow has the default length to the right.
    ASSERT_EQ(line->Points().size(), 2u);
    EXPECT_EQ(line->Points().back().X - line->Points().front().X, kReactionArrowLength) << c.kind;
    EXPECT_EQ(line->Points().back().Y, line->Points().front().Y) << c.kind;
  }
}

TEST(ReactionFile, ARecordOfTwoPartsBecomesTwoStructures) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  // Methanol and water in one product record.
  const std::string twoParts =
      "two\n  test\n\n  3  1  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.3000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    4.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\nM  END\n";
  const std::string text =
      std::string("$RXN\n\n  test\n\n  1  1\n$MOL\n") + std::string(kMethaneMolfile) + "$MOL\n" + twoParts;
  std::unique_ptr<TTextFile> in = TTextFile::OnText(text);
  const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*in, nullptr);
  ASSERT_TRUE(reaction);
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 0, 0, false);
  ASSERT_TRUE(row);
  std::vector<const TEdMol*> mols;
  for (int i = 0; i < row->ObjectCount(); ++i)
    if (auto* mol = dynamic_cast<const TEdMol*>(row->Objects().At(i))) mols.push_back(mol);
  ASSERT_EQ(mols.size(), 3u);
  EXPECT_EQ(mols[1]->Atoms().Count() + mols[2]->Atoms().Count(), 3);
  // Both parts stay beyond the arrow: the scheme reads them as two products.
  const std::optional<TReactionScheme> scheme = FindReactionScheme(*row, {.Strict = true}, nullptr);
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme->Reactants.size(), 1u);
  EXPECT_EQ(scheme->Products.size(), 2u);
}

TEST(RxnFilters, AgentsStandOverTheArrowAndAreWrittenBackAsAgents) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterExchangeKinds();
  // Ethanol to ethanol over two agents, ethanol and methane: a row wider than a new arrow.
  const std::string text = std::string("$RXN\n\n  test\n\n  1  1  2\n") + "$MOL\n" + std::string(kEthanolMolfile) +
                           "$MOL\n" + std::string(kEthanolMolfile) + "$MOL\n" + std::string(kEthanolMolfile) +
                           "$MOL\n" + std::string(kMethaneMolfile);
  std::unique_ptr<TTextFile> in = TTextFile::OnText(text);
  const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*in, nullptr);
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 0, 0, false);
  ASSERT_TRUE(row);
  const TGraphObject* arrow = nullptr;
  std::vector<const TEdMol*> mols;
  for (int i = 0; i < row->ObjectCount(); ++i) {
    const TGraphObject* object = row->Objects().At(i);
    if (auto* mol = dynamic_cast<const TEdMol*>(object)) mols.push_back(mol);
    if (IsArrowObject(object, false, nullptr)) arrow = object;
  }
  ASSERT_NE(arrow, nullptr);
  ASSERT_EQ(mols.size(), 4u);
  const TRect line = arrow->GetBoundsRect();
  for (const TEdMol* agent : {mols[2], mols[3]}) {
    const TRect b = agent->GetBoundsRect();
    EXPECT_LE(b.Bottom, line.Top);
    EXPECT_GE(b.Left, line.Left);
    EXPECT_LE(b.Right, line.Right);
  }
  const std::optional<TReactionScheme> scheme = FindReactionScheme(*row, {.Strict = true}, nullptr);
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme->Reactants.size(), 1u);
  EXPECT_EQ(scheme->Products.size(), 1u);
  EXPECT_EQ(scheme->Agents.size(), 2u);

  auto document = TGraphDocument::CreateNamed(std::string("r.vt2"));
  document->CurrentPicture()->AddPicture(*row);
  TRXNFilter v2000(nullptr, nullptr);
  TRXNFilter3000Export v3000(nullptr, nullptr);
  ASSERT_TRUE(v2000.Export(folder / "a.rxn", document.get(), {.quiet = true}));
  ASSERT_TRUE(v3000.Export(folder / "b.rxn", document.get(), {.quiet = true}));
  for (const char* name : {"a.rxn", "b.rxn"}) {
    std::unique_ptr<TTextFile> file = TTextFile::OpenRead(folder / name);
    const std::unique_ptr<TRXNFile> back = TRXNFile::Read(*file, nullptr);
    EXPECT_EQ(back->Reactants.size(), 1u) << name;
    EXPECT_EQ(back->Products.size(), 1u) << name;
    EXPECT_EQ(back->Agents.size(), 2u) << name;
  }
}

TEST(ReactionScheme, TheArrowComesFromThePageUnlessThePreferenceAsksForTheExportedObjects) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  const std::unique_ptr<TPicture> page = BuildReactionPicture(*reaction, 0, 1000, false);
  ASSERT_TRUE(page);
  // The exported objects: the structures and the plus sign without the arrow.
  TPicture selection(nullptr, 300);
  for (int i : {0, 1, 2, 4}) selection.Insert(page->Objects().At(i)->Clone(selection));
  const std::optional<TReactionScheme> fromPage = FindReactionScheme(selection, {.Strict = true}, page.get());
  ASSERT_TRUE(fromPage);
  EXPECT_EQ(fromPage->Reactants.size(), 2u);
  EXPECT_EQ(fromPage->Products.size(), 1u);
  const bool saved = GetMolPref().SearchArrowInExport;
  GetMolPref().SearchArrowInExport = true;
  EXPECT_FALSE(FindReactionScheme(selection, {}, page.get()));
  EXPECT_TRUE(FindReactionScheme(*page, {.Strict = true}, page.get()));
  GetMolPref().SearchArrowInExport = saved;
}

TEST(RxnFilters, ExportTheSchemeInBothVersionsAndImportItAgain) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterExchangeKinds();
  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  auto document = TGraphDocument::CreateNamed(std::string("r.vt2"));
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 200, 200, false);
  document->CurrentPicture()->AddPicture(*row);
  TRXNFilter v2000(nullptr, nullptr);
  TRXNFilter3000Export v3000(nullptr, nullptr);
  ASSERT_TRUE(v2000.Export(folder / "a.rxn", document.get(), {.quiet = true}));
  ASSERT_TRUE(v3000.Export(folder / "b.rxn", document.get(), {.quiet = true}));
  EXPECT_TRUE(ReadFile(folder / "a.rxn").starts_with("$RXN\n"));
  EXPECT_TRUE(ReadFile(folder / "b.rxn").starts_with("$RXN V3000\n"));
  v2000.QuietImport = true;
  for (const char* name : {"a.rxn", "b.rxn"}) {
    const std::unique_ptr<TPicture> back = v2000.ImportObject(folder / name);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(back->ObjectCount(), 5) << name;
  }
  WriteFile(folder / "bad.rxn", "$RXN\n\n\n\n  9  9\n");
  EXPECT_EQ(v2000.ImportObject(folder / "bad.rxn"), nullptr);

  const std::unique_ptr<TRXNFile> page = v2000.PageReactionFile(*document, false);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Reactants.size(), 2u);
  EXPECT_EQ(page->Products.size(), 1u);
  EXPECT_FALSE(v2000.Strict);
  const TRect bounds = v2000.SchemeBounds;
  EXPECT_GT(bounds.Right, bounds.Left);
  const std::optional<std::string> text = v2000.ReactionText(*document, false);
  ASSERT_TRUE(text);
  const std::unique_ptr<TPicture> fromText = v2000.ImportReactionText(*text);
  ASSERT_TRUE(fromText);
  EXPECT_EQ(fromText->ObjectCount(), 5);
  EXPECT_EQ(v2000.ImportReactionText("no reaction"), nullptr);

  // The export takes a scheme of one side even when the filter asks for both sides elsewhere.
  auto oneSide = TGraphDocument::CreateNamed(std::string("s.vt2"));
  EthanolAt(*oneSide->CurrentPicture(), 400, 400);
  InsertArrow(*oneSide->CurrentPicture(), {800, 400}, {1200, 400});
  v2000.Strict = true;
  EXPECT_TRUE(v2000.Export(folder / "side.rxn", oneSide.get(), {.quiet = true}));
  EXPECT_FALSE(v2000.PageReactionFile(*oneSide, false));
  EXPECT_TRUE(v2000.Strict);
  v2000.Strict = false;

  document->CurrentPicture()->Insert(MakeArrowLine(*document->CurrentPicture(), {0, 0}, nullptr, 1));
  v2000.SchemeBounds = {};
  EXPECT_FALSE(v2000.ReactionText(*document, false));
  EXPECT_EQ(v2000.SchemeBounds, TRect{});
  WriteFile(folder / "kept.rxn", "old");
  EXPECT_FALSE(v2000.Export(folder / "kept.rxn", document.get(), {.quiet = true}));
  EXPECT_EQ(ReadFile(folder / "kept.rxn"), "old");
}

TEST(RxnFilters, TheStructureToolTakesThePageReactionWithItsBounds) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TTestBaseHandler base;
  TMolLocalHandler* tool = AddCurrentMolHandler(base);
  TRect bounds{1, 2, 3, 4};
  EXPECT_EQ(PageReaction(nullptr, false, bounds), nullptr);
  EXPECT_EQ(bounds, (TRect{1, 2, 3, 4}));
  // No reaction on the page: the bounds are those of a filter that found none.
  EXPECT_EQ(PageReaction(tool, false, bounds), nullptr);
  EXPECT_EQ(bounds, TRect{});

  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 200, 200, false);
  base.Document()->CurrentPicture()->AddPicture(*row);
  const std::unique_ptr<TRXNFile> page = PageReaction(tool, false, bounds);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Reactants.size(), 2u);
  EXPECT_EQ(page->Products.size(), 1u);
  // The reactants and products lie inside the row, which starts at (200, 200).
  EXPECT_GE(bounds.Left, 200);
  EXPECT_GE(bounds.Top, 200);
  EXPECT_GT(bounds.Right, bounds.Left);
  EXPECT_GT(bounds.Bottom, bounds.Top);
}

TEST(RxnFilters, TheLossTextNamesGraphicsBesideTheSchemeUnlessQuiet) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  const std::unique_ptr<TRXNFile> reaction = EsterReaction();
  auto document = TGraphDocument::CreateNamed(std::string("r.vt2"));
  const std::unique_ptr<TPicture> row = BuildReactionPicture(*reaction, 200, 200, false);
  document->CurrentPicture()->AddPicture(*row);
  const MessageBoxRoutine saved =
      SetMessageBoxFunc([](WindowRef, std::string_view, std::string_view, std::uint32_t) { return mb::kIdYes; });
  TRXNFilter filter(nullptr, nullptr);
  const auto losses = [&](bool quiet) {
    std::string text;
    EXPECT_TRUE(filter.ExportHandler().Execute(*document, {.quiet = quiet}));
    EXPECT_TRUE(filter.CheckExport(text));
    return text.find(kLossGraphics) != std::string::npos;
  };
  // The structures, plus sign and arrow of the scheme are what the file keeps.
  EXPECT_FALSE(losses(false));
  document->CurrentPicture()->Insert(
      std::make_unique<TDrawRect>(document->CurrentPicture(), 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_TRUE(losses(false));
  EXPECT_FALSE(losses(true));
  SetMessageBoxFunc(saved);
}

}  // namespace
}  // namespace ventrolo::test
