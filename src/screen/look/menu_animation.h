// Switching menu animation off while gradient menus are shown. Programs of the family register on a lock
// file in the temporary folder, any number for reading, one alone for writing, so that each can tell whether
// it is the last one that shows gradient menus. The animation itself is a setting of each process: the first
// styler of a process switches it off, keeping what it was, and the last one of the process puts that value
// back. A styler that never switched it off changes nothing.
#pragma once

#include <filesystem>
#include <string_view>

#include "system/shared_file_lock.h"

namespace ventrolo {

inline constexpr std::string_view kMenuOptionsLockName = "qormenuoptions.tmp";

/// A multi-reader single-writer lock on a named file of the temporary folder. Nothing waits.
class TMRSWFileBased {
 public:
  explicit TMRSWFileBased(std::string_view name);
  bool TryReadLock() { return lock_.TryRead(); }
  bool TryWriteLock() { return lock_.TryWrite(); }
  void Unlock() { lock_.Release(); }
  void WriteUnlock() { lock_.Release(); }
  bool Held() const { return lock_.Held(); }
  const std::filesystem::path& FileName() const { return lock_.Path(); }

 private:
  sys::SharedFileLock lock_;
};

/// Held by every gradient styler for its life.
class TMenuAnimationGuard {
 public:
  TMenuAnimationGuard();
  ~TMenuAnimationGuard();
  TMenuAnimationGuard(const TMenuAnimationGuard&) = delete;
  TMenuAnimationGuard& operator=(const TMenuAnimationGuard&) = delete;
  /// Whether this guard holds its read registration.
  bool Registered() const { return lock_.Held(); }

 private:
  TMRSWFileBased lock_;
};

}  // namespace ventrolo
