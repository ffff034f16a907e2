#include "controls/dialogs/file_paths.h"

#include <gtest/gtest.h>

#include "system/folders.h"

namespace ventrolo {
namespace {

// Every character is 10 pixels wide.
std::int32_t TenEach(std::string_view text) { return static_cast<std::int32_t>(text.size()) * 10; }

TEST(ShortenPathToWidth, CutsTheMiddleFoldersThenTheFolderPartThenTheName) {
  const std::string path = "/one/two/three/file.vt2";  // 23 characters
  EXPECT_EQ(ShortenPathToWidth(path, 230, TenEach), path);
  const std::string middle = ShortenPathToWidth(path, 200, TenEach);
  EXPECT_EQ(middle, "/one/...ree/file.vt2");
  EXPECT_LE(TenEach(middle), 200);
  EXPECT_TRUE(middle.starts_with("/") && middle.ends_with("/file.vt2"));

  EXPECT_EQ(ShortenPathToWidth("abcdefghij", 80, TenEach), "ab...hij");
  EXPECT_EQ(ShortenPathToWidth("/a/verylongfilename.vt2", 120, TenEach), "verylongf...");
  // A name under four characters is left alone once its folders are gone.
  EXPECT_EQ(ShortenPathToWidth("/a/b", 10, TenEach), "b");
  EXPECT_EQ(ShortenPathToWidth("abc", 10, TenEach), "abc");
}

TEST(ProgramRelativePath, RelativePathsStartInTheProgramFolder) {
  EXPECT_EQ(ProgramRelativePath("data\\x.vt2"), sys::ProgramFolder() / "data/x.vt2");
  EXPECT_EQ(ProgramRelativePath("/srv/x.vt2"), std::filesystem::path("/srv/x.vt2"));
  EXPECT_EQ(ProgramRelativePath(""), std::filesystem::path());
}

TEST(DocumentCaption, ApplicationPartThenTheName) {
  EXPECT_EQ(DocumentCaption("Ventrolo - [old.vt2]", "/d/new.vt2", false), "Ventrolo - [/d/new.vt2]");
  EXPECT_EQ(DocumentCaption("Ventrolo", "/d/new.vt2", true), "Ventrolo - /d/new.vt2 *");
  EXPECT_EQ(DocumentCaption("Ventrolo -- x", "", false), "Ventrolo");
  std::string longName = "/";
  for (int i = 0; i < 12; ++i) longName += "folder/";
  longName += "name.vt2";
  EXPECT_LE(DocumentCaption("V", longName, false).size(), 2 + 3 + 80u + 2);
}

}  // namespace
}  // namespace ventrolo
