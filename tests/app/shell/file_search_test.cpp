#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/file_search.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

class FileSearchTest : public ::testing::Test {
 protected:
  FileSearchTest() {
    for (const char* file : {"run1/out/a.mol", "run1/out/b.sdf", "run2/out/c.mol", "run2/out/sub/d.mol",
                             "run2/out/folder.mol/e.txt", "other/out/f.mol", "top.mol", "Top.mol", ".hidden.mol"}) {
      const std::filesystem::path path = folder_ / file;
      std::filesystem::create_directories(path.parent_path());
      test::WriteFile(path, "x");
    }
  }
  std::vector<std::string> Find(std::string_view path, std::string_view mask, bool recursive) {
    TStringColl strings;
    FindFiles(path, mask, recursive, strings);
    std::vector<std::string> names;
    for (int i = 0; i < strings.Count(); ++i) {
      names.push_back(std::filesystem::path(strings.GetStr(i)).lexically_relative(folder_.Path()).string());
    }
    return names;
  }

  test::TempFolder folder_;
};

TEST_F(FileSearchTest, WildcardFoldersCollectTheFilesOfEveryMatch) {
  EXPECT_EQ(Find((folder_ / "run*/out").string(), "*.mol", false),
            (std::vector<std::string>{"run1/out/a.mol", "run2/out/c.mol"}));
  // Two wildcard paths that reach the same folder list its files once.
  EXPECT_EQ(Find((folder_ / "run?/../run1/out").string(), "*.mol", false),
            (std::vector<std::string>{"run1/out/a.mol"}));
}

TEST_F(FileSearchTest, PlainFolderListsFilesOnlyAndSubfoldersWhenRecursive) {
  EXPECT_EQ(Find((folder_ / "run2/out").string(), "*.mol", false), (std::vector<std::string>{"run2/out/c.mol"}));
  EXPECT_EQ(Find((folder_ / "run2/out").string(), "*.mol", true),
            (std::vector<std::string>{"run2/out/c.mol", "run2/out/sub/d.mol"}));
  // Names that differ only in case are two files here; hidden files count.
  EXPECT_EQ(Find(folder_.Path().string(), "*.*", false),
            (std::vector<std::string>{".hidden.mol", "Top.mol", "top.mol"}));
}

TEST_F(FileSearchTest, DeepFoldersAreNotVisitedAndTheCurrentFolderStays) {
  std::filesystem::path deep = folder_ / "deep";
  for (int level = 0; level <= kMaxSearchLevel + 1; ++level) {
    deep /= "l" + std::to_string(level);
    std::filesystem::create_directories(deep);
    test::WriteFile(deep / "x.mol", "x");
  }
  const std::filesystem::path before = std::filesystem::current_path();
  const std::vector<std::string> found = Find((folder_ / "deep").string(), "*.mol", true);
  EXPECT_EQ(found.size(), static_cast<std::size_t>(kMaxSearchLevel));
  EXPECT_EQ(std::filesystem::current_path(), before);
  std::filesystem::current_path(folder_.Path() / "run1/out");
  TStringColl strings;
  FindFiles("", "*.mol", false, strings);
  std::filesystem::current_path(before);
  ASSERT_EQ(strings.Count(), 1);
  EXPECT_EQ(strings.GetStr(0), "a.mol");
}

}  // namespace
}  // namespace ventrolo
