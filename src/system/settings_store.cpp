#include "system/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "system/folders.h"
#include "system/safe_file.h"
#include "system/system_error.h"

namespace ventrolo::sys {

namespace {

/// Settings may hold what is nobody else's business.
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;
/// After a failed commit, the next attempt waits this long.
constexpr std::chrono::seconds kRetryDelay{2};

/// An exclusive lock on the lock file, held while the file is read, merged and replaced.
class ExclusiveFileLock {
 public:
  explicit ExclusiveFileLock(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kPrivateFileMode);
    if (fd_ < 0) ThrowSystemError("cannot open the lock file", path);
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        const int error = errno;
        ::close(fd_);
        ThrowSystemError("cannot lock", path, error);
      }
    }
  }
  ~ExclusiveFileLock() { ::close(fd_); }
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

 private:
  int fd_ = -1;
};

FileStamp StampOf(const struct stat& info) {
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return {info.st_dev, info.st_ino, info.st_mtim.tv_sec * kNsPerSecond + info.st_mtim.tv_nsec, info.st_size};
}

}  // namespace

std::filesystem::path UserSettingsFile() { return ConfigFolder() / "settings.reg"; }

std::filesystem::path MachineSettingsFile() {
  std::string_view folders = std::getenv("XDG_CONFIG_DIRS") ? std::getenv("XDG_CONFIG_DIRS") : "";
  const auto first = folders.substr(0, folders.find(':'));
  const std::filesystem::path base = first.starts_with('/') ? std::filesystem::path(first) : "/etc/xdg";
  return base / "ventrolo" / "settings.reg";
}

SettingsStore& SettingsStore::User() {
  static SettingsStore store(UserSettingsFile());
  return store;
}

SettingsStore& SettingsStore::Machine() {
  static SettingsStore store(MachineSettingsFile(), {.readOnly = true});
  return store;
}

SettingsStore::SettingsStore(std::filesystem::path file, SettingsStoreOptions options)
    : file_(std::move(file)), lockFile_(file_.string() + ".lock"), options_(options), owner_(::getpid()) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
}

SettingsStore::~SettingsStore() {
  if (::getpid() != owner_) {
    // A child made by fork() ends here: the committer thread and any pending changes are its parent's.
    committer_.detach();
    return;
  }
  if (committer_.joinable()) {
    committer_.request_stop();
    committer_.join();
  }
  Flush();
}

SettingsTree SettingsStore::ReadFileLocked(FileStamp& stamp) {
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) ThrowSystemError("cannot open", file_);
    stamp = FileStamp{};
    return {};
  }
  struct stat info {};
  ::fstat(fd, &info);
  stamp = StampOf(info);
  std::string text;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      ThrowSystemError("cannot read", file_, error);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  std::vector<std::string> problems;
  auto tree = SettingsTree::FromText(text, problems);
  if (!problems.empty()) {
    problems_ = std::move(problems);
    KeepDamagedFileLocked();
  }
  return tree;
}

void SettingsStore::KeepDamagedFileLocked() {
  if (damagedFileKept_ || options_.readOnly) return;
  std::error_code error;
  std::filesystem::copy_file(file_, file_.string() + ".damaged", std::filesystem::copy_options::overwrite_existing,
                             error);
  damagedFileKept_ = !error;
}

void SettingsStore::RefreshLocked() {
  struct stat info {};
  if (::stat(file_.c_str(), &info) == 0) {
    if (StampOf(info) == stamp_) return;
  } else if (stamp_ == FileStamp{}) {
    return;
  }
  try {
    FileStamp stamp;
    SettingsTree tree = ReadFileLocked(stamp);
    for (const auto& change : pending_) Apply(tree, change);
    tree_ = std::move(tree);
    stamp_ = stamp;
  } catch (const std::system_error& error) {
    // Keep what we have; the next read tries again.
    lastError_ = error.what();
  }
}

void SettingsStore::Apply(SettingsTree& tree, const Change& change) {
  switch (change.kind) {
    case Change::Kind::SetValue:
      tree.SetValue(change.path, change.name, change.value);
      break;
    case Change::Kind::DeleteValue:
      tree.DeleteValue(change.path, change.name);
      break;
    case Change::Kind::DeleteAllValues:
      if (tree.FindKey(change.path)) tree.CreateKey(change.path).DeleteAllValues();
      break;
    case Change::Kind::CreateKey:
      tree.CreateKey(change.path);
      break;
    case Change::Kind::DeleteKey:
      tree.DeleteKey(change.path);
      break;
  }
}

bool SettingsStore::NoteLocked(Change change) {
  if (options_.readOnly) return false;
  Apply(tree_, change);
  if (pending_.empty()) commitDue_ = std::chrono::steady_clock::now() + options_.commitDelay;
  pending_.push_back(std::move(change));
  if (options_.commitDelay.count() == 0) {
    CommitLocked();
    return true;
  }
  if (!committing_) {
    // A finished thread no longer needs the lock, so it can be joined while we hold it.
    if (committer_.joinable()) committer_.join();
    committing_ = true;
    committer_ = std::jthread([this](std::stop_token stop) { CommitterLoop(stop); });
  }
  wake_.notify_all();
  return true;
}

bool SettingsStore::CommitLocked() {
  if (pending_.empty()) return true;
  try {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    ::chmod(file_.parent_path().c_str(), kPrivateFolderMode);
    const ExclusiveFileLock lock(lockFile_);
    FileStamp stamp;
    SettingsTree merged = ReadFileLocked(stamp);
    for (const auto& change : pending_) Apply(merged, change);
    WriteFileSafely(file_, merged.ToText(), {.newFileMode = kPrivateFileMode});
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) stamp_ = StampOf(info);
    tree_ = std::move(merged);
    pending_.clear();
    lastError_.clear();
    return true;
  } catch (const std::system_error& error) {
    lastError_ = error.what();
    commitDue_ = std::chrono::steady_clock::now() + kRetryDelay;
    return false;
  }
}

void SettingsStore::CommitterLoop(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The thread lives only while changes wait, so that an idle program has none to lose in a fork().
  while (!stop.stop_requested() && !pending_.empty()) {
    // Wait for the moment the first change is due; a Flush meanwhile may commit everything first.
    const auto due = commitDue_;
    if (wake_.wait_until(lock, stop, due, [this, due] { return pending_.empty() || commitDue_ != due; })) continue;
    if (stop.stop_requested()) break;
    CommitLocked();
  }
  committing_ = false;
}

bool SettingsStore::KeyExists(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  return tree_.FindKey(path) != nullptr;
}

bool SettingsStore::CreateKey(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  try {
    if (tree_.FindKey(path)) return !options_.readOnly;
    SettingsTree().CreateKey(path);  // Checks the names before anything is noted.
  } catch (const std::invalid_argument&) {
    return false;
  }
  return NoteLocked({Change::Kind::CreateKey, std::string(path), {}, {}});
}

bool SettingsStore::DeleteKey(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  if (!tree_.FindKey(path)) return false;
  return NoteLocked({Change::Kind::DeleteKey, std::string(path), {}, {}});
}

std::optional<SettingsKeyCounts> SettingsStore::CountsOf(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const SettingsKey* key = tree_.FindKey(path);
  if (!key) return std::nullopt;
  return SettingsKeyCounts{key->Subkeys().size(), key->Values().size()};
}

std::vector<std::string> SettingsStore::SubkeyNames(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  std::vector<std::string> names;
  if (const SettingsKey* key = tree_.FindKey(path)) {
    for (const auto& [folded, subkey] : key->Subkeys()) names.push_back(subkey->Name());
  }
  return names;
}

std::vector<std::string> SettingsStore::ValueNames(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  std::vector<std::string> names;
  if (const SettingsKey* key = tree_.FindKey(path)) {
    for (const auto& [name, value] : key->Values()) names.push_back(name);
  }
  return names;
}

std::optional<SettingsValue> SettingsStore::ReadValue(std::string_view path, std::string_view name) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const SettingsValue* value = tree_.FindValue(path, name);
  if (!value) return std::nullopt;
  return *value;
}

bool SettingsStore::WriteValue(std::string_view path, std::string_view name, SettingsValue value) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  try {
    if (!tree_.FindKey(path)) SettingsTree().CreateKey(path);  // Checks the names before anything is noted.
  } catch (const std::invalid_argument&) {
    return false;
  }
  return NoteLocked({Change::Kind::SetValue, std::string(path), std::string(name), std::move(value)});
}

bool SettingsStore::DeleteValue(std::string_view path, std::string_view name) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  if (!tree_.FindValue(path, name)) return false;
  return NoteLocked({Change::Kind::DeleteValue, std::string(path), std::string(name), {}});
}

bool SettingsStore::DeleteAllValues(std::string_view path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  if (!tree_.FindKey(path)) return false;
  return NoteLocked({Change::Kind::DeleteAllValues, std::string(path), {}, {}});
}

bool SettingsStore::Flush() {
  std::lock_guard lock(mutex_);
  const bool ok = CommitLocked();
  wake_.notify_all();
  return ok;
}

std::string SettingsStore::LastError() {
  std::lock_guard lock(mutex_);
  return lastError_;
}

std::vector<std::string> SettingsStore::LoadProblems() {
  std::lock_guard lock(mutex_);
  return problems_;
}

}  // namespace ventrolo::sys
