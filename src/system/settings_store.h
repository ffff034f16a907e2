// The settings tree kept in one file and shared by every running copy of the program.
//
// A write changes the tree at once and is noted as a change; shortly afterwards (or on Flush, or when the
// store closes) the changes are committed: under an exclusive lock on a companion lock file the file is read
// again, the changes are replayed onto what other processes wrote meanwhile, and the result replaces the
// file in one rename. Two processes that write settings therefore lose none of each other's values. A read
// first picks up a file that another process has replaced.
//
// The store is safe to use from several threads; a thread of its own commits while changes wait. A child
// made by fork() must not use its parent's store.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "system/settings_tree.h"

namespace ventrolo::sys {

struct SettingsStoreOptions {
  /// How long changes wait to be committed together; zero commits each change at once.
  std::chrono::milliseconds commitDelay{100};
  /// A store that refuses every change: the machine's settings, which only its administrator edits.
  bool readOnly = false;
};

struct SettingsKeyCounts {
  std::size_t subkeys = 0;
  std::size_t values = 0;
};

/// Identifies one version of a file: a commit always makes a new file.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t size = -1;
  bool operator==(const FileStamp&) const = default;
};

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file, SettingsStoreOptions options = {});
  /// Commits what is still pending.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The current user's settings: UserSettingsFile(), opened on first use and committed at exit.
  static SettingsStore& User();
  /// The machine's settings: MachineSettingsFile(), read-only.
  static SettingsStore& Machine();
  bool IsReadOnly() const { return options_.readOnly; }

  bool KeyExists(std::string_view path);
  /// False when a name of the path cannot be a key name (it holds a control character), and for a read-only
  /// store. The same holds for every change below.
  bool CreateKey(std::string_view path);
  /// Removes the key with its subkeys; false when it did not exist.
  bool DeleteKey(std::string_view path);
  std::optional<SettingsKeyCounts> CountsOf(std::string_view path);
  std::vector<std::string> SubkeyNames(std::string_view path);
  std::vector<std::string> ValueNames(std::string_view path);

  std::optional<SettingsValue> ReadValue(std::string_view path, std::string_view name);
  /// False when a name of the path cannot be a key name.
  bool WriteValue(std::string_view path, std::string_view name, SettingsValue value);
  /// False when the value did not exist.
  bool DeleteValue(std::string_view path, std::string_view name);
  /// Removes every value of the key, keeping its subkeys; false when the key did not exist.
  bool DeleteAllValues(std::string_view path);

  /// Commits the pending changes now; false when that failed (LastError says why). Failed changes stay
  /// pending and are tried again with the next commit.
  bool Flush();
  std::string LastError();
  /// What could not be read from the file; the damaged file is kept beside it as "<name>.damaged".
  std::vector<std::string> LoadProblems();
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Change {
    enum class Kind : std::uint8_t { SetValue, DeleteValue, DeleteAllValues, CreateKey, DeleteKey };
    Kind kind;
    std::string path;
    std::string name;
    SettingsValue value;
  };

  void RefreshLocked();
  SettingsTree ReadFileLocked(FileStamp& stamp);
  static void Apply(SettingsTree& tree, const Change& change);
  bool NoteLocked(Change change);
  bool CommitLocked();
  void KeepDamagedFileLocked();
  void CommitterLoop(std::stop_token stop);

  std::filesystem::path file_;
  std::filesystem::path lockFile_;
  SettingsStoreOptions options_;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  SettingsTree tree_;
  FileStamp stamp_;
  std::vector<Change> pending_;
  std::chrono::steady_clock::time_point commitDue_;
  std::string lastError_;
  std::vector<std::string> problems_;
  bool damagedFileKept_ = false;
  /// The process that opened the store; a child made by fork() has none of its threads.
  int owner_ = 0;
  /// Set while the committer thread runs its loop.
  bool committing_ = false;
  std::jthread committer_;
};

/// $XDG_CONFIG_HOME/ventrolo/settings.reg (~/.config when XDG_CONFIG_HOME is not set).
std::filesystem::path UserSettingsFile();
/// /etc/xdg/ventrolo/settings.reg, or the first folder of $XDG_CONFIG_DIRS in place of /etc/xdg.
std::filesystem::path MachineSettingsFile();

}  // namespace ventrolo::sys
