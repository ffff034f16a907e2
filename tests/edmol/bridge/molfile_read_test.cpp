// Molfile records read into drawn molecules: charges of the property lines over the valence rules, and the
// import's way to page units.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "base/prompt.h"
#include "bridge_fixture.h"
#include "chem/convert/ed_molecule.h"
#include "document/pages/page_struct.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo::test {
namespace {

const char* const kSodiumBenzoate = R"(
     RDKit          2D

  3  1  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    2.2990    0.0000 Na  0  0  0  0  0 15  0  0  0  0  0  0
  1  2  1  0
M  CHG  2   2  -1   3   1
M  END
)";

TEST(MolfileRead, PropertyChargesReachEveryAtom) {
  TImported imported = ImportMolfileText(kSodiumBenzoate);
  ASSERT_NE(imported.mol, nullptr);
  const TEdAtoms& atoms = imported.mol->Atoms();
  EXPECT_EQ(atoms.At(1)->Charge, -1);
  EXPECT_EQ(atoms.At(2)->Charge, 1);
}

/// The text with the valence field of one atom line (1-based) set.
std::string WithValenceField(std::string text, int atomNumber, int valence) {
  constexpr std::size_t kAtomLinesStart = 4;
  constexpr std::size_t kValenceColumn = 48;
  std::size_t line = 0;
  std::size_t at = 0;
  while (line + 1 < kAtomLinesStart + static_cast<std::size_t>(atomNumber)) {
    at = text.find('\n', at) + 1;
    ++line;
  }
  text.replace(at + kValenceColumn, 3, fmt::format("{:3}", valence));
  return text;
}

// Other programs write the valence field, the atom's bonds and hydrogens together, for every charged atom.
TEST(MolfileRead, ValenceFieldCountsHydrogensAndShowsOnlyWhatTheRulesWouldNotGive) {
  struct TCase {
    const char* what;
    std::string text;
    int atom;  ///< 0-based, the one with the field
    int hydrogens;
    bool fixed;
  };
  const TCase cases[] = {
      {"ammonium", WithValenceField(MolfileText({{"N", 0, 0}}, {}, {"M  CHG  1   1   1"}), 1, 4), 0, 4, false},
      {"trimethylammonium",
       WithValenceField(MolfileText({{"C", -1.3f, -0.75f}, {"N", 0, 0}, {"C", 1.3f, -0.75f}, {"C", 0, 1.5f}},
                                    {{1, 2}, {2, 3}, {2, 4}}, {"M  CHG  1   2   1"}),
                        2, 4),
       1, 1, false},
      {"hydroxide", WithValenceField(MolfileText({{"O", 0, 0}}, {}, {"M  CHG  1   1  -1"}), 1, 1), 0, 1, false},
      {"iminium",
       WithValenceField(MolfileText({{"C", 0, 0}, {"N", 1.3f, 0.75f}}, {{1, 2, 2}}, {"M  CHG  1   2   1"}), 2, 4), 1, 2,
       false},
      {"zero-valent carbon", WithValenceField(MolfileText({{"C", 0, 0}}, {}), 1, 15), 0, 0, true},
      {"pentavalent nitrogen", WithValenceField(MolfileText({{"N", 0, 0}}, {}), 1, 5), 0, 5, true},
  };
  for (const TCase& c : cases) {
    TImported imported = ImportMolfileText(c.text);
    ASSERT_NE(imported.mol, nullptr) << c.what;
    const TEdAtom& atom = *imported.mol->Atoms().At(c.atom);
    EXPECT_EQ(atom.Hydrogens, c.hydrogens) << c.what;
    EXPECT_EQ(atom.ValenceFixed, c.fixed) << c.what;
    EXPECT_EQ(atom.ShowsValence(), c.fixed && c.hydrogens != 0) << c.what;
    // Written again, the file states the same total, so that any reader finds the same hydrogens.
    TImported again = ImportMolfileText(WriteMolfileText(*imported.mol, *imported.picture));
    ASSERT_NE(again.mol, nullptr) << c.what;
    EXPECT_EQ(again.mol->Atoms().At(c.atom)->Hydrogens, c.hydrogens) << c.what;
  }
}

// Cisplatin as other programs write dative bonds in V3000 (type 9, from the donor), with a hydrogen bond
// (type 10) from a water to a chloride.
const char* const kCisplatinV3000 = R"(
     RDKit          2D

  0  0  0  0  0  0  0  0  0  0999 V3000
M  V30 BEGIN CTAB
M  V30 COUNTS 6 5 0 0 0
M  V30 BEGIN ATOM
M  V30 1 N 0.000000 1.500000 0.000000 0
M  V30 2 Pt -0.000000 0.000000 0.000000 0 VAL=4
M  V30 3 N -0.000000 -1.500000 0.000000 0
M  V30 4 Cl -1.500000 0.000000 0.000000 0
M  V30 5 Cl 1.500000 -0.000000 0.000000 0
M  V30 6 O -3.000000 0.000000 0.000000 0
M  V30 END ATOM
M  V30 BEGIN BOND
M  V30 1 9 1 2
M  V30 2 9 3 2
M  V30 3 1 2 4
M  V30 4 1 2 5
M  V30 5 10 6 4
M  V30 END BOND
M  V30 END CTAB
M  END
)";

TEST(MolfileRead, V3000CoordinationAndHydrogenBondsAreZeroOrder) {
  TImported imported = ImportMolfileText(kCisplatinV3000);
  ASSERT_NE(imported.mol, nullptr);
  const TEdBonds& bonds = imported.mol->Bonds();
  ASSERT_EQ(bonds.Count(), 5);
  const std::uint8_t orders[] = {kOrderCoordinating, kOrderCoordinating, kOrderSingle, kOrderSingle,
                                 kOrderCoordinating};
  for (int i = 0; i < bonds.Count(); ++i) EXPECT_EQ(bonds.At(i)->Order, orders[i]) << "bond " << i + 1;
  // The compound is the one the file holds: the ammines and the water keep their hydrogens, and the
  // platinum's valence, which counts the dative bonds, gives it no charge.
  const TEdAtom& platinum = *imported.mol->Atoms().At(1);
  EXPECT_EQ(platinum.Charge, 0);
  EXPECT_FALSE(platinum.ValenceFixed) << "the stated valence is the atom's own";
  EXPECT_FALSE(platinum.Display.ShowValence);
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*imported.mol, {});
  ASSERT_NE(molecule, nullptr);
  EXPECT_EQ(molecule->GetAtomCharge(2), 0);
  EXPECT_EQ(molecule->GetAtomHCount(1), 3);
  EXPECT_EQ(molecule->GetAtomHCount(3), 3);
  EXPECT_EQ(molecule->GetAtomHCount(6), 2);
}

/// Whether the first two bonds, the ammines', run from the nitrogen to the platinum (atom 2), where the
/// drawn bond has its arrowhead.
void ExpectAmminesPointAtPlatinum(const TEdMol& mol, const char* what) {
  const TEdAtom* platinum = mol.Atoms().At(1);
  for (int i = 0; i < 2; ++i) {
    const TEdBond& bond = *mol.Bonds().At(i);
    EXPECT_EQ(bond.Order, kOrderCoordinating) << what << ", bond " << i + 1;
    EXPECT_EQ(bond.Atom2, platinum) << what << ", bond " << i + 1;
  }
}

TEST(MolfileRead, BondsThatAZeroOrderLineNamesAreZeroOrderAndTheirAtomsKeepTheirHydrogens) {
  const struct {
    const char* what;
    std::string text;
    std::vector<int> hydrogens;  // of each atom, in file order
  } cases[] = {
      {"ammonia borane", MolfileText({{"B", 0, 0}, {"N", 1.5f, 0}}, {{1, 2}}, {"M  ZBO  1   1   0"}), {3, 3}},
      {"chromium on benzene",
       MolfileText(
           {{"C", 1.3f, 0.75f},
            {"C", 0, 1.5f},
            {"C", -1.3f, 0.75f},
            {"C", -1.3f, -0.75f},
            {"C", 0, -1.5f},
            {"C", 1.3f, -0.75f},
            {"Cr", 0, 0}},
           {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 5}, {5, 6, 2}, {6, 1}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}},
           {"M  ZBO  6   7   0   8   0   9   0  10   0  11   0  12   0"}),
       {1, 1, 1, 1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    TImported imported = ImportMolfileText(c.text);
    ASSERT_NE(imported.mol, nullptr) << c.what;
    std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*imported.mol, {});
    ASSERT_NE(molecule, nullptr) << c.what;
    for (std::size_t i = 0; i < c.hydrogens.size(); ++i) {
      EXPECT_EQ(molecule->GetAtomHCount(static_cast<int>(i) + 1), c.hydrogens[i]) << c.what << ", atom " << i + 1;
    }
    const TEdBond* last = imported.mol->Bonds().At(imported.mol->Bonds().Count() - 1);
    EXPECT_EQ(last->Order, kOrderCoordinating) << c.what;
  }
}

TEST(MolfileRead, AMetalWithFewerBondsThanItsValenceIsWrittenWithItsValence) {
  // Readers give a lone sodium without a valence hydrogens: it would come back as NaH.
  for (const bool v3000 : {false, true}) {
    TImported imported = ImportMolfileText(MolfileText({{"Na", 0, 0}, {"C", 3, 0}, {"O", 4.5f, 0}}, {{2, 3}}));
    ASSERT_NE(imported.mol, nullptr);
    const std::string written = WriteMolfileText(*imported.mol, *imported.picture, v3000);
    if (v3000) {
      EXPECT_NE(written.find(" Na "), std::string::npos);
      EXPECT_NE(written.find("VAL=-1"), std::string::npos) << written;
      EXPECT_EQ(written.find("VAL=", written.find("VAL=-1") + 1), std::string::npos) << "methanol needs none";
    } else {
      const std::size_t sodium = written.find(" Na ");
      ASSERT_NE(sodium, std::string::npos) << written;
      const std::string atomLine = written.substr(written.rfind('\n', sodium) + 1, 69);
      EXPECT_EQ(atomLine.substr(48, 3), " 15") << written;
    }
  }
}

TEST(MolfileRead, CoordinationBondsPointAtTheirTargetThroughEveryPath) {
  TImported imported = ImportMolfileText(kCisplatinV3000);
  ASSERT_NE(imported.mol, nullptr);
  ExpectAmminesPointAtPlatinum(*imported.mol, "read");

  const std::string v3000 = WriteMolfileText(*imported.mol, *imported.picture, true);
  // The format's coordination type names the donor first.
  EXPECT_NE(v3000.find("M  V30 1 9 1 2"), std::string::npos) << v3000;
  EXPECT_NE(v3000.find("M  V30 2 9 3 2"), std::string::npos) << v3000;
  const std::string v2000 = WriteMolfileText(*imported.mol, *imported.picture, false);
  EXPECT_NE(v2000.find("  1  2  9  0"), std::string::npos) << v2000;
  EXPECT_NE(v2000.find("  3  2  9  0"), std::string::npos) << v2000;
  for (const bool asV3000 : {false, true}) {
    TImported again = ImportMolfileText(WriteMolfileText(*imported.mol, *imported.picture, asV3000));
    ASSERT_NE(again.mol, nullptr);
    ExpectAmminesPointAtPlatinum(*again.mol, asV3000 ? "V3000 written and read" : "V2000 written and read");
  }

  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*imported.mol, {});
  ASSERT_NE(molecule, nullptr);
  std::unique_ptr<TExternEdMol> back = TExternEdMol::Create(*molecule, *imported.picture);
  ASSERT_NE(back, nullptr);
  ExpectAmminesPointAtPlatinum(*back, "through the molecule");
}

TEST(MolfileRead, LinesWithoutHeadsGoOutAsCoordinationFromTheirFirstAtomAndComeBackAsDrawn) {
  // The ammines drawn as a plain and a dashed line, the water's bond as an arrow.
  const std::uint8_t kinds[] = {kKindPlainLine, kKindDashedLine};
  TImported imported = ImportMolfileText(kCisplatinV3000);
  ASSERT_NE(imported.mol, nullptr);
  for (int i = 0; i < 2; ++i) imported.mol->Bonds().At(i)->SetKind(kinds[i]);
  imported.mol->Bonds().At(4)->SetKind(kKindArrow);
  const std::string v2000 = WriteMolfileText(*imported.mol, *imported.picture, false);
  EXPECT_NE(v2000.find("  1  2  9  0"), std::string::npos) << v2000;
  EXPECT_NE(v2000.find("  3  2  9  0"), std::string::npos) << v2000;
  EXPECT_NE(v2000.find("  4  6  0  0"), std::string::npos) << "an arrow names its target first\n" << v2000;
  EXPECT_NE(v2000.find("M  ZZE  3   1  19   2  20   5  18"), std::string::npos) << v2000;
  for (const bool asV3000 : {false, true}) {
    TImported again = ImportMolfileText(WriteMolfileText(*imported.mol, *imported.picture, asV3000));
    ASSERT_NE(again.mol, nullptr);
    ExpectAmminesPointAtPlatinum(*again.mol, asV3000 ? "V3000" : "V2000");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(again.mol->Bonds().At(i)->Kind, kinds[i]) << asV3000;
    const TEdBond& arrow = *again.mol->Bonds().At(4);
    EXPECT_EQ(arrow.Kind, kKindArrow) << asV3000;
    EXPECT_EQ(arrow.Atom1, again.mol->Atoms().At(5)) << asV3000;
  }
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

std::string Ethane(float length) { return MolfileText({{"C", 0, 0}, {"C", length, 0}}, {{1, 2}}); }

TEST(ImportResize, UsualBondsTakeTheFileFactorAndOthersTheDrawingsBondLength) {
  const float standard = static_cast<float>(DefaultBondLength(0));
  struct TCase {
    float fileLength;
    int answer;  ///< of the question, 0 when none may come
    float pageLength;
  };
  const TCase cases[] = {{1.33f, 0, standard},
                         {2.0f, 0, 2.0f / 1.33f * standard},
                         {2.01f, mb::kIdNo, 2.01f / 1.33f * standard},
                         {5.0f, mb::kIdYes, standard},
                         {5.0f, mb::kIdNo, 5.0f / 1.33f * standard}};
  for (const TCase& c : cases) {
    int asked = 0;
    MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view, std::string_view, std::uint32_t) {
      ++asked;
      return c.answer;
    });
    TImported imported = ImportMolfileText(Ethane(c.fileLength), true);
    SetMessageBoxFunc(std::move(saved));
    ASSERT_NE(imported.mol, nullptr);
    EXPECT_EQ(asked, c.answer == 0 ? 0 : 1) << c.fileLength;
    EXPECT_NEAR(imported.mol->AverageBondLength(), c.pageLength, 0.01f * c.pageLength) << c.fileLength;
  }
}

TEST(ImportResize, WithoutAQuestionFarBondsAreResized) {
  TImported imported = ImportMolfileText(Ethane(5.0f), false);
  ASSERT_NE(imported.mol, nullptr);
  EXPECT_NEAR(imported.mol->AverageBondLength(), static_cast<float>(DefaultBondLength(0)), 0.5f);
}

TEST(ImportResize, AtomsWithoutBondsAreConvertedByTheFactorWithoutAQuestion) {
  int asked = 0;
  MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view, std::string_view, std::uint32_t) {
    ++asked;
    return mb::kIdYes;
  });
  TImported imported = ImportMolfileText(MolfileText({{"Na", 0, 0}, {"Cl", 5.0f, 0}}, {}), true);
  SetMessageBoxFunc(std::move(saved));
  ASSERT_NE(imported.mol, nullptr);
  EXPECT_EQ(asked, 0);
  const TEdAtom* a = imported.mol->Atoms().At(0);
  const TEdAtom* b = imported.mol->Atoms().At(1);
  EXPECT_NEAR(std::hypot(b->X - a->X, b->Y - a->Y), 5.0f / 1.33f * static_cast<float>(DefaultBondLength(0)), 0.5f);
  // A single atom has no length to scale by.
  TEdMol& single = *imported.mol;
  single.Atoms().Free(single.Atoms().At(1));
  const float x = single.Atoms().At(0)->X;
  ScaleEdMolToBondLength(single, 1000);
  EXPECT_EQ(single.Atoms().At(0)->X, x);
}

TEST(ImportResize, ManyStructuresOfAnSDFileFillRowsInThePagesProportions) {
  const std::unique_ptr<TPageStruct> page = TPageStruct::CreateDefault();
  const float roomWidth = static_cast<float>(page->pageWidth - page->marginRight) - kImportOrigin;
  const float roomHeight = static_cast<float>(page->pageHeight - page->marginBottom) - kImportOrigin;
  for (const int count : {1, 3, 40, 365}) {
    TImported imported = ImportMolfileText(Ethane(1.33f));
    ASSERT_NE(imported.mol, nullptr);
    for (int copy = 1; copy < count; ++copy) {
      imported.picture->Insert(TEdMol::CreateCopy(*imported.mol, imported.picture.get(), false));
    }
    ArrangeInRows(*imported.picture, page.get());
    ShrinkOntoPage(*imported.picture, page.get());
    const TRect whole = imported.picture->GetBoundsRect();
    EXPECT_LE(static_cast<float>(whole.Right) - kImportOrigin, roomWidth + 1) << count;
    EXPECT_LE(static_cast<float>(whole.Bottom) - kImportOrigin, roomHeight + 1) << count;
    // Many structures use the page, not one strip across its top.
    if (count >= 40) {
      EXPECT_GT(static_cast<float>(whole.Height()), roomHeight / 2) << count;
    }
    for (int a = 0; a < imported.picture->ObjectCount(); ++a) {
      for (int b = a + 1; b < imported.picture->ObjectCount(); ++b) {
        const TRect one = imported.picture->GetObject(a)->GetBoundsRect();
        const TRect other = imported.picture->GetObject(b)->GetBoundsRect();
        const bool apart =
            one.Right < other.Left || other.Right < one.Left || one.Bottom < other.Top || other.Bottom < one.Top;
        ASSERT_TRUE(apart) << count << ": structures " << a << " and " << b << " overlap";
      }
    }
  }
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

// A pyridine nitrogen that gives its lone pair to a metal keeps its three ring valences: the dative bond adds
// none and raises no valence mark, written as the format's coordination type or as aromatic ring bonds.
TEST(MolfileRead, APyridineCoordinatedToAMetalHasNoValenceMark) {
  const std::vector<TAtomSpec> atoms = {{"N", 1.3f, 0.75f},   {"C", 0, 1.5f},    {"C", -1.3f, 0.75f},
                                        {"C", -1.3f, -0.75f}, {"C", 0, -1.5f},   {"C", 1.3f, -0.75f},
                                        {"Pt", 2.8f, 1.6f},   {"Cl", 4.3f, 1.6f}};
  const struct {
    const char* what;
    std::vector<TBondSpec> ring;
  } cases[] = {
      {"Kekulé ring", {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 5}, {5, 6, 2}, {6, 1}}},
      {"aromatic ring", {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}}},
  };
  for (const auto& c : cases) {
    std::vector<TBondSpec> bonds = c.ring;
    bonds.push_back({1, 7, 9});
    bonds.push_back({7, 8});
    TImported imported = ImportMolfileText(MolfileText(atoms, bonds));
    ASSERT_NE(imported.mol, nullptr) << c.what;
    const TEdAtom& nitrogen = *imported.mol->Atoms().At(0);
    EXPECT_TRUE(nitrogen.ValenceCorrect) << c.what;
    EXPECT_EQ(nitrogen.Charge, 0) << c.what;
    EXPECT_EQ(nitrogen.Hydrogens, 0) << c.what;
    EXPECT_FALSE(nitrogen.ShowsValence()) << c.what;
  }

  // Some writers count the dative bond in the donor's total too: the nitrogen's valence 4, in either table.
  std::vector<TBondSpec> bonds = cases[0].ring;
  bonds.push_back({1, 7, 9});
  bonds.push_back({7, 8});
  std::string v2000 = MolfileText(atoms, bonds);
  const std::size_t field = v2000.find(" N   0  0  0  0  0  0");
  ASSERT_NE(field, std::string::npos);
  v2000.replace(field, 21, " N   0  0  0  0  0  4");
  std::string v3000 = fmt::format(
      "\n  test\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n"
      "M  V30 COUNTS {} {} 0 0 0\nM  V30 BEGIN ATOM\n",
      atoms.size(), bonds.size());
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    v3000 += fmt::format("M  V30 {} {} {} {} 0 0{}\n", i + 1, atoms[i].symbol, atoms[i].x, atoms[i].y,
                         i == 0 ? " VAL=4" : "");
  }
  v3000 += "M  V30 END ATOM\nM  V30 BEGIN BOND\n";
  for (std::size_t i = 0; i < bonds.size(); ++i) {
    v3000 += fmt::format("M  V30 {} {} {} {}\n", i + 1, bonds[i].type, bonds[i].first, bonds[i].second);
  }
  v3000 += "M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
  for (const auto& [what, text] : {std::pair{"V2000 valence field", v2000}, std::pair{"V3000 VAL", v3000}}) {
    TImported imported = ImportMolfileText(text);
    ASSERT_NE(imported.mol, nullptr) << what;
    const TEdAtom& nitrogen = *imported.mol->Atoms().At(0);
    EXPECT_EQ(nitrogen.Hydrogens, 0) << what;
    EXPECT_FALSE(nitrogen.ShowsValence()) << what;
    EXPECT_FALSE(nitrogen.ValenceFixed) << what;
  }
}

}  // namespace
}  // namespace ventrolo::test
