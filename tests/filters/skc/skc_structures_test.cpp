#include <gtest/gtest.h>

#include <functional>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/bond_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/skc/skc_processor.h"
#include "skc_sample.h"
#include "support/drawing_sandbox.h"

namespace ventrolo::test {
namespace {

using SkcStructures = DrawingSandbox;

TEST_F(SkcStructures, AMoleculeReadsBackWithItsChargeIsotopeAndWedge) {
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  ExpectChargedMolecule(*back);
}

/// The one molecule of a file whose molecule list holds the atoms and bonds built by the function.
template <typename Build>
std::unique_ptr<TPicture> ReadMolecule(Build&& build) {
  SkcBytes bytes;
  bytes.List().Object(skc::kTypeMolecule).Empty(skc::kNestedList).List();
  build(bytes);
  return ReadSkc(bytes.End().End().Str());
}

const TEdAtom& FirstAtom(TPicture& picture) {
  const auto mols = Molecules(picture);
  EXPECT_EQ(mols.size(), 1u);
  return *mols.at(0)->Atoms().At(0);
}

std::string CodeList(int count, std::uint16_t code) {
  std::string data = SkcBytes::Le(static_cast<std::uint32_t>(count), 1);
  for (int i = 0; i < count; ++i) data += SkcBytes::Le(code, 2);
  return data;
}

TEST_F(SkcStructures, AtomRecordsGiveElementLabelChargeMassAndValence) {
  struct Case {
    const char* name;
    std::function<void(SkcBytes&)> records;
    std::string_view element;
    std::string label;
    int charge;
    std::int32_t mass;
  };
  const Case cases[] = {
      {"no records", [](SkcBytes&) {}, "C", "", 0, kNaturalMass},
      {"carbon code beats the label", [](SkcBytes& b) { b.Word(skc::kAtomCode, 6).Record(skc::kAtomLabel, "\x01N"); },
       "C", "", 0, kNaturalMass},
      {"nitrogen", [](SkcBytes& b) { b.Word(skc::kAtomCode, 7); }, "N", "", 0, kNaturalMass},
      {"negated label",
       [](SkcBytes& b) {
         b.Word(skc::kAtomCode, 271)
             .Record(skc::kAtomLabel,
                     "\x02"
                     "Cl");
       },
       "?", "NOT Cl", 0, kNaturalMass},
      {"charge -3", [](SkcBytes& b) { b.Word(skc::kAtomCode, 7).Byte(skc::kCharge, 13); }, "N", "", -3, kNaturalMass},
      {"isotope code 20", [](SkcBytes& b) { b.Byte(skc::kIsotope, 20); }, "C", "", 0, 13},
      {"isotope code 0", [](SkcBytes& b) { b.Byte(skc::kIsotope, 0); }, "C", "", 0, 12},
      {"isotope code 19", [](SkcBytes& b) { b.Byte(skc::kIsotope, 19); }, "C", "", 0, kNaturalMass},
      {"isotope through the map record", [](SkcBytes& b) { b.Word(skc::kAtomMapNumber, 1020); }, "C", "", 0, 13},
      {"map number is no isotope", [](SkcBytes& b) { b.Word(skc::kAtomMapNumber, 1); }, "C", "", 0, kNaturalMass},
      {"first generic group", [](SkcBytes& b) { b.Word(skc::kAtomCode, 108); }, "?", "Alk", 0, kNaturalMass},
      {"last generic group", [](SkcBytes& b) { b.Word(skc::kAtomCode, 131); }, "?", "Ars", 0, kNaturalMass},
      {"all twelve codes of a list", [](SkcBytes& b) { b.Record(skc::kAtomCodeList, CodeList(12, 7)); }, "?",
       "[N,N,N,N,N,N,N,N,N,N,N,N]", 0, kNaturalMass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TPicture> picture = ReadMolecule([&](SkcBytes& b) {
      b.Atom(0, 0);
      c.records(b);
    });
    ASSERT_TRUE(picture);
    const TEdAtom& atom = FirstAtom(*picture);
    ASSERT_NE(atom.Element, nullptr);
    EXPECT_EQ(atom.Element->TrimmedSymbol(), c.element);
    EXPECT_EQ(atom.LabelText, c.label);
    EXPECT_EQ(atom.Charge, c.charge);
    EXPECT_EQ(atom.MassNumber, c.mass);
  }
}

TEST_F(SkcStructures, MapNumbersAndValencesTravelBothWays) {
  const std::unique_ptr<TPicture> read =
      ReadMolecule([](SkcBytes& b) { b.Atom(0, 0).Word(skc::kAtomMapNumber, 1).Byte(skc::kValence, 15); });
  ASSERT_TRUE(read);
  const TEdAtom& atom = FirstAtom(*read);
  EXPECT_EQ(atom.AtomNumber, 1);
  EXPECT_EQ(atom.ExplicitValence, 0);
  EXPECT_TRUE(atom.ValenceFixed);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(*read));
  ASSERT_TRUE(back);
  const TEdAtom& again = FirstAtom(*back);
  EXPECT_EQ(again.AtomNumber, 1);
  EXPECT_EQ(again.MassNumber, kNaturalMass);
  EXPECT_EQ(again.ExplicitValence, 0);
  EXPECT_TRUE(again.ValenceFixed);
}

TEST_F(SkcStructures, RadicalsHydrogenModesAndSidesTakeTheirMappedValues) {
  struct Case {
    const char* name;
    std::function<void(SkcBytes&)> records;
    std::uint8_t radical;
    bool hydrogensShown;
    std::uint8_t side;
  };
  // An oxygen with one bond to a carbon, so that it has fewer than two neighbours.
  const Case cases[] = {
      {"radical code 1", [](SkcBytes& b) { b.Byte(skc::kRadical, 1); }, 2, false, kSideAuto},
      {"radical code 2", [](SkcBytes& b) { b.Byte(skc::kRadical, 2); }, 1, false, kSideAuto},
      {"radical code 3", [](SkcBytes& b) { b.Byte(skc::kRadical, 3); }, 3, false, kSideAuto},
      {"hydrogens always", [](SkcBytes& b) { b.Byte(skc::kHydrogenMode, 3); }, 0, true, kSideAuto},
      {"hydrogens by flag 1", [](SkcBytes& b) { b.Word(skc::kAtomFlags, 1); }, 0, true, kSideAuto},
      {"hydrogens when few neighbours", [](SkcBytes& b) { b.Byte(skc::kHydrogenMode, 2); }, 0, true, kSideAuto},
      {"no hydrogen mode", [](SkcBytes&) {}, 0, false, kSideAuto},
      {"hydrogen position 3", [](SkcBytes& b) { b.Byte(skc::kHydrogenPosition, 3); }, 0, false, kSideAbove},
      {"hydrogen position 4", [](SkcBytes& b) { b.Byte(skc::kHydrogenPosition, 4); }, 0, false, kSideBelow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TPicture> picture = ReadMolecule([&](SkcBytes& b) {
      b.Atom(0, 0).Word(skc::kAtomCode, 8);
      c.records(b);
      b.Atom(144, 0).Bond(0, 1);
    });
    ASSERT_TRUE(picture);
    const TEdAtom& oxygen = FirstAtom(*picture);
    EXPECT_EQ(oxygen.Radical, c.radical);
    EXPECT_EQ(oxygen.Display.ShowHydrogens, c.hydrogensShown);
    EXPECT_EQ(oxygen.ForcedHydrogenSide, c.side);
  }
}

TEST_F(SkcStructures, ADoubleBondWithoutSpacingComesBackAtEighteenPercent) {
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  TEdBond& doubled = *Molecules(picture).at(0)->Bonds().At(1);
  ASSERT_EQ(doubled.Order, kOrderDouble);
  TBondStyle style(doubled.Style());
  style.Dims[0] = 0;
  doubled.SetBondStyle(&style);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  const TEdBond& again = *Molecules(*back).at(0)->Bonds().At(1);
  const double length = again.GetLength();
  const std::int32_t spacing = again.Style().Dims[0];
  EXPECT_EQ(spacing % 3, 0);
  EXPECT_NEAR(spacing, length * 0.18, 3);
}

TEST_F(SkcStructures, BondRecordsGiveTheirKinds) {
  const std::unique_ptr<TPicture> picture = ReadMolecule([](SkcBytes& b) {
    b.Atom(0, 0).Atom(144, 0).Atom(216, 125).Atom(144, 250);
    b.Bond(0, 1).Byte(skc::kBondOrder, 2).Byte(skc::kBondKind, 6);
    b.Bond(1, 2).Byte(skc::kBondOrder, 2).Byte(skc::kDoublePosition, 1);
    b.Bond(2, 3).Byte(skc::kBondKind, 1).Byte(skc::kBondVariant, 1);
  });
  ASSERT_TRUE(picture);
  const TEdMol& mol = *Molecules(*picture).at(0);
  ASSERT_EQ(mol.Bonds().Count(), 3);
  EXPECT_EQ(mol.Bonds().At(0)->Order, kOrderHash);
  EXPECT_EQ(mol.Bonds().At(1)->Order, kOrderDouble);
  EXPECT_EQ(mol.Bonds().At(1)->Placement, kSide3);
  EXPECT_EQ(mol.Bonds().At(2)->Order, kOrderWedge);
  EXPECT_EQ(mol.Bonds().At(2)->Position, kWedgeBand);
}

TEST_F(SkcStructures, ABondToNoAtomOrARepeatedBondRefusesTheFile) {
  EXPECT_FALSE(ReadMolecule([](SkcBytes& b) { b.Atom(0, 0).Atom(144, 0).Object(skc::kTypeBond); }));
  EXPECT_FALSE(ReadMolecule([](SkcBytes& b) { b.Atom(0, 0).Atom(144, 0).Bond(0, 5); }));
  EXPECT_FALSE(ReadMolecule([](SkcBytes& b) { b.Atom(0, 0).Atom(144, 0).Bond(0, 1).Bond(1, 0); }));
}

TEST_F(SkcStructures, ObjectsReadOverStillCountForTheBondsAtoms) {
  const std::unique_ptr<TPicture> picture = ReadMolecule(
      [](SkcBytes& b) { b.Atom(0, 0).Object(99).Byte(200, 1).Atom(144, 0).Word(skc::kAtomCode, 8).Bond(0, 2); });
  ASSERT_TRUE(picture);
  const TEdMol& mol = *Molecules(*picture).at(0);
  ASSERT_EQ(mol.Bonds().Count(), 1);
  EXPECT_EQ(mol.Bonds().At(0)->Atom2->Element->TrimmedSymbol(), "O");
}

TEST_F(SkcStructures, AShownNaturalMassStaysNatural) {
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  TEdAtom& carbon = *Molecules(picture).at(0)->Atoms().At(2);
  carbon.Display.ShowMass = true;
  ASSERT_EQ(carbon.MassNumber, kNaturalMass);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  const TEdMol& again = *Molecules(*back).at(0);
  EXPECT_EQ(again.Atoms().At(0)->MassNumber, 13);
  EXPECT_EQ(again.Atoms().At(2)->MassNumber, kNaturalMass);
}

TEST_F(SkcStructures, ADativeBondIsLeftOutAndItsAtomsStay) {
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  Molecules(picture).at(0)->Bonds().At(1)->SetOrder(kOrderCoordinating);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  // The molecule falls apart into two, both at the top of the page.
  ASSERT_EQ(back->ObjectCount(), 2);
  int atoms = 0;
  int bonds = 0;
  for (const TEdMol* mol : Molecules(*back)) {
    atoms += mol->Atoms().Count();
    bonds += mol->Bonds().Count();
  }
  EXPECT_EQ(atoms, 3);
  EXPECT_EQ(bonds, 1);
}

}  // namespace
}  // namespace ventrolo::test
