#include "store/sdoc_file_provider.h"

namespace ventrolo {

namespace {

class TSDocFileOptimizer : public TSDocStorageOptimizer {
 public:
  explicit TSDocFileOptimizer(TSDocHoleStream& container) : container_(container) {}
  std::string ReadClassName(TBaseStream& stream) override {
    const std::int32_t id = stream.ReadLong();
    std::string name;
    if (stream.IsOK() && id != 0 && !container_.ClassNameByID(id, name)) stream.Error(kStreamBadData, id);
    return name;
  }
  void WriteClassName(const TSDocCoreObject* object, TBaseStream& stream) override {
    stream.WriteLong(object ? container_.ClassNameID(object->Class().Name) : 0);
  }

 private:
  TSDocHoleStream& container_;
};

}  // namespace

// --- File IDs ---------------------------------------------------------------------------------------

const TSDocClass& TSDocObjectFileID::StaticClass() {
  return SDocClassOf<TSDocObjectFileID, TSDocObjectID>("TSDocObjectFileID");
}

void TSDocObjectFileID::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddInt32("ObjID", &TSDocObjectFileID::ObjNum);
}

std::unique_ptr<TSDocObjectFileID> TSDocObjectFileID::Create(TSDocCoreObject* owner, std::int32_t objNum,
                                                             std::string fileName, TSDocProvider* provider) {
  auto id = Create(owner);
  id->ObjNum = objNum;
  id->fileName_ = std::move(fileName);
  id->provider_ = provider;
  return id;
}

std::string TSDocObjectFileID::GetFileName() {
  if (fileName_.empty()) {
    if (TSDocStorage* storage = GetStorage()) {
      auto* root = dynamic_cast<TSDocObjectFileID*>(storage->RootRef().GetDataID());
      if (root && root != this) fileName_ = root->GetFileName();
    }
  }
  return fileName_;
}

void TSDocObjectFileID::CopyUnstoredTo(TSDocObjectID& copy) {
  // The file name is not stored, so a copy for an owner in another storage could not find it again.
  if (auto* file = dynamic_cast<TSDocObjectFileID*>(&copy)) file->fileName_ = GetFileName();
}

std::int32_t TSDocObjectFileID::CompareSameProvider(const TSDocObjectID& other) const {
  const auto* file = dynamic_cast<const TSDocObjectFileID*>(&other);
  if (!file) return -1;
  auto& self = const_cast<TSDocObjectFileID&>(*this);
  auto& that = const_cast<TSDocObjectFileID&>(*file);
  const int names = that.GetFileName().compare(self.GetFileName());
  if (names != 0) return names < 0 ? -1 : 1;
  return that.ObjNum < ObjNum ? -1 : (that.ObjNum > ObjNum ? 1 : 0);
}

// --- The provider -----------------------------------------------------------------------------------

HoleAccess TSDocFileProvider::HoleMode(SDocMode mode) {
  switch (mode) {
    case SDocMode::Create:
      return HoleAccess::Create;
    case SDocMode::Write:
      return HoleAccess::Write;
    case SDocMode::Read:
      break;
  }
  return HoleAccess::Browse;
}

const TSDocProviderClass& TSDocFileProvider::ProviderClass() {
  static const TSDocProviderClass providerClass{"TSDocFileProvider", &TSDocObjectFileID::StaticClass,
                                                &TSDocFileProvider::CreateProvider};
  return providerClass;
}

TSDocFileProvider::TSDocFileProvider(std::string name, TSDocProvidersManager* manager, TSDocStorage* storage,
                                     SDocMode mode)
    : TSDocProvider(std::move(name), manager, storage, mode) {}

TSDocFileProvider::~TSDocFileProvider() {
  if (container_) container_->Close();
}

std::unique_ptr<TSDocProvider> TSDocFileProvider::CreateProvider(const std::string& name, SDocMode mode,
                                                                 TSDocProvidersManager* manager,
                                                                 TSDocStorage* storage) {
  std::unique_ptr<TSDocFileProvider> provider(new TSDocFileProvider(name, manager, storage, mode));
  provider->container_ = TSDocHoleStream::Open(name, HoleMode(mode));
  if (mode == SDocMode::Create) provider->Mode = SDocMode::Write;
  provider->Setup();
  return provider;
}

std::unique_ptr<TSDocStorageOptimizer> TSDocFileProvider::CreateOptimizer() {
  return std::make_unique<TSDocFileOptimizer>(*container_);
}

bool TSDocFileProvider::OwnsID(TSDocObjectID& id) {
  auto* file = dynamic_cast<TSDocObjectFileID*>(&id);
  return file && file->GetFileName() == Name;
}

std::unique_ptr<TSDocObjectID> TSDocFileProvider::CreateRootID(TSDocCoreObject* owner) {
  return TSDocObjectFileID::Create(owner, kRootObjNum, Name, this);
}

std::unique_ptr<TSDocObjectID> TSDocFileProvider::NewID(TSDocCoreObject* owner) {
  const std::int32_t number = container_->NextObjNum();
  if (number == 0) return nullptr;
  return TSDocObjectFileID::Create(owner, number, Name, this);
}

bool TSDocFileProvider::StoreObject(TSDocObject& object) {
  auto* id = dynamic_cast<TSDocObjectFileID*>(object.ObjectID());
  if (!id) return false;
  return container_->StoreObjectRecord(
      id->ObjNum, [&](TBaseStream& stream) { return SDocWriteObject(object.GetStorage(), &object, stream); });
}

std::unique_ptr<TSDocObject> TSDocFileProvider::LoadObject(TSDocStorage& storage, TSDocObjectID& id) {
  auto* file = dynamic_cast<TSDocObjectFileID*>(&id);
  if (!file || !container_->LoadObjectRecord(file->ObjNum)) return nullptr;
  TMemStream& buffer = container_->Buffer();
  std::unique_ptr<TSDocCoreObject> read = SDocReadObject(&storage, &storage, buffer);
  container_->ResetBuffer();
  if (!read) return nullptr;
  if (!buffer.IsOK()) throw ESDocError("{}: the object {} is damaged", container_->DisplayName(), file->ObjNum);
  auto* object = dynamic_cast<TSDocObject*>(read.get());
  if (!object) throw ESDocError("{}: the object {} is not a document object", container_->DisplayName(), file->ObjNum);
  read.release();
  return std::unique_ptr<TSDocObject>(object);
}

bool TSDocFileProvider::DeleteObject(TSDocObjectID& id) {
  auto* file = dynamic_cast<TSDocObjectFileID*>(&id);
  return file && container_->DeleteObject(file->ObjNum);
}

bool TSDocFileProvider::Exists(TSDocObjectID& id) {
  auto* file = dynamic_cast<TSDocObjectFileID*>(&id);
  return OwnsID(id) && file && container_->HasObject(file->ObjNum);
}

bool TSDocFileProvider::CanAccess(SDocMode mode) {
  if (mode == Mode || mode == SDocMode::Read) return true;
  return SetMode(mode);
}

bool TSDocFileProvider::SetMode(SDocMode mode) {
  if (mode == Mode) return true;
  if (!container_->SetAccessMode(HoleMode(mode))) return false;
  Mode = mode;
  return true;
}

// --- Opening a storage ------------------------------------------------------------------------------

TSDocFileStorage TSDocFileStorage::Open(const std::string& name, SDocMode mode) {
  TSDocFileStorage opened;
  opened.Storage = TSDocStorage::Create(nullptr);
  TSDocProvidersManager& manager = SDocProvidersManager();
  manager.RegisterProvider(TSDocFileProvider::ProviderClass());
  std::unique_ptr<TSDocProvider> provider =
      TSDocFileProvider::CreateProvider(name, mode, &manager, opened.Storage.get());
  opened.Provider = static_cast<TSDocFileProvider*>(manager.AddProvider(std::move(provider)));
  opened.Storage->Manager = &manager;
  opened.Storage->Optimizer = opened.Provider->Optimizer.get();
  opened.Storage->RootRef().SetDataID(opened.Provider->CreateRootID(&opened.Storage->RootRef()));
  opened.Storage->RootRef().ClearModified();
  return opened;
}

bool TSDocFileStorage::Store(TSDocObject& object) {
  if (!object.ObjectID()) {
    std::unique_ptr<TSDocObjectID> id = Provider->NewID(&object);
    if (!id) return false;
    object.SetObjectID(std::move(id));
  }
  if (!Provider->CanAccess(SDocMode::Write) || !Provider->StoreObject(object)) return false;
  object.ClearModified();
  return true;
}

TSDocObject* TSDocFileStorage::Load(std::int32_t objNum) {
  auto id = TSDocObjectFileID::Create(nullptr, objNum, Provider->Name, Provider);
  return Storage->FindObjectByID(id.get());
}

}  // namespace ventrolo
