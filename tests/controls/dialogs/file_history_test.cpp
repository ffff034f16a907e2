#include "controls/dialogs/file_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"

namespace ventrolo {
namespace {

class FileHistory : public testing::Test {
 protected:
  void SetUp() override { UserRegDeleteKeyTree(kHistoryKey); }
};

TEST_F(FileHistory, CommaTextKeepsBlanksCommasQuotesAndEveryScript) {
  const std::vector<std::string> items = {
      "/home/ann/plain.vt2",   "/home/ann/with blanks.vt2", "/home/ann/a,b.mol",  "/home/ann/\"quoted\".vt2",
      "/home/ann/Отчёт 1.vt2", "/home/ann/構造,式.mol",     "/home/ann/Ärger.vt2"};
  const std::string text = ToCommaText(items);
  EXPECT_EQ(text.substr(0, 39), "/home/ann/plain.vt2,\"/home/ann/with bla");
  EXPECT_EQ(FromCommaText(text), items);
}

TEST_F(FileHistory, CommaTextOfEdgeLists) {
  EXPECT_EQ(ToCommaText({}), "");
  EXPECT_EQ(ToCommaText({""}), "\"\"");
  EXPECT_EQ(FromCommaText("\"\""), std::vector<std::string>{""});
  EXPECT_TRUE(FromCommaText("").empty());
  EXPECT_EQ(FromCommaText("a, b ,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(FromCommaText("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(FromCommaText("\"open"), std::vector<std::string>{"open"});
}

TEST_F(FileHistory, AbsentListIsEmptyAndSavedListReadsBack) {
  EXPECT_TRUE(LoadHistoryList(kLastFilesValue).empty());
  const std::vector<std::string> items = {"/tmp/x y.vt2", "/tmp/é,ü.mol"};
  ASSERT_TRUE(SaveHistoryList(kLastFilesValue, items));
  EXPECT_EQ(LoadHistoryList(kLastFilesValue), items);
}

TEST_F(FileHistory, AddedItemGoesFirstOnceAndTheListKeepsItsLimit) {
  for (int i = 0; i < 40; ++i)
    AddToHistoryList(kLastFoldersValue, "/data/folder " + std::to_string(i), kMaxLastFolders);
  std::vector<std::string> folders = LoadHistoryList(kLastFoldersValue);
  ASSERT_EQ(folders.size(), kMaxLastFolders);
  EXPECT_EQ(folders.front(), "/data/folder 39");
  EXPECT_EQ(folders.back(), "/data/folder 8");

  AddToHistoryList(kLastFoldersValue, "/DATA/Folder 20", kMaxLastFolders);
  folders = LoadHistoryList(kLastFoldersValue);
  EXPECT_EQ(folders.size(), kMaxLastFolders);
  EXPECT_EQ(folders.front(), "/DATA/Folder 20");
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "/data/folder 20"), 0);
}

TEST_F(FileHistory, LastFilesAreFilteredByMasksAndLimited) {
  for (int i = 0; i < 50; ++i)
    AddToHistoryList(kLastFilesValue, "/d/f" + std::to_string(i) + (i % 2 ? ".MOL" : ".vt2"), kMaxLastFiles);
  EXPECT_EQ(GetLastFiles("").size(), kMaxOfferedLastFiles);
  const std::vector<std::string> molfiles = GetLastFiles("*.mol;*.sdf");
  EXPECT_EQ(molfiles.size(), 25u);
  EXPECT_EQ(molfiles.front(), "/d/f49.MOL");
  EXPECT_TRUE(GetLastFiles("*.cml").empty());
}

}  // namespace
}  // namespace ventrolo
