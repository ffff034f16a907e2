// Storages and providers of the structured document store. A storage is the root of one stored
// document: it owns the document's objects that are in memory, finds an object by its ID, loads it on
// demand through a provider and frees it when no reference needs it any more. A provider links a
// storage to a medium and issues object IDs of its own kind; all providers in use are held by the one
// providers manager of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/sdoc_object.h"

namespace ventrolo {

class TSDocProvidersManager;

/// Provider access modes: 0 creates the medium, 1 writes, 2 reads (the mode that loading asks for).
enum class SDocMode : std::uint8_t { Create = 0, Write = 1, Read = 2 };

class TSDocStorage : public TSDocCoreObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocStorage> Create(TSDocCoreObject* owner) { return Make<TSDocStorage>(owner); }
  ~TSDocStorage() override;

  TSDocStorageOptimizer* Optimizer = nullptr;
  TSDocProvidersManager* Manager = nullptr;
  /// IDs for which FindObjectByID loads nothing.
  std::vector<std::unique_ptr<TSDocObjectID>> ExcludedIDs;

  TSDocStorage* GetStorage() const override { return const_cast<TSDocStorage*>(this); }
  /// The reference whose DataID names the storage's root object.
  TSDocReference& RootRef();
  TSDocObject* FindObjectByID(TSDocObjectID* id);
  TSDocObject* LoadObjectByID(TSDocObjectID& id);
  class TSDocProvider* ProviderFor(TSDocObjectID& id, SDocMode mode);
  /// Frees an indexed object that no reference holds any more, unless it was never stored or has
  /// changes that were not stored.
  void ReleaseObject(TSDocObject* object);
  /// Takes a new object into the storage's index.
  TSDocObject* Adopt(std::unique_ptr<TSDocObject> object);
  template <typename T>
  T* NewObject() {
    return static_cast<T*>(Adopt(T::Create(this)));
  }

  bool IsModified() const override;
  bool IsChanged() const override;
  void ClearModified() override;
  /// Releases the providers of this storage, the root reference and the excluded IDs.
  virtual bool Close();

 private:
  std::unique_ptr<TSDocReference> rootRef_;
};

class TSDocProvider {
 public:
  TSDocProvider(std::string name, TSDocProvidersManager* manager, TSDocStorage* storage, SDocMode mode);
  virtual ~TSDocProvider() = default;
  TSDocProvider(const TSDocProvider&) = delete;
  TSDocProvider& operator=(const TSDocProvider&) = delete;

  TSDocProvidersManager* Manager;
  TSDocStorage* Storage;
  std::string Name;
  SDocMode Mode;
  std::unique_ptr<TSDocStorageOptimizer> Optimizer;
  /// The order between providers.
  std::uint64_t Serial() const { return serial_; }

  virtual const TSDocClass& IDClass() const = 0;
  virtual bool IsName(std::string_view name) const { return name == Name; }
  virtual bool OwnsID(TSDocObjectID& id) = 0;
  virtual std::unique_ptr<TSDocObjectID> CreateRootID(TSDocCoreObject* owner) = 0;
  virtual std::unique_ptr<TSDocObjectID> NewID(TSDocCoreObject* owner) = 0;
  virtual bool StoreObject(TSDocObject& object) = 0;
  virtual std::unique_ptr<TSDocObject> LoadObject(TSDocStorage& storage, TSDocObjectID& id) = 0;
  virtual bool DeleteObject(TSDocObjectID& id) = 0;
  virtual bool Exists(TSDocObjectID& id) { return OwnsID(id); }
  virtual bool CanAccess(SDocMode mode) = 0;
  virtual bool SetMode(SDocMode mode) {
    Mode = mode;
    return true;
  }
  /// Writes what the medium still holds back; false when it could not.
  virtual bool Commit() { return true; }

 protected:
  /// Called by the second phase of creation: the optimizer of the kind.
  virtual std::unique_ptr<TSDocStorageOptimizer> CreateOptimizer() { return nullptr; }
  void Setup() { Optimizer = CreateOptimizer(); }

 private:
  std::uint64_t serial_;
};

/// A kind of provider: its name, its ID class and its factory, which raises EFail when the medium
/// cannot be opened.
struct TSDocProviderClass {
  std::string Name;
  const TSDocClass& (*IDClass)();
  std::unique_ptr<TSDocProvider> (*Create)(const std::string& name, SDocMode mode, TSDocProvidersManager* manager,
                                           TSDocStorage* storage);
};

class TSDocProvidersManager {
 public:
  ~TSDocProvidersManager();
  /// Adds a kind and registers its ID class; false when it was there.
  bool RegisterProvider(const TSDocProviderClass& providerClass);
  const std::vector<const TSDocProviderClass*>& ProviderClasses() const { return classes_; }
  TSDocProvider* AddProvider(std::unique_ptr<TSDocProvider> provider);
  void RemoveProvider(TSDocProvider* provider);
  TSDocProvider* FindProviderForID(TSDocObjectID& id);
  /// Frees every provider that serves the storage.
  void ReleaseStorageProviders(TSDocStorage* storage);
  std::size_t ProviderCount();

 private:
  std::recursive_mutex lock_;
  std::vector<std::unique_ptr<TSDocProvider>> providers_;
  std::vector<const TSDocProviderClass*> classes_;
};

/// The process's providers manager, made on first use.
TSDocProvidersManager& SDocProvidersManager();

}  // namespace ventrolo
