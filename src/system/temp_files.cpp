#include "system/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "system/folders.h"
#include "system/system_error.h"

namespace ventrolo::sys {

namespace {

constexpr std::string_view kFolderPrefix = "ventrolo-";
constexpr int kHexBase = 16;
constexpr int kCreateAttempts = 1000;
constexpr mode_t kTempFileMode = 0600;

std::string Hex(std::uint64_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, kHexBase).ptr;
  std::string text(digits, end);
  for (char& c : text) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  return text;
}

/// Removes everything below the open folder, following no link: entries are reached from their folder's
/// handle, never by a path that a link could redirect.
bool RemoveContentsAt(int folderFd) {
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return false;
  DIR* list = ::fdopendir(listFd);
  if (!list) {
    ::close(listFd);
    return false;
  }
  bool removed = true;
  while (const dirent* entry = ::readdir(list)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      const int childFd = ::openat(folderFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (childFd < 0) {
        removed = false;
        continue;
      }
      removed = RemoveContentsAt(childFd) && removed;
      ::close(childFd);
      removed = ::unlinkat(folderFd, entry->d_name, AT_REMOVEDIR) == 0 && removed;
    } else {
      removed = ::unlinkat(folderFd, entry->d_name, 0) == 0 && removed;
    }
  }
  ::closedir(list);
  return removed;
}

/// A folder of the parent that the user owns, reached through no link, whose lock file no running process
/// holds: its process ended, in this process namespace or in any other. Answers the open folder, else -1.
int OpenAbandonedFolder(int parentFd, const char* name, int& lockFd) {
  const int folderFd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) return -1;
  struct stat info {};
  if (::fstat(folderFd, &info) == 0 && info.st_uid == ::geteuid()) {
    lockFd = ::openat(folderFd, kTempFolderLockName.data(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return folderFd;
    if (lockFd >= 0) ::close(lockFd);
  }
  ::close(folderFd);
  return -1;
}

/// Folders are named "ventrolo-<pid>-<random>" and hold a lock file that their process keeps locked while
/// it runs. One whose lock is free was left by a process that died; one without a lock file is being made
/// by a process that starts, and stays.
void RemoveFoldersOfDeadProcesses(const std::filesystem::path& parent) {
  const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kFolderPrefix)) continue;
    int lockFd = -1;
    const int folderFd = OpenAbandonedFolder(parentFd, name.c_str(), lockFd);
    if (folderFd < 0) continue;
    // The lock file goes last, with the folder, so that no other process takes the folder for a new one's.
    if (RemoveContentsAt(folderFd)) ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
    ::close(folderFd);
    ::close(lockFd);
  }
  ::close(parentFd);
}

/// Locks the folder for the life of the process; the descriptor stays open until the process ends.
void LockFolder(const std::filesystem::path& folder) {
  const auto path = folder / kTempFolderLockName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kTempFileMode);
  if (fd < 0) ThrowSystemError("cannot make the lock file", path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    ::close(fd);
    ThrowSystemError("cannot lock", path, failure);
  }
}

std::filesystem::path* privateFolder = nullptr;
/// The process that made the folder: a child made by fork() must leave it to its parent.
pid_t folderOwner = 0;

void RemovePrivateFolder() {
  if (!privateFolder || ::getpid() != folderOwner) return;
  std::error_code ignored;
  std::filesystem::remove_all(*privateFolder, ignored);
}

std::filesystem::path MakePrivateFolder() {
  const auto parent = SystemTempFolder();
  RemoveFoldersOfDeadProcesses(parent);
  std::string pattern = (parent / (std::string(kFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) ThrowSystemError("cannot make a temporary folder in", parent);
  LockFolder(pattern);
  return pattern;
}

}  // namespace

const std::filesystem::path& PrivateTempFolder() {
  static std::once_flag once;
  static std::filesystem::path folder;
  std::call_once(once, [] {
    folder = MakePrivateFolder();
    privateFolder = &folder;
    folderOwner = ::getpid();
    std::atexit(RemovePrivateFolder);
  });
  return folder;
}

std::filesystem::path CreateTempFile(std::string_view prefix, std::string_view extension) {
  static std::atomic<std::uint32_t> counter{0};
  const auto& folder = PrivateTempFolder();
  std::string suffix(extension);
  if (!suffix.empty() && suffix.front() != '.') suffix.insert(suffix.begin(), '.');
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    auto path = folder / (std::string(prefix) + Hex(static_cast<std::uint64_t>(::getpid())) + Hex(++counter) + suffix);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kTempFileMode);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) ThrowSystemError("cannot create a temporary file in", folder);
  }
  ThrowSystemError("cannot find a free temporary file name in", folder, EEXIST);
}

TempFile::~TempFile() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace ventrolo::sys
