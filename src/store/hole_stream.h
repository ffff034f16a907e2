// The container file: variable-length records in one file (or memory stream). A record is written
// from the record buffer into the smallest free region that holds it, or at the end; freeing a record
// makes its region a hole for later records. The hole list is itself a record, and the 15-byte header
// says where it is. Records may carry a 16-bit CRC and an owner id and may be compressed. The layout is
// in docs/formats.md, "Container files".
//
// On a file a commit is safe: regions freed since the last commit rejoin the free list only once the
// new state is on the disk, the new hole list never overwrites the old one, and the header is written
// only after everything it points to has been flushed. A commit killed at any write leaves the old
// state or the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "store/holes.h"

namespace ventrolo {

class TDBCookies;
class TRecSignContainer;

/// The container's access modes; the values are stored by callers.
enum class HoleAccess : std::uint16_t { Create = 1, Browse = 2, Write = 4 };

/// Process-wide switches of every container.
struct THoleStreamSwitches {
  bool ChecksumOnWrite = true;
  bool VerifyOnRead = true;
  bool RaiseOnIntegrityError = false;
  bool CheckDiskSpace = true;
  bool RaiseOnDiskFull = false;
  std::int64_t DiskReserve = 1 << 20;
};
THoleStreamSwitches& HoleStreamSwitches();

class EHoleStream : public EQORException {
 public:
  using EQORException::EQORException;
};

/// A record that the free disk space cannot take: a stream write error whose text names the file and
/// the folder it lies in.
class EHoleStreamDiskFull : public EBaseStream {
 public:
  EHoleStreamDiskFull(std::string text, std::int64_t size);
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

/// The 9 bytes in front of every record's data.
struct TRecordHeader {
  static constexpr std::int32_t kSize = 9;
  /// Check and Owner id hold a CRC-32 of the data (read only).
  static constexpr std::uint8_t kFlagCrc32 = 1;
  static constexpr std::uint8_t kFlagCompressed = 2;
  static constexpr std::uint8_t kFlagCrc16 = 4;
  static constexpr std::uint8_t kFlagOwner = 8;

  std::int32_t Size = 0;
  std::uint16_t Check = 0;
  std::uint16_t OwnerID = 0;
  std::uint8_t Flags = 0;
  /// Not stored: the length of the data as read, expanded for a compressed record.
  std::int64_t DataSize = 0;
};

/// The owner id of a name: its 16-bit CRC. Registering records which names gave which id.
std::uint16_t OwnerIdOf(std::string_view name);
std::uint16_t RegisterOwnerID(std::string_view name);
/// The names registered under an id, in the order they came.
std::vector<std::string> OwnerNames(std::uint16_t id);

/// A buffered file stream whose Flush also asks the system to put the data on the disk.
class TFlushStream : public TCustomBufStream {
 public:
  static constexpr std::size_t kBufSize = 4096;
  /// The stream writes through base; sync is the file under it (it may be base itself).
  TFlushStream(std::unique_ptr<TBaseStream> base, TDosStream* sync);
  TDosStream* File() const { return sync_; }

 protected:
  bool DoFlush() override;

 private:
  TDosStream* sync_;
};

/// The storage under a container.
class THoleStreamDepot {
 public:
  explicit THoleStreamDepot(HoleAccess mode) : accessMode_(mode) {}
  virtual ~THoleStreamDepot() = default;
  THoleStreamDepot(const THoleStreamDepot&) = delete;
  THoleStreamDepot& operator=(const THoleStreamDepot&) = delete;

  virtual bool Open(bool keep, HoleAccess mode) = 0;
  virtual void Close(bool keep) = 0;
  virtual std::filesystem::path GetFileName() const { return {}; }
  /// Whether a commit must keep the old state whole until the new one is on the disk.
  virtual bool IsDurable() const { return false; }
  TBaseStream* Stream() const { return stream_; }
  HoleAccess AccessMode() const { return accessMode_; }

 protected:
  TBaseStream* stream_ = nullptr;
  HoleAccess accessMode_;
};

class THoleStreamFileDepot : public THoleStreamDepot {
 public:
  static constexpr int kRetryMilliseconds = 2000;
  static constexpr int kRetryStepMilliseconds = 100;

  THoleStreamFileDepot(std::filesystem::path file, HoleAccess mode);
  ~THoleStreamFileDepot() override;

  bool Open(bool keep, HoleAccess mode) override;
  void Close(bool keep) override;
  std::filesystem::path GetFileName() const override { return file_; }
  bool IsDurable() const override { return true; }
  /// The last Open failed because another process holds the file.
  bool HeldByOther() const { return heldByOther_; }

 protected:
  /// The stream on the file in that mode; kinds may put their own stream between.
  virtual std::unique_ptr<TBaseStream> CreateStream(const std::filesystem::path& file, HoleAccess mode);

 private:
  /// A writer holds the file alone, readers share it.
  bool Lock(HoleAccess mode);

  std::filesystem::path file_;
  std::unique_ptr<TBaseStream> owned_;
  bool heldByOther_ = false;
};

class THoleStreamMemDepot : public THoleStreamDepot {
 public:
  /// A depot on the caller's memory stream (which must outlive it), or on one of its own.
  THoleStreamMemDepot(TMemStream* memory, HoleAccess mode);
  explicit THoleStreamMemDepot(HoleAccess mode) : THoleStreamMemDepot(nullptr, mode) {}

  ~THoleStreamMemDepot() override;

  bool Open(bool keep, HoleAccess mode) override;
  void Close(bool keep) override;
  TMemStream& Memory() { return *memory_; }

 private:
  std::unique_ptr<TMemStream> owned_;
  TMemStream* memory_;
};

class THoleStream {
 public:
  static constexpr std::string_view kTagPlain = "HS 1.0";
  static constexpr std::string_view kTagCompressed = "HS 7.0";
  static constexpr std::size_t kTagLength = 6;
  static constexpr std::int32_t kHeaderSize = 15;
  static constexpr std::size_t kZeroTail = 128;
  static constexpr std::string_view kHoleListOwner = "THolesCollection";

  /// A container on a file; raises EFail naming the file when it cannot be made or opened.
  static std::unique_ptr<THoleStream> Open(const std::filesystem::path& file, HoleAccess mode);
  static std::unique_ptr<THoleStream> OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot);

  virtual ~THoleStream();
  THoleStream(const THoleStream&) = delete;
  THoleStream& operator=(const THoleStream&) = delete;

  /// Commits when open for writing and releases the depot; answers whether the commit succeeded.
  /// The destructor runs it too, but cannot report.
  bool Close();

  // --- Records ----------------------------------------------------------------------------------
  /// Clears error states and rewinds the record buffer (its bytes stay).
  virtual void ResetBuffer();
  TMemStream& Buffer() { return buffer_; }
  /// Writes the buffer's bytes (up to its position) as a record into a hole or at the end.
  bool WriteRecord(THole& location, std::uint16_t ownerId, bool tryCompress, bool isCompressed = false);
  bool WriteRecordAt(std::int32_t pos, THole* location, std::uint16_t ownerId, bool isCompressed);
  /// Reads the record at pos into the buffer; false when it is missing, damaged or of another owner.
  bool ReadRecord(std::int32_t pos, THole* location = nullptr, std::uint16_t ownerId = 0,
                  TRecordHeader* header = nullptr, bool rewind = true);
  /// Releases a record's region (size counts its header); false when the size or owner do not match.
  virtual bool FreeRecord(std::int32_t pos, std::int32_t size, std::uint16_t ownerId, bool wipe);
  virtual std::optional<THole> FindHole(std::int32_t size) const;
  /// The position of the record with a given id, for kinds that number their records; the container
  /// itself has no ids and raises EAbstract.
  virtual std::int32_t GetPosByID(std::int32_t id);
  void ZeroFill(std::int64_t pos, std::int64_t count);
  bool CheckRecordOwner(std::int32_t pos, std::uint16_t ownerId, bool writing);

  // --- State ------------------------------------------------------------------------------------
  /// Writes what changed and then the header; false (and the state still modified) on any failure.
  virtual bool Commit();
  virtual bool IsModified() const;
  /// Reopens the depot in another mode (Browse or Write), committing first when leaving Write.
  virtual bool SetAccessMode(HoleAccess mode);
  HoleAccess GetAccessMode() const { return depot_->AccessMode(); }
  bool IsWritable() const { return GetAccessMode() != HoleAccess::Browse; }
  TBaseStream* GetStream() const { return depot_->Stream(); }
  std::filesystem::path GetFileName() const { return depot_->GetFileName(); }
  /// The file name for messages, or "memory container".
  std::string DisplayName() const;
  virtual std::string_view ClassName() const { return "THoleStream"; }

  bool GetCompressFlag() const { return holes_ && holes_->CompressFlag; }
  void SetCompressFlag(bool value);
  bool HasCompressedRecords() const { return hasCompressedRecords_; }
  const THolesCollection& Holes() const { return *holes_; }
  const THole& HoleListLocation() const { return holeListLocation_; }
  /// Regions freed since the last commit, kept out of the free list until it is on the disk.
  const std::vector<THole>& PendingFree() const { return pendingFree_; }

  bool Suspended = false;
  bool WipeFreedRecords = false;
  bool ClearBufferTail = true;

  // --- Cookies and record signatures -------------------------------------------------------------
  TDBCookies& GetCookies();
  void SetCookie(const std::string& name, const std::string& value);
  bool GetCookie(const std::string& name, std::string& value);
  /// The record signatures: loaded from their record, else found by a scan of files whose hole list
  /// is newer than 5.0 (scanOlder), else made empty (createIfMissing).
  TRecSignContainer* GetRecSignatures(bool scanOlder = true, bool createIfMissing = true);

  /// Reads a record at pos from source into target, as ReadRecord does, with an expected leading tag.
  static bool ReadHoleStreamRecord(std::int64_t pos, TBaseStream& source, TMemStream& target, THole* location,
                                   TRecordHeader* header, std::string_view expectedTag, bool zeroTail, bool rewind);

 protected:
  explicit THoleStream(std::unique_ptr<THoleStreamDepot> depot);
  /// The second phase of construction: opens the depot and reads or writes the header.
  void Setup();

  virtual bool OpenFile();
  virtual bool CreateFile();
  virtual bool UpdateHeader();
  /// Writes the new hole list; safe commits keep the old one whole and leave the live list untouched
  /// until the header is written (next receives the list to adopt then).
  bool WriteHoleList(THolesCollection& next);
  /// Puts the new list into a region that is free in the committed state; false when none fits.
  bool WriteHoleListIntoFreeRegion(THolesCollection& next);
  /// Drops from a free list about to be written the regions that kinds keep for themselves.
  virtual void KeepOutOfFreeList(THolesCollection& /*list*/) const {}
  bool ReadHoleList();
  bool WriteCompressedRecord(THole& location, std::uint16_t ownerId);
  bool CheckRecordSize(std::int32_t pos, std::int32_t size);
  /// Throws EFail with the file's name and what went wrong.
  [[noreturn]] void Fail(std::string_view what) const;
  bool DurableCommit() const { return depot_->IsDurable(); }
  bool FlushStream();

  template <typename T, typename... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    std::unique_ptr<T> stream(new T(std::forward<Args>(args)...));
    stream->Setup();
    return stream;
  }

  std::unique_ptr<THoleStreamDepot> depot_;
  TMemStream buffer_;
  std::unique_ptr<THolesCollection> holes_;
  THole holeListLocation_;
  std::vector<THole> pendingFree_;
  std::vector<THole> pendingWipe_;
  /// Positions of the records written since the last commit.
  std::set<std::int32_t> freshRecords_;
  std::unique_ptr<TRecSignContainer> recSignatures_;
  std::unique_ptr<TDBCookies> cookies_;
  std::uint16_t ownerId_ = 0;
  bool hasCompressedRecords_ = false;
  bool active_ = false;
  bool closed_ = false;

 private:
  bool ScanForSignatures();
};

}  // namespace ventrolo
