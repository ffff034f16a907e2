#include "base/files.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::TempFolder;
using test::WriteFile;

TEST(Files, PathPartsInTheFormsOfThisSystem) {
  EXPECT_EQ(AddBackslash("  /opt/ventrolo "), "/opt/ventrolo/");
  EXPECT_EQ(AddBackslash("/opt/ventrolo//"), "/opt/ventrolo/");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(MakeFullPath("/opt/v", "data/elements.txt"), "/opt/v/data/elements.txt");
  EXPECT_EQ(MakeFullPath("/opt/v", "/etc/x"), "/etc/x");
  EXPECT_EQ(ExtractDir("/home/u/a.vt2"), "/home/u");
  EXPECT_EQ(ExtractDir("/a.vt2"), "/");
  EXPECT_EQ(ExtractDir("a.vt2"), "");
  EXPECT_EQ(ExtractNameOf("/home/u/a.b.vt2"), "a.b.vt2");
  EXPECT_EQ(ExtractExtNoDot("/home/u.x/a.vt2"), "vt2");
  EXPECT_EQ(ExtractExtNoDot("/home/u.x/README"), "");
  EXPECT_EQ(RemoveExt("/home/u/a.vt2"), "/home/u/a");
  EXPECT_EQ(ReplaceExt("a.mol", "sdf"), "a.sdf");
  EXPECT_EQ(ReplaceExt("a", ".sdf"), "a.sdf");
  EXPECT_EQ(GetAppDir().native().back(), '/');
  EXPECT_EQ(GetAppDir(), GetModuleLongName().parent_path() / "");
}

TEST(Files, TextFilesSizesAndFolders) {
  const TempFolder folder;
  WriteFile(folder / "text.mol", std::string("line\r\n\tx\x1A", 9) + std::string(1, '\0'));
  WriteFile(folder / "binary.bin", "ab\x01");
  EXPECT_TRUE(IsTextFile(folder / "text.mol"));
  EXPECT_FALSE(IsTextFile(folder / "binary.bin"));
  EXPECT_FALSE(IsTextFile(folder / "missing"));
  EXPECT_EQ(FileSizeByName(folder / "binary.bin"), 3);
  EXPECT_EQ(FileSizeByName(folder / "missing"), -1);
  EXPECT_EQ(FileSizeByName(folder.Path()), -1);
  EXPECT_TRUE(PathIsFolder(folder.Path()));
  EXPECT_FALSE(IsNetworkPath(folder.Path()));
  std::filesystem::create_directories(folder / "tree" / "sub");
  WriteFile(folder / "tree" / "sub" / "f", "x");
  EXPECT_FALSE(DeleteFolderTree(folder / "tree", false)) << "a folder with a subfolder stays without recursion";
  EXPECT_TRUE(DeleteFolderTree(folder / "tree", true));
}

TEST(Files, TemporaryNamesAndDataFolders) {
  const auto first = MakeTempFileName("QOR", "pdf");
  const auto second = NewTempFileName();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.extension(), ".pdf");
  EXPECT_TRUE(std::filesystem::exists(first));
  const auto data = GetCommonDataPath("Spectra", true);
  EXPECT_TRUE(PathIsFolder(data));
  EXPECT_EQ(data, std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ventrolo" / "Spectra" / "");
  EXPECT_EQ(FindInstallRoot("/"), "");
}

TEST(Files, SizeTexts) {
  const std::pair<std::int64_t, std::string_view> cases[] = {
      {0, "0 bytes"},       {1, "1 byte"},       {1023, "1023 bytes"}, {1024, "1 KB"},  {1536, "1.5 KB"},
      {2359296, "2.25 MB"}, {3LL << 30, "3 GB"}, {5LL << 40, "5 TB"},  {-4, "0 bytes"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(FileSizeText(size), text) << size;
}

}  // namespace
}  // namespace ventrolo
