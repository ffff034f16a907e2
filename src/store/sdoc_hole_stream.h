// The container file of the structured document store: a container whose records are the stored
// objects of one storage. Behind the 15-byte container header lies the store's own header, which points
// at the storage-header record; that record points at the ID table, which maps each object number to
// its record and keeps the table of class names that object records refer to by number. Layout in
// docs/formats.md, "Structured document containers".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "containers/maps.h"
#include "store/hole_stream.h"

namespace ventrolo {

/// Object number 1 is the storage's root object; new numbers start at 2 and are never reused.
inline constexpr std::int32_t kRootObjNum = 1;
/// Bit of the ID table's block tag: the class-name table follows.
inline constexpr std::uint8_t kClassTableFlag = 1;

/// Class names to their numbers in one container, with the last number handed out.
class TSDocS2IMap : public TS2IRBMap {
 public:
  std::int32_t LastClassID = 0;
  void StoreForm(TBaseStream& stream) const;
  void LoadForm(TBaseStream& stream);
};

/// The ID table: object numbers to record locations, and the class-name table.
class TSDocIDTable {
 public:
  static constexpr std::int32_t kCurrentVersion = 1;

  std::map<std::int32_t, THole> Items;
  bool Modified = false;
  std::int32_t TableVersion = kCurrentVersion;
  std::int32_t LastObjNum = kRootObjNum;
  THole Location;
  TSDocS2IMap ClassNames;
  std::map<std::int32_t, std::string> ClassNamesByID;

  void StoreRecord(TBaseStream& stream) const;
  /// False when the record is damaged.
  bool LoadRecord(TBaseStream& stream);
};

class TSDocHoleStream : public THoleStream {
 public:
  static constexpr std::string_view kTag = "SDocCont v.2.0";
  /// The container header and the store's header behind it.
  static constexpr std::int32_t kHeaderEnd = 43;

  /// A container on a file, or on a registered memory stream when the name is a memory name (see
  /// MemStreamName). Raises EFail naming the file when it cannot be made or opened.
  static std::unique_ptr<TSDocHoleStream> Open(const std::string& name, HoleAccess mode);
  static std::unique_ptr<TSDocHoleStream> OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot);
  ~TSDocHoleStream() override;

  std::string_view ClassName() const override { return "TSDocHoleStream"; }
  bool Commit() override;
  bool IsModified() const override;

  /// The ID table, read on first use. Null when the container records a table that cannot be read:
  /// then loading, storing and deleting fail and no table is written over it.
  TSDocIDTable* GetIDContainer();
  bool IDTableDamaged() const { return idTableDamaged_; }
  /// A new object number.
  std::int32_t NextObjNum();
  /// The number of a class name, entered when new; 0 when the table cannot be had.
  std::int32_t ClassNameID(const std::string& name);
  bool ClassNameByID(std::int32_t id, std::string& name);

  /// Writes the record of an object: write puts its data into the stream it is given. The old record
  /// and the table entry stay as they were until the new record is written.
  bool StoreObjectRecord(std::int32_t objNum, const std::function<bool(TBaseStream&)>& write);
  /// Reads the record of an object into the buffer; false when it has no entry or cannot be read.
  bool LoadObjectRecord(std::int32_t objNum);
  bool DeleteObject(std::int32_t objNum);
  bool HasObject(std::int32_t objNum);

  const THole& StorageHeaderLocation() const { return storageHeader_; }

 protected:
  using THoleStream::THoleStream;
  bool OpenFile() override;
  bool CreateFile() override;
  bool UpdateHeader() override;

 private:
  friend class THoleStream;
  bool LoadStorageHeader(const THole& location);
  bool SaveStorageHeader();
  bool SaveIDTable();

  THole storageHeader_;
  bool storageHeaderModified_ = false;
  THole idTableLocation_;
  std::unique_ptr<TSDocIDTable> ids_;
  bool idTableDamaged_ = false;
};

/// Memory streams that containers may be opened on by name. A registration lives as long as its
/// handle; only registered streams are found, and any other name is a file name.
class TMemContainerName {
 public:
  static constexpr std::string_view kPrefix = "TMemStream:";
  explicit TMemContainerName(TMemStream& stream);
  ~TMemContainerName();
  TMemContainerName(const TMemContainerName&) = delete;
  TMemContainerName& operator=(const TMemContainerName&) = delete;
  /// "TMemStream:" and the registration's number.
  const std::string& Name() const { return name_; }

 private:
  std::int32_t number_;
  std::string name_;
};
/// The registered memory stream that a name designates, or null.
TMemStream* ParseMemStreamName(std::string_view name);

}  // namespace ventrolo
