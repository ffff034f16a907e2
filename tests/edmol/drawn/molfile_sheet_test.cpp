// Natural products and a porphyrin read from molfiles through the bridge and drawn as a chemist would put
// them in a paper: ring systems, wedges at the stereo centres, hydroxy groups on the free side.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/mem_stream.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/drawn/library_cleaner.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "engines/layout/layout_module.h"

namespace ventrolo::test {
namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::filesystem::path("edmol/drawn/structures") / name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The molecule of the molfile put into the picture with its bounds' top-left corner at (x, y); with clean,
/// laid out anew by the clean-up first.
TEdMol* Place(TSketch& s, const std::string& name, float x, float y, bool clean = false) {
  TMemStream stream(ReadFixture(name));
  std::unique_ptr<TEdMol> read = ReadEdMolMolfileStream(stream, s.Picture, false);
  if (read == nullptr) return nullptr;
  TEdMol* mol = read.release()->InsertIntoPicture(s.Picture, -1);
  ScaleEdMolToBondLength(*mol, kBond);
  if (clean) {
    CleanMolecule(*mol);
    ScaleEdMolToBondLength(*mol, kBond);
  }
  mol->RecalcGeometry();
  const TRect bounds = mol->GetBoundsRect();
  mol->Move(x - static_cast<float>(bounds.Left), y - static_cast<float>(bounds.Top));
  mol->RecalcGeometry();
  return mol;
}

struct TFixture {
  const char* File;
  bool Clean;
  std::int32_t Atoms;
  std::int32_t Bonds;
  std::int32_t Wedges;
};

const TFixture kFixtures[] = {
    {"morphine.mol", false, 21, 25, 5},
    {"cholesterol.mol", false, 28, 31, 8},
    {"glucose.mol", false, 12, 12, 5},
    // The porphyrin's file coordinates cross its bonds; the clean-up lays the macrocycle out flat.
    {"porphine.mol", true, 24, 28, 0}};

class MolfileSheet : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLayoutEngine(); }
  TCleanerScope scope_{std::make_unique<TLibraryCleaner>()};
};

TEST_F(MolfileSheet, ReadsEachStructureWithItsWedges) {
  for (const TFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.File);
    TSketch s;
    TEdMol* mol = Place(s, fixture.File, 50, 50, fixture.Clean);
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(mol->Atoms().Count(), fixture.Atoms);
    EXPECT_EQ(mol->Bonds().Count(), fixture.Bonds);
    int wedges = 0;
    for (const TEdBond* bond : mol->Bonds()) wedges += bond->Order == kOrderWedge || bond->Order == kOrderHash;
    EXPECT_GE(wedges, fixture.Wedges);
    EXPECT_TRUE(mol->AllValencesCorrect());
  }
}

TEST_F(MolfileSheet, DrawsTheNaturalProductsAndAPorphyrin) {
  TSketch s;
  const float columns[] = {40, 420, 900, 1240};
  for (std::size_t i = 0; i < std::size(kFixtures); ++i)
    ASSERT_NE(Place(s, kFixtures[i].File, columns[i], 60, kFixtures[i].Clean), nullptr);
  CheckSheet(s, 1700, 620, "natural_products.png");
}

}  // namespace
}  // namespace ventrolo::test
