#include "system/folders.h"

#include <QStandardPaths>
#include <QString>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "system/code_page.h"

namespace ventrolo::sys {

namespace {

constexpr std::array<std::string_view, 3> kInstallMarkerFiles = {"RINFO32.DAT", "QORNMON.INI", "REGISTER.EXE"};
constexpr std::string_view kInstallMarkerFolder = "SETUP";
constexpr std::string_view kProgramFolderName = "ventrolo";

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

/// An XDG base folder: the variable when it holds an absolute path, else the fallback below the home.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback) {
  if (const char* value = std::getenv(variable); value && *value == '/') return std::filesystem::path(value);
  return HomeFolder() / fallback;
}

bool IsInstallRoot(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto name = FoldCp1252(entry.path().filename().string());
    std::error_code ignored;
    if (entry.is_directory(ignored)) {
      if (name == kInstallMarkerFolder) return true;
    } else {
      for (const auto marker : kInstallMarkerFiles) {
        if (name == marker) return true;
      }
    }
  }
  return false;
}

}  // namespace

std::filesystem::path ProgramPath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::filesystem::path ProgramFolder() { return ProgramPath().parent_path(); }

std::filesystem::path FindInstallRoot(const std::filesystem::path& start) {
  std::error_code error;
  auto folder = std::filesystem::weakly_canonical(start.empty() ? ProgramFolder() : start, error);
  if (error || folder.empty()) return {};
  for (;;) {
    if (IsInstallRoot(folder)) return folder;
    const auto parent = folder.parent_path();
    if (parent == folder) return {};
    folder = parent;
  }
}

std::filesystem::path ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") / kProgramFolderName; }

std::filesystem::path DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") / kProgramFolderName; }

std::filesystem::path SystemTempFolder() {
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : folder;
}

std::filesystem::path DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) return {};
  const QByteArray bytes = folder.toLocal8Bit();
  return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace ventrolo::sys
