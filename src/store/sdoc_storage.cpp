#include "store/sdoc_storage.h"

#include <atomic>

namespace ventrolo {

namespace {
std::atomic<std::uint64_t> gLastProvider{0};
}  // namespace

TObjectIndex& TSDocCoreObject::EnsureObjects() {
  if (!objects_) objects_ = std::make_unique<TObjectIndex>();
  return *objects_;
}

// --- Storages ---------------------------------------------------------------------------------------

const TSDocClass& TSDocStorage::StaticClass() { return SDocClassOf<TSDocStorage, TSDocCoreObject>("TSDocStorage"); }

TSDocStorage::~TSDocStorage() {
  destroying_ = true;
  Close();
  Destroy();
}

TSDocReference& TSDocStorage::RootRef() {
  if (!rootRef_) rootRef_ = TSDocReference::CreateOwned(this, false);
  return *rootRef_;
}

TSDocObject* TSDocStorage::Adopt(std::unique_ptr<TSDocObject> object) {
  if (!object) return nullptr;
  TSDocObject* adopted = object.get();
  TSDocCoreObject& root = Root();
  object->SetOwner(&root);
  root.EnsureObjects().Insert(std::move(object));
  return adopted;
}

TSDocProvider* TSDocStorage::ProviderFor(TSDocObjectID& id, SDocMode mode) {
  TSDocProvider* provider = id.GetProvider();
  if (!provider && Manager) provider = Manager->FindProviderForID(id);
  return provider && provider->CanAccess(mode) ? provider : nullptr;
}

TSDocObject* TSDocStorage::LoadObjectByID(TSDocObjectID& id) {
  if (destroying_) return nullptr;
  TSDocProvider* provider = ProviderFor(id, SDocMode::Read);
  if (!provider) return nullptr;
  std::unique_ptr<TSDocObject> loaded;
  try {
    loaded = provider->LoadObject(*this, id);
  } catch (const EQORException&) {
    return nullptr;
  }
  if (!loaded) return nullptr;
  TSDocObject* object = Adopt(std::move(loaded));
  object->SetObjectID(id.CloneID(object));
  object->ClearModified();
  return object;
}

TSDocObject* TSDocStorage::FindObjectByID(TSDocObjectID* id) {
  if (!id || destroying_) return nullptr;
  if (Objects()) {
    if (TSDocObject* found = Objects()->FindByID(*id)) return found;
  }
  for (const auto& excluded : ExcludedIDs) {
    if (excluded->Compare(*id) == 0) return nullptr;
  }
  return LoadObjectByID(*id);
}

void TSDocStorage::ReleaseObject(TSDocObject* object) {
  if (!object || destroying_ || !Objects() || object->ReferrerCount() > 0) return;
  // An object that was never stored, or has changes that are not, is held by its maker: freeing it would
  // lose them.
  if (!object->ObjectID() || object->IsModified()) return;
  std::unique_ptr<TSDocObject> taken = Objects()->Remove(object);
  if (taken && taken->Destroying()) taken.release();
}

bool TSDocStorage::IsModified() const {
  if (TSDocCoreObject::IsModified()) return true;
  bool modified = false;
  if (Objects()) Objects()->ForEach([&modified](TSDocObject& object) { modified = modified || object.IsModified(); });
  return modified;
}

bool TSDocStorage::IsChanged() const {
  if (TSDocCoreObject::IsChanged() || (rootRef_ && rootRef_->IsChanged())) return true;
  bool changed = false;
  if (Objects()) Objects()->ForEach([&changed](TSDocObject& object) { changed = changed || object.IsChanged(); });
  return changed;
}

void TSDocStorage::ClearModified() {
  TSDocCoreObject::ClearModified();
  if (rootRef_) rootRef_->ClearModified();
  if (Objects()) Objects()->ForEach([](TSDocObject& object) { object.ClearModified(); });
}

bool TSDocStorage::Close() {
  if (Manager) Manager->ReleaseStorageProviders(this);
  Optimizer = nullptr;
  ExcludedIDs.clear();
  rootRef_.reset();
  return true;
}

// --- Providers --------------------------------------------------------------------------------------

TSDocProvider::TSDocProvider(std::string name, TSDocProvidersManager* manager, TSDocStorage* storage, SDocMode mode)
    : Manager(manager), Storage(storage), Name(std::move(name)), Mode(mode), serial_(++gLastProvider) {}

TSDocProvidersManager& SDocProvidersManager() {
  static TSDocProvidersManager manager;
  return manager;
}

TSDocProvidersManager::~TSDocProvidersManager() {
  const std::lock_guard guard(lock_);
  providers_.clear();
}

bool TSDocProvidersManager::RegisterProvider(const TSDocProviderClass& providerClass) {
  if (std::find(classes_.begin(), classes_.end(), &providerClass) != classes_.end()) return false;
  classes_.push_back(&providerClass);
  RegisterSDocClass(providerClass.IDClass());
  return true;
}

TSDocProvider* TSDocProvidersManager::AddProvider(std::unique_ptr<TSDocProvider> provider) {
  const std::lock_guard guard(lock_);
  provider->Manager = this;
  providers_.push_back(std::move(provider));
  return providers_.back().get();
}

void TSDocProvidersManager::RemoveProvider(TSDocProvider* provider) {
  const std::lock_guard guard(lock_);
  const auto at =
      std::find_if(providers_.begin(), providers_.end(), [provider](const auto& p) { return p.get() == provider; });
  if (at != providers_.end()) {
    at->release();
    providers_.erase(at);
  }
}

TSDocProvider* TSDocProvidersManager::FindProviderForID(TSDocObjectID& id) {
  const std::lock_guard guard(lock_);
  for (const auto& provider : providers_) {
    if (provider->OwnsID(id)) return provider.get();
  }
  return nullptr;
}

void TSDocProvidersManager::ReleaseStorageProviders(TSDocStorage* storage) {
  std::vector<std::unique_ptr<TSDocProvider>> released;
  {
    const std::lock_guard guard(lock_);
    for (auto at = providers_.end(); at != providers_.begin();) {
      --at;
      if ((*at)->Storage == storage) {
        released.push_back(std::move(*at));
        at = providers_.erase(at);
      }
    }
  }
  released.clear();
}

std::size_t TSDocProvidersManager::ProviderCount() {
  const std::lock_guard guard(lock_);
  return providers_.size();
}

}  // namespace ventrolo
