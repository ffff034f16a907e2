#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/gm_stream.h"
#include "chem/convert/clean_dll.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
#include "chem/stereo/stereo_engine.h"
#include "engines/layout/layout_module.h"

namespace ventrolo {
namespace {

std::unique_ptr<TSDFMolecule> FromMolText(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  std::unique_ptr<TMolFile> molfile = TMolFile::Read(*file, false, nullptr);
  return TSDFMolecule::CreateFromMolfile(*molfile);
}

// (S)-alanine drawn squeezed, and a separate water molecule.
constexpr const char* kAlanineAndWater = R"(alanine and water
  test

  7  5  0  0  0  0  0  0  0  0999 V2000
    1.5000    1.2990    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.7500    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.7500   -0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.5000    1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
   -1.5000   -1.2990    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000   -1.2990    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    5.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  2  1  1  6
  2  3  1  0
  3  4  2  0
  3  5  1  0
  2  6  1  0
M  END
)";

double BondLength(const TMolecule& molecule, int a, int b) {
  return std::hypot(molecule.Atom(a)->X - molecule.Atom(b)->X, molecule.Atom(a)->Y - molecule.Atom(b)->Y);
}

TEST(CleanDll, ALibraryWithoutItsEntriesIsToldByName) {
  // A library of that name without the required entries counts as missing.
  sys::RegisterBuiltinModule(CleanLibraryName(), {});
  TCleanDLL library;
  RegisterLayoutEngine();
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_EQ(library.GetErrorText(), "Unable to load library LAYOUT2D.DLL");
  auto molecule = FromMolText(kAlanineAndWater);
  const std::int32_t x = molecule->Atom(1)->X;
  EXPECT_FALSE(library.CleanAll(*molecule, true));
  EXPECT_EQ(molecule->Atom(1)->X, x);
  EXPECT_FALSE(library.SetUseLibrary(true));
}

class CleanLayout : public testing::Test {
 protected:
  void SetUp() override { RegisterLayoutEngine(); }
};

TEST_F(CleanLayout, FragmentsAreLaidOutLeftToRightAtAFixedSize) {
  auto molecule = FromMolText(kAlanineAndWater);
  TCleanDLL library;
  ASSERT_TRUE(library.IsLoaded()) << library.GetErrorText();
  ASSERT_TRUE(library.CleanAll(*molecule, true));
  int left = molecule->Atom(1)->X;
  int right = left;
  for (int atom = 1; atom <= 6; ++atom) {
    left = std::min(left, molecule->Atom(atom)->X);
    right = std::max(right, molecule->Atom(atom)->X);
  }
  // The water stands apart from the alanine by the gap, on one side or the other.
  const int water = molecule->Atom(7)->X;
  EXPECT_TRUE(water >= right + 333 || water + 333 <= left) << water << " " << left << " " << right;
  EXPECT_EQ(std::min(left, water), 0);
  EXPECT_LE(std::max(right, water), 10000);
  // Even bonds.
  const double first = BondLength(*molecule, 1, 2);
  for (const auto& [a, b] : {std::pair{2, 3}, {3, 4}, {3, 5}, {2, 6}})
    EXPECT_NEAR(BondLength(*molecule, a, b), first, first * 0.1);
  // The centre keeps its configuration, by a turned wedge where the new drawing inverted it.
  EXPECT_STREQ(StereoLetterOfCode(PerceiveStereoDescriptors(*molecule)[2]), "S");
}

TEST_F(CleanLayout, OneCallAnswersAPointPerAtom) {
  auto molecule = FromMolText(kAlanineAndWater);
  auto coords = T3DCoordMolecule::CreateFromMolecule(molecule.get());
  TCleanDLL library;
  std::unique_ptr<TCleanCoord> points;
  ASSERT_TRUE(library.Clean(*coords, points));
  EXPECT_EQ(points->Count(), molecule->Count());
  EXPECT_TRUE(library.SetUseLibrary(false));
  EXPECT_TRUE(library.Clean(*coords, points));
  EXPECT_TRUE(library.SetUseLibrary(true));
}

// A stand-in library that answers every atom at the origin and notes what the input block held.
bool gInputHadUnits = false;
std::int32_t StandInVersion() { return 1; }
sys::GlobalHandle StandInClean(sys::GlobalHandle input) {
  TGMStream in = TGMStream::CreateOnHandle(input);
  std::unique_ptr<T3DCoordMolecule> molecule = T3DCoordMolecule::CreateFromStream(in);
  gInputHadUnits = molecule->HasMonomers();
  TGMStream out(kCleanBlockSize, 0);
  out.WriteLong(molecule->Count());
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    out.WriteSingle(0);
    out.WriteSingle(0);
  }
  return out.Handle();
}

TEST_F(CleanLayout, TheLibraryGetsTheMoleculeWithItsAttachedData) {
  sys::RegisterBuiltinModule(
      CleanLibraryName(), {{"CleanVersion", kCleanVersionOrdinal, reinterpret_cast<sys::EntryPoint>(&StandInVersion)},
                           {"CleanMolecule", kCleanMoleculeOrdinal, reinterpret_cast<sys::EntryPoint>(&StandInClean)}});
  auto molecule = T3DCoordMolecule::CreateFromMolecule(FromMolText(kAlanineAndWater).get());
  auto unit = std::make_unique<TMolDataMonomer>();
  unit->AddAtom(2);
  unit->AddAtom(3);
  molecule->GetMonomers().Insert(std::move(unit));
  TCleanDLL library;
  std::unique_ptr<TCleanCoord> points;
  gInputHadUnits = false;
  EXPECT_TRUE(library.Clean(*molecule, points));
  EXPECT_TRUE(gInputHadUnits);
  EXPECT_FALSE(library.SetUseLibrary(true));
  RegisterLayoutEngine();
}

// Stand-ins that answer wrongly: a point far outside, one point too few, or a failure inside the library.
enum class Answer { FarPoint, ShortList, Throws };
Answer gAnswer = Answer::FarPoint;
sys::GlobalHandle WrongClean(sys::GlobalHandle input) {
  TGMStream in = TGMStream::CreateOnHandle(input);
  std::unique_ptr<T3DCoordMolecule> molecule = T3DCoordMolecule::CreateFromStream(in);
  if (gAnswer == Answer::Throws) throw std::runtime_error("inside the library");
  const int points = gAnswer == Answer::ShortList ? molecule->Count() - 1 : molecule->Count();
  TGMStream out(kCleanBlockSize, 0);
  out.WriteLong(points);
  for (int atom = 1; atom <= points; ++atom) {
    out.WriteSingle(atom == points && gAnswer == Answer::FarPoint ? 600000.0f : static_cast<float>(atom));
    out.WriteSingle(0);
  }
  return out.Handle();
}

TEST_F(CleanLayout, AWrongAnswerCountsAsFailedAndKeepsTheDrawing) {
  sys::RegisterBuiltinModule(
      CleanLibraryName(), {{"CleanVersion", kCleanVersionOrdinal, reinterpret_cast<sys::EntryPoint>(&StandInVersion)},
                           {"CleanMolecule", kCleanMoleculeOrdinal, reinterpret_cast<sys::EntryPoint>(&WrongClean)}});
  struct Case {
    Answer answer;
    const char* error;
  };
  for (const Case& c :
       {Case{Answer::FarPoint, ""}, Case{Answer::ShortList, ""}, Case{Answer::Throws, "Fatal error in LAYOUT2D.DLL"}}) {
    gAnswer = c.answer;
    auto molecule = FromMolText(kAlanineAndWater);
    auto coords = T3DCoordMolecule::CreateFromMolecule(molecule.get());
    TCleanDLL library;
    ASSERT_TRUE(library.IsLoaded());
    std::unique_ptr<TCleanCoord> points;
    EXPECT_FALSE(library.Clean(*coords, points)) << static_cast<int>(c.answer);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(library.GetErrorText(), c.error);
    // Every fragment fails: nothing is cleaned, and a later clean clears the last error.
    const std::int32_t x = molecule->Atom(2)->X;
    EXPECT_FALSE(library.CleanAll(*molecule, true));
    EXPECT_EQ(library.GetErrorText(), c.error) << "the error of the last fragment stands";
    EXPECT_EQ(molecule->Atom(2)->X, x);
  }
  RegisterLayoutEngine();
}

}  // namespace
}  // namespace ventrolo
