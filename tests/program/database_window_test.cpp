#include <gtest/gtest.h>

#include "chem/molecule/bond_code.h"
#include "platform/ui/form.h"
#include "program/database_window.h"
#include "program/main_window.h"
#include "program_fixture.h"
#include "store/moldb/molecule_database.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using ProgramTest = test::ProgramFixture;

TEST_F(ProgramTest, ADatabaseOpensFromTheCommandLineOrTellsWhyNot) {
  test::TempFolder folder;
  const std::filesystem::path good = folder / "records.vdb";
  {
    auto database = TMoleculeDatabase::Create(good);
    TMDBMolecule water;
    water.AddAtom("O").HCount = 2;
    TDBData data;
    SetFieldValue(data, "NAME", "water", &database->Fields());
    database->Add(water, data);
    ASSERT_TRUE(database->Commit());
  }
  const std::filesystem::path broken = folder / "broken.vdb";
  test::WriteFile(broken, "not a database");
  // The window of records shows nothing in an unattended run; the good file is opened all the same.
  ++ui::NoDialogs;
  TVentroloMainWindow* main = Start({"/NOBANNER", good.string(), broken.string()});
  --ui::NoDialogs;
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("broken.vdb"), std::string::npos);
  EXPECT_NE(boxes[0].find("Nothing was changed"), std::string::npos);
  const std::vector<std::filesystem::path> recent = main->RecentFiles();
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.front().filename(), "records.vdb");
}

TEST_F(ProgramTest, ARecordShowsItsStructure) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "alcohols.vdb";
  {
    auto database = TMoleculeDatabase::Create(file);
    TMDBMoleculeWithXY ethanol;
    for (int i = 0; i < 3; ++i) {
      TAtom& atom = ethanol.AddAtom(i < 2 ? "C" : "O");
      atom.X = 130 * i;
      atom.Y = i % 2 == 0 ? 0 : -75;
    }
    ethanol.SetBondCode(1, 2, BondWrite::Add, bond_code::kSingle);
    ethanol.SetBondCode(2, 3, BondWrite::Add, bond_code::kSingle);
    database->Add(ethanol, TDBData{});
    ASSERT_TRUE(database->Commit());
  }
  auto database = TMoleculeDatabase::Open(file, false);
  const TRasterImage picture = RecordPicture(*database->Molecule(1));
  ASSERT_FALSE(picture.IsEmpty()) << "a record of three atoms is drawn";
  int dark = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) dark += picture.Pixel(x, y) != RGBColor(255, 255, 255) ? 1 : 0;
  }
  EXPECT_GT(dark, 0) << "the bonds and the oxygen's label";
}

}  // namespace
}  // namespace ventrolo
