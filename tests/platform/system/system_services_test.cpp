// The small services of the system layer: temporary files, identifiers, memory blocks, clocks, folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "platform/system/clock.h"
#include "platform/system/folders.h"
#include "platform/system/global_memory.h"
#include "platform/system/guid.h"
#include "platform/system/process.h"
#include "platform/system/system_info.h"
#include "platform/system/temp_files.h"
#include "support/sandbox.h"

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

TEST(TempFiles, TheFolderOfAProcessThatDiedIsRemovedByTheNext) {
  // A folder as a crashed process leaves it: the id of a process that has ended.
  auto child = Process::Start("true", {});
  const int deadPid = child.Id();
  ASSERT_TRUE(child.Wait());
  const auto leftover = SystemTempFolder() / ("ventrolo-" + std::to_string(deadPid) + "-abcdef");
  std::filesystem::create_directories(leftover);
  WriteFile(leftover / "QOR1.tmp", "x");
  // A process of its own makes its private folder and tidies up on the way.
  const auto exit = RunProcess(ProgramPath(), {"--gtest_filter=TempFiles.AreUnique*"}, {.standardOutput = "/dev/null"});
  EXPECT_TRUE(exit.Succeeded());
  EXPECT_FALSE(std::filesystem::exists(leftover));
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
  EXPECT_EQ(ProgramPath().filename(), "test_platform_system");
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
