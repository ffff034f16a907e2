#include <gtest/gtest.h>

#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

namespace opt = sd_text_option;

TEST(SDText, AMoleculeTravelsAsTextAndBack) {
  auto molecule = test::MoleculeOf(test::kEthoxideMolfile);
  const std::optional<std::string> text = MoleculeToSDText(molecule.get(), 0);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->ends_with("$$$$\n"));
  auto back = MoleculeFromSDText(*text + '\x1a', 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Count(), 3);
  EXPECT_EQ(back->GetAtomCharge(3), -1);
  EXPECT_EQ(back->GetAtomIsotope(1), 13);
  EXPECT_FALSE(MoleculeFromSDText("", 0));
  EXPECT_FALSE(TakeLastErrorText().empty());
  EXPECT_TRUE(TakeLastErrorText().empty());
  EXPECT_FALSE(MoleculeToSDText(nullptr, 0));
}

TEST(SDText, ChecksChosenByTheOptionWord) {
  TMolecule query;
  query.AddAtom("C");
  query.AddAtom("C");
  query.SetBondCode(1, 2, BondWrite::Replace, -1);
  EXPECT_TRUE(MoleculeToSDText(&query, 0));
  EXPECT_FALSE(MoleculeToSDText(&query, opt::kNoValenceCheck));
  EXPECT_TRUE(MoleculeToSDText(&query, opt::kAllowQueries));

  TMolecule large;
  for (int k = 0; k <= kMaxExportAtoms; ++k) large.AddAtom("C");
  EXPECT_FALSE(CheckMoleculeForExport(&large, opt::kNoValenceCheck));
  EXPECT_TRUE(CheckMoleculeForExport(&large, opt::kNoValenceCheck | opt::kNoSizeAndKekule));

  TMolecule mixed;
  mixed.AddAtom("R");
  mixed.AddAtom("C");
  const std::uint32_t common = opt::kSkipRXAtoms | opt::kCommonElementsOnly;
  EXPECT_TRUE(CheckMoleculeForExport(&mixed, common));
  mixed.AddAtom("ZN");
  EXPECT_FALSE(CheckMoleculeForExport(&mixed, common));
  EXPECT_FALSE(CheckMoleculeForExport(&mixed, common | opt::kOneFragment));
  TakeLastErrorText();
}

TEST(SDText, FeatureChecksRefuseWhatTheirBitNames) {
  // Each feature passes without its bit and fails with it, leaving a text; aromatic bonds only fail when the
  // conversion is off, since it runs first.
  struct Case {
    const char* feature;
    std::uint32_t bit;
    void (*give)(TMolecule&);
  };
  const Case cases[] = {
      {"isotope", opt::kNoIsotopes, [](TMolecule& m) { m.Atom(1)->Isotope = 13; }},
      {"radical", opt::kNoRadicals, [](TMolecule& m) { m.Atom(1)->Radical = 2; }},
      {"no element", opt::kKnownElementsOnly, [](TMolecule& m) { m.SetAtomSymbol(1, "Q "); }},
      {"zero-order bond", opt::kNoZeroOrderBonds,
       [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, bond_order::kChainZero); }},
      {"aromatic bond", opt::kNoAromaticBonds | opt::kNoSizeAndKekule,
       [](TMolecule& m) { m.SetBondCode(1, 2, BondWrite::Replace, bond_code::kAromatic); }},
  };
  for (const Case& c : cases) {
    TMolecule molecule;
    molecule.AddAtom("C");
    molecule.AddAtom("C");
    molecule.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
    c.give(molecule);
    const std::uint32_t lenient = opt::kNoValenceCheck | opt::kNoSizeAndKekule;
    EXPECT_TRUE(CheckMoleculeForExport(&molecule, lenient)) << c.feature << ": " << TakeLastErrorText();
    EXPECT_FALSE(CheckMoleculeForExport(&molecule, lenient | c.bit)) << c.feature;
    EXPECT_FALSE(TakeLastErrorText().empty()) << c.feature;
  }
}

TEST(SDText, TheAromaticCheckLeavesAKekuleStructure) {
  TMolecule benzene;
  for (int k = 0; k < 6; ++k) benzene.AddAtom("C").HCount = 1;
  for (int k = 1; k <= 6; ++k) benzene.SetBondCode(k, k % 6 + 1, BondWrite::Replace, bond_code::kAromatic);
  ASSERT_TRUE(CheckMoleculeForExport(&benzene, 0)) << TakeLastErrorText();
  EXPECT_FALSE(benzene.HasAromaticBonds());
}

int DoubleBondsAt(const TMolecule& molecule, int atom) {
  int doubles = 0;
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours)
    doubles += entry.IsOccupied() && (BondOrderOfCode(entry.Code) == 2 || BondOrderOfCode(entry.Code) == 6);
  return doubles;
}

TEST(SDText, AromaticFilesReadAsKekuleStructures) {
  // Thiophene and indole as files with aromatic bonds: the sulphur keeps single bonds whatever hydrogen the
  // aromatic bonds let it count, and the indole nitrogen is the one saturated atom and gets its hydrogen.
  struct Case {
    std::string_view record;
    int heteroatom;
    int hydrogens;
  };
  const Case cases[] = {
      {"\n\n\n  5  5  0  0  0  0  0  0  0  0999 V2000\n"
       "    1.2760    0.0000    0.0000 C   0  0\n    0.3943    1.2135    0.0000 C   0  0\n"
       "   -1.0323    0.7500    0.0000 C   0  0\n   -1.0323   -0.7500    0.0000 S   0  0\n"
       "    0.3943   -1.2135    0.0000 C   0  0\n"
       "  1  2  4  0\n  2  3  4  0\n  3  4  4  0\n  4  5  4  0\n  5  1  4  0\nM  END\n$$$$\n",
       4, -1},
      {"\n\n\n  9 10  0  0  0  0  0  0  0  0999 V2000\n"
       "    1.5000    0.0000    0.0000 C   0  0\n    0.7500   -1.2990    0.0000 C   0  0\n"
       "   -0.7500   -1.2990    0.0000 C   0  0\n   -1.5000    0.0000    0.0000 C   0  0\n"
       "   -2.9672    0.3119    0.0000 N   0  0\n   -3.1240    1.8037    0.0000 C   0  0\n"
       "   -1.7537    2.4138    0.0000 C   0  0\n   -0.7500    1.2990    0.0000 C   0  0\n"
       "    0.7500    1.2990    0.0000 C   0  0\n"
       "  1  2  4  0\n  2  3  4  0\n  3  4  4  0\n  4  5  4  0\n  5  6  4  0\n"
       "  6  7  4  0\n  7  8  4  0\n  8  9  4  0\n  9  1  4  0\n  8  4  4  0\nM  END\n$$$$\n",
       5, 1},
  };
  for (const Case& c : cases) {
    auto molecule = MoleculeFromSDText(c.record, 0);
    ASSERT_TRUE(molecule) << TakeLastErrorText();
    EXPECT_FALSE(molecule->HasAromaticBonds());
    for (int atom = 1; atom <= molecule->Count(); ++atom) {
      EXPECT_EQ(DoubleBondsAt(*molecule, atom), atom == c.heteroatom ? 0 : 1) << c.heteroatom << " " << atom;
    }
    if (c.hydrogens >= 0) {
      EXPECT_EQ(molecule->GetAtomHCount(c.heteroatom), c.hydrogens);
    }
  }
}

/// Lays atoms out 100 apart in a row, as a clean-up library would.
bool RowLayout(T3DCoordMolecule& molecule) {
  molecule.SetCoordCount(molecule.Count());
  for (int k = 0; k < molecule.Count(); ++k) {
    molecule.Coords[3 * static_cast<std::size_t>(k)] = static_cast<float>(k);
    molecule.Coords[3 * static_cast<std::size_t>(k) + 1] = 0;
  }
  return true;
}

TEST(SDText, CleanedFragmentsStandSideBySide) {
  SetCoordinateCleaner(RowLayout);
  TSDFMolecule molecule;
  for (int k = 0; k < 4; ++k) molecule.AddAtom("C");
  molecule.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  molecule.SetBondCode(3, 4, BondWrite::Replace, bond_code::kChainSingle);
  CleanSDFMoleculeCoordinates(molecule);
  // Bonds become 1330 long; fragment 2 starts twice that beyond the right end of fragment 1.
  EXPECT_EQ(molecule.GetAtomX(2) - molecule.GetAtomX(1), 1330);
  EXPECT_EQ(molecule.GetAtomX(3) - molecule.GetAtomX(2), 2 * 1330);
  TSDFMolecule atoms;
  for (int k = 0; k < 3; ++k) atoms.AddAtom("C");
  CleanSDFMoleculeCoordinates(atoms);
  EXPECT_EQ(atoms.GetAtomX(2) - atoms.GetAtomX(1), 200);
  EXPECT_EQ(atoms.GetAtomX(3) - atoms.GetAtomX(2), 200);
  SetCoordinateCleaner(nullptr);
}

TEST(SDText, ReactionsTravelAsText) {
  std::string text = "$RXN\n\n\n\n  1  0\n$MOL\n" + std::string(test::kEthoxideMolfile);
  auto reaction = RxnFileFromText(text);
  ASSERT_TRUE(reaction);
  const std::optional<std::string> written = RxnFileToText(reaction.get());
  ASSERT_TRUE(written);
  EXPECT_EQ(RxnFileFromText(*written)->Reactants.size(), 1u);
  EXPECT_FALSE(RxnFileFromText(""));
  TakeLastErrorText();
}

}  // namespace
}  // namespace ventrolo
