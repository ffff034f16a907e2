#include <gtest/gtest.h>

#include "platform/ui/form.h"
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

}  // namespace
}  // namespace ventrolo
