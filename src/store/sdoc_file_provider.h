// The container file as a medium of the structured document store: each stored object is one record
// of a TSDocHoleStream, known by its object number. The file's object IDs carry that number; its
// optimizer writes class names as numbers of the container's class-name table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "store/sdoc_hole_stream.h"
#include "store/sdoc_storage.h"

namespace ventrolo {

class TSDocObjectFileID : public TSDocObjectID {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocObjectFileID> Create(TSDocCoreObject* owner) { return Make<TSDocObjectFileID>(owner); }
  static std::unique_ptr<TSDocObjectFileID> Create(TSDocCoreObject* owner, std::int32_t objNum, std::string fileName,
                                                   TSDocProvider* provider);
  ~TSDocObjectFileID() override { Destroy(); }

  std::int32_t ObjNum = 0;
  /// The container's name; taken from the storage's root reference when empty.
  std::string GetFileName();
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  std::int32_t CompareSameProvider(const TSDocObjectID& other) const override;

 protected:
  void CopyUnstoredTo(TSDocObjectID& copy) override;

 private:
  std::string fileName_;
};

class TSDocFileProvider : public TSDocProvider {
 public:
  /// Provider mode to container mode.
  static HoleAccess HoleMode(SDocMode mode);
  static const TSDocProviderClass& ProviderClass();
  /// A provider on the container of that name; raises EFail naming the file when it cannot be opened.
  static std::unique_ptr<TSDocProvider> CreateProvider(const std::string& name, SDocMode mode,
                                                       TSDocProvidersManager* manager, TSDocStorage* storage);
  ~TSDocFileProvider() override;

  TSDocHoleStream& Container() { return *container_; }

  const TSDocClass& IDClass() const override { return TSDocObjectFileID::StaticClass(); }
  bool OwnsID(TSDocObjectID& id) override;
  std::unique_ptr<TSDocObjectID> CreateRootID(TSDocCoreObject* owner) override;
  std::unique_ptr<TSDocObjectID> NewID(TSDocCoreObject* owner) override;
  bool StoreObject(TSDocObject& object) override;
  std::unique_ptr<TSDocObject> LoadObject(TSDocStorage& storage, TSDocObjectID& id) override;
  bool DeleteObject(TSDocObjectID& id) override;
  bool Exists(TSDocObjectID& id) override;
  bool CanAccess(SDocMode mode) override;
  /// The mode changes only when the container could switch.
  bool SetMode(SDocMode mode) override;
  bool Commit() override { return container_->Commit(); }

 protected:
  std::unique_ptr<TSDocStorageOptimizer> CreateOptimizer() override;

 private:
  TSDocFileProvider(std::string name, TSDocProvidersManager* manager, TSDocStorage* storage, SDocMode mode);
  std::unique_ptr<TSDocHoleStream> container_;
};

/// A storage open on a container file: the storage, its provider (held by the providers manager) and
/// the root object's ID in its RootRef.
struct TSDocFileStorage {
  std::unique_ptr<TSDocStorage> Storage;
  TSDocFileProvider* Provider = nullptr;

  /// Opens (or with SDocMode::Create makes) the container; raises EFail naming the file.
  static TSDocFileStorage Open(const std::string& name, SDocMode mode);
  /// Gives the object an ID when it has none, and writes its record.
  bool Store(TSDocObject& object);
  /// Writes the container's tables and header; false when the file was not written whole.
  bool Commit() { return Provider->Commit(); }
  TSDocObject* Load(std::int32_t objNum);
};

}  // namespace ventrolo
