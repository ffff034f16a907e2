#include "system/settings_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "support/sandbox.h"
#include "system/folders.h"

namespace ventrolo::sys {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr std::string_view kKey = "Software\\Zovuvov (QOR)\\Common Settings";
constexpr int kValuesPerWriter = 150;

TEST(SettingsStore, WritesReachTheFileAndAnotherStore) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  SettingsStore first(file, {.commitDelay = 0ms});
  SettingsStore second(file, {.commitDelay = 0ms});
  ASSERT_TRUE(first.WriteValue(kKey, "UserHistory", SettingsValue::Text("a;b")));
  EXPECT_EQ(second.ReadValue(kKey, "userhistory"), SettingsValue::Text("a;b"));
  ASSERT_TRUE(second.DeleteValue(kKey, "UserHistory"));
  EXPECT_EQ(first.ReadValue(kKey, "UserHistory"), std::nullopt);
  EXPECT_NE(ReadFile(file).find("[Software\\Zovuvov (QOR)\\Common Settings]"), std::string::npos);
}

TEST(SettingsStore, MergesChangesOfTwoStoresThatWroteAtTheSameTime) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  {
    SettingsStore seed(file, {.commitDelay = 0ms});
    seed.WriteValue(kKey, "doomed", SettingsValue::DWord(1));
    seed.WriteValue("Software\\Old", "x", SettingsValue::DWord(1));
  }
  // Both read the same file, then change it without seeing each other until they commit.
  SettingsStore first(file, {.commitDelay = 1h});
  SettingsStore second(file, {.commitDelay = 1h});
  first.WriteValue(kKey, "first", SettingsValue::DWord(1));
  first.DeleteValue(kKey, "doomed");
  second.WriteValue(kKey, "second", SettingsValue::DWord(2));
  second.DeleteKey("Software\\Old");
  ASSERT_TRUE(first.Flush());
  ASSERT_TRUE(second.Flush());
  SettingsStore reader(file);
  EXPECT_EQ(reader.ReadValue(kKey, "first"), SettingsValue::DWord(1));
  EXPECT_EQ(reader.ReadValue(kKey, "second"), SettingsValue::DWord(2));
  EXPECT_EQ(reader.ReadValue(kKey, "doomed"), std::nullopt);
  EXPECT_FALSE(reader.KeyExists("Software\\Old"));
  EXPECT_EQ(first.ReadValue(kKey, "second"), SettingsValue::DWord(2));
}

TEST(SettingsStore, ClosingCommitsWhatIsPending) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  {
    SettingsStore store(file, {.commitDelay = 1h});
    store.WriteValue(kKey, "late", SettingsValue::Text("kept"));
  }
  EXPECT_EQ(SettingsStore(file).ReadValue(kKey, "late"), SettingsValue::Text("kept"));
}

TEST(SettingsStore, CommitsByItselfSoonAfterAWrite) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  SettingsStore store(file, {.commitDelay = 20ms});
  store.WriteValue(kKey, "soon", SettingsValue::DWord(7));
  for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(SettingsStore(file).ReadValue(kKey, "soon"), SettingsValue::DWord(7));
}

TEST(SettingsStore, KeepsADamagedFileBeforeReplacingIt) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  WriteFile(file, "[Software\\A]\n\"good\"=dword:1\nthis line is damaged\n");
  SettingsStore store(file, {.commitDelay = 0ms});
  EXPECT_EQ(store.LoadProblems().size(), 1u);
  EXPECT_EQ(store.ReadValue("Software\\A", "good"), SettingsValue::DWord(1));
  store.WriteValue("Software\\A", "new", SettingsValue::DWord(2));
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), "[Software\\A]\n\"good\"=dword:1\nthis line is damaged\n");
}

TEST(SettingsStore, ReportsAFileThatCannotBeWrittenAndKeepsTheChange) {
  const TempFolder folder;
  WriteFile(folder / "not a folder", "");
  SettingsStore store(folder / "not a folder" / "settings.reg", {.commitDelay = 1h});
  store.WriteValue(kKey, "v", SettingsValue::DWord(1));
  EXPECT_FALSE(store.Flush());
  EXPECT_NE(store.LastError(), "");
  EXPECT_EQ(store.ReadValue(kKey, "v"), SettingsValue::DWord(1));
}

TEST(SettingsStore, UserSettingsLiveInTheConfigFolder) {
  EXPECT_EQ(UserSettingsFile(), std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "ventrolo" / "settings.reg");
}

/// A child process that writes values of its own into the file, committing many times; its exit status says
/// whether every commit went through.
pid_t StartWriter(const std::filesystem::path& file, const std::string& name) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  bool ok = true;
  {
    SettingsStore store(file, {.commitDelay = 1ms});
    for (int i = 0; i < kValuesPerWriter; ++i) {
      ok = store.WriteValue(kKey, name + std::to_string(i), SettingsValue::DWord(static_cast<std::uint32_t>(i))) && ok;
      if (i % 10 == 0) std::this_thread::sleep_for(2ms);
    }
    ok = store.Flush() && ok;
  }
  ::_exit(ok ? 0 : 1);
}

TEST(SettingsStore, TwoProcessesThatWriteSettingsLoseNone) {
  const TempFolder folder;
  const auto file = folder / "settings.reg";
  std::vector<pid_t> writers;
  for (const char* name : {"first", "second"}) writers.push_back(StartWriter(file, name));
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  SettingsStore reader(file);
  EXPECT_EQ(reader.ValueNames(kKey).size(), 2u * kValuesPerWriter);
  for (const char* name : {"first", "second"}) {
    for (int i = 0; i < kValuesPerWriter; ++i) {
      EXPECT_EQ(reader.ReadValue(kKey, name + std::to_string(i)), SettingsValue::DWord(static_cast<std::uint32_t>(i)));
    }
  }
}

}  // namespace
}  // namespace ventrolo::sys
