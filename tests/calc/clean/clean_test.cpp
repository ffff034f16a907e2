// The clean-up of drawn structures: the blocks handed to the fitted layout library, the choice and cycling
// of methods, and cleaned fragments fitted back into their drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/clean/brelco_dll.h"
#include "calc/clean/ext_clean_dll.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "engines/layout/layout_module.h"

namespace ventrolo::test {
namespace {

void RegisterOnce() {
  static const bool registered = [] {
    RegisterChemElements();
    RegisterLayoutEngine();
    return true;
  }();
  (void)registered;
}

/// A ring of n carbons of bond length 60 at (cx, cy), the first atom at the angle in degrees.
std::unique_ptr<T3DCoordMolecule> RingMolecule(int n, float cx, float cy, float startDegrees) {
  auto molecule = std::make_unique<T3DCoordMolecule>();
  const float radius = 60.0f / (2.0f * std::sin(3.14159265f / static_cast<float>(n)));
  for (int i = 0; i < n; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
    TAtom& atom = molecule->AddAtom("C");
    atom.X = static_cast<std::int32_t>(std::lround(cx + radius * std::cos(a)));
    atom.Y = static_cast<std::int32_t>(std::lround(cy + radius * std::sin(a)));
  }
  for (int i = 1; i <= n; ++i) molecule->SetBondCode(i, i % n + 1, BondWrite::Replace, 1);
  return molecule;
}

TEST(FittedCleanLibrary, SendsAtomCodesAndBondTypesAsTheLibraryReadsThem) {
  RegisterOnce();
  TMolecule molecule;
  for (const char* symbol : {"S", "S", "S", "P", "P", "R", "Xe"}) molecule.AddAtom(symbol);
  molecule.AddAtom("O");
  // Sulphur of valence 6, 4 and 2 by its bonds.
  molecule.SetBondCode(1, 8, BondWrite::Replace, 2);
  molecule.Atom(1)->HCount = 4;
  molecule.Atom(2)->HCount = 4;
  molecule.Atom(3)->HCount = 2;
  molecule.Atom(4)->HCount = 5;
  molecule.Atom(5)->HCount = 3;
  const std::vector<std::uint8_t> expected{kFitCodeS6, kFitCodeS4,    kFitCodeS,    kFitCodeP5,
                                           kFitCodeP,  kFitCodeOther, kFitCodeOther};
  for (int atom = 1; atom <= 7; ++atom) {
    EXPECT_EQ(TBrelcoDLL::AtomCode(molecule, atom), expected[static_cast<std::size_t>(atom - 1)]) << atom;
  }
  struct Case {
    std::int32_t code;
    std::uint8_t type;
  };
  for (const Case c : {Case{1, 1}, Case{4, 1}, Case{5, 1}, Case{25, 1}, Case{2, 2}, Case{6, 2}, Case{3, 3}, Case{7, 3},
                       Case{8, 0}, Case{9, 0}, Case{-5, 1}}) {
    EXPECT_EQ(TBrelcoDLL::BondType(c.code), c.type) << c.code;
  }
}

TEST(FittedCleanLibrary, RefusesAnAtomOfMoreThanSixNeighboursAndKeepsTheCoordinates) {
  RegisterOnce();
  TMolecule molecule;
  molecule.AddAtom("S").X = 500;
  for (int i = 0; i < 7; ++i) {
    TAtom& f = molecule.AddAtom("F");
    f.X = 100 * i;
    molecule.SetBondCode(1, i + 2, BondWrite::Replace, 1);
  }
  TBrelcoDLL* library = GetCleanLibrary();
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(library->Calculate(molecule, true, 1.0f, kFitTurning));
  EXPECT_EQ(molecule.Atom(1)->X, 500);
  EXPECT_EQ(molecule.Atom(8)->X, 600);
}

TEST(FittedCleanLibrary, TheGentleLayoutKeepsPlaceSizeAndOrientation) {
  RegisterOnce();
  // A hexagon squashed and turned by 10 degrees comes back regular, where it was and turned as before.
  std::unique_ptr<T3DCoordMolecule> molecule = RingMolecule(6, 1000, 800, 10);
  for (int atom = 1; atom <= 6; ++atom) molecule->Atom(atom)->Y = 800 + (molecule->Atom(atom)->Y - 800) * 7 / 10;
  ASSERT_TRUE(CleanXY3(*molecule, false));
  double cx = 0.0;
  double cy = 0.0;
  for (int atom = 1; atom <= 6; ++atom) {
    cx += molecule->Atom(atom)->X / 6.0;
    cy += molecule->Atom(atom)->Y / 6.0;
  }
  EXPECT_NEAR(cx, 1000, 3);
  EXPECT_NEAR(cy, 800, 3);
  for (int atom = 1; atom <= 6; ++atom) {
    const TAtom& a = *molecule->Atom(atom);
    const TAtom& b = *molecule->Atom(atom % 6 + 1);
    EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), 53.0, 6.0) << "bonds equal, near the drawing's mean";
  }
  const double angle = std::atan2(molecule->Atom(1)->Y - cy, molecule->Atom(1)->X - cx) * 180.0 / 3.14159265;
  EXPECT_NEAR(std::fmod(angle + 360.0, 60.0), 10.0, 4.0);
}

TEST(FittedCleanLibrary, ACisDoubleBondStaysCis) {
  RegisterOnce();
  // Cis-but-2-ene drawn with a long and crooked chain: both methyls on the same side of the double bond.
  TMolecule molecule;
  const std::int32_t points[4][2] = {{100, 200}, {150, 120}, {260, 125}, {330, 210}};
  for (const auto& p : points) {
    TAtom& atom = molecule.AddAtom("C");
    atom.X = p[0];
    atom.Y = p[1];
  }
  molecule.SetBondCode(1, 2, BondWrite::Replace, 1);
  molecule.SetBondCode(2, 3, BondWrite::Replace, 2);
  molecule.SetBondCode(3, 4, BondWrite::Replace, 1);
  ASSERT_TRUE(CleanXY3(molecule, false));
  const auto side = [&](int atom) {
    const TAtom& a = *molecule.Atom(2);
    const TAtom& b = *molecule.Atom(3);
    const TAtom& p = *molecule.Atom(atom);
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X) > 0;
  };
  EXPECT_EQ(side(1), side(4));
}

TEST(ExtCleanDLL, RepeatedCleansCycleThroughTheEnabledMethods) {
  RegisterOnce();
  ForgetLastCleanedStructure();
  TExtCleanDLL cleaner;
  cleaner.MethodEnabled = {true, true, false};
  std::unique_ptr<T3DCoordMolecule> ring = RingMolecule(6, 0, 0, 0);
  EXPECT_EQ(cleaner.ChooseMethod(*ring), kCleanMethodFull);
  EXPECT_EQ(cleaner.ChooseMethod(*ring), kCleanMethodGentle);
  EXPECT_EQ(cleaner.ChooseMethod(*ring), kCleanMethodFull);
  std::unique_ptr<T3DCoordMolecule> other = RingMolecule(5, 0, 0, 0);
  EXPECT_EQ(cleaner.ChooseMethod(*other), kCleanMethodFull) << "another structure starts again";
  // The same atoms and connections with another bond order or charge are another structure too.
  EXPECT_EQ(cleaner.ChooseMethod(*ring), kCleanMethodFull);
  std::unique_ptr<T3DCoordMolecule> doubled = RingMolecule(6, 0, 0, 0);
  doubled->SetBondCode(1, 2, BondWrite::Replace, 2);
  EXPECT_EQ(cleaner.ChooseMethod(*doubled), kCleanMethodFull);
  std::unique_ptr<T3DCoordMolecule> charged = RingMolecule(6, 0, 0, 0);
  charged->SetBondCode(1, 2, BondWrite::Replace, 2);
  charged->Atom(3)->Charge = 1;
  EXPECT_EQ(cleaner.ChooseMethod(*charged), kCleanMethodFull);
  EXPECT_EQ(cleaner.ChooseMethod(*charged), kCleanMethodGentle);
  cleaner.MethodEnabled = {false, false, false};
  EXPECT_EQ(cleaner.ChooseMethod(*ring), kCleanMethodFull) << "with none enabled the core library serves";
  ForgetLastCleanedStructure();
}

}  // namespace
}  // namespace ventrolo::test
