#include "base/files.h"

#include <sys/vfs.h>

#include <array>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "system/folders.h"
#include "system/temp_files.h"

namespace ventrolo {

namespace {

constexpr std::size_t kTextProbeSize = 10240;
constexpr char kEndOfFileMark = 26;

/// Magic numbers of network file systems as statfs reports them.
constexpr std::array<std::uint32_t, 7> kNetworkFileSystems = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS
    0x01021997,  // 9P
    0x00C36400,  // Ceph
};

std::filesystem::path WithTrailingSeparator(const std::filesystem::path& folder) {
  if (folder.empty()) return folder;
  return AddBackslash(folder);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::filesystem::path GetAppDir() { return WithTrailingSeparator(sys::ProgramFolder()); }

std::filesystem::path GetModuleLongName() { return sys::ProgramPath(); }

std::filesystem::path GetTempDir() { return WithTrailingSeparator(sys::SystemTempFolder()); }

std::filesystem::path AddBackslash(const std::filesystem::path& folder) {
  std::string text(TrimBlanks(folder.native()));
  if (text.empty()) return {};
  while (text.size() > 1 && text.back() == '/' && text[text.size() - 2] == '/') text.pop_back();
  if (text.back() != '/') text += '/';
  return text;
}

std::filesystem::path MakeFullPath(const std::filesystem::path& folder, const std::filesystem::path& name) {
  if (name.is_absolute() || folder.empty()) return name;
  return folder / name;
}

std::filesystem::path AbsoluteFileName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal();
}

bool OpensForWriting(const std::filesystem::path& file) {
  const TDosStream probe(file, FileOpenMode::ReadWrite);
  return probe.IsOK();
}

std::filesystem::path ExtractDir(const std::filesystem::path& path) {
  const auto& text = path.native();
  const auto slash = text.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::filesystem::path("/") : std::filesystem::path(text.substr(0, slash));
}

std::string ExtractNameOf(const std::filesystem::path& path) {
  const auto& text = path.native();
  const auto slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

std::string ExtractExtNoDot(const std::filesystem::path& name) {
  const auto extension = std::filesystem::path(ExtractNameOf(name)).extension().native();
  return extension.empty() ? std::string() : extension.substr(1);
}

std::filesystem::path RemoveExt(const std::filesystem::path& name) {
  auto copy = name;
  return copy.replace_extension();
}

std::filesystem::path ReplaceExt(const std::filesystem::path& name, std::string_view extension) {
  auto copy = name;
  std::string dotted(extension);
  if (!dotted.empty() && dotted.front() != '.') dotted.insert(dotted.begin(), '.');
  return copy.replace_extension(dotted);
}

std::filesystem::path FindInstallRoot(const std::filesystem::path& folder) {
  return WithTrailingSeparator(sys::FindInstallRoot(folder));
}

std::filesystem::path GetCommonDataPath(const std::filesystem::path& subFolder, bool create) {
  const auto folder = subFolder.empty() ? sys::DataFolder() : sys::DataFolder() / subFolder;
  if (create) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EFail("Cannot make the folder " + folder.string() + ": " + error.message());
  }
  return WithTrailingSeparator(folder);
}

std::filesystem::path MakeTempFileName(std::string_view prefix, std::string_view extension) {
  try {
    return sys::CreateTempFile(prefix, extension);
  } catch (const std::system_error& error) {
    throw EFail(error.what());
  }
}

std::filesystem::path NewTempFileName() { return MakeTempFileName(sys::kTempFilePrefix, ".tmp"); }

std::int64_t FileSizeByName(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return -1;
  const auto size = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

std::string FileSizeText(std::int64_t size) {
  constexpr std::array<std::string_view, 4> kUnits{"KB", "MB", "GB", "TB"};
  constexpr double kStep = 1024.0;
  if (size < 0) size = 0;
  if (size < 1024) return fmt::format("{} {}", size, size == 1 ? "byte" : "bytes");
  double value = static_cast<double>(size) / kStep;
  std::size_t unit = 0;
  while (value >= kStep && unit + 1 < kUnits.size()) {
    value /= kStep;
    ++unit;
  }
  // Two decimals at most, trailing zeros dropped.
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + " " + std::string(kUnits[unit]);
}

bool PathIsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsTextFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string probe(kTextProbeSize, '\0');
  file.read(probe.data(), static_cast<std::streamsize>(probe.size()));
  probe.resize(static_cast<std::size_t>(file.gcount()));
  for (const char c : probe) {
    const auto b = static_cast<unsigned char>(c);
    if (b < ' ' && c != '\t' && c != '\n' && c != '\r' && c != kEndOfFileMark && c != '\0') return false;
  }
  return true;
}

bool DeleteFolderTree(const std::filesystem::path& folder, bool recursive) {
  std::error_code error;
  if (recursive) {
    std::filesystem::remove_all(folder, error);
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (!entry.is_directory(error)) std::filesystem::remove(entry.path(), error);
    }
    std::filesystem::remove(folder, error);
  }
  return !std::filesystem::exists(folder, error);
}

bool IsNetworkPath(const std::filesystem::path& path) {
  struct statfs info {};
  if (::statfs(path.c_str(), &info) != 0) return false;
  const auto type = static_cast<std::uint32_t>(info.f_type);
  for (const auto network : kNetworkFileSystems) {
    if (type == network) return true;
  }
  return false;
}

}  // namespace ventrolo
