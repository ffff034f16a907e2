// What a molfile says beyond plain atoms and bonds survives the way into a drawing and back out, in both
// table forms: polymer brackets, atom lists, query bonds, aliases and Markush attachment points; charges and
// radicals of the atom block; aromatic bonds become a Kekulé structure unless the user keeps them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "base/mem_stream.h"
#include "base/prompt.h"
#include "bridge_fixture.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/bond_code.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "document/shapes/brackets.h"
#include "edmol/atom/label_runs.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/objects/monomer.h"
#include "ports/port/view_prefs.h"

namespace ventrolo::test {
namespace {

std::vector<TDrawOneBracket*> Brackets(const TPicture& picture) {
  std::vector<TDrawOneBracket*> result;
  for (TGraphObject* object : picture.Objects())
    if (auto* bracket = dynamic_cast<TDrawOneBracket*>(object)) result.push_back(bracket);
  return result;
}

/// The symbol field of atom n (from 1) in a V2000 text.
std::string AtomSymbolField(const std::string& text, int n) {
  constexpr int kHeaderLines = 4;
  constexpr std::size_t kSymbolColumn = 31;
  constexpr std::size_t kSymbolWidth = 3;
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < kHeaderLines + n; ++i) std::getline(in, line);
  return line.size() < kSymbolColumn + kSymbolWidth ? std::string() : line.substr(kSymbolColumn, kSymbolWidth);
}

const std::vector<TAtomSpec> kButane = {{"C", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}, {"C", 3.99f, 0}};
const std::vector<TBondSpec> kButaneBonds = {{1, 2}, {2, 3}, {3, 4}};

/// A repeat unit of the two middle atoms, between two brackets.
std::string PolymerText() {
  return MolfileText(kButane, kButaneBonds,
                     {"M  STY  1   1 SRU", "M  SLB  1   1   1", "M  SCN  1   1 HT ", "M  SAL   1  2   2   3",
                      "M  SDI   1  4    0.6650   -0.5000    0.6650    0.5000",
                      "M  SDI   1  4    3.3250    0.5000    3.3250   -0.5000", "M  SBT  1   1   1", "M  SMT   1 n"});
}

class MolfileFeatures : public ::testing::TestWithParam<bool> {
 protected:
  bool V3000() const { return GetParam(); }

  /// The text written from the imported text, and that text imported again.
  TImported RoundTrip(const std::string& text, std::string& written) {
    TImported first = ImportMolfileText(text);
    EXPECT_NE(first.mol, nullptr);
    if (first.mol == nullptr) return first;
    written = WriteMolfileText(*first.mol, *first.picture, V3000());
    return ImportMolfileText(written);
  }
};

TEST_P(MolfileFeatures, PolymerBracketsKeepTheirAtomsLabelsAndForm) {
  std::string written;
  TImported again = RoundTrip(PolymerText(), written);
  ASSERT_NE(again.mol, nullptr) << written;
  const std::vector<TDrawOneBracket*> brackets = Brackets(*again.picture);
  ASSERT_EQ(brackets.size(), 2u) << written;
  EXPECT_EQ(brackets[0]->LinkID, brackets[1]->LinkID);
  EXPECT_EQ(brackets[0]->BracketType, kBracketRoundOne);
  const sys::TGUID key = brackets[0]->LinkID;
  const TEdAtoms& atoms = again.mol->Atoms();
  EXPECT_FALSE(atoms.At(0)->HasLink(key));
  EXPECT_TRUE(atoms.At(1)->HasLink(key));
  EXPECT_TRUE(atoms.At(2)->HasLink(key));
  EXPECT_FALSE(atoms.At(3)->HasLink(key));
  // The labels end on the rightmost bracket.
  const TDrawOneBracket* labelled = brackets[0]->LowerLabel.empty() ? brackets[1] : brackets[0];
  EXPECT_EQ(labelled->LowerLabel, "n");
  if (!V3000()) {
    EXPECT_EQ(LinesStartingWith(written, "M  STY"), "M  STY  1   1 SRU");
    EXPECT_EQ(LinesStartingWith(written, "M  SAL"), "M  SAL   1  2   2   3");
    EXPECT_EQ(LinesStartingWith(written, "M  SBL"), "M  SBL   1  2   1   3");
    EXPECT_EQ(LinesStartingWith(written, "M  SBT"), "M  SBT  1   1   1");
  }
}

TEST_P(MolfileFeatures, UnitsDrawnAsMonomersBecomeSgroupsAndComeBackAsBrackets) {
  struct TCase {
    const char* label;
    const char* type;
  };
  for (const TCase& unit : {TCase{"n", "SRU"}, TCase{"", "GEN"}}) {
    SCOPED_TRACE(unit.type);
    TImported drawn = ImportMolfileText(MolfileText(kButane, kButaneBonds));
    ASSERT_NE(drawn.mol, nullptr);
    auto monomer = std::make_unique<TMonomer>(1, drawn.picture.get());
    monomer->Atoms.Insert(drawn.mol->Atoms().At(1));
    monomer->Atoms.Insert(drawn.mol->Atoms().At(2));
    monomer->Label = unit.label;
    drawn.picture->LinkedObjects().Insert(std::move(monomer));
    const std::string written = WritePictureMolfileText(*drawn.picture, V3000());
    if (V3000()) {
      EXPECT_NE(written.find(fmt::format("M  V30 1 {} 1 ", unit.type)), std::string::npos) << written;
      EXPECT_NE(written.find("ATOMS=(2 2 3) XBONDS=(2 1 3)"), std::string::npos) << written;
    } else {
      EXPECT_EQ(LinesStartingWith(written, "M  STY"), fmt::format("M  STY  1   1 {}", unit.type)) << written;
      EXPECT_EQ(LinesStartingWith(written, "M  SAL"), "M  SAL   1  2   2   3");
      EXPECT_EQ(LinesStartingWith(written, "M  SBL"), "M  SBL   1  2   1   3") << "the bonds crossing the brackets";
      const std::string spines = LinesStartingWith(written, "M  SDI");
      EXPECT_EQ(std::count(spines.begin(), spines.end(), '\n'), 1) << "one line for each of two brackets";
      EXPECT_EQ(LinesStartingWith(written, "M  SMT"), *unit.label != 0 ? "M  SMT   1 n" : "");
    }
    TImported again = ImportMolfileText(written);
    ASSERT_NE(again.mol, nullptr) << written;
    const std::vector<TDrawOneBracket*> brackets = Brackets(*again.picture);
    ASSERT_EQ(brackets.size(), 2u) << written;
    const sys::TGUID key = brackets[0]->LinkID;
    EXPECT_EQ(brackets[1]->LinkID, key);
    const TEdAtoms& atoms = again.mol->Atoms();
    for (int i = 0; i < atoms.Count(); ++i) EXPECT_EQ(atoms.At(i)->HasLink(key), i == 1 || i == 2) << i;
    // The brackets stand outside the unit's atoms, the label beside the right one.
    TRPoint left[2];
    TRPoint right[2];
    ASSERT_TRUE(BracketSpine(*brackets[0], left[0], left[1]) && BracketSpine(*brackets[1], right[0], right[1]));
    if (left[0].X > right[0].X) std::swap(left, right);
    EXPECT_LT(left[0].X, atoms.At(1)->X);
    EXPECT_GT(right[0].X, atoms.At(2)->X);
    const TDrawOneBracket* labelled = brackets[0]->LowerLabel.empty() ? brackets[1] : brackets[0];
    EXPECT_EQ(labelled->LowerLabel, unit.label);
    EXPECT_EQ(WritePictureMolfileText(*again.picture, V3000()), written) << "the brackets read write the same";
  }
}

TEST_P(MolfileFeatures, ALoneAttachmentPointIsAnUnspecifiedAtomThatComesBackAsAPoint) {
  TImported drawn = ImportMolfileText(MolfileText({{"C", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}}, {{1, 2}, {2, 3}}));
  ASSERT_NE(drawn.mol, nullptr);
  TEdAtom* point = drawn.mol->Atoms().At(2);
  point->ReplaceElement(AttachmentElement());
  point->NewAttachmentTag(true);
  const std::string written = WriteMolfileText(*drawn.mol, *drawn.picture, V3000());
  if (V3000()) {
    EXPECT_NE(written.find("M  V30 3 * "), std::string::npos) << written;
  } else {
    EXPECT_EQ(AtomSymbolField(written, 3), "*  ") << written;
  }
  TImported again = ImportMolfileText(written);
  ASSERT_NE(again.mol, nullptr) << written;
  EXPECT_TRUE(again.mol->Atoms().At(2)->IsAttachmentElement());
  EXPECT_FALSE(again.mol->Atoms().At(2)->HasLabel());
}

TEST_P(MolfileFeatures, AtomListsAliasesAndQueryBondsComeBack) {
  const std::string text = MolfileText(
      {{"L", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}, {"C", 3.99f, 0}, {"*", 5.32f, 0}},
      {{1, 2, 5}, {2, 3, 6}, {3, 4, 8}, {4, 5, 8, 0, 1}}, {"M  ALS   1  3 F C   N   O   ", "A    5", "OMe"});
  std::string written;
  TImported again = RoundTrip(text, written);
  ASSERT_NE(again.mol, nullptr) << written;
  const TEdAtoms& atoms = again.mol->Atoms();
  EXPECT_EQ(atoms.At(0)->LabelText, "[C,N,O]") << written;
  EXPECT_EQ(atoms.At(4)->LabelText, "OMe") << written;
  const TEdBonds& bonds = again.mol->Bonds();
  ASSERT_EQ(bonds.Count(), 4);
  EXPECT_EQ(bonds.At(0)->CustomShape, "S/D");
  EXPECT_EQ(bonds.At(1)->CustomShape, "Ar");
  EXPECT_EQ(bonds.At(2)->CustomShape, "Any");
  EXPECT_EQ(bonds.At(3)->CustomShape, "Rn");
}

TEST_P(MolfileFeatures, AtomNamesStayOnTheirElementsAndAreWrittenBack) {
  // A ligand's atom names: "CA" on a charged 13C, "HD1" on a deuterium, "OG1" on a wedged oxygen.
  const std::string text =
      MolfileText({{"C", 0, 0}, {"H", 1.33f, 0}, {"O", 0, 1.33f}, {"C", -1.33f, 0}}, {{1, 2}, {1, 3, 1, 1}, {1, 4}},
                  {"M  CHG  1   1   1", "M  ISO  2   1  13   2   2", "A    1", "CA", "A    2", "HD1", "A    3", "OG1"});
  std::string written;
  TImported again = RoundTrip(text, written);
  ASSERT_NE(again.mol, nullptr) << written;
  const TEdAtoms& atoms = again.mol->Atoms();
  const TEdAtom& alpha = *atoms.At(0);
  EXPECT_TRUE(alpha.IsCarbon()) << written;
  EXPECT_FALSE(alpha.HasLabel());
  EXPECT_EQ(alpha.Alias, "CA");
  EXPECT_EQ(alpha.Charge, 1);
  EXPECT_EQ(alpha.MassNumber, 13);
  EXPECT_EQ(atoms.At(1)->Element->Symbol, "D ");
  EXPECT_EQ(atoms.At(1)->Alias, "HD1");
  EXPECT_EQ(atoms.At(2)->Alias, "OG1");
  EXPECT_EQ(atoms.At(2)->Hydrogens, 1);
  EXPECT_EQ(again.mol->Bonds().At(1)->Order, kOrderWedge);
  if (V3000()) {
    EXPECT_NE(written.find("M  V30 1 C "), std::string::npos) << written;
    EXPECT_NE(written.find("QORLAB=CA"), std::string::npos) << written;
  } else {
    EXPECT_EQ(AtomSymbolField(written, 1), "C  ") << written;
    EXPECT_NE(written.find("A    1\nCA\n"), std::string::npos) << written;
  }
  // A stored document keeps the names with the atoms.
  TMemStream stream;
  again.mol->Store(stream);
  TMemStream input(stream.ToString());
  TPicture target(nullptr, 300);
  auto loaded = TEdMol::Load(input, &target);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Atoms().At(0)->Alias, "CA");
  EXPECT_EQ(loaded->Atoms().At(2)->Alias, "OG1");
}

TEST_P(MolfileFeatures, AtomNamesAreShownOnlyWhenTheViewAsks) {
  TImported drawn = ImportMolfileText(MolfileText({{"C", 0, 0}, {"O", 1.33f, 0}}, {{1, 2}}, {"A    2", "OG1"}));
  ASSERT_NE(drawn.mol, nullptr);
  TEdAtom& oxygen = *drawn.mol->Atoms().At(1);
  EXPECT_FALSE(oxygen.ShowsNumber());
  ViewPref().ShowAtomNames = 1;
  oxygen.LayoutLabel();
  EXPECT_TRUE(oxygen.ShowsNumber());
  EXPECT_EQ(oxygen.GetNumberText(), "OG1");
  EXPECT_FALSE(oxygen.Pieces[kPieceNumber].IsEmpty());
  EXPECT_FALSE(drawn.mol->Atoms().At(0)->ShowsNumber()) << "an atom without a name shows none";
  ViewPref().ShowAtomNames = 0;
}

TEST_P(MolfileFeatures, AliasesOnTheLeftAreDrawnMirroredAndWrittenInReadingOrder) {
  for (const char* alias : {"OMe", "NMe3+", "CO2-"}) {
    SCOPED_TRACE(alias);
    const std::string text =
        MolfileText({{"*", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}}, {{1, 2}, {2, 3}}, {"A    1", alias});
    std::string written;
    TImported again = RoundTrip(text, written);
    ASSERT_NE(again.mol, nullptr) << written;
    const TEdAtom* atom = again.mol->Atoms().At(0);
    EXPECT_EQ(atom->LabelText, MirrorLabelText(alias, false)) << written;
    EXPECT_EQ(atom->GetExportLabelText(), alias);
    if (!V3000()) {
      EXPECT_NE(written.find("A    1\n" + std::string(alias) + "\n"), std::string::npos) << written;
    }
    EXPECT_EQ(WriteMolfileText(*again.mol, *again.picture, V3000()), written) << "a second save writes the same";
  }
}

TEST_P(MolfileFeatures, AliasesThatOtherProgramsWriteAsShownOnTheLeftAreReadAsShown) {
  struct TCase {
    const char* shown;
    const char* reading;
  };
  for (const TCase& c : {TCase{"F3C", "CF3"}, TCase{"MeO", "OMe"}, TCase{"HO2C", "CO2H"}, TCase{"NC", "CN"},
                         TCase{"O2N", "NO2"}, TCase{"pinB", "Bpin"}}) {
    SCOPED_TRACE(c.shown);
    const std::string text =
        MolfileText({{"*", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}}, {{1, 2}, {2, 3}}, {"A    1", c.shown});
    std::string written;
    TImported again = RoundTrip(text, written);
    ASSERT_NE(again.mol, nullptr) << written;
    const TEdAtom* atom = again.mol->Atoms().At(0);
    EXPECT_EQ(atom->LabelText, c.shown) << written;
    EXPECT_EQ(atom->GetExportLabelText(), c.reading);
    EXPECT_NE(atom->Group, nullptr) << "the label is the group";
  }
}

TEST_P(MolfileFeatures, MarkushAttachmentPointsKeepTheAtomsTheyBindTo) {
  const std::string text = MolfileText({{"C", 0, 0}, {"C", 1.33f, 0}, {"C", 2.66f, 0}, {"", 1.33f, 1.33f}},
                                       {{1, 2}, {2, 3}}, {"M  ZZA  1   1   4", "M  ZZB   1  2   1   3"});
  std::string written;
  TImported again = RoundTrip(text, written);
  ASSERT_NE(again.mol, nullptr) << written;
  if (!V3000()) {
    EXPECT_EQ(AtomSymbolField(written, 4), "*  ") << written;
  }
  const TEdAtoms& atoms = again.mol->Atoms();
  const TEdAtom* point = atoms.At(3);
  ASSERT_TRUE(point->HasAttachmentTag()) << written;
  EXPECT_TRUE(point->IsAttachmentElement());
  EXPECT_TRUE(atoms.At(0)->HasLink(point->AttachmentTag->Own));
  EXPECT_FALSE(atoms.At(1)->HasLink(point->AttachmentTag->Own));
  EXPECT_TRUE(atoms.At(2)->HasLink(point->AttachmentTag->Own));
  std::vector<const TNewMarkushShadow*> shadows;
  if (again.mol->InMolObjects)
    for (const TInMolObject* object : *again.mol->InMolObjects)
      if (const auto* shadow = dynamic_cast<const TNewMarkushShadow*>(object)) shadows.push_back(shadow);
  ASSERT_EQ(shadows.size(), 1U) << "the imported point shades the atoms it binds to";
  EXPECT_EQ(shadows[0]->LinkID, point->AttachmentTag->Own);
  EXPECT_EQ(shadows[0]->Atoms->Count(), 2);
}

TEST_P(MolfileFeatures, ChargesRadicalsIsotopesAndStereoComeBack) {
  const std::string text = MolfileText(
      {{"C", 0, 0}, {"N", 1.33f, 0}, {"C", 2.66f, 0}, {"O", 3.99f, 0}, {"C", 0, 1.33f}},
      {{1, 2}, {2, 3}, {3, 4}, {1, 5, 1, 1}}, {"M  CHG  2   2   1   4  -1", "M  RAD  1   3   2", "M  ISO  1   5  13"});
  std::string written;
  TImported again = RoundTrip(text, written);
  ASSERT_NE(again.mol, nullptr) << written;
  const TEdAtoms& atoms = again.mol->Atoms();
  EXPECT_EQ(atoms.At(1)->Charge, 1);
  EXPECT_EQ(atoms.At(3)->Charge, -1);
  EXPECT_EQ(atoms.At(2)->Radical, 1);
  EXPECT_EQ(atoms.At(4)->MassNumber, 13);
  const TEdBond* wedge = again.mol->Bonds().At(3);
  EXPECT_EQ(wedge->Order, kOrderWedge);
  EXPECT_EQ(wedge->Atom1, atoms.At(0));
  EXPECT_EQ(EdBondToBondCode(wedge), bond_code::kWedge);
}

TEST_P(MolfileFeatures, AMetalIonKeepsTheChargeStatedBesideItsRadical) {
  // Copper(II) with four ammines and an isothiocyanate: a doublet with the charge +2 that the file states.
  const std::string text = MolfileText({{"Cu", 0, 0},
                                        {"N", 1.33f, 0},
                                        {"N", -1.33f, 0},
                                        {"N", 0, 1.33f},
                                        {"N", 0, -1.33f},
                                        {"N", 1.33f, 1.33f},
                                        {"C", 2.66f, 1.33f},
                                        {"S", 3.99f, 1.33f}},
                                       {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {6, 7, 2}, {7, 8, 2}},
                                       {"M  CHG  2   1   2   6   1", "M  RAD  1   1   2"});
  std::string written;
  TImported again = RoundTrip(text, written);
  ASSERT_NE(again.mol, nullptr) << written;
  const TEdAtom* copper = again.mol->Atoms().At(0);
  EXPECT_EQ(copper->Charge, 2) << written;
  EXPECT_EQ(copper->Radical, 1);
  EXPECT_EQ(again.mol->Atoms().At(5)->Charge, 1);
}

/// A five-membered ring (atoms 1 to 5) with a side chain atom 6 at atom 1 and a charge centre, atom 7.
std::string DelocalizedText(const std::string& members) {
  std::vector<TAtomSpec> atoms;
  std::vector<TBondSpec> bonds;
  const float xs[] = {0, 1.26f, 0.78f, -0.78f, -1.26f};
  const float ys[] = {1.33f, 0.41f, -1.07f, -1.07f, 0.41f};
  for (int i = 0; i < 5; ++i) {
    atoms.push_back({"C", xs[i], ys[i]});
    bonds.push_back({i + 1, (i + 1) % 5 + 1});
  }
  atoms.push_back({"C", 0, 2.66f});
  bonds.push_back({1, 6});
  atoms.push_back({"", 0, 0});
  return MolfileText(atoms, bonds, {"M  CHG  1   7  -1", "M  ZZF  1   1   7", "M  ZZG  1   1   1", members});
}

std::vector<TDelocalization*> Delocalizations(const TEdMol& mol) {
  std::vector<TDelocalization*> result;
  if (!mol.InMolObjects) return result;
  for (TInMolObject* object : *mol.InMolObjects)
    if (auto* system = dynamic_cast<TDelocalization*>(object)) result.push_back(system);
  return result;
}

TEST_P(MolfileFeatures, DelocalizationsKeepTheirRingCentreAndCharge) {
  std::string written;
  TImported again = RoundTrip(DelocalizedText("M  ZZH   1  5   1   2   3   4   5"), written);
  ASSERT_NE(again.mol, nullptr) << written;
  const std::vector<TDelocalization*> systems = Delocalizations(*again.mol);
  ASSERT_EQ(systems.size(), 1u) << written;
  EXPECT_TRUE(systems[0]->Closed);
  EXPECT_FALSE(systems[0]->Dashed);
  EXPECT_EQ(systems[0]->Count(), 5);
  ASSERT_NE(systems[0]->CentreAtom, nullptr);
  EXPECT_TRUE(systems[0]->CentreAtom->ChargeHolder);
  EXPECT_TRUE(systems[0]->CentreAtom->IsAttachmentElement());
  EXPECT_EQ(systems[0]->CentreAtom->Charge, -1);
}

TEST(MolfileRead, ADelocalizationWhoseWalkReturnsElsewhereIsDropped) {
  // Walked from the side chain, the ring brings the walk back to atom 1, which is not where it began.
  TImported imported = ImportMolfileText(DelocalizedText("M  ZZH   1  6   1   2   3   4   5   6"));
  ASSERT_NE(imported.mol, nullptr);
  EXPECT_TRUE(Delocalizations(*imported.mol).empty());
}

/// The text in the form of the test: V2000 as it stands, or made V3000.
std::string InForm(const std::string& text, bool v3000) {
  if (!v3000) return text;
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  std::unique_ptr<TMolFile> molfile = TMolFile::Read(*file, false, nullptr);
  molfile->ConvertToV3000();
  TMemStream out;
  const std::unique_ptr<TTextFile> written = TTextFile::OnStream(out);
  molfile->Write(*written, false);
  EXPECT_TRUE(written->Flush());
  return out.ToString();
}

TEST_P(MolfileFeatures, SuperatomsAreDrawnAsTheirLabelsWhenTheLabelIsTheGroup) {
  // Ethylbenzene with its phenyl as a superatom, and a cyclopropyl wrongly labelled "Me": the first is shown
  // contracted, the second keeps its atoms; so does the phenyl when the file shows it expanded.
  std::vector<TAtomSpec> atoms = {{"C", 0, 0}, {"C", 1.33f, 0}};
  std::vector<TBondSpec> bonds = {{1, 2}, {2, 3}};
  for (int k = 0; k < 6; ++k) atoms.push_back({"C", 2.66f + static_cast<float>(k), 1});
  for (int k = 3; k < 8; ++k) bonds.push_back({k, k + 1, k % 2 == 1 ? 2 : 1});
  bonds.push_back({8, 3, 1});
  atoms.insert(atoms.end(), {{"C", 0, 2}, {"C", 1, 3}, {"C", 0, 4}});
  bonds.insert(bonds.end(), {{1, 9}, {9, 10}, {10, 11}, {11, 9}});
  std::vector<std::string> groups = {"M  STY  2   1 SUP   2 SUP", "M  SAL   1  6   3   4   5   6   7   8",
                                     "M  SBL   1  1   2",         "M  SMT   1 Ph",
                                     "M  SAL   2  3   9  10  11", "M  SMT   2 Me"};
  for (const bool expanded : {false, true}) {
    if (expanded) groups.push_back("M  SDS EXP  1   1");
    const std::string text = InForm(MolfileText(atoms, bonds, groups), V3000());
    TImported imported = ImportMolfileText(text);
    ASSERT_NE(imported.mol, nullptr) << text;
    const TEdAtoms& drawn = imported.mol->Atoms();
    ASSERT_EQ(drawn.Count(), expanded ? 11 : 6) << text;
    EXPECT_EQ(drawn.At(2)->LabelText, expanded ? "" : "Ph");
    for (int k = 3; k < drawn.Count(); ++k) EXPECT_TRUE(drawn.At(k)->LabelText.empty()) << k;
    EXPECT_EQ(imported.mol->Bonds().Count(), expanded ? 12 : 6);
    // The label counts as its atoms.
    std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMolLoose(*imported.mol, true);
    EXPECT_EQ(FormulaTextPlain(*molecule, false), "C11H14");
  }
}

INSTANTIATE_TEST_SUITE_P(BothForms, MolfileFeatures, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "V3000" : "V2000"; });

TEST(MolfileRead, BlankAndUnspecifiedSymbolsArePointsUnlessAnAliasNamesTheGroup) {
  struct TCase {
    const char* symbol;
    std::vector<std::string> properties;
    bool point;
    const char* label;
  };
  const TCase cases[] = {{"", {}, true, ""}, {"*", {}, true, ""}, {"*", {"A    2", "OMe"}, false, "OMe"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(fmt::format("'{}' {}", c.symbol, c.properties.size()));
    TImported read = ImportMolfileText(MolfileText({{"C", 0, 0}, {c.symbol, 1.33f, 0}}, {{1, 2}}, c.properties));
    ASSERT_NE(read.mol, nullptr);
    const TEdAtom* atom = read.mol->Atoms().At(1);
    EXPECT_EQ(atom->IsAttachmentElement(), c.point);
    EXPECT_EQ(atom->LabelText, c.label);
  }
}

TEST(MolfileRead, RGroupAtomsAreNamedByTheirGroupNumbersInBothFormsAndWrittenSoAgain) {
  const std::string v2000 =
      MolfileText({{"C", 0, 0}, {"R#", 1.33f, 0}, {"R#", -1.33f, 0}, {"R#", 0, 1.33f}}, {{1, 2}, {1, 3}, {1, 4}},
                  {"A    4", "Rx", "M  RGP  3   2   1   3  10   4   2"});
  const std::string v3000 =
      "\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 3 2 0 0 0\n"
      "M  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 R# 1.33 0 0 0 RGROUPS=(1 1)\n"
      "M  V30 3 R# -1.33 0 0 0 RGROUPS=(1 10)\nM  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\n"
      "M  V30 2 1 1 3\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n";
  for (const std::string& text : {v2000, v3000}) {
    TImported read = ImportMolfileText(text);
    ASSERT_NE(read.mol, nullptr) << text;
    const TEdAtoms& atoms = read.mol->Atoms();
    EXPECT_EQ(atoms.At(1)->LabelText, "R1") << text;
    EXPECT_EQ(atoms.At(2)->LabelText, "R10") << text;
    if (atoms.Count() > 3) {
      EXPECT_EQ(atoms.At(3)->LabelText, "Rx");
    }
    // Written again as the format's R-group atoms, whose numbers other readers take; the alias keeps the text.
    const std::string written = WriteMolfileText(*read.mol, *read.picture);
    EXPECT_EQ(AtomSymbolField(written, 2), "R# ") << written;
    EXPECT_NE(written.find("M  RGP  2   2   1   3  10"), std::string::npos) << written;
    EXPECT_NE(written.find("A    2\nR1\n"), std::string::npos) << written;
    const std::string written3000 = WriteMolfileText(*read.mol, *read.picture, true);
    EXPECT_NE(written3000.find("M  V30 2 R# "), std::string::npos) << written3000;
    EXPECT_NE(written3000.find("RGROUPS=(1 10)"), std::string::npos) << written3000;
  }
}

TEST(MolfileRead, DoubletChargeCodeIsARadicalUnlessTheRadicalLineSaysOtherwise) {
  struct TCase {
    const char* radicalLine;
    std::uint8_t radical;
  };
  for (const TCase& c : {TCase{nullptr, 1}, TCase{"M  RAD  1   1   1", 2}}) {
    std::string text = MolfileText({{"C", 0, 0}, {"C", 1.33f, 0}}, {{1, 2}}, {});
    // Charge field 4 on the first atom line.
    const std::size_t line = text.find("C   0  0");
    text.replace(line, 8, "C   0  4");
    if (c.radicalLine != nullptr) text.insert(text.find("M  END"), std::string(c.radicalLine) + "\n");
    TImported imported = ImportMolfileText(text);
    ASSERT_NE(imported.mol, nullptr);
    EXPECT_EQ(imported.mol->Atoms().At(0)->Radical, c.radical) << text;
    EXPECT_EQ(imported.mol->Atoms().At(0)->Charge, 0);
  }
}

TEST(MolfileRead, ABondToAnAtomThatIsNotThereEndsTheRead) {
  TImported imported = ImportMolfileText(MolfileText({{"C", 0, 0}, {"C", 1.33f, 0}}, {{1, 3}}));
  EXPECT_EQ(imported.mol, nullptr);
}

/// Benzene with aromatic bonds.
std::string AromaticBenzene() {
  std::vector<TAtomSpec> atoms;
  std::vector<TBondSpec> bonds;
  const float xs[] = {0, 1.15f, 1.15f, 0, -1.15f, -1.15f};
  const float ys[] = {1.33f, 0.665f, -0.665f, -1.33f, -0.665f, 0.665f};
  for (int i = 0; i < 6; ++i) {
    atoms.push_back({"C", xs[i], ys[i]});
    bonds.push_back({i + 1, (i + 1) % 6 + 1, 4});
  }
  return MolfileText(atoms, bonds);
}

TEST(AromaticImport, AromaticBondsBecomeAlternatingSingleAndDoubleBonds) {
  TImported imported = ImportMolfileText(AromaticBenzene());
  ASSERT_NE(imported.mol, nullptr);
  int doubles = 0;
  for (const TEdBond* bond : imported.mol->Bonds()) {
    EXPECT_TRUE(bond->Order == kOrderSingle || bond->Order == kOrderDouble);
    doubles += bond->Order == kOrderDouble ? 1 : 0;
  }
  EXPECT_EQ(doubles, 3);
  for (const TEdAtom* atom : imported.mol->Atoms()) {
    int doubleBonds = 0;
    for (int i = 0; i < atom->Neighbours.Count(); ++i)
      doubleBonds += atom->Neighbours.BondAt(i)->Order == kOrderDouble ? 1 : 0;
    EXPECT_EQ(doubleBonds, 1);
    EXPECT_EQ(atom->Hydrogens, 1);
  }
}

TEST(AromaticImport, PyrroleGetsItsNitrogenHydrogenBack) {
  // Read with aromatic bonds, the nitrogen counts no hydrogen; the Kekulé structure leaves it saturated and
  // gives it the one it lacks.
  std::vector<TAtomSpec> atoms = {
      {"N", 0, 1.13f}, {"C", 1.08f, 0.35f}, {"C", 0.67f, -0.91f}, {"C", -0.67f, -0.91f}, {"C", -1.08f, 0.35f}};
  std::vector<TBondSpec> bonds;
  for (int i = 0; i < 5; ++i) bonds.push_back({i + 1, (i + 1) % 5 + 1, 4});
  TImported imported = ImportMolfileText(MolfileText(atoms, bonds));
  ASSERT_NE(imported.mol, nullptr);
  int doubles = 0;
  for (const TEdBond* bond : imported.mol->Bonds()) {
    EXPECT_TRUE(bond->Order == kOrderSingle || bond->Order == kOrderDouble);
    doubles += bond->Order == kOrderDouble ? 1 : 0;
  }
  EXPECT_EQ(doubles, 2);
  const TEdAtom* nitrogen = imported.mol->Atoms().At(0);
  for (int i = 0; i < nitrogen->Neighbours.Count(); ++i) EXPECT_EQ(nitrogen->Neighbours.BondAt(i)->Order, kOrderSingle);
  EXPECT_EQ(nitrogen->Hydrogens, 1);
}

/// A ring system written with aromatic bonds, its atoms on a circle, with the hydrogens a chemist counts.
struct TAromaticImportCase {
  const char* name;
  std::vector<std::string> symbols;
  std::vector<TBondSpec> bonds;
  std::vector<std::string> properties;
  int hydrogens;
  /// An atom, from 1, that a wrong structure would give other hydrogens, and its own.
  int atom;
  int atomHydrogens;
};

TImported ImportAromaticCase(const TAromaticImportCase& entry) {
  constexpr float kRadius = 2;
  std::vector<TAtomSpec> atoms;
  const auto count = static_cast<float>(entry.symbols.size());
  for (std::size_t k = 0; k < entry.symbols.size(); ++k) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / count;
    atoms.push_back({entry.symbols[k], kRadius * std::cos(angle), kRadius * std::sin(angle)});
  }
  return ImportMolfileText(MolfileText(atoms, entry.bonds, entry.properties));
}

TEST(AromaticImport, RingsTakeTheHydrogensOfTheirKekuleStructure) {
  constexpr int ar = 4;
  const std::vector<TBondSpec> ring5 = {{1, 2, ar}, {2, 3, ar}, {3, 4, ar}, {4, 5, ar}, {5, 1, ar}};
  const std::vector<TBondSpec> ring6 = {{1, 2, ar}, {2, 3, ar}, {3, 4, ar}, {4, 5, ar}, {5, 6, ar}, {6, 1, ar}};
  const auto with = [](std::vector<TBondSpec> bonds, std::initializer_list<TBondSpec> more) {
    bonds.insert(bonds.end(), more);
    return bonds;
  };
  const std::vector<TAromaticImportCase> cases = {
      {"thiophene", {"C", "C", "C", "C", "S"}, ring5, {}, 4, 5, 0},
      {"pyrrole", {"C", "C", "C", "C", "N"}, ring5, {}, 5, 5, 1},
      {"phosphole", {"C", "C", "C", "C", "P"}, ring5, {}, 5, 5, 1},
      {"indole",
       {"C", "C", "C", "C", "C", "C", "N", "C", "C"},
       with(ring6, {{6, 7, ar}, {7, 8, ar}, {8, 9, ar}, {9, 1, ar}}),
       {},
       7,
       7,
       1},
      {"imidazole", {"C", "C", "N", "C", "N"}, ring5, {}, 4, 1, 1},
      {"purine",
       {"C", "N", "C", "N", "C", "C", "N", "C", "N"},
       with(ring6, {{5, 7, ar}, {7, 8, ar}, {8, 9, ar}, {9, 6, ar}}),
       {},
       4,
       1,
       1},
      {"pyridinium", {"C", "C", "C", "C", "C", "N"}, ring6, {"M  CHG  1   6   1"}, 6, 6, 1},
      {"2-pyridone", {"C", "N", "C", "C", "C", "C", "O"}, with(ring6, {{1, 7, 2}}), {}, 5, 2, 1},
      {"cyclopentadienide", {"C", "C", "C", "C", "C"}, ring5, {"M  CHG  1   3  -1"}, 5, 3, 1},
  };
  for (const TAromaticImportCase& entry : cases) {
    TImported imported = ImportAromaticCase(entry);
    ASSERT_NE(imported.mol, nullptr) << entry.name;
    int hydrogens = 0;
    for (const TEdAtom* atom : imported.mol->Atoms()) hydrogens += atom->Hydrogens;
    EXPECT_EQ(hydrogens, entry.hydrogens) << entry.name;
    EXPECT_EQ(imported.mol->Atoms().At(entry.atom - 1)->Hydrogens, entry.atomHydrogens) << entry.name;
    const TEdBond* aromatic =
        imported.mol->Bonds().FirstThat([](const TEdBond* bond) { return bond->Kind == kKindAromatic; });
    EXPECT_EQ(aromatic, nullptr) << entry.name;
  }
}

TEST(AromaticImport, TheUserIsAskedAndMayKeepAromaticBonds) {
  int asked = 0;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view, std::string_view, std::uint32_t) {
    ++asked;
    return mb::kIdNo;
  });
  TImported imported = ImportMolfileText(AromaticBenzene(), true);
  SetMessageBoxFunc(std::move(saved));
  ASSERT_NE(imported.mol, nullptr);
  EXPECT_EQ(asked, 1);
  for (const TEdBond* bond : imported.mol->Bonds()) EXPECT_EQ(bond->Kind, kKindAromatic);
  std::string written = WriteMolfileText(*imported.mol, *imported.picture);
  EXPECT_NE(written.find("  1  2  4  0"), std::string::npos) << written;
}

}  // namespace
}  // namespace ventrolo::test
