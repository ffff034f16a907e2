#include "store/docman/files_origin.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "base/stream.h"
#include "system/guid.h"

namespace ventrolo {

namespace {

/// Flags byte of an entry's stored form: the size follows.
constexpr std::uint8_t kHasFileSize = 0x01;
/// 100-nanosecond steps from 1601 to 1970.
constexpr std::int64_t kUnixEpochFileTime = 116444736000000000;
constexpr std::int64_t kFileTimeStepsPerSecond = 10000000;

std::int64_t FileTimeOf(const struct statx_timestamp& stamp) {
  return kUnixEpochFileTime + stamp.tv_sec * kFileTimeStepsPerSecond + stamp.tv_nsec / 100;
}

/// The time as the local clock showed it then.
std::int64_t LocalFileTime(std::int64_t fileTime) {
  if (fileTime == 0) return 0;
  const std::time_t seconds = static_cast<std::time_t>((fileTime - kUnixEpochFileTime) / kFileTimeStepsPerSecond);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return fileTime;
  return fileTime + static_cast<std::int64_t>(local.tm_gmtoff) * kFileTimeStepsPerSecond;
}

void WriteFileTime(TBaseStream& stream, std::int64_t time) {
  stream.WriteLong(static_cast<std::int32_t>(time & 0xFFFFFFFF));
  stream.WriteLong(static_cast<std::int32_t>(time >> 32));
}

std::int64_t ReadFileTime(TBaseStream& stream) {
  const auto low = static_cast<std::uint32_t>(stream.ReadLong());
  const auto high = static_cast<std::uint32_t>(stream.ReadLong());
  return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

/// True when the path, made absolute and without "." and ".." parts, lies in the folder.
bool LiesIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path inner = path.lexically_normal();
  const std::filesystem::path outer = folder.lexically_normal();
  auto a = outer.begin();
  auto b = inner.begin();
  for (; a != outer.end(); ++a, ++b) {
    if (a->empty()) continue;  // the empty last part of a folder written with a trailing delimiter
    if (b == inner.end() || *a != *b) return false;
  }
  return b != inner.end();
}

}  // namespace

TFileOriginInfo::TFileOriginInfo(TFilesOrigin* owner, const TFileOriginInfo& source) : TFileOriginInfo(source) {
  Owner = owner;
}

void TFileOriginInfo::Load(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  FileName = std::filesystem::path(stream.ReadStr());
  CreationTime = ReadFileTime(stream);
  LastWriteTime = ReadFileTime(stream);
  LocalCreationTime = ReadFileTime(stream);
  LocalLastWriteTime = ReadFileTime(stream);
  Role = static_cast<std::uint8_t>(stream.ReadCompactInt());
  FileSize = (flags & kHasFileSize) ? stream.ReadLong() : -1;
  stream.EndReadBlock();
  Status = OriginStatus::Unchanged;
}

void TFileOriginInfo::Store(TBaseStream& stream) const {
  const std::uint8_t flags = FileSize >= 0 ? kHasFileSize : 0;
  stream.BeginWriteValueBlock(&flags, 1);
  stream.WriteStr(FileName.native());
  WriteFileTime(stream, CreationTime);
  WriteFileTime(stream, LastWriteTime);
  WriteFileTime(stream, LocalCreationTime);
  WriteFileTime(stream, LocalLastWriteTime);
  stream.WriteCompactInt(Role);
  if (FileSize >= 0) stream.WriteLong(FileSize);
  stream.EndWriteValueBlock();
}

bool TFileOriginInfo::GetFileTimes(const std::filesystem::path& file, std::int64_t& creation, std::int64_t& lastWrite) {
  creation = 0;
  lastWrite = 0;
  struct statx info {};
  if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return false;
  lastWrite = FileTimeOf(info.stx_mtime);
  // Where the file system keeps no birth time, the last change of the file's state stands in.
  creation = (info.stx_mask & STATX_BTIME) ? FileTimeOf(info.stx_btime) : FileTimeOf(info.stx_ctime);
  return true;
}

bool TFileOriginInfo::Capture(const std::filesystem::path& file) {
  std::error_code error;
  FileName = std::filesystem::absolute(file, error).lexically_normal();
  if (error) FileName = file;
  GetFileTimes(FileName, CreationTime, LastWriteTime);
  LocalCreationTime = LocalFileTime(CreationTime);
  LocalLastWriteTime = LocalFileTime(LastWriteTime);
  const std::uintmax_t size = std::filesystem::file_size(FileName, error);
  FileSize = error || size > 0x7FFFFFFF ? -1 : static_cast<std::int32_t>(size);
  // The entry describes the file as it is now, so an earlier finding no longer applies.
  Status = OriginStatus::Unchanged;
  CheckChanged();
  return true;
}

bool TFileOriginInfo::CheckChanged() {
  std::int64_t creation = 0;
  std::int64_t lastWrite = 0;
  if (!GetFileTimes(FileName, creation, lastWrite)) {
    Status = OriginStatus::Missing;
  } else if (creation != CreationTime || lastWrite != LastWriteTime) {
    Status = OriginStatus::TimesDiffer;
  }
  return Status == OriginStatus::Unchanged;
}

int TFilesOrigin::Compare(const std::string& a, const std::string& b) const {
  // File names are told apart as the file system tells them apart: by every byte.
  return a < b ? -1 : (b < a ? 1 : 0);
}

void TFilesOrigin::AssignOrigin(const TFilesOrigin& source) {
  FreeAll();
  SetDuplicates(source.Duplicates());
  for (const TFileOriginInfo* item : source) Insert(std::make_unique<TFileOriginInfo>(this, *item));
  Text1 = source.Text1;
  Text2 = source.Text2;
}

std::unique_ptr<TFilesOrigin> TFilesOrigin::Copy() const {
  auto copy = std::make_unique<TFilesOrigin>();
  copy->AssignOrigin(*this);
  return copy;
}

std::filesystem::path TFilesOrigin::MainFileName() const {
  for (const TFileOriginInfo* item : *this) {
    if (item->Role == origin_role::kMain) return item->FileName;
  }
  return {};
}

TFilesOrigin::Slot TFilesOrigin::GetItem(TBaseStream& stream) {
  auto item = std::make_unique<TFileOriginInfo>();
  item->Owner = this;
  item->Load(stream);
  return item;
}

void TFilesOrigin::PutItem(TBaseStream& stream, const TFileOriginInfo* item) const {
  if (item) item->Store(stream);
}

TFilesOrigin::Slot TFilesOrigin::DuplicateItem(const TFileOriginInfo& item) {
  return std::make_unique<TFileOriginInfo>(nullptr, item);
}

bool ForceDirectories(const std::filesystem::path& path) {
  std::error_code error;
  if (path.empty()) return false;
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

std::filesystem::path CommonFolder(const std::vector<std::filesystem::path>& paths) {
  if (paths.empty()) return {};
  std::filesystem::path candidate = paths.front().lexically_normal();
  while (true) {
    const std::filesystem::path parent = candidate.parent_path();
    if (parent == candidate || parent.empty()) return {};
    candidate = parent;
    bool holdsAll = true;
    for (std::size_t i = 1; i < paths.size() && holdsAll; ++i) holdsAll = LiesIn(paths[i], candidate);
    if (holdsAll) return candidate;
  }
}

bool MapReimportPaths(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& targetDir,
                      std::vector<std::filesystem::path>& targets, std::filesystem::path& mainPath) {
  // A stored name with ".." parts, or one that is not absolute, says nothing certain about where it lies:
  // it is refused, and takes no part in the common folder.
  const auto refused = [](const std::filesystem::path& source) {
    return !source.is_absolute() ||
           std::any_of(source.begin(), source.end(), [](const auto& part) { return part == ".."; });
  };
  std::vector<std::filesystem::path> accepted;
  for (const std::filesystem::path& source : sources) {
    if (!refused(source)) accepted.push_back(source);
  }
  const std::filesystem::path subName =
      sources.size() > 1 ? mainPath.lexically_normal().parent_path().filename() : std::filesystem::path();
  const std::filesystem::path common = CommonFolder(accepted);
  const std::filesystem::path mainSource = mainPath;
  for (const std::filesystem::path& source : sources) {
    std::filesystem::path relative;
    if (!refused(source) && !common.empty()) relative = source.lexically_normal().lexically_relative(common);
    if (!relative.empty() && !subName.empty()) relative = subName / relative;
    const std::filesystem::path target = targetDir / relative;
    if (relative.empty() || !LiesIn(target, targetDir)) {
      targets.emplace_back();
      continue;
    }
    targets.push_back(target);
    if (source == mainSource) mainPath = relative;
  }
  return true;
}

bool CopyForReimport(TFilesOrigin& origin, const std::filesystem::path& targetDir, std::filesystem::path& mainTarget,
                     bool updateEntries) {
  mainTarget.clear();
  std::vector<std::filesystem::path> sources;
  for (const TFileOriginInfo* item : origin) sources.push_back(item->FileName);
  std::filesystem::path main = origin.MainFileName();
  std::vector<std::filesystem::path> targets;
  MapReimportPaths(sources, targetDir, targets, main);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    TFileOriginInfo* entry = origin.At(static_cast<int>(i));
    bool copied = false;
    if (!targets[i].empty()) {
      ForceDirectories(targets[i].parent_path());
      std::error_code error;
      copied = std::filesystem::copy_file(sources[i], targets[i], std::filesystem::copy_options::overwrite_existing,
                                          error) &&
               !error;
    }
    if (copied && updateEntries) entry->Capture(targets[i]);
    if (!copied && entry->Role != origin_role::kOptional) {
      origin.Sort();
      return false;
    }
  }
  // The entries that now describe their copies go to their places by their new names.
  origin.Sort();
  mainTarget = main;
  return true;
}

bool TDirStorageForReimport::Store(TFilesOrigin* origin) {
  std::error_code error;
  if (!origin || !std::filesystem::is_directory(dir_, error)) return false;
  const std::filesystem::path target = dir_ / sys::GUIDToText(sys::NewGUID());
  std::filesystem::path main;
  return CopyForReimport(*origin, target, main, true);
}

}  // namespace ventrolo
