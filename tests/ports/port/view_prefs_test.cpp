#include "ports/port/view_prefs.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "base/resources.h"

namespace ventrolo {
namespace {

TEST(ViewPrefs, GridStepsTextRoundTrips) {
  EXPECT_EQ(GridStepsText(2.5f, 0.125f), "2.5000,0.1250");
  struct Case {
    const char* text;
    float x, y;
  };
  for (const Case& c :
       {Case{"1.5", 1.5f, 2.0f}, Case{"x,3", 2.0f, 3.0f}, Case{"", 2.0f, 2.0f}, Case{"2.5000,0.1250", 2.5f, 0.125f}}) {
    float x = 0, y = 0;
    ParseGridSteps(c.text, x, y);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
  }
}

// Loading happens once a process, so one test holds the whole story: stored values, then saving them back.
TEST(ViewPrefs, LoadsStoredValuesAndSavesThemBack) {
  WriteVentroStr(LoadResStr(ResId{12707}), "1.5");
  WriteVentroStr(LoadResStr(ResId{12711}), "$FF");
  WriteVentroInt(LoadResStr(ResId{12705}), 1);
  WriteVentroInt(LoadResStr(ResId{12704}), 1);
  WriteVentroInt(LoadResStr(ResId{12708}), 0);
  WriteVentroInt("Option12702", 7);
  WriteVentroInt(LoadResStr(ResId{12714}), 1);
  const std::string folder = "/srv/shared docs/Größe";
  WriteProfileStr(LoadResStr(ResId{12750}), LoadResStr(ResId{12751}), folder);

  LoadViewPref();
  TViewPref& pref = ViewPref();
  EXPECT_EQ(pref.GridStepX, 1.5f);
  EXPECT_EQ(pref.GridStepY, 2.0f);
  EXPECT_EQ(pref.MarkColor, 0xFFu);
  EXPECT_EQ(pref.SnapToGrid, 1);
  EXPECT_EQ(pref.ShowGrid, 1);
  EXPECT_EQ(pref.ShowTextMarker, 0);
  EXPECT_EQ(pref.PageFrame, 3);
  EXPECT_EQ(pref.Units, static_cast<std::uint8_t>(TMeasureUnit::Millimetre)) << "absent keys keep their defaults";
  EXPECT_EQ(pref.DocumentFolder, std::filesystem::path(folder));
  EXPECT_EQ(pref.SecondFolder, pref.DocumentFolder) << "an empty second folder takes the document folder";
  EXPECT_TRUE(DocumentFolderDefaulted()) << "a stored folder copies the stored flag";

  pref.GridStepX = 2.5f;
  pref.GridStepY = 0.125f;
  pref.Antialiasing = 0;
  SaveViewPref();
  std::string steps;
  ReadVentroStr(LoadResStr(ResId{12707}), {}, steps);
  EXPECT_EQ(steps, "2.5000,0.1250");
  EXPECT_EQ(ReadVentroInt(LoadResStr(ResId{12713}), 1), 0);
  EXPECT_EQ(ReadVentroInt(LoadResStr(ResId{12711}), 0), 0xFF) << "colours are written as decimal integers";
  EXPECT_EQ(ReadVentroInt("Option12702", 0), 7) << "a setting that no editor reads stays as it was";
}

}  // namespace
}  // namespace ventrolo
