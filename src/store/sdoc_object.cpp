#include "store/sdoc_object.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "base/numbers.h"
#include "base/strings.h"
#include "store/sdoc_storage.h"

namespace ventrolo {

namespace {

std::atomic<std::uint64_t> gLastSerial{0};
/// Field objects nest no deeper than this in a stream; deeper nesting is damage.
constexpr int kMaxObjectDepth = 64;
thread_local int gLoadDepth = 0;

/// Counts the nesting of objects being read.
class TDepthGuard {
 public:
  TDepthGuard() { ++gLoadDepth; }
  ~TDepthGuard() { --gLoadDepth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;
  bool TooDeep() const { return gLoadDepth > kMaxObjectDepth; }
};

/// Significant digits of a float field given as text.
constexpr int kFloatTextDigits = 15;

std::string Folded(std::string_view text) { return LowStr(text); }

struct TClassEntry {
  const TSDocClass* Class = nullptr;
  std::unique_ptr<TSDocObjectInfo> FieldList;
};

struct TClassRegistry {
  std::recursive_mutex lock;
  std::map<std::string, TClassEntry> entries;  // by folded name
};

TClassRegistry& Registry() {
  static TClassRegistry registry;
  return registry;
}

TSDocObjectInfo* BuildFieldList(const TSDocClass& sdocClass);

}  // namespace

std::string sdoc_forms::FloatText(double value) { return FloatToTextDigits(kFloatTextDigits, value); }

bool TSDocClass::DerivesFrom(const TSDocClass& other) const {
  for (const TSDocClass* at = this; at; at = at->Parent) {
    if (at == &other) return true;
  }
  return false;
}

// --- Registry ---------------------------------------------------------------------------------------

void RegisterSDocClass(const TSDocClass& sdocClass) {
  TClassRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  for (const TSDocClass* at = &sdocClass; at; at = at->Parent) {
    const auto [entry, added] = registry.entries.try_emplace(Folded(at->Name));
    if (!added) break;
    entry->second.Class = at;
  }
}

const TSDocClass* FindSDocClass(std::string_view name) {
  TClassRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  const auto at = registry.entries.find(Folded(name));
  return at == registry.entries.end() ? nullptr : at->second.Class;
}

std::size_t SDocClassCount() {
  TClassRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  return registry.entries.size();
}

namespace {

TSDocObjectInfo* BuildFieldList(const TSDocClass& sdocClass) {
  TClassRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  RegisterSDocClass(sdocClass);
  TClassEntry& entry = registry.entries[Folded(sdocClass.Name)];
  if (entry.FieldList) return entry.FieldList.get();
  const TSDocObjectInfo* parent = sdocClass.Parent ? BuildFieldList(*sdocClass.Parent) : nullptr;
  auto list = std::make_unique<TSDocObjectInfo>(*entry.Class, parent);
  if (entry.Class->Declare) entry.Class->Declare(*list);
  entry.FieldList = std::move(list);
  return entry.FieldList.get();
}

}  // namespace

const TSDocObjectInfo& SDocFieldList(const TSDocClass& sdocClass) { return *BuildFieldList(sdocClass); }

std::unique_ptr<TSDocCoreObject> CreateSDocObject(TSDocCoreObject* owner, std::string_view name) {
  const TSDocClass* sdocClass = FindSDocClass(name);
  if (!sdocClass || !sdocClass->Create) throw ESDocError("the stored class \"{}\" is not known", name);
  return sdocClass->Create(owner);
}

// --- Field lists ------------------------------------------------------------------------------------

TSDocPropertyInfo& TSDocObjectInfo::AddProperty(std::unique_ptr<TSDocPropertyInfo> info) {
  if (Version == 0)
    throw ESDocError("the class {} declares the field \"{}\" before its version", Class.Name, info->Name);
  if (FindProperty(info->Name, false)) throw ESDocError("the field \"{}\" is declared twice", info->Name);
  info->Version = Version;
  TSDocPropertyInfo& added = *info;
  properties_.emplace(Folded(info->Name), std::move(info));
  byVersion_.clear();
  for (const auto& entry : properties_) byVersion_.push_back(entry.second.get());
  std::stable_sort(byVersion_.begin(), byVersion_.end(),
                   [](const TSDocPropertyInfo* a, const TSDocPropertyInfo* b) { return a->Version < b->Version; });
  return added;
}

const TSDocPropertyInfo* TSDocObjectInfo::FindProperty(std::string_view name, bool allowPath,
                                                       const TSDocCoreObject** object) const {
  for (const TSDocObjectInfo* level = this; level; level = level->Parent) {
    const auto at = level->properties_.find(Folded(name));
    if (at != level->properties_.end()) return at->second.get();
  }
  const std::size_t point = name.find('.');
  if (!allowPath || point == std::string_view::npos) return nullptr;
  const auto trim = [](std::string_view text) { return TrimView(text); };
  const auto at = properties_.find(Folded(trim(name.substr(0, point))));
  if (at == properties_.end() || !at->second->IsFieldObjectKind()) return nullptr;
  if (object && *object) *object = at->second->FieldObject(**object);
  return SDocFieldList(*at->second->FieldClass()).FindProperty(trim(name.substr(point + 1)), true, object);
}

std::vector<const TSDocObjectInfo*> TSDocObjectInfo::Levels() const {
  std::vector<const TSDocObjectInfo*> levels;
  for (const TSDocObjectInfo* level = this; level; level = level->Parent) levels.push_back(level);
  std::reverse(levels.begin(), levels.end());
  return levels;
}

void TSDocObjectInfo::StoreObject(TSDocCoreObject& object, TBaseStream& stream) const {
  stream.WriteCompactInt(kSDocFormatLevel);
  for (const TSDocObjectInfo* level : Levels()) {
    stream.WriteCompactInt(level->Version);
    stream.BeginWriteEmptyHeader();
    for (const TSDocPropertyInfo* info : level->ByVersion()) info->WriteField(object, stream);
    stream.EndWriteValueBlock();
  }
}

void TSDocObjectInfo::LoadObject(TSDocCoreObject& object, TBaseStream& stream) const {
  const TDepthGuard depth;
  if (depth.TooDeep()) {
    stream.Error(kStreamBadData, gLoadDepth);
    return;
  }
  const std::uint32_t stored = stream.ReadCompactInt();
  for (const TSDocObjectInfo* level : Levels()) {
    if (!stream.IsOK()) return;
    if (level->Version > stored) continue;
    std::uint32_t blockVersion = stream.ReadCompactInt();
    while (stream.IsOK() && blockVersion > kSDocFormatLevel) {
      stream.BeginReadValueBlockEmpty();
      stream.EndReadBlock();
      blockVersion = stream.ReadCompactInt();
    }
    stream.BeginReadValueBlockEmpty();
    for (const TSDocPropertyInfo* info : level->ByVersion()) {
      if (!stream.IsOK()) break;
      if (info->Version <= stored) info->ReadField(object, stream);
    }
    stream.EndReadBlock();
  }
}

// --- Object form ------------------------------------------------------------------------------------

std::string TSDocStorageOptimizer::ReadClassName(TBaseStream& stream) { return stream.ReadStr(); }

void TSDocStorageOptimizer::WriteClassName(const TSDocCoreObject* object, TBaseStream& stream) {
  stream.WriteStr(object ? object->Class().Name : std::string());
}

bool SDocWriteObject(TSDocStorage* storage, TSDocCoreObject* object, TBaseStream& stream) {
  TSDocStorageOptimizer plain;
  TSDocStorageOptimizer& optimizer = storage && storage->Optimizer ? *storage->Optimizer : plain;
  optimizer.WriteClassName(object, stream);
  if (object) object->SaveToStream(stream);
  return stream.IsOK();
}

std::unique_ptr<TSDocCoreObject> SDocReadObject(TSDocStorage* storage, TSDocCoreObject* owner, TBaseStream& stream,
                                                TSDocCoreObject* instance) {
  TSDocStorageOptimizer plain;
  TSDocStorageOptimizer& optimizer = storage && storage->Optimizer ? *storage->Optimizer : plain;
  const std::string name = optimizer.ReadClassName(stream);
  if (name.empty() || !stream.IsOK()) return nullptr;
  if (instance) {
    instance->LoadFromStream(stream);
    return nullptr;
  }
  std::unique_ptr<TSDocCoreObject> object = CreateSDocObject(owner, name);
  object->LoadFromStream(stream);
  return object;
}

// --- Descriptors ------------------------------------------------------------------------------------

bool TSDocPropertyInfo::IsEqual(const TSDocCoreObject& /*a*/, const TSDocCoreObject& /*b*/,
                                const TSDocPropertyInfo& other) const {
  return Name == other.Name;
}

bool TSDocFieldObjectInfoBase::IsEqual(const TSDocCoreObject& a, const TSDocCoreObject& b,
                                       const TSDocPropertyInfo& other) const {
  if (!TSDocPropertyInfo::IsEqual(a, b, other) || other.FieldClass() != FieldClass()) return false;
  return TSDocCoreObject::Equals(FieldObject(a), other.FieldObject(b));
}

void TSDocFieldObjectInfoBase::WriteField(TSDocCoreObject& object, TBaseStream& stream) const {
  TSDocFieldObject* field = FieldObject(object);
  if (kind_ == Kind::Reference && field) static_cast<TSDocReference*>(field)->TakeTargetID();
  TSDocStorage* storage = object.GetStorage();
  SDocWriteObject(storage, field, stream);
  if (field) field->SetOwner(&object);
  if (kind_ != Kind::FieldsContainer) return;
  stream.BeginWriteEmptyHeader();
  if (field) static_cast<TSDocFieldsContainer*>(field)->StoreItems(storage, stream);
  stream.EndWriteValueBlock();
}

void TSDocFieldObjectInfoBase::ReadField(TSDocCoreObject& object, TBaseStream& stream) const {
  TSDocStorage* storage = object.GetStorage();
  TSDocFieldObject* current = FieldObject(object);
  TSDocStorageOptimizer plain;
  TSDocStorageOptimizer& optimizer = storage && storage->Optimizer ? *storage->Optimizer : plain;
  const std::string name = optimizer.ReadClassName(stream);
  if (!stream.IsOK()) return;
  if (name.empty()) {
    Set(object, nullptr);
  } else if (current) {
    current->LoadFromStream(stream);
  } else {
    std::unique_ptr<TSDocCoreObject> read = CreateSDocObject(&object, name);
    if (!dynamic_cast<TSDocFieldObject*>(read.get())) {
      throw ESDocError("the field \"{}\" holds an object of class {}, which is not a field object", Name, name);
    }
    read->LoadFromStream(stream);
    Set(object, std::move(read));
  }
  if (kind_ != Kind::FieldsContainer) return;
  stream.BeginReadValueBlockEmpty();
  if (auto* container = static_cast<TSDocFieldsContainer*>(FieldObject(object))) container->LoadItems(storage, stream);
  stream.EndReadBlock();
}

void TSDocFieldObjectInfoBase::CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                                            const TSDocPropertyInfo& other) const {
  const TSDocFieldObject* from = other.FieldObject(source);
  Set(target, from ? from->Clone(&target) : nullptr);
  if (kind_ == Kind::Reference && from) {
    static_cast<TSDocReference*>(FieldObject(target))
        ->SetTarget(static_cast<const TSDocReference*>(from)->PeekTarget());
  }
}

void TSDocFieldObjectInfoBase::AutoCreate(TSDocCoreObject& object) const {
  if (!autoCreate_ || FieldObject(object)) return;
  Set(object, fieldClass_.Create(&object));
  if (kind_ == Kind::Reference) static_cast<TSDocReference*>(FieldObject(object))->DataOwned = Owned;
}

void TSDocFieldObjectInfoBase::OwnerDestroyed(TSDocCoreObject& object) const {
  try {
    Take(object).reset();
  } catch (const std::exception&) {
    // The owner goes on being destroyed.
  }
}

void TSDocFieldObjectInfoBase::ChildDestroyed(TSDocCoreObject& object, const TSDocCoreObject* child) const {
  if (child && FieldObject(object) == child) Take(object).release();
}

// --- Core object ------------------------------------------------------------------------------------

const TSDocClass& TSDocCoreObject::StaticClass() {
  static const TSDocClass sdocClass{"TSDocCoreObject", nullptr, nullptr, &TSDocCoreObject::DeclareFields};
  return sdocClass;
}

void TSDocCoreObject::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddFieldsContainer("StorageObservers", &TSDocCoreObject::StorageObservers, false);
}

TSDocCoreObject::TSDocCoreObject() : serial_(++gLastSerial) {}

void TSDocCoreObject::Construct(TSDocCoreObject* owner) {
  owner_ = owner;
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) info->AutoCreate(*this);
  }
  modified_ = false;
}

void TSDocCoreObject::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  destroying_ = true;
  Notify(SDocEvent::Destroying);
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) info->OwnerDestroyed(*this);
  }
  if (objects_) {
    objects_->FreeAll();
    objects_.reset();
  }
  if (owner_) owner_->ChildDestroyed(this);
  handlers_.clear();
}

TSDocCoreObject::~TSDocCoreObject() { Destroy(); }

TSDocStorage* TSDocCoreObject::GetStorage() const { return owner_ ? owner_->GetStorage() : nullptr; }

void TSDocCoreObject::SetOwner(TSDocCoreObject* owner) { owner_ = owner; }

TSDocCoreObject& TSDocCoreObject::Root() {
  TSDocCoreObject* at = this;
  while (at->owner_) at = at->owner_;
  return *at;
}

void TSDocCoreObject::ChildDestroyed(const TSDocCoreObject* child) {
  if (destroying_) return;
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) info->ChildDestroyed(*this, child);
  }
}

bool TSDocCoreObject::IsModified() const {
  if (modified_) return true;
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) {
      if (const TSDocFieldObject* field = info->FieldObject(*this); field && field->IsModified()) return true;
    }
  }
  return false;
}

bool TSDocCoreObject::IsChanged() const {
  if (IsModified()) return true;
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) {
      if (const TSDocFieldObject* field = info->FieldObject(*this); field && field->IsChanged()) return true;
    }
  }
  return false;
}

void TSDocCoreObject::ClearModified() {
  modified_ = false;
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) {
      if (TSDocFieldObject* field = info->FieldObject(*this)) field->ClearModified();
    }
  }
}

void TSDocCoreObject::SetModified() {
  modified_ = true;
  if (CanNotify()) Notify(SDocEvent::Modified);
}

void TSDocCoreObject::EndUpdate() {
  updateCount_ = std::max(0, updateCount_ - 1);
  if (updateCount_ == 0 && modified_) SetModified();
}

void TSDocCoreObject::Notify(SDocEvent event) {
  const auto kind = static_cast<std::uint8_t>(event);
  if (kind > 7) return;
  if (StorageObservers) {
    for (int i = 0; i < StorageObservers->Count(); ++i) {
      if (auto* observer = dynamic_cast<TSDocObserver*>(StorageObservers->At(i))) observer->Deliver(*this, event);
    }
  }
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << kind);
  // A handler may remove records while this runs: walk a copy of the ids.
  std::vector<std::uint32_t> ids;
  for (const THandlerRecord& record : handlers_) {
    if ((record.Mask & bit) != 0) ids.push_back(record.Id);
  }
  for (const std::uint32_t id : ids) {
    const auto at = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& r) { return r.Id == id; });
    if (at != handlers_.end()) {
      TSDocHandler handler = at->Handler;
      handler(*this, event, 0);
    }
  }
}

std::uint32_t TSDocCoreObject::AddHandler(std::uint8_t mask, TSDocHandler handler) {
  handlers_.push_back({++lastHandler_, mask, std::move(handler)});
  return lastHandler_;
}

void TSDocCoreObject::RemoveHandler(std::uint8_t mask, std::uint32_t id) {
  for (auto at = handlers_.begin(); at != handlers_.end();) {
    if (at->Id == id) at->Mask = static_cast<std::uint8_t>(at->Mask & ~mask);
    at = at->Mask == 0 ? handlers_.erase(at) : at + 1;
  }
}

std::unique_ptr<TSDocCoreObject> TSDocCoreObject::Clone(TSDocCoreObject* owner) const {
  if (!Class().Create) throw ESDocError("the class {} cannot be copied", Class().Name);
  std::unique_ptr<TSDocCoreObject> copy = Class().Create(owner);
  for (const TSDocObjectInfo* level : FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) info->CopyDataFrom(*copy, *this, *info);
  }
  return copy;
}

bool TSDocCoreObject::Equals(const TSDocCoreObject* a, const TSDocCoreObject* b) {
  if (!a || !b) return a == b;
  if (&a->Class() != &b->Class()) return false;
  for (const TSDocObjectInfo* level : a->FieldList().Levels()) {
    for (const TSDocPropertyInfo* info : level->ByVersion()) {
      if (!info->IsEqual(*a, *b, *info)) return false;
    }
  }
  return true;
}

bool TSDocCoreObject::LoadFromStream(TBaseStream& stream) {
  FieldList().LoadObject(*this, stream);
  const bool read = stream.IsOK();
  AfterLoad();
  return read;
}

bool TSDocCoreObject::SaveToStream(TBaseStream& stream) {
  BeforeSave();
  FieldList().StoreObject(*this, stream);
  const bool written = stream.IsOK();
  AfterSave();
  return written;
}

// --- Field objects, IDs and references --------------------------------------------------------------

const TSDocClass& TSDocFieldObject::StaticClass() {
  return SDocClassOf<TSDocFieldObject, TSDocCoreObject>("TSDocFieldObject");
}

const TSDocClass& TSDocObjectID::StaticClass() {
  static const TSDocClass sdocClass{"TSDocObjectID", &TSDocFieldObject::StaticClass(), nullptr,
                                    &TSDocObjectID::DeclareFields};
  return sdocClass;
}

TSDocProvider* TSDocObjectID::GetProvider() {
  if (!provider_) provider_ = SDocProvidersManager().FindProviderForID(*this);
  return provider_;
}

std::int32_t TSDocObjectID::Compare(TSDocObjectID& other) {
  TSDocProvider* mine = GetProvider();
  TSDocProvider* theirs = other.GetProvider();
  if (mine && theirs && mine != theirs) return mine->Serial() < theirs->Serial() ? -1 : 1;
  return CompareSameProvider(other);
}

std::unique_ptr<TSDocObjectID> TSDocObjectID::CloneID(TSDocCoreObject* owner) {
  std::unique_ptr<TSDocCoreObject> copy = Clone(owner);
  auto* id = dynamic_cast<TSDocObjectID*>(copy.get());
  if (!id) return nullptr;
  copy.release();
  id->provider_ = GetProvider();
  CopyUnstoredTo(*id);
  return std::unique_ptr<TSDocObjectID>(id);
}

const TSDocClass& TSDocReference::StaticClass() {
  return SDocClassOf<TSDocReference, TSDocFieldObject>("TSDocReference");
}

void TSDocReference::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddFieldObject("DataID", &TSDocReference::DataID, false);
  info.AddBoolean("DataOwned", &TSDocReference::DataOwned);
}

std::unique_ptr<TSDocReference> TSDocReference::CreateOwned(TSDocCoreObject* owner, bool dataOwned) {
  auto reference = Create(owner);
  reference->DataOwned = dataOwned;
  return reference;
}

TSDocReference::~TSDocReference() {
  if (target_) {
    TSDocObject* target = target_;
    target_ = nullptr;
    target->RemoveReferrer(this);
    if (TSDocStorage* storage = GetStorage()) storage->ReleaseObject(target);
  }
  Destroy();
}

TSDocObject* TSDocReference::GetTarget() {
  if (!target_ && DataID) {
    if (TSDocStorage* storage = GetStorage()) {
      target_ = storage->FindObjectByID(DataID.get());
      if (target_) target_->AddReferrer(this);
    }
  }
  return target_;
}

void TSDocReference::SetTarget(TSDocObject* target) {
  if (target == target_) return;
  TSDocStorage* storage = GetStorage();
  const bool ending = storage && storage->Destroying();
  TSDocObject* old = target_;
  if (OnBeforeChange && !ending) OnBeforeChange(*this, old, target);
  target_ = target;
  if (old) {
    old->RemoveReferrer(this);
    if (storage) storage->ReleaseObject(old);
  }
  // A reference keeps naming its object by ID: pointed elsewhere, it drops an ID that no longer names
  // its target, so that it is written with the new one.
  if (DataID && target && !(target->ObjectID() && DataID->Compare(*target->ObjectID()) == 0)) DataID.reset();
  if (!DataID) SetModified();
  if (target) target->AddReferrer(this);
  if (OnAfterChange && !ending) OnAfterChange(*this, old, target);
}

void TSDocReference::SetDataID(std::unique_ptr<TSDocObjectID> id) {
  if (id.get() == DataID.get()) return;
  DataID = std::move(id);
  if (DataID) DataID->SetOwner(this);
  changed_ = true;
}

void TSDocReference::TakeTargetID() {
  if (DataID || !target_ || !target_->ObjectID()) return;
  SetDataID(target_->ObjectID()->CloneID(this));
}

void TSDocReference::ClearModified() {
  TSDocFieldObject::ClearModified();
  changed_ = false;
}

const TSDocClass& TSDocExternalReference::StaticClass() {
  return SDocClassOf<TSDocExternalReference, TSDocReference>("TSDocExternalReference");
}

TSDocExternalReference::~TSDocExternalReference() {
  SetExternalStorage(nullptr);
  Destroy();
}

void TSDocExternalReference::SetExternalStorage(TSDocStorage* storage) {
  if (storage == external_) return;
  if (external_) external_->RemoveHandler(0xFF, handler_);
  external_ = storage;
  handler_ = 0;
  if (!external_) return;
  const auto ending = static_cast<std::uint8_t>((1u << static_cast<unsigned>(SDocEvent::Destroying)) |
                                                (1u << static_cast<unsigned>(SDocEvent::Ending)));
  handler_ = external_->AddHandler(ending, [this](TSDocCoreObject&, SDocEvent, std::int32_t) {
    DropTarget();
    external_ = nullptr;
    handler_ = 0;
  });
}

const TSDocClass& TSDocObserver::StaticClass() { return SDocClassOf<TSDocObserver, TSDocFieldObject>("TSDocObserver"); }

void TSDocObserver::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddReference("ObserverLink", TSDocObject::StaticClass(), &TSDocObserver::ObserverLink, true);
  info.AddString("ProcName", &TSDocObserver::ProcName);
  info.AddSet("EventTypes", &TSDocObserver::EventTypes);
}

bool TSDocObserver::ResolveHandler() { return static_cast<bool>(Handler); }

void TSDocObserver::Deliver(TSDocCoreObject& sender, SDocEvent event) {
  const auto kind = static_cast<unsigned>(event);
  if (kind >= 8 || (EventTypes[0] & (1u << kind)) == 0 || !ResolveHandler()) return;
  Handler(sender, event, 0);
}

// --- Independent objects ----------------------------------------------------------------------------

const TSDocClass& TSDocObject::StaticClass() { return SDocClassOf<TSDocObject, TSDocCoreObject>("TSDocObject"); }

void TSDocObject::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddReference("ParentRef", TSDocObject::StaticClass(), &TSDocObject::ParentRef, false);
  info.AddObjectsContainer("ChildRefs", &TSDocObject::ChildRefs, false);
}

void TSDocObject::Construct(TSDocCoreObject* owner) { TSDocCoreObject::Construct(owner); }

void TSDocObject::DestroyObject() {
  if (destroyed_) return;
  destroying_ = true;
  std::vector<TSDocReference*> referrers(referrers_.begin(), referrers_.end());
  referrers_.clear();
  for (TSDocReference* reference : referrers) {
    if (reference->OnBeforeChange) reference->OnBeforeChange(*reference, this, nullptr);
    reference->DropTarget();
    reference->SetModified();
  }
  if (owner_ && owner_->Objects()) owner_->Objects()->UnindexID(*this);
  objectID_.reset();
}

TSDocObject::~TSDocObject() {
  DestroyObject();
  Destroy();
}

void TSDocObject::SetObjectID(std::unique_ptr<TSDocObjectID> id) {
  if (id.get() == objectID_.get()) return;
  TObjectIndex* index = owner_ ? owner_->Objects() : nullptr;
  if (index) index->UnindexID(*this);
  objectID_ = std::move(id);
  if (objectID_) objectID_->SetOwner(this);
  if (index) index->IndexID(*this);
  idChanged_ = true;
}

void TSDocObject::SetOwner(TSDocCoreObject* owner) { TSDocCoreObject::SetOwner(owner); }

void TSDocObject::AddReferrer(TSDocReference* reference) {
  if (reference) referrers_.insert(reference);
}

void TSDocObject::RemoveReferrer(TSDocReference* reference) { referrers_.erase(reference); }

TSDocObjectsContainer& TSDocObject::Children() {
  if (!ChildRefs) {
    ChildRefs = TSDocObjectsContainer::Create(this);
    ChildRefs->UseChildRefs = true;
  }
  return *ChildRefs;
}

void TSDocObject::SetParent(TSDocObject* parent) {
  if (!ParentRef) {
    ParentRef = TSDocReference::Create(this);
    ParentRef->OnBeforeChange = [this](TSDocReference&, TSDocObject* old, TSDocObject* next) {
      ParentChanging(old, next);
    };
  }
  ParentRef->SetTarget(parent);
}

TSDocObject* TSDocObject::GetParent() { return ParentRef ? ParentRef->GetTarget() : nullptr; }

void TSDocObject::ParentChanging(TSDocObject* oldParent, TSDocObject* newParent) {
  if (oldParent == newParent) return;
  if (newParent) newParent->Children().AddObject(this);
  if (oldParent && oldParent->ChildRefs) oldParent->ChildRefs->RemoveObject(this);
  SetModified();
}

void TSDocObject::AfterLoad() {
  TSDocCoreObject::AfterLoad();
  if (ParentRef) {
    ParentRef->OnBeforeChange = [this](TSDocReference&, TSDocObject* old, TSDocObject* next) {
      ParentChanging(old, next);
    };
  }
}

void TSDocObject::ClearModified() {
  TSDocCoreObject::ClearModified();
  idChanged_ = false;
}

// --- The object index -------------------------------------------------------------------------------

TObjectIndex::~TObjectIndex() { FreeAll(); }

void TObjectIndex::Insert(std::unique_ptr<TSDocObject> object) {
  TSDocObject& inserted = *object;
  objects_[object->Serial()] = std::move(object);
  IndexID(inserted);
}

std::unique_ptr<TSDocObject> TObjectIndex::Remove(const TSDocObject* object) {
  const auto at = object ? objects_.find(object->Serial()) : objects_.end();
  if (at == objects_.end() || at->second.get() != object) return nullptr;
  UnindexID(*object);
  std::unique_ptr<TSDocObject> taken = std::move(at->second);
  objects_.erase(at);
  return taken;
}

TSDocObject* TObjectIndex::FindByID(TSDocObjectID& id) const {
  const auto at = std::lower_bound(byID_.begin(), byID_.end(), &id, [](TSDocObject* object, TSDocObjectID* key) {
    return object->ObjectID()->Compare(*key) < 0;
  });
  return at != byID_.end() && (*at)->ObjectID()->Compare(id) == 0 ? *at : nullptr;
}

void TObjectIndex::IndexID(TSDocObject& object) {
  if (!object.ObjectID() || !objects_.contains(object.Serial())) return;
  UnindexID(object);
  const auto at = std::lower_bound(byID_.begin(), byID_.end(), &object, [](TSDocObject* a, TSDocObject* b) {
    return a->ObjectID()->Compare(*b->ObjectID()) < 0;
  });
  byID_.insert(at, &object);
}

void TObjectIndex::UnindexID(const TSDocObject& object) {
  const auto at = std::find(byID_.begin(), byID_.end(), &object);
  if (at != byID_.end()) byID_.erase(at);
}

void TObjectIndex::FreeAll() {
  while (!objects_.empty()) {
    auto last = std::prev(objects_.end());
    std::unique_ptr<TSDocObject> object = std::move(last->second);
    UnindexID(*object);
    objects_.erase(last);
    object.reset();
  }
}

}  // namespace ventrolo
