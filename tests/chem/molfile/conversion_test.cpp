#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"
#include "chem/molecule/data/spread_charges.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

namespace pk = property_key;
using test::MoleculeOf;
using test::Written;

/// A V2000 record of the atom lines and bond lines given, with the property lines after them.
std::string Record(const std::vector<std::string>& atoms, const std::vector<std::string>& bonds,
                   std::string_view properties = "") {
  std::string text = "\n\n\n" + IntToWidth(static_cast<int>(atoms.size()), 3) +
                     IntToWidth(static_cast<int>(bonds.size()), 3) + "  0  0  0  0  0  0  0  0999 V2000\n";
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    text += "    " + std::to_string(k) + ".0000    0.0000    0.0000 " + atoms[k] + "\n";
  }
  for (const std::string& bond : bonds) text += bond + "\n";
  return text + std::string(properties) + "M  END\n$$$$\n";
}

std::vector<std::string> Atoms(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

TEST(TableToMolecule, ChargeCodesRadicalsAndIsotopes) {
  const auto atoms = Atoms({"C   0  4", "N   0  3", "H   1  0", "H   2  0", "C   1  0", "O   0  5"});
  const std::vector<std::string> bonds{"  1  2  1  0", "  1  5  1  0"};
  auto molecule = MoleculeOf(Record(atoms, bonds));
  // Charge code 4 is a doublet radical: radical code 1, no charge.
  EXPECT_EQ(molecule->GetAtomRadical(1), 1);
  EXPECT_EQ(molecule->GetAtomCharge(1), 0);
  EXPECT_EQ(molecule->GetAtomHCount(1), 1);
  EXPECT_EQ(molecule->GetAtomCharge(2), 1);
  EXPECT_EQ(molecule->GetAtomCharge(6), -1);
  EXPECT_EQ(molecule->GetAtomSymbol(3), "D ");
  EXPECT_EQ(molecule->GetAtomSymbol(4), "T ");
  EXPECT_EQ(molecule->GetAtomIsotope(5), 13);
  // A charge or radical line supersedes every charge code of the atom block, as RDKit and Open Babel read
  // it: the atoms it does not name are neutral and no radicals.
  for (const char* line : {"M  CHG  1   2  -1\n", "M  RAD  1   2   2\n"}) {
    auto superseded = MoleculeOf(Record(atoms, bonds, line));
    EXPECT_EQ(superseded->GetAtomRadical(1), 0) << line;
    EXPECT_EQ(superseded->GetAtomHCount(1), 2) << line;
    EXPECT_EQ(superseded->GetAtomCharge(6), 0) << line;
    EXPECT_EQ(superseded->GetAtomCharge(2), line[3] == 'C' ? -1 : 0) << line;
    EXPECT_EQ(superseded->GetAtomRadical(2), line[3] == 'C' ? 0 : 1) << line;
  }
  auto replaced = MoleculeOf(Record(Atoms({"C   0  4"}), {}, "M  RAD  1   1   1\n"));
  EXPECT_EQ(replaced->GetAtomRadical(1), 2);
}

TEST(TableToMolecule, BondCodesFromTypeStereoAndTopology) {
  struct Case {
    const char* bond;
    std::int32_t code;
  };
  const Case cases[] = {
      {"  1  2  1  1", 25}, {"  1  2  1  6", 15},       {"  1  2  1  4", 75}, {"  1  2  2  3", 76},
      {"  1  2  2  1", 6},  {"  1  2  1  0  0  1", -3}, {"  1  2  6  0", -8}, {"  1  2  7  0", -9},
      {"  1  2  8  0", -1}, {"  1  2  0  0", 99},       {"  1  2  4  0", 4},
  };
  for (const Case& c : cases) {
    auto molecule = MoleculeOf(Record(Atoms({"C   0  0", "C   0  0"}), {c.bond}));
    EXPECT_EQ(molecule->GetBondCode(1, 2), c.code) << c.bond;
  }
  EXPECT_THROW(MoleculeOf(Record(Atoms({"C   0  0"}), {"  1  0  1  0"})), EFail);
  EXPECT_THROW(MoleculeOf(Record(Atoms({"C   0  0"}), {"  1  1  1  0"})), EFail);
  // A style code that the writer never gives leaves the bond as its line says; one it gives replaces it.
  for (const auto& [style, code] : {std::pair{13, 5}, std::pair{11, 184}, std::pair{16, 85}}) {
    auto styled = MoleculeOf(
        Record(Atoms({"C   0  0", "C   0  0"}), {"  1  2  1  0"}, "M  ZZE  1   1" + IntToWidth(style, 4) + "\n"));
    EXPECT_EQ(styled->GetBondCode(1, 2), code) << style;
  }
  // Type 0 is the query zero-order bond of a V2000 line, but a plain bond of a V3000 entry.
  auto v3000 = MoleculeOf(
      "\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 0 0 0\n"
      "M  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1 0 0 0\nM  V30 END ATOM\nM  V30 BEGIN BOND\n"
      "M  V30 1 0 1 2\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n$$$$\n");
  EXPECT_EQ(v3000->GetBondCode(1, 2), bond_code::kChainSingle);
}

TEST(TableToMolecule, V3000AtomsAreFoundByTheirIndex) {
  auto molecule = MoleculeOf(test::kEthoxideV3000);
  ASSERT_EQ(molecule->Count(), 3);
  EXPECT_EQ(molecule->GetBondOrder(1, 2), 1);
  EXPECT_EQ(molecule->GetBondOrder(2, 3), 1);
  EXPECT_EQ(molecule->GetAtomIsotope(1), 13);
  EXPECT_EQ(molecule->GetAtomCharge(3), -1);
  std::string bad(test::kEthoxideV3000);
  bad.replace(bad.find("M  V30 2 1 5 9"), 14, "M  V30 2 1 5 4");
  EXPECT_THROW(MoleculeOf(bad), EFail);
  // Type 0 bonds are single in V3000.
  std::string zero(test::kEthoxideV3000);
  zero.replace(zero.find("M  V30 1 1 3 5"), 14, "M  V30 1 0 3 5");
  EXPECT_EQ(MoleculeOf(zero)->GetBondCode(1, 2), bond_code::kChainSingle);
}

/// The molfile of the molecule's record as it is written.
std::string MolfileText(TSDFMolecule& molecule) {
  return Written([&](TTextFile& file) { molecule.Record()->Molfile->Write(file, false); });
}

TEST(TableToMolecule, V3000CoordinationAndHydrogenBondsTakeNoHydrogen) {
  // Two ammines given to platinum, as other programs write dative bonds, and a hydrogen bond to a water.
  const std::string text =
      "\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 5 4 0 0 0\n"
      "M  V30 BEGIN ATOM\nM  V30 1 N 0 0 0 0\nM  V30 2 Pt 1 0 0 0\nM  V30 3 Cl 2 0 0 0\nM  V30 4 N 1 1 0 0\n"
      "M  V30 5 O 3 0 0 0\nM  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 9 1 2\nM  V30 2 1 2 3\n"
      "M  V30 3 9 4 2\nM  V30 4 10 3 5\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n$$$$\n";
  auto molecule = MoleculeOf(text);
  EXPECT_EQ(molecule->GetAtomHCount(1), 3);
  EXPECT_EQ(molecule->GetAtomHCount(4), 3);
  EXPECT_EQ(molecule->GetAtomHCount(5), 2);
  // The bond is marked at its target, the platinum.
  EXPECT_EQ(molecule->GetBondCode(2, 1), MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kChainZero));
  EXPECT_EQ(molecule->GetBondCode(2, 4), MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kChainZero));
  EXPECT_EQ(molecule->GetBondCode(3, 5), bond_order::kChainZero);

  // A directed zero-order bond of the program goes out in either form and comes back at the same target.
  for (const bool v3000 : {false, true}) {
    TSDFMolecule complex;
    complex.AddAtom("N");
    complex.AddAtom("PT").X = 100;
    complex.SetBondCode(2, 1, BondWrite::Replace, MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kChainZero));
    complex.BuildRecord();
    if (v3000) complex.Record()->Molfile->ConvertToV3000();
    auto back = MoleculeOf(MolfileText(complex) + "$$$$\n");
    EXPECT_EQ(back->GetBondCode(2, 1), MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kChainZero)) << v3000;
  }
}

TEST(TableToMolecule, AliasesOnPseudoAtomsBecomeLabels) {
  // Every symbol that names no element makes the alias the atom's label; a blank alias changes nothing.
  for (const char* symbol : {"R  ", "R# ", "*  ", "A  ", "Q  ", "   "}) {
    const std::string line = std::string(symbol) + " 0  0";
    auto molecule = MoleculeOf(Record(Atoms({line.c_str(), "L   0  0", "R   0  0"}), {"  1  2  1  0"},
                                      "A    1\nOMe\nM  ALS   2  2 T N   O   \nA    3\n   \n"));
    EXPECT_EQ(molecule->GetAtomLabel(1), "OMe") << symbol;
    EXPECT_EQ(molecule->GetAtomSymbol(1), "R ") << symbol;
    EXPECT_EQ(molecule->GetAtomLabel(2), "not[N,O]");
    EXPECT_EQ(molecule->GetAtomLabel(3), "");
    EXPECT_TRUE(molecule->HasNegativeBondCodes());
    EXPECT_TRUE(molecule->HasRealAliases(false, false));
  }
}

TEST(TableToMolecule, RGroupLinesNameTheirAtomsUnlessAnAliasDoes) {
  auto molecule = MoleculeOf(Record(Atoms({"C   0  0", "R#  0  0", "R#  0  0", "R#  0  0"}),
                                    {"  1  2  1  0", "  1  3  1  0", "  1  4  1  0"},
                                    "A    4\nRx\nM  RGP  3   2   1   3  10   4   2\n"));
  EXPECT_EQ(molecule->GetAtomLabel(2), "R1");
  EXPECT_EQ(molecule->GetAtomLabel(3), "R10");
  EXPECT_EQ(molecule->GetAtomLabel(4), "Rx");
  EXPECT_EQ(molecule->GetAtomSymbol(2), "R ");
  // Written from the molecule, the numbered groups are the format's R-group atoms again.
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*molecule);
  ASSERT_EQ(table->Atoms.size(), 4u);
  EXPECT_EQ(table->Atoms[1].Symbol, "R#");
  EXPECT_EQ(table->Atoms[3].Symbol, "R ");
  const auto groups = std::find_if(table->Properties->Items().begin(), table->Properties->Items().end(),
                                   [](const TMolProperty& p) { return p.Key() == pk::kRGroup; });
  ASSERT_NE(groups, table->Properties->Items().end());
  EXPECT_EQ(groups->FirstLine(), "M  RGP  2   2   1   3  10");
  // The V3000 form of the table carries the numbers on the atoms.
  const std::unique_ptr<TCTab3000> v3000 = TCTab3000::CreateFromV2000(*table);
  ASSERT_EQ(v3000->Atoms.size(), 4u);
  EXPECT_EQ(v3000->Atoms[2].RGROUPS, (std::vector<std::int32_t>{10}));
  EXPECT_NE(v3000->Atoms[2].Format(nullptr, nullptr).find("RGROUPS=(1 10)"), std::string::npos);
}

TEST(TableToMolecule, OnlyAnAliasWithAGroupIsKnownAsAnAbbreviation) {
  // An alias counts as known only when its own atom can be drawn out as the group: a text with no
  // structure, or a group label between two bonds, stays real beside a known one.
  const auto real = [](const char* alias, const char* bonds) {
    std::vector<std::string> lines{"  1  2  1  0"};
    if (*bonds) lines.push_back(bonds);
    auto molecule =
        MoleculeOf(Record(Atoms({"R   0  0", "C   0  0", "C   0  0"}), lines, std::string("A    1\n") + alias + "\n"));
    return molecule->HasRealAliases(false, true);
  };
  EXPECT_FALSE(real("OMe", ""));
  EXPECT_TRUE(real("Qzxw", ""));
  EXPECT_TRUE(real("OMe", "  1  3  1  0"));
}

TEST(TableToMolecule, AnAliasOnAnElementIsTheAtomsNameOnly) {
  // The atom names of a ligand: calcium, deuterium and germanium are only read into the names.
  const std::string text =
      Record(Atoms({"C   0  3", "H   1  0", "O   0  0", "N   0  0"}), {"  1  3  1  1", "  1  4  1  0"},
             "A    1\nCA\nA    2\nHD15\nA    3\nOG1\nA    4\nQ\nM  CHG  1   1   1\n");
  auto molecule = MoleculeOf(text);
  EXPECT_EQ(molecule->GetAtomSymbol(1), "C ");
  EXPECT_EQ(molecule->GetAtomCharge(1), 1);
  EXPECT_EQ(molecule->GetAtomSymbol(2), "D ");
  EXPECT_EQ(molecule->GetAtomSymbol(3), "O ");
  EXPECT_EQ(molecule->GetAtomHCount(3), 1);
  EXPECT_EQ(molecule->GetAtomSymbol(4), "N ");
  EXPECT_EQ(molecule->GetAtomLabel(1), "");
  EXPECT_EQ(molecule->Atom(1)->Alias, "CA");
  EXPECT_EQ(molecule->Atom(2)->Alias, "HD15");
  EXPECT_EQ(molecule->GetBondCode(1, 3), bond_code::kWedge);
  // "Q" names the nitrogen; it makes it no query atom, and no name is a label that an export refuses.
  EXPECT_FALSE(molecule->HasNegativeBondCodes());
  EXPECT_FALSE(molecule->HasRealAliases(false, false));

  // Written again, V2000 and V3000, the names stand on their atoms and read back as names.
  molecule->RebuildRecord();
  const std::string v2000 = MolfileText(*molecule);
  EXPECT_NE(v2000.find("A    1\nCA\n"), std::string::npos) << v2000;
  EXPECT_NE(v2000.find("A    2\nHD15\n"), std::string::npos) << v2000;
  molecule->Record()->Molfile->ConvertToV3000();
  const std::string v3000 = MolfileText(*molecule);
  EXPECT_NE(v3000.find("M  V30 1 C "), std::string::npos) << v3000;
  EXPECT_NE(v3000.find("QORLAB=CA"), std::string::npos) << v3000;
  auto back = MoleculeOf(v3000 + "$$$$\n");
  EXPECT_EQ(back->GetAtomSymbol(1), "C ");
  EXPECT_EQ(back->Atom(1)->Alias, "CA");
  EXPECT_EQ(back->GetAtomLabel(1), "");

  // A label that spells an element goes out on an "R" atom, so that it comes back as the label.
  auto acetyl = MoleculeOf(Record(Atoms({"R   0  0", "C   0  0"}), {"  1  2  1  0"}, "A    1\nAc\n"));
  acetyl->RebuildRecord();
  auto again = MoleculeOf(MolfileText(*acetyl) + "$$$$\n");
  EXPECT_EQ(again->GetAtomLabel(1), "Ac");
  EXPECT_EQ(again->GetAtomSymbol(1), "R ");
}

TEST(TableToMolecule, ASpanOf2Point5Becomes1000Units) {
  std::string text = Record(Atoms({"C   0  0", "C   0  0"}), {"  1  2  1  0"});
  text.replace(text.find("    1.0000    0.0000"), 20, "    2.5000    1.0000");
  auto molecule = MoleculeOf(text);
  EXPECT_EQ(molecule->GetAtomX(1), 0);
  EXPECT_EQ(molecule->GetAtomX(2), 1000);
  EXPECT_EQ(molecule->GetAtomY(2), -400);
}

TEST(TableToMolecule, ABracketKeepsTheTablesUnitsWithYTurnedDown) {
  // Bracket lines give the table real coordinates: the bracket goes with the atoms' real coordinates, not
  // with their drawing units.
  std::string text = Record(Atoms({"C   0  0", "C   0  0"}), {"  1  2  1  0"},
                            "M  STY  1   1 SRU\nM  SAL   1  1   2\n"
                            "M  SDI   1  4    1.2500    0.0000    1.2500    1.0000\n");
  text.replace(text.find("    1.0000    0.0000"), 20, "    2.5000    1.0000");
  auto molecule = MoleculeOf(text);
  EXPECT_EQ(molecule->GetAtomX(2), 1000);
  EXPECT_EQ(molecule->Atom(2)->ExactY, -1);
  ASSERT_TRUE(molecule->HasMonomers());
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(molecule->GetMonomers().At(0)->GetBracket(0, x1, y1, x2, y2));
  EXPECT_EQ(x1, 1.25f);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(x2, 1.25f);
  EXPECT_EQ(y2, -1);
}

TEST(TableToMolecule, SgroupAtomsOutsideTheTableAreLeftOut) {
  auto molecule = MoleculeOf(Record(Atoms({"C   0  0", "C   0  0"}), {"  1  2  1  0"},
                                    "M  STY  1   1 SRU\nM  SAL   1  3   1   2 900\n"
                                    "M  SDI   1  4    0.0000    0.0000    0.0000    1.0000\n"
                                    "M  SDI   1  4    1.0000    0.0000    1.0000    1.0000\nM  SMT   1 n\n"));
  ASSERT_TRUE(molecule->HasMonomers());
  const TMolDataMonomer& unit = *molecule->GetMonomers().At(0);
  EXPECT_EQ(unit.Atoms(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(unit.BottomLabel, "n");
  EXPECT_EQ(unit.BracketCount(), 2);
  EXPECT_EQ(unit.LabelBracket, 1);
}

TEST(TableToMolecule, OnlyARepeatingGroupWithAtomsAndAWholeBracketIsAPolymerUnit) {
  const std::string bracket = "M  SDI   1  4    0.0000    0.0000    0.0000    1.0000\n";
  const std::string atoms = "M  SAL   1  2   1   2\n";
  struct Case {
    std::string properties;
    int brackets;  // -1: no unit
  } cases[] = {
      {"M  STY  1   1 SUP\n" + atoms + bracket, -1},
      {"M  STY  1   1 DAT\n" + atoms + bracket, -1},
      {"M  STY  1   1 SRU\n" + atoms, -1},
      {"M  STY  1   1 SRU\n" + bracket, -1},
      {"M  STY  1   1 SRU\n" + atoms + bracket, 1},
      // Five reals make one bracket; the fifth is left over.
      {"M  STY  1   1 SRU\n" + atoms + "M  SDI   1  5    0.0000    0.0000    0.0000    1.0000    2.0000\n", 1},
  };
  for (const Case& c : cases) {
    auto molecule = MoleculeOf(Record(Atoms({"C   0  0", "C   0  0"}), {"  1  2  1  0"}, c.properties));
    ASSERT_TRUE(molecule) << c.properties;
    if (c.brackets < 0) {
      EXPECT_FALSE(molecule->HasMonomers()) << c.properties;
      continue;
    }
    ASSERT_TRUE(molecule->HasMonomers()) << c.properties;
    EXPECT_EQ(molecule->GetMonomers().At(0)->BracketCount(), c.brackets) << c.properties;
  }
}

TEST(TableToMolecule, EndSetsBecomeSpecialBondsAndTheirPseudoAtomsGo) {
  // Atoms 1-3 a chain, 4 iron; 5 the pseudo atom of the set 1, 2; 6 and 7 anionic pseudo atoms of the
  // delocalised sets 2, 3 and 3 alone, all bonded to the iron; a second set names a pseudo atom beyond the table.
  auto molecule =
      MoleculeOf(Record(Atoms({"C   0  0", "C   0  0", "C   0  0", "Fe  0  0", "    0  0", "    0  5", "    0  5"}),
                        {"  1  2  1  0", "  2  3  1  0", "  4  5  1  0", "  4  6  1  0", "  4  7  1  0"},
                        "M  ZZA  2   1   5   2  99\nM  ZZB   1  2   1   2\nM  ZZB   2  1   1\n"
                        "M  ZZF  2   1   6   2   7\nM  ZZH   1  2   2   3\nM  ZZH   2  1   3\n"));
  ASSERT_TRUE(molecule);
  EXPECT_EQ(molecule->Count(), 4);
  for (std::size_t line : {4u, 5u, 6u}) EXPECT_TRUE(molecule->Table()->Atoms[line].Dropped) << line;
  EXPECT_FALSE(molecule->Table()->Atoms[3].Dropped);
  ASSERT_EQ(molecule->GetSpecialBonds().Count(), 3);
  const TMolDataSpecialBond& markush = *molecule->GetSpecialBonds().At(0);
  EXPECT_EQ(markush.End1.Atoms(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(markush.End2.Atoms(), (std::vector<std::uint16_t>{4}));
  EXPECT_FALSE(markush.AnyEndCentre());
  const TMolDataSpecialBond& deloc = *molecule->GetSpecialBonds().At(1);
  EXPECT_EQ(deloc.End1.Atoms(), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_TRUE(deloc.End1IsCentre());
  EXPECT_FALSE(deloc.End2IsCentre());
  // The charge of the two-atom set is spread over it; the one-atom set spreads none.
  ASSERT_EQ(molecule->GetDistrCharges().Count(), 1);
  EXPECT_EQ(molecule->GetDistrCharges().At(0)->Charge, -1);
  EXPECT_EQ(molecule->GetDistrCharges().At(0)->Atoms(), (std::vector<std::uint16_t>{2, 3}));
}

TEST(TableToMolecule, AMultipleGroupWithParentAtomsIsNoPolymerUnitInEitherForm) {
  // Every copy of the repeated atoms is drawn: a unit with a count over them would count them again.
  const std::string v2000 = Record(Atoms({"C   0  0", "O   0  0", "O   0  0", "O   0  0", "C   0  0"}),
                                   {"  1  2  1  0", "  2  3  1  0", "  3  4  1  0", "  4  5  1  0"},
                                   "M  STY  1   1 MUL\nM  SAL   1  3   2   3   4\nM  SPA   1  1   2\nM  SMT   1 3\n"
                                   "M  SDI   1  4    0.5000   -0.5000    0.5000    0.5000\n"
                                   "M  SDI   1  4    3.5000   -0.5000    3.5000    0.5000\n");
  auto molecule = MoleculeOf(v2000);
  EXPECT_FALSE(molecule->HasMonomers());
  molecule->Record()->Molfile->ConvertToV3000();
  const std::string v3000 = MolfileText(*molecule);
  EXPECT_NE(v3000.find("M  V30 1 MUL 1 MULT=3 ATOMS=(3 2 3 4) PATOMS=(1 2) BRKXYZ"), std::string::npos) << v3000;
  auto back = MoleculeOf(v3000 + "$$$$\n");
  EXPECT_EQ(back->Count(), 5);
  EXPECT_FALSE(back->HasMonomers());
  ASSERT_EQ(back->Table()->V3000->Sgroups.size(), 1u);
  const TSDFPolymer& group = back->Table()->V3000->Sgroups[0].Polymer;
  EXPECT_EQ(group.SgroupType, "MUL");
  EXPECT_EQ(group.Subscript, "3");
  EXPECT_EQ(group.ParentAtoms, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(back->Table()->V3000->Sgroups[0].Rest, "");
}

/// A ring of six carbons with drawing coordinates, a cation bonded to its centre and a charge spread over it.
std::unique_ptr<TSDFMolecule> RingComplex(bool solidCharge) {
  auto molecule = std::make_unique<TSDFMolecule>();
  for (int k = 0; k < 6; ++k) {
    TAtom& atom = molecule->AddAtom("C");
    atom.X = 100 * k;
    atom.Y = k % 2 * 50;
  }
  for (int k = 1; k <= 6; ++k) molecule->SetBondCode(k, k % 6 + 1, BondWrite::Replace, bond_code::kAromatic);
  molecule->AddAtom("FE").X = 250;
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  for (std::uint16_t atom = 1; atom <= 6; ++atom) bond->End1.AddAtom(atom);
  bond->SetEnd1Centre(true);
  bond->End2.AddAtom(7);
  molecule->GetSpecialBonds().Insert(std::move(bond));
  auto charge = std::make_unique<TMolDataDistrCharge>(-1);
  for (std::uint16_t atom = 1; atom <= 6; ++atom) charge->AddAtom(atom);
  charge->Solid = solidCharge;
  molecule->GetDistrCharges().Insert(std::move(charge));
  return molecule;
}

TEST(MoleculeToTable, ASpreadChargeSharesTheDelocalisedEndAndKeepsItsSolidFlag) {
  auto molecule = RingComplex(true);
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*molecule);
  ASSERT_EQ(table->Atoms.size(), 8u);
  EXPECT_EQ(table->Atoms[7].Symbol, " ");
  EXPECT_EQ(table->Atoms[7].Charge, 5);
  ASSERT_EQ(table->Bonds.size(), 7u);
  EXPECT_EQ(table->Bonds[6].Atom1, 8);
  EXPECT_EQ(table->Bonds[6].Atom2, 7);
  const auto solid = std::find_if(table->Properties->Items().begin(), table->Properties->Items().end(),
                                  [](const TMolProperty& p) { return p.Key() == pk::kDelocSolid; });
  ASSERT_NE(solid, table->Properties->Items().end());
  EXPECT_EQ(solid->FirstLine(), "M  ZZG  1   1   1");
  TMolFile molfile;
  molfile.Table = std::move(table);
  auto read = TSDFMolecule::CreateFromMolfile(molfile);
  EXPECT_EQ(read->Count(), 7);
  ASSERT_EQ(read->GetSpecialBonds().Count(), 1);
  EXPECT_TRUE(read->GetSpecialBonds().At(0)->End1IsCentre());
  EXPECT_EQ(read->GetSpecialBonds().At(0)->End1.GetCount(), 6);
  ASSERT_EQ(read->GetDistrCharges().Count(), 1);
  EXPECT_EQ(read->GetDistrCharges().At(0)->Charge, -1);
  EXPECT_TRUE(read->GetDistrCharges().At(0)->Solid);
  EXPECT_TRUE(read->Table()->Atoms[7].Dropped);
  EXPECT_EQ(read->MoleculeAtomNumber(8), 7);
  EXPECT_EQ(read->TableAtomLine(7)->Symbol, "Fe");
}

/// The property lines of a table with the key, each as written.
std::vector<std::string> LinesOfKey(const TCTab& table, std::string_view key) {
  std::vector<std::string> lines;
  for (const TMolProperty& property : table.Properties->Items()) {
    if (property.Key() == key) lines.emplace_back(property.FirstLine());
  }
  return lines;
}

/// A chain of four carbons whose middle atoms are one polymer unit with two brackets and that label.
std::unique_ptr<TSDFMolecule> PolymerChain(const char* label) {
  auto molecule = std::make_unique<TSDFMolecule>();
  for (int k = 0; k < 4; ++k) molecule->AddAtom("C").X = 100 * k;
  for (int k = 1; k < 4; ++k) molecule->SetBondCode(k, k + 1, BondWrite::Replace, bond_code::kChainSingle);
  auto unit = std::make_unique<TMolDataMonomer>();
  unit->AddAtom(2);
  unit->AddAtom(3);
  unit->BottomLabel = label;
  unit->AddBracket(50, -50, 50, 50);
  unit->AddBracket(250, -50, 250, 50);
  molecule->GetMonomers().Insert(std::move(unit));
  return molecule;
}

TEST(MoleculeToTable, PolymerUnitsBecomeSgroupsAndReadBackWithTheirLabels) {
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*PolymerChain("n"));
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupType), std::vector<std::string>{"M  STY  1   1 SRU"});
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupLabel), std::vector<std::string>{"M  SLB  1   1   1"});
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupConnect), std::vector<std::string>{"M  SCN  1   1 HT "});
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupAtoms), std::vector<std::string>{"M  SAL   1  2   2   3"});
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupBracket).size(), 2u);
  EXPECT_EQ(LinesOfKey(*table, pk::kSgroupSubscript), std::vector<std::string>{"M  SMT   1 n"});
  EXPECT_TRUE(LinesOfKey(*table, pk::kPolymerLabel).empty());

  struct Case {
    const char* label;
    const char* type;
    bool ownLine;
  };
  for (const Case& c : {Case{"xyz", "SRU", true}, Case{"2x", "GEN", true}, Case{"", "GEN", false},
                        Case{"alt", "COP", false}, Case{"3", "MUL", false}}) {
    auto molecule = PolymerChain(c.label);
    table = TCTab::CreateFromMolecule(*molecule);
    EXPECT_EQ(LinesOfKey(*table, pk::kSgroupType), std::vector<std::string>{std::string("M  STY  1   1 ") + c.type})
        << c.label;
    EXPECT_EQ(LinesOfKey(*table, pk::kPolymerLabel).size(), c.ownLine ? 1u : 0u) << c.label;
    molecule->RebuildRecord();
    auto back = MoleculeOf(MolfileText(*molecule) + "$$$$\n");
    ASSERT_TRUE(back->HasMonomers()) << c.label;
    const TMolDataMonomer& unit = *back->GetMonomers().At(0);
    EXPECT_EQ(unit.BottomLabel, *c.label ? c.label : "") << c.label;
    EXPECT_EQ(unit.Atoms(), (std::vector<std::uint16_t>{2, 3})) << c.label;
    EXPECT_EQ(unit.BracketCount(), 2) << c.label;
  }
}

TEST(MoleculeToTable, ASpecialBondToARingGoesThroughAPseudoAtomAndBack) {
  auto molecule = RingComplex(false);
  molecule->GetDistrCharges().FreeAll();
  molecule->GetSpecialBonds().At(0)->SetEnd1Centre(false);
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*molecule);
  ASSERT_EQ(table->Atoms.size(), 8u);
  EXPECT_EQ(table->Atoms[7].Symbol, " ");
  EXPECT_EQ(LinesOfKey(*table, pk::kMarkushAtom), std::vector<std::string>{"M  ZZA  1   1   8"});
  EXPECT_EQ(LinesOfKey(*table, pk::kMarkushSet), std::vector<std::string>{"M  ZZB   1  6   1   2   3   4   5   6"});
  EXPECT_TRUE(LinesOfKey(*table, pk::kDelocAtom).empty());
  EXPECT_EQ(table->Bonds.back().Format(), "  8  7  1  0  0  0  0");
  TMolFile molfile;
  molfile.Table = std::move(table);
  auto read = TSDFMolecule::CreateFromMolfile(molfile);
  EXPECT_EQ(read->Count(), 7);
  ASSERT_EQ(read->GetSpecialBonds().Count(), 1);
  const TMolDataSpecialBond& bond = *read->GetSpecialBonds().At(0);
  EXPECT_FALSE(bond.End1IsCentre());
  EXPECT_EQ(bond.End1.GetCount(), 6);
  EXPECT_EQ(bond.End2.Atoms(), (std::vector<std::uint16_t>{7}));
  EXPECT_TRUE(!read->DistrCharges() || read->DistrCharges()->IsEmpty());
}

TEST(MoleculeToTable, TwoEndSetsJoinedByOneBondComeBackAsOneSpecialBond) {
  auto molecule = std::make_unique<TSDFMolecule>();
  for (int k = 0; k < 4; ++k) molecule->AddAtom("C").X = 100 * k;
  molecule->SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainDouble);
  molecule->SetBondCode(3, 4, BondWrite::Replace, bond_code::kChainDouble);
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(1);
  bond->End1.AddAtom(2);
  bond->End2.AddAtom(3);
  bond->End2.AddAtom(4);
  bond->SetEnd2Centre(true);
  molecule->GetSpecialBonds().Insert(std::move(bond));
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*molecule);
  ASSERT_EQ(table->Atoms.size(), 6u);
  TMolFile molfile;
  molfile.Table = std::move(table);
  auto read = TSDFMolecule::CreateFromMolfile(molfile);
  EXPECT_EQ(read->Count(), 4);
  EXPECT_TRUE(read->Table()->Atoms[4].Dropped);
  EXPECT_TRUE(read->Table()->Atoms[5].Dropped);
  ASSERT_EQ(read->GetSpecialBonds().Count(), 1);
  const TMolDataSpecialBond& back = *read->GetSpecialBonds().At(0);
  EXPECT_EQ(back.End1.Atoms(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(back.End2.Atoms(), (std::vector<std::uint16_t>{3, 4}));
  EXPECT_FALSE(back.End1IsCentre());
  EXPECT_TRUE(back.End2IsCentre());
  // The delocalised end carries no charge and a bond, so it spreads none.
  EXPECT_TRUE(!read->DistrCharges() || read->DistrCharges()->IsEmpty());
}

TEST(MoleculeToTable, BondCodesChargesAndRadicals) {
  TSDFMolecule molecule;
  for (const char* symbol : {"C", "C", "C", "N", "O", "C", "C"}) molecule.AddAtom(symbol).X = 100 * molecule.Count();
  molecule.SetBondCode(1, 2, BondWrite::Replace, 11);
  molecule.SetBondCode(2, 3, BondWrite::Replace, 22);
  molecule.SetBondCode(3, 4, BondWrite::Replace, 31);
  molecule.SetBondCode(4, 5, BondWrite::Replace, -7);
  molecule.SetBondCode(5, 6, BondWrite::Replace, 197);
  molecule.SetAtomCharge(4, 2);
  molecule.SetAtomCharge(5, 5);
  molecule.SetAtomCharge(6, 20);
  molecule.Atom(7)->Radical = 2;
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(molecule);
  ASSERT_EQ(table->Bonds.size(), 4u);
  EXPECT_EQ(table->Bonds[0].Format(), "  1  2  1  6  0  0  0");
  EXPECT_EQ(table->Bonds[1].Format(), "  2  3  2  0  0  0  0");
  EXPECT_EQ(table->Bonds[2].Format(), "  4  3  1  6  0  0  0");
  EXPECT_EQ(table->Bonds[3].Format(), "  5  6  3  0  0  0  0");
  EXPECT_TRUE(table->Counts.Chiral);
  EXPECT_EQ(table->Atoms[3].Charge, 2);
  EXPECT_EQ(table->Atoms[4].Charge, 0);
  EXPECT_EQ(table->Atoms[6].Charge, 4);
  const std::string text = Written([&](TTextFile& file) { table->Write(file, false); });
  EXPECT_NE(text.find("M  CHG  2   4   2   5   5\n"), std::string::npos);
  EXPECT_NE(text.find("M  RAD  1   7   1\n"), std::string::npos);
  EXPECT_NE(text.find("M  ZZE  2   2  12   4  14\n"), std::string::npos);
  TMolFile molfile;
  molfile.Table = std::move(table);
  auto read = TSDFMolecule::CreateFromMolfile(molfile);
  EXPECT_EQ(read->GetBondCode(5, 6), 197);
  EXPECT_EQ(read->GetBondCode(2, 3), 56);
  EXPECT_EQ(read->GetAtomCharge(5), 5);
  EXPECT_EQ(read->GetAtomRadical(7), 2);
}

TEST(MoleculeToTable, EveryRowOfTheBondTableWritesItsLine) {
  // One bond from atom 1 to atom 2 of each code: its line (empty: none), the chiral flag and its "M  ZZE" value.
  struct Case {
    std::int32_t code;
    const char* line;
    bool chiral;
    std::int32_t style;
  };
  const Case cases[] = {
      {10, "  1  2  1  6", true, 0},
      {12, "  1  2  1  6", true, 0},
      {65, "  1  2  1  6", true, 0},
      {25, "  1  2  1  1", true, 0},
      {26, "  1  2  2  0", false, 12},
      {55, "  1  2  1  1", true, 0},
      {31, "  2  1  1  6", true, 0},
      {45, "  2  1  1  1", true, 0},
      {72, "  1  2  2  3", false, 0},
      {75, "  1  2  1  4", false, 0},
      {85, "  1  2  1  1", true, 16},
      {105, "  1  2  1  1", true, 16},
      {115, "  2  1  1  1", true, 16},
      {197, "  1  2  3  0", false, 14},
      {184, "  1  2  4  0", false, 11},
      {4, "  1  2  4  0", false, 0},
      {-5, "  1  2  5  0", false, 0},
      {-15, "  1  2  5  0", false, 0},
      {-4, "  1  2  6  0", false, 0},
      {-1, "  1  2  8  0", false, 0},
      {5, "  1  2  1  0", false, 0},
      {6, "  1  2  2  0", false, 0},
      {7, "  1  2  3  0", false, 0},
      {205, "  1  2  1  0", false, 0},
      {9, "  2  1  0  0", false, 0},
      {99, "  1  2  0  0", false, 0},
      {129, "  2  1  0  0", false, 18},
      {139, "  1  2  0  0", false, 18},
      {149, "  1  2  0  0", false, 19},
      {179, "  1  2  0  0", false, 22},
      {0, "", false, 0},
      {-7, "", false, 0},
  };
  for (const Case& c : cases) {
    TSDFMolecule molecule;
    molecule.AddAtom("C");
    molecule.AddAtom("C").X = 100;
    molecule.SetBondCode(1, 2, BondWrite::Replace, c.code);
    std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(molecule);
    ASSERT_EQ(table->Bonds.size(), *c.line ? 1u : 0u) << c.code;
    if (table->Bonds.empty()) continue;
    EXPECT_EQ(table->Bonds[0].Format().substr(0, 12), c.line) << c.code;
    EXPECT_EQ(table->Counts.Chiral, c.chiral) << c.code;
    const std::vector<std::string> styles =
        table->Properties ? LinesOfKey(*table, pk::kBondStyle) : std::vector<std::string>{};
    EXPECT_EQ(styles,
              c.style ? std::vector<std::string>{"M  ZZE  1   1" + IntToWidth(c.style, 4)} : std::vector<std::string>{})
        << c.code;
  }
  // Topologies of the query bonds, and the query types that stand in when the own style code is off.
  const auto lineOf = [](std::int32_t code) {
    TSDFMolecule molecule;
    molecule.AddAtom("C");
    molecule.AddAtom("C").X = 100;
    molecule.SetBondCode(1, 2, BondWrite::Replace, code);
    std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(molecule);
    return table->Bonds.empty() ? std::string() : table->Bonds[0].Format();
  };
  EXPECT_EQ(lineOf(-3), "  1  2  8  0  0  1  0");
  EXPECT_EQ(lineOf(-2), "  1  2  8  0  0  2  0");
  const TMolfileSwitches saved = MolfileSwitches();
  MolfileSwitches().ExportSpecialBondsZZE = false;
  EXPECT_EQ(lineOf(139).substr(0, 12), "  1  2 99  0");
  EXPECT_EQ(lineOf(129).substr(0, 12), "  1  2 98  0");
  MolfileSwitches().ExportQueryBondTypes = false;
  EXPECT_EQ(lineOf(139), "");
  MolfileSwitches() = saved;
}

TEST(MoleculeToTable, LabelsGoOnRAtomsWithTheirAliasAndReadBack) {
  // A symbol the format does not know ("Ph", "No2") makes other readers refuse the file; a label goes
  // on an "R" atom whichever text it holds, its alias carries it, and only generic atoms keep theirs.
  struct Case {
    const char* label;
    const char* symbol;
  };
  for (const Case& c :
       {Case{"Ph", "R"}, Case{"NO2", "R"}, Case{"OMe", "R"}, Case{"Ac", "R"}, Case{"A", "A"}, Case{"Q", "Q"}}) {
    TSDFMolecule molecule;
    molecule.AddAtom("C").X = 0;
    molecule.AddAtom("C").X = 100;
    molecule.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
    molecule.SetAtomLabel(2, c.label);
    std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(molecule);
    EXPECT_EQ(TrimStr(table->Atoms[1].Symbol), c.symbol) << c.label;
    TMolFile molfile;
    molfile.Table = std::move(table);
    auto read = TSDFMolecule::CreateFromMolfile(molfile);
    EXPECT_EQ(read->GetAtomLabel(2), c.label);
  }
}

TEST(MoleculeToTable, AtomListsGoBackOnListAtomsAndQueryBondsGiveNoValence) {
  RegisterChemElements();
  // An atom list and a NOT list as other programs write them, joined by single-or-aromatic bonds.
  auto read = MoleculeOf(Record(Atoms({"L   0  0", "C   0  0", "O   0  0", "L   0  0"}),
                                {"  1  2  6  0", "  2  3  2  0", "  2  4  6  0"},
                                "M  ALS   1  3 F C   N   O   \nM  ALS   4  2 T N   S   \n"));
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*read);
  for (int atom : {0, 3}) EXPECT_EQ(table->Atoms[static_cast<std::size_t>(atom)].Symbol, "L ");
  // The carbon's valence is unknown behind query bonds: a field would give other readers hydrogens.
  EXPECT_EQ(table->Atoms[1].Valence, 0);
  for (const auto& [atom, symbols, negated] : {std::tuple{1, std::vector<std::string>{"C", "N", "O"}, false},
                                               std::tuple{4, std::vector<std::string>{"N", "S"}, true}}) {
    const TMolProperty* list = table->Properties ? table->Properties->FindAtomList(atom) : nullptr;
    ASSERT_NE(list, nullptr) << atom;
    std::int32_t number = 0;
    bool exclude = false;
    std::vector<std::string> written;
    ASSERT_TRUE(list->GetAtomList(number, exclude, written, false));
    EXPECT_EQ(written, symbols);
    EXPECT_EQ(exclude, negated);
    EXPECT_EQ(table->Properties->FindAlias(atom), nullptr) << atom;
  }
  TMolFile molfile;
  molfile.Table = std::move(table);
  auto back = TSDFMolecule::CreateFromMolfile(molfile);
  EXPECT_EQ(back->GetAtomLabel(1), "[C,N,O]");
  EXPECT_EQ(back->GetAtomLabel(4), "not[N,S]");
}

TEST(MoleculeToTable, CoordinatesOfADrawingAndOfExactAtoms) {
  TSDFMolecule molecule;
  molecule.AddAtom("C");
  molecule.AddAtom("O").X = 200;
  molecule.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(molecule);
  EXPECT_EQ(table->Atoms[0].Format().substr(0, 20), "    0.0000   -0.0000");
  EXPECT_FLOAT_EQ(table->Atoms[1].X, 1.33f);
  molecule.SetFloatCoordsFlag(true);
  molecule.Atom(2)->ExactX = 1.5f;
  molecule.Atom(2)->ExactY = 2.0f;
  molecule.Atom(2)->ExactZ = 0.25f;
  table = TCTab::CreateFromMolecule(molecule);
  EXPECT_EQ(table->Atoms[1].Format().substr(0, 30), "    1.5000   -2.0000    0.2500");
  // A lone atom has no scale: it lands at the origin wherever it was drawn.
  TSDFMolecule lone;
  TAtom& atom = lone.AddAtom("N");
  atom.X = 300;
  atom.Y = 200;
  EXPECT_EQ(TCTab::CreateFromMolecule(lone)->Atoms[0].Format().substr(0, 30), "    0.0000   -0.0000    0.0000");
}

TEST(Molecule, RecordsTravelWithTheMolecule) {
  auto molecule = MoleculeOf(std::string(test::kEthoxideMolfile) + ">  <ID>\n42\n\n$$$$\n");
  EXPECT_EQ(molecule->GetData("ID", true), "42");
  molecule->SetAtomCharge(3, 0);
  molecule->RebuildRecord();
  EXPECT_EQ(molecule->GetData("ID", true), "42");
  EXPECT_EQ(molecule->Record()->Molfile->GetName(), "ethoxide");
  const std::string text = Written([&](TTextFile& file) { molecule->WriteRecord(file, true); });
  EXPECT_EQ(text.find("M  CHG"), std::string::npos);
  EXPECT_NE(text.find("M  ISO  1   1  13"), std::string::npos);
  auto clone = molecule->Clone();
  EXPECT_EQ(static_cast<TSDFMolecule&>(*clone).GetData("ID", true), "42");
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(TableToMolecule, AValenceFieldCountsBondsAndHydrogensWhateverTheCharge) {
  // A nitro group as other programs write it: N+ and O- with their whole valences 4 and 1.
  auto molecule = MoleculeOf(Record(Atoms({"C   0  0", "N   0  3  0  0  0  4", "O   0  5  0  0  0  1", "O   0  0"}),
                                    {"  1  2  1  0", "  2  3  1  0", "  2  4  2  0"}));
  EXPECT_EQ(molecule->GetAtomHCount(1), 3);
  EXPECT_EQ(molecule->GetAtomHCount(2), 0);
  EXPECT_EQ(molecule->GetAtomHCount(3), 0);
  // A carbon given valence 3 keeps one hydrogen fewer, and its valence is written back whole.
  auto methylene = MoleculeOf(Record(Atoms({"C   0  0  0  0  0  3", "C   0  0"}), {"  1  2  1  0"}));
  EXPECT_EQ(methylene->GetAtomHCount(1), 2);
  std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*methylene);
  EXPECT_EQ(table->Atoms[0].Valence, 3);
  EXPECT_EQ(table->Atoms[1].Valence, 0);
}

/// An SD record as programs write it with aromatic bonds: the atom lines given and the bonds "a b type".
struct AromaticCase {
  const char* name;
  std::vector<std::string> atoms;
  std::vector<std::array<int, 3>> bonds;
  /// The implicit hydrogens of every atom, in order; -1 where a tautomer may put them on either atom.
  std::vector<int> hydrogens;
  int total;
};

std::string AromaticRecord(const AromaticCase& entry) {
  std::vector<std::string> bonds;
  for (const auto& [a, b, type] : entry.bonds)
    bonds.push_back(IntToWidth(a, 3) + IntToWidth(b, 3) + IntToWidth(type, 3) + "  0");
  return Record(entry.atoms, bonds);
}

TEST(TableToMolecule, AtomsInAromaticBondsTakeTheHydrogensOfAKekuleStructure) {
  constexpr int ar = 4;
  const std::string c = "C   0  0", n = "N   0  0";
  const std::vector<std::array<int, 3>> ring5 = {{1, 2, ar}, {2, 3, ar}, {3, 4, ar}, {4, 5, ar}, {5, 1, ar}};
  const std::vector<std::array<int, 3>> ring6 = {{1, 2, ar}, {2, 3, ar}, {3, 4, ar},
                                                 {4, 5, ar}, {5, 6, ar}, {6, 1, ar}};
  const auto with = [](std::vector<std::array<int, 3>> bonds, std::initializer_list<std::array<int, 3>> more) {
    bonds.insert(bonds.end(), more);
    return bonds;
  };
  const std::vector<AromaticCase> cases = {
      {"thiophene", {c, c, c, c, "S   0  0"}, ring5, {1, 1, 1, 1, 0}, 4},
      {"pyrrole", {c, c, c, c, n}, ring5, {1, 1, 1, 1, 1}, 5},
      {"phosphole", {c, c, c, c, "P   0  0"}, ring5, {1, 1, 1, 1, 1}, 5},
      {"indole",
       {c, c, c, c, c, c, n, c, c},
       with(ring6, {{6, 7, ar}, {7, 8, ar}, {8, 9, ar}, {9, 1, ar}}),
       {0, 1, 1, 1, 1, 0, 1, 1, 1},
       7},
      {"imidazole", {c, c, n, c, n}, ring5, {1, 1, -1, 1, -1}, 4},
      {"purine",
       {c, n, c, n, c, c, n, c, n},
       with(ring6, {{5, 7, ar}, {7, 8, ar}, {8, 9, ar}, {9, 6, ar}}),
       {1, -1, 1, -1, 0, 0, -1, 1, -1},
       4},
      {"pyridinium", {c, c, c, c, c, "N   0  3"}, ring6, {1, 1, 1, 1, 1, 1}, 6},
      {"N-methylpyridinium", {c, c, c, c, c, "N   0  3", c}, with(ring6, {{6, 7, 1}}), {1, 1, 1, 1, 1, 0, 3}, 8},
      {"pyrylium", {c, c, c, c, c, "O   0  3"}, ring6, {1, 1, 1, 1, 1, 0}, 5},
      {"2-pyridone", {c, n, c, c, c, c, "O   0  0"}, with(ring6, {{1, 7, 2}}), {0, 1, 1, 1, 1, 1, 0}, 5},
      {"cyclopentadienide", {c, c, "C   0  5", c, c}, ring5, {1, 1, 1, 1, 1}, 5},
      // A thione beside a saturated N: the search must not leave the C of the other N without its double.
      {"thiadiazolethione",
       {"S   0  0", c, n, n, c, "S   0  0", n},
       with(ring5, {{5, 6, 2}, {2, 7, 1}}),
       {0, 0, 0, 1, 0, 0, 2},
       3},
      // The file's hydrogen counts (one more than the count) put the H of imidazole on either nitrogen.
      {"imidazole, H on N3", {c, c, "N   0  0  0  2", c, n}, ring5, {1, 1, 1, 1, 0}, 4},
      {"imidazole, H on N5", {c, c, n, c, "N   0  0  0  2"}, ring5, {1, 1, 0, 1, 1}, 4},
      {"pyrrole, H0 stated", {c, c, c, c, "N   0  0  0  1"}, ring5, {1, 1, 1, 1, 0}, 4},
      {"pyrrole with its H atom", {c, c, c, c, n, "H   0  0"}, with(ring5, {{5, 6, 1}}), {1, 1, 1, 1, 0, 0}, 4},
      {"benzene", {c, c, c, c, c, c}, ring6, {1, 1, 1, 1, 1, 1}, 6},
      // Valence fields as other programs write them, counting the bonds of a Kekulé structure.
      {"cyclopentadienide, valence 3", {"C   0  5  0  0  0  3", c, c, c, c}, ring5, {1, 1, 1, 1, 1}, 5},
      {"pyridine N-oxide ylide",
       {"N   0  3  0  0  0  4", "C   0  5  0  0  0  3", c, c, c, c, "O   0  0", c},
       with(ring6, {{1, 7, 2}, {2, 8, 1}}),
       {0, 0, 1, 1, 1, 1, 0, 3},
       7},
  };
  // The same in V3000, whose hydrogen count and valence fields say the same in their own terms.
  for (const bool v3000 : {false, true}) {
    for (const AromaticCase& entry : cases) {
      std::string text = AromaticRecord(entry);
      if (v3000) {
        auto first = MoleculeOf(text);
        first->Record()->Molfile->ConvertToV3000();
        text = MolfileText(*first) + "$$$$\n";
      }
      const std::string name = std::string(entry.name) + (v3000 ? ", V3000" : "");
      auto molecule = MoleculeOf(text);
      int total = 0;
      for (int atom = 1; atom <= molecule->Count(); ++atom) {
        const int expected = entry.hydrogens[static_cast<std::size_t>(atom - 1)];
        total += molecule->GetAtomHCount(atom);
        if (expected >= 0) {
          EXPECT_EQ(molecule->GetAtomHCount(atom), expected) << name << " atom " << atom;
        }
      }
      EXPECT_EQ(total, entry.total) << name;
      // The bonds stay aromatic.
      EXPECT_EQ(BondOrderOfCode(molecule->GetBondCode(1, 2)), bond_order::kAromatic) << name;
    }
  }
}

TEST(MoleculeToTable, AromaticAtomsGetAValenceFieldOnlyWhereTheirHydrogensAreNotTheKekuleOnes) {
  const std::string c = "C   0  0";
  const std::vector<std::string> ring = {"  1  2  4  0", "  2  3  4  0", "  3  4  4  0", "  4  5  4  0",
                                         "  5  1  4  0"};
  struct Case {
    const char* nitrogen;
    int valenceField;  ///< of the nitrogen as written
    int hydrogens;     ///< of the nitrogen, as read and as read back
  };
  // Pyrrole, and its N with no hydrogen stated: saturated still, its valence is its two single bonds.
  for (const Case& entry : {Case{"N   0  0", 0, 1}, Case{"N   0  0  0  1", 2, 0}}) {
    auto molecule = MoleculeOf(Record({c, c, c, c, entry.nitrogen}, ring));
    ASSERT_EQ(molecule->GetAtomHCount(5), entry.hydrogens) << entry.nitrogen;
    std::unique_ptr<TCTab> table = TCTab::CreateFromMolecule(*molecule);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(table->Atoms[static_cast<std::size_t>(k)].Valence, 0) << entry.nitrogen;
    EXPECT_EQ(table->Atoms[4].Valence, entry.valenceField) << entry.nitrogen;
    auto again = MoleculeOf(Written([&](TTextFile& file) { table->Write(file, false); }) + "$$$$\n");
    EXPECT_EQ(again->GetAtomHCount(5), entry.hydrogens) << entry.nitrogen;
  }
}

/// Expands a label "Me" by replacing its atom with a carbon appended at the end, as an expansion renumbers.
bool ReplaceByCarbon(TMolecule& molecule, int atom) {
  if (molecule.GetAtomLabel(atom) != "Me") return false;
  const int neighbour = molecule.FirstNeighbour(atom);
  molecule.AddAtom("C");
  molecule.SetBondCode(neighbour, molecule.Count(), BondWrite::Replace, bond_code::kChainSingle);
  molecule.DeleteAtom(atom, false);
  return true;
}

TEST(TableToMolecule, ExpandingRemovesTheAliasOfTheTableAtom) {
  SetAbbreviationExpander(ReplaceByCarbon);
  const std::string text =
      Record(Atoms({"C   0  0", "R   0  0", "R   0  0", "R   0  0"}), {"  1  2  1  0", "  1  3  1  0", "  1  4  1  0"},
             "A    2\nMe\nA    3\nMe\nA    4\nPh\n");
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  auto molecule = TSDFMolecule::ReadRecord(*file, true);
  SetAbbreviationExpander(nullptr);
  EXPECT_EQ(molecule->Count(), 4);
  EXPECT_EQ(molecule->GetAtomLabel(2), "Ph");
  const TPropertiesBlock& properties = *molecule->Table()->Properties;
  EXPECT_FALSE(properties.FindAlias(2));
  EXPECT_FALSE(properties.FindAlias(3));
  EXPECT_TRUE(properties.FindAlias(4));
}

}  // namespace
}  // namespace ventrolo
