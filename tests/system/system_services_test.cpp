// The small services of the system layer: temporary files, identifiers, memory blocks, clocks, folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "support/sandbox.h"
#include "system/clock.h"
#include "system/folders.h"
#include "system/global_memory.h"
#include "system/guid.h"
#include "system/process.h"
#include "system/system_info.h"
#include "system/temp_files.h"

namespace ventrolo::sys {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;
using test::WriteFile;

TEST(TempFiles, AreUniqueInAPrivateFolderAndGoWithTheirObject) {
  const auto& folder = PrivateTempFolder();
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::filesystem::path kept;
  {
    const TempFile first("pdf");
    const TempFile second;
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(first.Path().parent_path(), folder);
    EXPECT_TRUE(first.Path().filename().string().starts_with("QOR"));
    EXPECT_EQ(first.Path().extension(), ".pdf");
    EXPECT_TRUE(std::filesystem::exists(first.Path()));
    kept = first.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

/// A private folder's name in the temporary folder; the id in it is that of a process that has ended here,
/// so that the lock alone tells what runs.
std::filesystem::path LeftoverPath(std::string_view tag) {
  static const int deadPid = [] {
    auto child = Process::Start("true", {});
    const int pid = child.Id();
    EXPECT_TRUE(child.Wait());
    return pid;
  }();
  return SystemTempFolder() / ("ventrolo-" + std::to_string(deadPid) + "-" + std::string(tag));
}

/// A folder as a process leaves it: its lock file, a file and a folder in it.
std::filesystem::path MakeLeftover(const std::filesystem::path& folder, bool withLock) {
  std::filesystem::create_directories(folder / "inner");
  WriteFile(folder / "inner" / "QOR1.tmp", "x");
  if (withLock) WriteFile(folder / ".lock", "");
  return folder;
}

TEST(TempFiles, OnlyFoldersOfTheUserWhoseLockIsFreeAreRemovedByTheNextProcess) {
  const auto ended = MakeLeftover(LeftoverPath("ended"), true);
  const auto running = MakeLeftover(LeftoverPath("running"), true);
  const auto starting = MakeLeftover(LeftoverPath("starting"), false);
  // A process that runs, maybe in another process namespace where its id means nothing here, holds its lock.
  const int held = ::open((running / ".lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  // A link of the folders' name is not followed, and a folder of another user is not entered.
  const TempFolder elsewhere;
  const auto target = MakeLeftover(elsewhere / "target", true);
  const auto link = LeftoverPath("link");
  std::filesystem::create_directory_symlink(target, link);
  const auto foreign = MakeLeftover(LeftoverPath("foreign"), true);
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(foreign.c_str(), kNobody, kNobody), 0);
  }

  const auto exit = RunProcess(ProgramPath(), {"--gtest_filter=TempFiles.AreUnique*"}, {.standardOutput = "/dev/null"});
  EXPECT_TRUE(exit.Succeeded());
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_TRUE(std::filesystem::exists(running / "inner" / "QOR1.tmp"));
  EXPECT_TRUE(std::filesystem::exists(starting / "inner" / "QOR1.tmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(target / "inner" / "QOR1.tmp"));
  if (root) {
    EXPECT_TRUE(std::filesystem::exists(foreign / "inner" / "QOR1.tmp"));
  }
  ::close(held);
  for (const auto& made : {running, starting, link, foreign}) std::filesystem::remove_all(made);
}

TEST(Guid, TextAndStoredFormsRoundTrip) {
  const auto text = "{6D1CA0E1-0FCD-11D5-B902-00508B01D637}";
  const auto guid = TextToGUID(text);
  ASSERT_TRUE(guid);
  EXPECT_EQ(guid->Data1, 0x6D1CA0E1u);
  EXPECT_EQ(guid->Data2, 0x0FCDu);
  EXPECT_EQ(guid->Data4[0], 0xB9u);
  EXPECT_EQ(GUIDToText(*guid), text);
  EXPECT_EQ(TextToGUID("6d1ca0e1-0fcd-11d5-b902-00508b01d637"), guid);
  const auto bytes = guid->ToBytes();
  EXPECT_EQ(bytes[0], 0xE1u);  // Data1 little-endian
  EXPECT_EQ(bytes[8], 0xB9u);
  EXPECT_EQ(TGUID::FromBytes(bytes), *guid);
  for (const char* bad : {"", "{6D1CA0E1-0FCD-11D5-B902-00508B01D63}", "{6D1CA0E1+0FCD-11D5-B902-00508B01D637}",
                          "{6D1CA0E1-0FCD-11D5-B902-00508B01D63G}", "6D1CA0E1-0FCD-11D5-B902-00508B01D637}"}) {
    EXPECT_EQ(TextToGUID(bad), std::nullopt) << bad;
  }
}

TEST(Guid, NewOnesAreRandomVersionFour) {
  std::set<TGUID> seen;
  for (int i = 0; i < 1000; ++i) {
    const auto guid = NewGUID();
    EXPECT_EQ(guid.Data3 >> 12, 4);
    EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(GlobalMemory, BlocksAreZeroedLockedAndResizedOnlyWhenUnlocked) {
  const auto handle = GlobalAlloc(22);
  ASSERT_NE(handle, GlobalHandle::None);
  EXPECT_EQ(GlobalSize(handle), 22u);
  {
    const GlobalLockGuard lock(handle);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock.Data()[21], std::byte{0});
    lock.Data()[0] = std::byte{0x02};
    EXPECT_FALSE(GlobalReAlloc(handle, 100));
    EXPECT_FALSE(GlobalFree(handle));
  }
  EXPECT_EQ(GlobalLockCount(handle), 0u);
  ASSERT_TRUE(GlobalReAlloc(handle, 100));
  {
    const GlobalLockGuard lock(handle);
    EXPECT_EQ(lock.Data()[0], std::byte{0x02});
    EXPECT_EQ(lock.Data()[99], std::byte{0});
  }
  EXPECT_FALSE(GlobalUnlock(handle));
  EXPECT_TRUE(GlobalFree(handle));
  EXPECT_EQ(GlobalLock(handle), nullptr);
  EXPECT_EQ(GlobalSize(handle), 0u);
  EXPECT_NE(GlobalAlloc(1), handle) << "a freed handle came back";
}

TEST(Clock, TicksCountMillisecondsAndNeverGoBack) {
  const auto first = TickCountMs();
  std::this_thread::sleep_for(5ms);
  EXPECT_GE(TickCountMs(), first + 5);
}

TEST(Folders, TheInstallRootIsTheFirstFolderUpwardsWithAMarker) {
  const TempFolder folder;
  const auto deep = folder / "opt" / "ventrolo" / "bin" / "x";
  std::filesystem::create_directories(deep);
  EXPECT_EQ(FindInstallRoot(deep), std::filesystem::path());
  WriteFile(folder / "opt" / "rinfo32.dat", "");
  EXPECT_EQ(FindInstallRoot(deep), std::filesystem::canonical(folder / "opt"));
  std::filesystem::create_directories(folder / "opt" / "ventrolo" / "Setup");
  EXPECT_EQ(FindInstallRoot(deep), std::filesystem::canonical(folder / "opt" / "ventrolo"));
  EXPECT_EQ(ProgramFolder(), ProgramPath().parent_path());
  EXPECT_EQ(ProgramPath().filename(), "test_system");
}

TEST(Folders, FollowTheUsersXdgFolders) {
  EXPECT_EQ(ConfigFolder(), std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "ventrolo");
  EXPECT_EQ(DataFolder(), std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ventrolo");
}

TEST(SystemInfo, NamesTheUserAndTheSystem) {
  setenv("USER", "chemist", 1);
  EXPECT_EQ(LoginName(), "chemist");
  unsetenv("USER");
  unsetenv("LOGNAME");
  EXPECT_FALSE(LoginName().empty());
  EXPECT_FALSE(OperatingSystemName().empty());
}

}  // namespace
}  // namespace ventrolo::sys
