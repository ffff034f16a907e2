// Panel styles: the shipped basic file, the user's file and how the two are looked up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "document/register_document.h"
#include "document/styles/panel_styles.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PanelStyles, TheBasicFileShipsTheDefaultAndTheJournalStyle) {
  RegisterDocument();
  const TempFolder folder;
  TBasePnlStyler styler(folder.Path());
  styler.Init();
  ASSERT_NE(styler.BasicStyles, nullptr) << "BasicStl.vt beside the program";
  std::unique_ptr<TPnlStyleRec> journal = styler.FindStyle("journal");
  ASSERT_NE(journal, nullptr);
  ASSERT_NE(journal->AtomStyle, nullptr);
  ASSERT_NE(journal->BondStyle, nullptr);
  EXPECT_EQ(journal->StyleNumber, 60) << "14.4 points at 300 units an inch";
  EXPECT_EQ(journal->BondStyle->Pens[0]->Info.Width, 2) << "0.6 point, never wider";
  EXPECT_EQ(journal->AtomStyle->SymbolFont->Info().Size, 20) << "10 points in half-points";
  std::unique_ptr<TPnlStyleRec> standard = styler.FindStyle("Default");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->BondStyle->Pens[0]->Info.Width, 3);
  EXPECT_EQ(styler.FindStyle("Chalk"), nullptr);
  // The user's file was made empty in the user's folder.
  EXPECT_EQ(Bytes(folder / "UserStl.vt").size(), 12u);
}

TEST(PanelStyles, UserStylesComeAfterTheBasicOnesAndADamagedFileIsKept) {
  RegisterDocument();
  const TempFolder folder;
  {
    TBasePnlStyler styler(folder.Path());
    styler.Init();
    ASSERT_NE(styler.UserStyles, nullptr);
    EXPECT_EQ(styler.UserStyles->AppendRecord("Poster", *MakePanelStyle(28.8, 1.5, 20)), 0);
    EXPECT_EQ(styler.UserStyles->AppendRecord("Journal", *MakePanelStyle(20, 1, 12)), 1);
  }
  TBasePnlStyler styler(folder.Path());
  styler.Init();
  std::unique_ptr<TPnlStyleRec> poster = styler.FindStyle("Poster");
  ASSERT_NE(poster, nullptr);
  EXPECT_EQ(poster->StyleNumber, 120);
  EXPECT_EQ(poster->BondStyle->Pens[0]->Info.Width, 6);
  EXPECT_EQ(styler.FindStyle("Journal")->StyleNumber, 60) << "the basic style of a name wins";

  // A user file that cannot be read is left as it is, and no user styles are offered.
  std::string damaged = Bytes(folder / "UserStl.vt");
  damaged[3] = 'X';
  std::ofstream(folder / "UserStl.vt", std::ios::binary | std::ios::trunc) << damaged;
  TBasePnlStyler again(folder.Path());
  again.Init();
  EXPECT_EQ(again.UserStyles, nullptr);
  EXPECT_EQ(Bytes(folder / "UserStl.vt"), damaged);
}

}  // namespace
}  // namespace ventrolo::test
