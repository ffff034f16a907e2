// Where imported documents came from: the common folder of their sources, the copies for re-import
// (never outside their folder), the check of an entry and its stored form.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "store/docman/files_origin.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::TempFolder;

TEST(FilesOrigin, AFolderHoldsOnlyThePathsBelowADelimiter) {
  EXPECT_EQ(CommonFolder({"/data/Run1/spec.dat"}), "/data/Run1");
  EXPECT_EQ(CommonFolder({"/data/Run1/spec.dat", "/data/Run1/raw/fid.bin"}), "/data/Run1");
  EXPECT_EQ(CommonFolder({"/data/Run1/spec.dat", "/data/Run10/fid.bin"}), "/data");
  EXPECT_EQ(CommonFolder({"a.dat", "/b/c.dat"}), "");

  std::vector<std::filesystem::path> targets;
  std::filesystem::path main = "/data/Run1/spec.dat";
  MapReimportPaths({"/data/Run1/spec.dat", "/data/Run1/raw/fid.bin", "/data/Run1/../../etc/passwd"}, "/store/G",
                   targets, main);
  EXPECT_EQ(targets, (std::vector<std::filesystem::path>{"/store/G/Run1/spec.dat", "/store/G/Run1/raw/fid.bin", ""}));
  EXPECT_EQ(main, "Run1/spec.dat");
  targets.clear();
  main = "/data/Run1/spec.dat";
  MapReimportPaths({"/data/Run1/spec.dat"}, "/store/G", targets, main);
  EXPECT_EQ(targets, (std::vector<std::filesystem::path>{"/store/G/spec.dat"}));
}

TEST(FilesOrigin, CopiesKeepTheirLayoutAndANameOutsideTheFolderFailsTheCopy) {
  const TempFolder folder;
  std::filesystem::create_directories(folder / "Run1/raw");
  test::WriteFile(folder / "Run1/spec.dat", "spectrum");
  test::WriteFile(folder / "Run1/raw/fid.bin", "fid");
  test::WriteFile(folder / "secret", "not to be copied");
  std::filesystem::create_directories(folder / "store");

  TFilesOrigin origin;
  auto add = [&](const std::filesystem::path& file, std::uint8_t role) {
    auto entry = std::make_unique<TFileOriginInfo>();
    entry->Capture(file);
    entry->Role = role;
    origin.Insert(std::move(entry));
  };
  add(folder / "Run1/spec.dat", origin_role::kMain);
  add(folder / "Run1/raw/fid.bin", 1);
  add(folder / "Run1/missing.txt", origin_role::kOptional);
  TDirStorageForReimport storage(folder / "store");
  ASSERT_TRUE(storage.Store(&origin));
  const auto copied = std::filesystem::directory_iterator(folder / "store")->path();
  EXPECT_EQ(test::ReadFile(copied / "Run1/raw/fid.bin"), "fid");
  EXPECT_EQ(origin.MainFileName(), copied / "Run1/spec.dat");

  // A stored name that climbs out of its folder is no copy, and it is no optional file either.
  TFilesOrigin climbing;
  auto outside = std::make_unique<TFileOriginInfo>();
  outside->FileName = folder / "Run1/raw/../../secret";
  outside->Role = 1;
  climbing.Insert(std::move(outside));
  auto main = std::make_unique<TFileOriginInfo>();
  main->FileName = folder / "Run1/spec.dat";
  climbing.Insert(std::move(main));
  std::filesystem::path mainTarget;
  EXPECT_FALSE(CopyForReimport(climbing, folder / "store/two", mainTarget, false));
  EXPECT_FALSE(std::filesystem::exists(folder / "store/secret"));
  EXPECT_FALSE(std::filesystem::exists(folder / "store/two/secret"));
}

TEST(FilesOrigin, ACaptureStartsAFreshCheckAndTheStoredFormKeepsAMissingSize) {
  const TempFolder folder;
  test::WriteFile(folder / "a.dat", "1");
  TFileOriginInfo entry;
  entry.Capture(folder / "gone.dat");
  EXPECT_EQ(entry.Status, OriginStatus::Missing);
  EXPECT_EQ(entry.FileSize, -1);
  entry.Capture(folder / "a.dat");
  EXPECT_EQ(entry.Status, OriginStatus::Unchanged);
  EXPECT_EQ(entry.FileSize, 1);
  std::filesystem::last_write_time(folder / "a.dat",
                                   std::filesystem::last_write_time(folder / "a.dat") + std::chrono::hours(1));
  EXPECT_FALSE(entry.CheckChanged());
  EXPECT_EQ(entry.Status, OriginStatus::TimesDiffer);

  TMemStream stream;
  TFileOriginInfo missing;
  missing.FileName = "/x/y.dat";
  missing.LastWriteTime = 0x123456789A;
  missing.Role = 2;
  missing.Store(stream);
  entry.Store(stream);
  stream.SeekTo(0);
  TFileOriginInfo back;
  back.Load(stream);
  EXPECT_EQ(back.FileName, "/x/y.dat");
  EXPECT_EQ(back.LastWriteTime, 0x123456789A);
  EXPECT_EQ(back.FileSize, -1);
  EXPECT_EQ(back.Role, 2);
  back.Load(stream);
  EXPECT_EQ(back.FileSize, 1);
  EXPECT_TRUE(stream.IsOK());
}

}  // namespace
}  // namespace ventrolo
