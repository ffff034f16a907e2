// The container of a spectroscopy document: every model object is one record of a container file, found
// through an ID table that maps a 32-bit object ID to the record's place; the model's root value is the
// record of the reserved ID -2. Behind the 15-byte container header lies the document's own header (313
// bytes, ending at byte 328), which names the lowest program version that can open the file, with a text
// for older programs, and the place of the ID table. Files of older writers have a shorter header; the
// 300 bytes behind it are kept free until the first commit rewrites the header at its full length and
// moves every record that began there. Layout in docs/formats.md, "Spectroscopy documents".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "store/hole_stream.h"
#include "store/lmdoc/lm_object.h"

namespace ventrolo {

class TLMDocBinaryModel;
class TLMDocBinaryStorage;

/// The ID of the root record; IDs handed out start at 1.
inline constexpr std::int32_t kLMRootID = -2;

struct TLMDocBinaryStorageIDItem {
  std::int32_t ID = 0;
  /// Its low 16 bits are the owner id of the record.
  std::int32_t Kind = 0;
  THole Location{-1, -1};
};

class TLMDocBinaryStorageIDs {
 public:
  std::map<std::int32_t, TLMDocBinaryStorageIDItem> Items;
  bool Modified = true;
  THole Location{-1, -1};
  std::int32_t NextID = 1;

  /// Writes the table's record in place of the old one; the old record, its place and Modified stay
  /// when the new one cannot be written.
  bool Save(TLMDocBinaryStorage& storage);
  void StoreRecord(TBaseStream& stream) const;
  /// False when the record is damaged.
  bool LoadRecord(TBaseStream& stream);
};

/// The model's root value: a reference to the root object, kept in the record of ID -2.
class TLMDocStorageRoot final : public TLMFlexibleValue {
 public:
  TLMDocStorageRoot(TLMDocBinaryModel* model, TLMDocBinaryStorage* storage);
  void Changed() override { Modified = true; }
  TLMDataModel* GetModel() const override;
  /// Stores the root object and then the root record, when either changed.
  bool Save();
  bool NeedsSave();

  TLMDocBinaryModel* Model;
  TLMDocBinaryStorage* Storage;
  bool Modified = false;
};

class TLMDocBinaryStorage : public THoleStream {
 public:
  static constexpr std::string_view kTag = ".ORBATIX.( V 3.0 )";
  static constexpr std::string_view kKind = "QOR/LMDocument";
  static constexpr std::string_view kRefusalText =
      "This document can be opened only with the programs of version %.2f and later.";
  static constexpr std::size_t kRefusalTextLength = 256;
  static constexpr float kRequiredVersion = 8.0f;
  /// The end of the full header: the 15 container bytes and the 313 of the document header.
  static constexpr std::int32_t kHeaderEnd = 328;
  /// Bytes behind a shorter header that are kept free for the full one.
  static constexpr std::int32_t kReserveSize = 300;

  /// A storage on a file; raises EFail naming the file when it cannot be made, opened or read.
  static std::unique_ptr<TLMDocBinaryStorage> Open(const std::filesystem::path& file, HoleAccess mode);
  static std::unique_ptr<TLMDocBinaryStorage> OpenOnDepot(std::unique_ptr<THoleStreamDepot> depot);
  ~TLMDocBinaryStorage() override;

  std::string_view ClassName() const override { return "TLMDocBinaryStorage"; }
  bool Commit() override;
  bool FreeRecord(std::int32_t pos, std::int32_t size, std::uint16_t ownerId, bool wipe) override;
  bool IsModified() const override;

  /// Reads the record of an ID into the buffer (rewound); false when it has no entry or cannot be read.
  bool ReadObjectRecord(std::int32_t id);
  /// Writes the buffer as a new record under a new ID (or the given one); id is -1 when it failed.
  bool WriteNewObjectRecord(std::int32_t& id, std::int32_t kind, bool useGivenID);
  /// Writes the buffer as the new record of an ID; the old one stays when that fails.
  bool RewriteObjectRecord(std::int32_t id);
  bool DeleteObjectRecord(std::int32_t id);
  bool HasID(std::int32_t id) const;
  std::unique_ptr<TLMPersistentObject> ReadModelObject(TLMDataModel* model);
  /// Writes the object's form into the buffer (objects that it stores on the way use the buffer too, so
  /// the form is made aside first).
  void WriteModelObject(TLMPersistentObject* object);

  TLMDocBinaryStorageIDs* IDs() { return ids_.get(); }
  float RequiredVersion = kRequiredVersion;
  std::string RefusalText{kRefusalText};
  std::int32_t HeaderEnd() const { return headerEnd_; }
  bool HeaderCurrent() const { return headerCurrent_; }
  TLMDocStorageRoot* Root = nullptr;

 protected:
  using THoleStream::THoleStream;
  bool OpenFile() override;
  bool CreateFile() override;
  bool UpdateHeader() override;
  void KeepOutOfFreeList(THolesCollection& list) const override;

 private:
  bool InReserve(std::int32_t pos) const { return !headerCurrent_ && pos <= headerEnd_ + kReserveSize; }
  void WriteHeader(TBaseStream& stream);
  /// Moves every record that begins in the reserve to a new place.
  bool MoveRecordsOutOfReserve();

  std::unique_ptr<TLMDocBinaryStorageIDs> ids_;
  std::int32_t headerEnd_ = kHeaderEnd;
  bool headerCurrent_ = true;
};

/// The data model that keeps its objects in a storage; the storage is made on first use on a temporary
/// file in the program's private folder, which goes when the model does.
class TLMDocBinaryModel : public TLMDataModel {
 public:
  TLMDocBinaryModel();
  ~TLMDocBinaryModel() override;

  /// The storage, made on first use (null when no temporary file can be made).
  TLMDocBinaryStorage* GetStorage();
  /// Takes a storage (committing and freeing the current one); its records are never compressed.
  void SetStorage(std::unique_ptr<TLMDocBinaryStorage> storage);
  /// A model on a document file.
  static std::unique_ptr<TLMDocBinaryModel> OpenFile(const std::filesystem::path& file, HoleAccess mode);
  /// Stores the root object and commits; false when anything could not be written.
  bool Commit();
  const std::filesystem::path& TempFile() const { return tempFile_; }

  bool LoadObject(const TLMFlexibleValue& key, std::unique_ptr<TLMPersistentObject>& object) override;
  bool StoreObject(TLMFlexibleValue& key, TLMPersistentObject* object) override;
  TLMPersistentObject* GetRootObject() override;
  void SetRootObject(std::unique_ptr<TLMPersistentObject> object) override;
  TLMDocStorageRoot* Root() const { return root_.get(); }

 private:
  void RemoveTempFile();

  std::unique_ptr<TLMDocStorageRoot> root_;
  std::unique_ptr<TLMDocBinaryStorage> storage_;
  std::filesystem::path tempFile_;
  bool noStorage_ = false;
};

}  // namespace ventrolo
