#include "platform/system/temp_files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/system/folders.h"
#include "platform/system/system_error.h"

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

/// Folders are named "ventrolo-<pid>-<random>"; one whose process is gone is left over from a crash.
void RemoveFoldersOfDeadProcesses(const std::filesystem::path& parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const auto name = entry.path().filename().string();
    if (!name.starts_with(kFolderPrefix)) continue;
    int pid = 0;
    const char* first = name.data() + kFolderPrefix.size();
    const auto [end, failure] = std::from_chars(first, name.data() + name.size(), pid);
    if (failure != std::errc() || end == first || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
    // Only folders that are ours can be entered and removed; kill answers ESRCH for a process that is gone.
    if (::kill(pid, 0) != 0 && errno == ESRCH && ::access(entry.path().c_str(), W_OK | X_OK) == 0) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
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
