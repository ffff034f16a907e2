#include "base/safe_file_stream.h"

#include <gtest/gtest.h>

#include "base/dos_stream.h"
#include "support/full_disk.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

TEST(SafeFileStream, ASaveThatSeeksBackToPatchLengthsReplacesTheFile) {
  const TempFolder folder;
  const auto path = folder / "doc.vt2";
  WriteFile(path, "old");
  TSafeFileStream stream(path);
  ASSERT_TRUE(stream.IsOK());
  stream.BeginWriteBlock(7);
  stream.WriteStr("page");
  stream.EndWriteBlock();
  EXPECT_EQ(ReadFile(path), "old") << "nothing reaches the file before Close";
  ASSERT_TRUE(stream.Close());
  TDosStream back(path, FileOpenMode::Read);
  EXPECT_EQ(back.BeginReadBlock(), 7);
  EXPECT_EQ(back.ReadStr(), "page");
  back.EndReadBlock();
  EXPECT_TRUE(back.IsOK());
  EXPECT_TRUE(back.AtEnd());
}

TEST(SafeFileStream, AFailedOrUnfinishedSaveLeavesTheOldFile) {
  const TempFolder folder;
  const auto path = folder / "doc.vt2";
  WriteFile(path, "old");
  {
    TSafeFileStream stream(path);
    stream.WriteStr("half");
  }
  EXPECT_EQ(ReadFile(path), "old");
  TSafeFileStream failed(path);
  failed.WriteStr("new");
  failed.Error(kStreamBadData);
  EXPECT_FALSE(failed.Close());
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  TSafeFileStream nowhere(folder / "missing folder" / "doc.vt2");
  EXPECT_EQ(nowhere.Status(), kStreamInitError);
  EXPECT_FALSE(nowhere.Close());
}

TEST(SafeFileStream, AFullDiskIsReportedByCloseAndTheOldFileStays) {
  const TempFolder folder;
  const auto path = folder / "doc.vt2";
  WriteFile(path, "old");
  const int exit = test::RunWithFullDisk(1000, [&] {
    TSafeFileStream stream(path);
    for (int i = 0; i < 100; ++i) stream.WriteStr(std::string(50, 'n'));
    return stream.Close() ? 0 : 3;
  });
  EXPECT_EQ(exit, 3) << "Close did not report the full disk";
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(SafeFileStream, AFailedSaveSaysWhyAndOnlyAnExistingFileStays) {
  const TempFolder folder;
  TSafeFileStream nowhere(folder / "missing folder" / "doc.vt2");
  EXPECT_EQ(nowhere.FailureText(),
            (folder / "missing folder" / "doc.vt2").string() + " was not saved: its folder does not exist");
  const auto path = folder / "doc.vt2";
  WriteFile(path, "old");
  const int exit = test::RunWithFullDisk(1000, [&] {
    TSafeFileStream stream(path);
    for (int i = 0; i < 100; ++i) stream.WriteStr(std::string(50, 'n'));
    if (stream.Close()) return 1;
    const std::string text = stream.FailureText();
    return text.starts_with(path.string() + " was not saved: ") && text.ends_with("; the file stays as it was") &&
                   text.find("could not be written") == std::string::npos
               ? 0
               : 2;
  });
  EXPECT_EQ(exit, 0) << "1: the save passed, 2: the text gave no reason or left out the kept file";
}

}  // namespace
}  // namespace ventrolo
