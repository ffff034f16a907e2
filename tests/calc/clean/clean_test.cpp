// The clean-up of drawn structures: the blocks handed to the fitted layout library, the choice and cycling
// of methods, and cleaned fragments fitted back into their drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/profile.h"
#include "calc/clean/brelco_dll.h"
#include "calc/clean/ext_clean_dll.h"
#include "chem/convert/ed_molecule.h"
#include "chem/convert/fitted_clean_blocks.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_restore.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/in_mol_object.h"
#include "engines/layout/layout_module.h"
#include "system/folders.h"
#include "system/modules.h"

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

TEST(FittedCleanLibrary, RefusesMoreThanEighteenRingsAndKeepsTheCoordinates) {
  RegisterOnce();
  TBrelcoDLL* library = GetCleanLibrary();
  ASSERT_NE(library, nullptr);
  for (const int rings : {kFitMaxRings, kFitMaxRings + 1}) {
    TMolecule molecule;
    // Separate cyclopropanes, one ring each.
    for (int ring = 0; ring < rings; ++ring) {
      const int first = molecule.Count() + 1;
      for (int i = 0; i < 3; ++i) molecule.AddAtom("C").X = 1000 * ring + 40 * i;
      for (int i = 0; i < 3; ++i) molecule.SetBondCode(first + i, first + (i + 1) % 3, BondWrite::Replace, 1);
    }
    molecule.PerceiveRings();
    ASSERT_NE(molecule.Rings, nullptr);
    EXPECT_EQ(library->Calculate(molecule, true, 1.0f, kFitTurning), rings <= kFitMaxRings) << rings;
    if (rings > kFitMaxRings) {
      EXPECT_EQ(molecule.Atom(molecule.Count())->X, 1000 * (rings - 1) + 80);
    }
  }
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

TEST(FittedCleanLibrary, TheLibrarysFileIsTheSettingElseTheFolderJoinedWithTheFileName) {
  const std::filesystem::path program = sys::ProgramFolder();
  const struct {
    std::filesystem::path folder;
    std::string_view file;
    std::filesystem::path expected;
  } cases[] = {
      {"/opt/fit", "MYFIT.DLL", "/opt/fit/MYFIT.DLL"},
      {"/opt/fit/", "", std::filesystem::path("/opt/fit") / kFittedCleanLibrary},
      {"", "MYFIT.DLL", program / "MYFIT.DLL"},
      {"", "", program / kFittedCleanLibrary},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanLibPath(c.folder, c.file), c.expected) << c.folder << c.file;

  RegisterOnce();
  FreeCleanLibrary();
  ASSERT_TRUE(WriteProfileStr("CLEAN2D", "QOR_Clean2", "/nowhere/NOFIT.DLL"));
  EXPECT_EQ(CleanLibPath({}, {}), "/nowhere/NOFIT.DLL");
  EXPECT_EQ(CleanLibPath("/opt/fit", ""), std::filesystem::path("/opt/fit") / kFittedCleanLibrary)
      << "a folder given passes the setting over";
  EXPECT_EQ(GetCleanLibrary(), nullptr) << "the library the setting names is not there";
  EXPECT_FALSE(CleanLibraryAvailable());
  std::unique_ptr<T3DCoordMolecule> ring = RingMolecule(6, 0, 0, 0);
  EXPECT_FALSE(CleanXY2(*ring, false));
  ASSERT_TRUE(WriteProfileStr("CLEAN2D", "QOR_Clean2", ""));
  EXPECT_NE(GetCleanLibrary(), nullptr) << "the next call tries again, with the default file";
  FreeCleanLibrary();
}

/// The stereo descriptors of the drawing, read through the editor's conversion.
void DrawnStereo(TEdMol& mol, TStereoCenterInfos& centres, TStereoPairInfos& pairs) {
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMolLoose(mol, false);
  ASSERT_NE(molecule, nullptr);
  ASSERT_TRUE(CaptureStereoConfig(molecule.get(), centres, pairs));
}

void ExpectSameStereo(TEdMol& mol, const TStereoCenterInfos& centres, const TStereoPairInfos& pairs, int method) {
  TStereoCenterInfos nowCentres;
  TStereoPairInfos nowPairs;
  DrawnStereo(mol, nowCentres, nowPairs);
  ASSERT_EQ(nowCentres.size(), centres.size()) << "method " << method;
  ASSERT_EQ(nowPairs.size(), pairs.size()) << "method " << method;
  for (std::size_t i = 0; i < centres.size(); ++i)
    EXPECT_EQ(nowCentres[i].Descriptor, centres[i].Descriptor) << "method " << method << " centre " << i;
  for (std::size_t i = 0; i < pairs.size(); ++i)
    EXPECT_EQ(nowPairs[i].Descriptor, pairs[i].Descriptor) << "method " << method << " pair " << i;
}

/// Drawn structures whose configuration every method keeps.
struct TStereoSketch {
  const char* name;
  void (*draw)(TSketch&);
  std::size_t centres;
  std::size_t pairs;
};

void CisAlkene(TSketch& s) {
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C", kOrderDouble);
  Branch(s, a, 120, "Cl");
  Branch(s, b, 60, "C");
}

void TransAlkene(TSketch& s) {
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C", kOrderDouble);
  Branch(s, a, 120, "Cl");
  Branch(s, b, -60, "C");
}

void WedgedRing(TSketch& s) {
  std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
  TEdAtom* o = Branch(s, ring[1], -30, "O");
  FindBondBetween(ring[1], o)->SetOrder(kOrderWedge);
  TEdAtom* n = Branch(s, ring[3], 90, "N");
  FindBondBetween(ring[3], n)->SetOrder(kOrderHash);
}

/// A platinum complex: two chlorides and a bond of no order to an amine, beside a trans double bond.
void MetalComplex(TSketch& s) {
  TEdAtom* pt = s.Atom("Pt", 200, 200);
  Branch(s, pt, 0, "Cl");
  Branch(s, pt, 90, "Cl");
  TEdAtom* n = Branch(s, pt, 180, "N");
  FindBondBetween(pt, n)->SetOrder(kOrderCoordinating);
  TEdAtom* c1 = Branch(s, n, 210, "C");
  TEdAtom* c2 = Branch(s, c1, 150, "C", kOrderDouble);
  Branch(s, c2, 210, "C");
}

TEST(ExtCleanDLL, EveryMethodKeepsTheDrawnConfiguration) {
  RegisterOnce();
  const TStereoSketch sketches[] = {
      {"cis alkene", CisAlkene, 0, 1},
      {"trans alkene", TransAlkene, 0, 1},
      {"ring with wedges", WedgedRing, 2, 0},
      {"metal complex", MetalComplex, 0, 1},
  };
  for (const TStereoSketch& sketch : sketches) {
    SCOPED_TRACE(sketch.name);
    for (int method = kCleanMethodFull; method <= kCleanMethodMirroring; ++method) {
      TSketch s;
      sketch.draw(s);
      s.Refresh();
      // Scramble the drawing, so that every method has work to do: the configuration is read after.
      int i = 0;
      for (TEdAtom* atom : s.Mol->Atoms()) {
        atom->X += static_cast<float>((37 * i) % 41 - 20);
        atom->Y += static_cast<float>((53 * i) % 47 - 23);
        ++i;
      }
      TStereoCenterInfos centres;
      TStereoPairInfos pairs;
      DrawnStereo(*s.Mol, centres, pairs);
      ASSERT_EQ(centres.size(), sketch.centres);
      ASSERT_EQ(pairs.size(), sketch.pairs);
      TExtCleanDLL cleaner;
      ASSERT_TRUE(cleaner.IsLoaded());
      ASSERT_TRUE(cleaner.Clean(*s.Mol, method)) << "method " << method;
      ExpectSameStereo(*s.Mol, centres, pairs, method);
    }
  }
}

/// A fitted layout that mirrors the last atom through the line of the first two, turning over the
/// configuration of a double bond between them.
std::int32_t MirrorLastAtom(std::int32_t count, const std::uint8_t* /*atoms*/, const std::uint8_t* /*neighbours*/,
                            std::int32_t* coords) {
  const double x1 = coords[0];
  const double y1 = coords[1];
  const double dx = coords[2] - x1;
  const double dy = coords[3] - y1;
  std::int32_t* last = coords + 2 * (count - 1);
  const double t = ((last[0] - x1) * dx + (last[1] - y1) * dy) / (dx * dx + dy * dy);
  last[0] = static_cast<std::int32_t>(std::lround(2 * (x1 + t * dx) - last[0]));
  last[1] = static_cast<std::int32_t>(std::lround(2 * (y1 + t * dy) - last[1]));
  return 0;
}

TEST(ExtCleanDLL, TheFittedLayoutsImposeTheDoubleBondConfigurationAgain) {
  RegisterOnce();
  const auto entry = reinterpret_cast<sys::EntryPoint>(&MirrorLastAtom);
  sys::RegisterBuiltinModule("MIRRORFIT.DLL", {{"CalculateXY2", 0, entry}, {"CalculateXY3", 0, entry}});
  FreeCleanLibrary();
  ASSERT_TRUE(WriteProfileStr("CLEAN2D", "QOR_Clean2", "MIRRORFIT.DLL"));
  for (int method : {kCleanMethodGentle, kCleanMethodMirroring}) {
    for (void (*draw)(TSketch&) : {CisAlkene, TransAlkene}) {
      TSketch s;
      draw(s);
      s.Refresh();
      TStereoCenterInfos centres;
      TStereoPairInfos pairs;
      DrawnStereo(*s.Mol, centres, pairs);
      ASSERT_EQ(pairs.size(), 1u);
      TExtCleanDLL cleaner;
      ASSERT_TRUE(cleaner.Clean(*s.Mol, method)) << "method " << method;
      ExpectSameStereo(*s.Mol, centres, pairs, method);
    }
  }
  ASSERT_TRUE(WriteProfileStr("CLEAN2D", "QOR_Clean2", ""));
  FreeCleanLibrary();
}

}  // namespace
}  // namespace ventrolo::test
