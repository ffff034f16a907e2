// Where an imported document came from: the list of its source files, each with its times and size at the
// import and its role, so that the document can tell whether a source changed or went, and a storage that
// keeps copies of the sources in a folder of their own, so that the document can be imported again later.
// Times are file times: 100-nanosecond steps since 1601, UTC, as the stored form keeps them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/collection.h"

namespace ventrolo {

class TFilesOrigin;

/// The role of a source file.
namespace origin_role {
/// The first entry of this role is the main file.
inline constexpr std::uint8_t kMain = 0;
/// A file whose copy may fail.
inline constexpr std::uint8_t kOptional = 2;
}  // namespace origin_role

/// The result of the last check of an entry.
enum class OriginStatus : std::uint8_t { Unchanged = 0, Missing = 1, TimesDiffer = 2 };

class TFileOriginInfo {
 public:
  TFileOriginInfo() = default;
  /// Every field of the source; the owner is the given one.
  TFileOriginInfo(TFilesOrigin* owner, const TFileOriginInfo& source);

  void Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// Records the present state of a file (a fresh entry: its status starts unchanged).
  bool Capture(const std::filesystem::path& file);
  /// Missing or changed times set the status; answers whether it is unchanged.
  bool CheckChanged();
  /// The creation and last write times of a file; both 0 when it cannot be found.
  static bool GetFileTimes(const std::filesystem::path& file, std::int64_t& creation, std::int64_t& lastWrite);

  std::filesystem::path FileName;
  std::int64_t CreationTime = 0;
  std::int64_t LastWriteTime = 0;
  std::int64_t LocalCreationTime = 0;
  std::int64_t LocalLastWriteTime = 0;
  /// -1 when the file could not be opened.
  std::int32_t FileSize = -1;
  std::uint8_t Role = origin_role::kMain;
  OriginStatus Status = OriginStatus::Unchanged;
  TFilesOrigin* Owner = nullptr;
};

/// The entries by file name, each file once.
class TFilesOrigin final : public TSortedColl<TFileOriginInfo, std::string> {
 public:
  TFilesOrigin() : TSortedColl(5, 5) {}
  int Compare(const std::string& a, const std::string& b) const override;
  const std::string& KeyOf(const TFileOriginInfo& item) const override { return item.FileName.native(); }
  /// Copies of the source's entries, owned by this list, and its two texts.
  void AssignOrigin(const TFilesOrigin& source);
  std::unique_ptr<TFilesOrigin> Copy() const;
  /// The first entry of the main role; empty without one.
  std::filesystem::path MainFileName() const;

  std::string Text1;
  std::string Text2;

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TFileOriginInfo* item) const override;
  Slot DuplicateItem(const TFileOriginInfo& item) override;
};

class TStorageForReimport {
 public:
  virtual ~TStorageForReimport() = default;
  virtual bool Store(TFilesOrigin* origin) = 0;
};

/// Copies the sources into a new folder, named by a fresh GUID, of the storage folder.
class TDirStorageForReimport final : public TStorageForReimport {
 public:
  explicit TDirStorageForReimport(std::filesystem::path dir) : dir_(std::move(dir)) {}
  const std::filesystem::path& GetDir() const { return dir_; }
  bool Store(TFilesOrigin* origin) override;

 private:
  std::filesystem::path dir_;
};

/// Makes the folder and those above it; true when it exists afterwards.
bool ForceDirectories(const std::filesystem::path& path);
/// The deepest folder that holds every path (a folder holds a path only up to a delimiter, so Run1 does not
/// hold Run10/x); empty when there is none.
std::filesystem::path CommonFolder(const std::vector<std::filesystem::path>& paths);
/// The target of every source below the target folder, keeping their layout below the common folder (and
/// below the main file's folder name when there are several); the main path becomes the main file's
/// target relative to the target folder. A source whose target would lie outside the target folder gets an
/// empty target.
bool MapReimportPaths(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& targetDir,
                      std::vector<std::filesystem::path>& targets, std::filesystem::path& mainPath);
/// Copies every source to its target; with updateEntries each entry then describes its copy. A failed copy
/// of a file that is not optional (an entry without a target among them) stops with false.
bool CopyForReimport(TFilesOrigin& origin, const std::filesystem::path& targetDir, std::filesystem::path& mainTarget,
                     bool updateEntries);

}  // namespace ventrolo
