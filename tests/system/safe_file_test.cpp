#include "system/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/full_disk.h"
#include "support/sandbox.h"

namespace ventrolo::sys {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(SafeFile, ReplacesTheContentAndKeepsThePermissions) {
  const TempFolder folder;
  const auto target = folder / "doc.vt2";
  WriteFile(target, "old content");
  ::chmod(target.c_str(), 0640);
  WriteFileSafely(target, "new content");
  EXPECT_EQ(ReadFile(target), "new content");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(SafeFile, SavesThroughASymbolicLink) {
  const TempFolder folder;
  WriteFile(folder / "real.txt", "old");
  std::filesystem::create_symlink(folder / "real.txt", folder / "link.txt");
  WriteFileSafely(folder / "link.txt", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_EQ(ReadFile(folder / "real.txt"), "new");
}

TEST(SafeFile, APipeIsWrittenInPlaceAndNeverReplaced) {
  // A device or pipe cannot take a renamed file's place; where the folder is writable (a device folder to
  // root) a rename would put a plain file there.
  const TempFolder folder;
  const auto pipe = folder / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  try {
    WriteFileSafely(pipe, "bytes");
  } catch (const std::system_error&) {
    // A pipe cannot be written at an offset; the failure is reported.
  }
  struct stat info {};
  ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(SafeFile, WithoutCommitTheOldFileStays) {
  const TempFolder folder;
  const auto target = folder / "doc.vt2";
  WriteFile(target, "old content");
  {
    SafeFileWriter writer(target);
    writer.Write("half of the new");
  }
  EXPECT_EQ(ReadFile(target), "old content");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(SafeFile, AFullDiskLeavesTheOldFileWhole) {
  const TempFolder folder;
  const auto target = folder / "doc.vt2";
  const std::string old(10000, 'o');
  WriteFile(target, old);
  const int exit = test::RunWithFullDisk(4096, [&] {
    try {
      WriteFileSafely(target, std::string(20000, 'n'));
    } catch (const std::system_error& error) {
      return error.code().value() == EFBIG ? 3 : 4;
    }
    return 0;
  });
  EXPECT_EQ(exit, 3) << "the failed write was not reported";
  EXPECT_EQ(ReadFile(target), old);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(SafeFile, AKilledSaveLeavesTheOldFileWhole) {
  const TempFolder folder;
  const auto target = folder / "doc.vt2";
  WriteFile(target, "old content");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    SafeFileWriter writer(target);
    writer.Write(std::string(100000, 'n'));
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char signalled = 0;
  ASSERT_EQ(read(ready[0], &signalled, 1), 1);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(target), "old content");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "the killed save left a file behind";
}

TEST(SafeFile, AFileTheUserMayNotWriteIsNotReplaced) {
  const TempFolder folder;
  const auto target = folder / "doc.vt2";
  WriteFile(target, "old content");
  ::chmod(target.c_str(), 0444);
  // The folder may be written, so only the file's own rights can refuse the save. Root may write anything:
  // the save runs as an unprivileged user then.
  ::chmod(folder.Path().c_str(), 0777);
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(3);
    try {
      WriteFileSafely(target, "new content");
    } catch (const std::system_error& failure) {
      const std::string message = failure.what();
      _exit(failure.code().value() == EACCES && message.find("may not replace") != std::string::npos ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced, 2: another reason, 3: no user to run as";
  EXPECT_EQ(ReadFile(target), "old content");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(SafeFile, ReportsAFolderThatCannotBeWritten) {
  EXPECT_THROW(WriteFileSafely("/nonexistent-folder/doc.vt2", "x"), std::system_error);
  EXPECT_EQ(ReadWholeFile("/nonexistent-folder/doc.vt2"), std::nullopt);
}

}  // namespace
}  // namespace ventrolo::sys
