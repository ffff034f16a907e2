#include "store/lmdoc/lm_object.h"

#include <map>

#include "base/stream_errors.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kRefObjectFollows = 1;

struct TLMClassEntry {
  std::string name;
  LMObjectFactory factory;
};

std::map<std::uint8_t, TLMClassEntry>& LMClasses() {
  static std::map<std::uint8_t, TLMClassEntry> classes;
  return classes;
}

int& ReadDepth() {
  thread_local int depth = 0;
  return depth;
}

}  // namespace

// --- Walks through references -----------------------------------------------------------------------

namespace {
thread_local int gWalkDepth = 0;
thread_local std::int64_t gWalked = 0;
}  // namespace

TLMWalkStep::TLMWalkStep(std::string_view walk) {
  if (gWalkDepth == 0) gWalked = 0;
  if (gWalkDepth >= kMaxLMObjectDepth || ++gWalked > kMaxLMObjectsWalked) {
    throw ELMDocError("The objects for the {} are nested more than {} deep or more than {} in all", walk,
                      kMaxLMObjectDepth, kMaxLMObjectsWalked);
  }
  ++gWalkDepth;
}

TLMWalkStep::~TLMWalkStep() { --gWalkDepth; }

// --- Persistent objects -----------------------------------------------------------------------------

TLMPersistentObject::~TLMPersistentObject() {
  if (ownerSource_) ownerSource_->TakeObject().release();
  // The model that the object made for itself names it as its root and goes with it.
  ownModel_.reset();
}

void TLMPersistentObject::Attach(TLMDataModel* model) {
  if (model == nullptr) {
    ownModel_ = DefaultModel();
    model = ownModel_.get();
  }
  model_ = model;
  Init();
  // The own model's root names this object; its holder never frees an object that owns the model.
  if (ownModel_) ownModel_->SetRootObject(std::unique_ptr<TLMPersistentObject>(this));
}

void TLMPersistentObject::SetDataModel(TLMDataModel* model) {
  if (ownerSource_ && ownerSource_->Model() != model) ownerSource_->TakeObject().release();
  model_ = model;
}

void TLMPersistentObject::Assign(const TLMPersistentObject& source) { SetName(source.Name()); }

void TLMPersistentObject::GetText(std::string& text) const { text = Name(); }

std::unique_ptr<TLMPersistentObject> TLMPersistentObject::Clone(TLMDataModel* model) const {
  std::unique_ptr<TLMPersistentObject> copy = CreateLMObject(ClassID(), model);
  if (copy) copy->Assign(*this);
  return copy;
}

void TLMPersistentObject::Save(bool release) {
  if (ownerSource_) ownerSource_->SaveObject(release);
}

void TLMPersistentObject::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  std::string name = stream.ReadStr();
  stream.EndReadBlock();
  if (stream.IsOK()) SetName(std::move(name));
}

void TLMPersistentObject::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  stream.WriteStr(Name());
  stream.EndWriteValueBlock();
}

// --- Models -----------------------------------------------------------------------------------------

bool TLMDataModel::LoadObject(const TLMFlexibleValue&, std::unique_ptr<TLMPersistentObject>&) { return false; }

bool TLMDataModel::StoreObject(TLMFlexibleValue&, TLMPersistentObject*) { return false; }

// --- Holders ----------------------------------------------------------------------------------------

TOwnedDataSource::TOwnedDataSource(TLMDataModel* model, TBaseDataObject* owner) : model_(model), owner_(owner) {
  SetName("Obj");
}

TOwnedDataSource::~TOwnedDataSource() { SetObject(nullptr); }

std::unique_ptr<TLMPersistentObject> TOwnedDataSource::SetOwnedObject(std::unique_ptr<TLMPersistentObject> object) {
  TLMPersistentObject* previous = held_;
  if (object) {
    if (TOwnedDataSource* other = object->OwnerSource(); other && other != this) other->TakeObject().release();
    object->SetOwnerSource(this);
    object->SetDataModel(model_);
  }
  held_ = object.release();
  TBaseDataSource::SetDataObject(held_);
  if (previous && previous != held_) previous->SetOwnerSource(nullptr);
  return std::unique_ptr<TLMPersistentObject>(previous == held_ ? nullptr : previous);
}

void TOwnedDataSource::SetObject(std::unique_ptr<TLMPersistentObject> object) {
  std::unique_ptr<TLMPersistentObject> previous = SetOwnedObject(std::move(object));
  // An object that made its own model is that model's root and owns the holder: it is not freed here.
  if (previous && model_ && previous->OwnModel() == model_) previous.release();
}

void TOwnedDataSource::SetDataObject(TBaseDataObject* object) {
  if (object == nullptr && held_) {
    held_->SetOwnerSource(nullptr);
    held_ = nullptr;
    TBaseDataSource::SetDataObject(nullptr);
  }
}

void TOwnedDataSource::DataChanged(std::uint8_t kind, std::uint32_t /*flags*/) {
  if (kind == kDataChanged && owner_) owner_->DataChanged(0xFFFFFFFF);
}

void TOwnedDataSource::SetModelDeep(TLMDataModel* model) {
  model_ = model;
  if (held_) held_->SetDataModel(model);
}

TLMPersistObjRef::TLMPersistObjRef(TLMDataModel* model, TBaseDataObject* owner)
    : TOwnedDataSource(model, owner), key_(std::make_unique<TLMFlexibleValue>(LMType::Unknown, true)) {
  SetName("ObjRef");
}

TLMPersistentObject* TLMPersistObjRef::Object() {
  if (!OwnedObject() && Model() && key_->ValueType() != LMType::Unknown) {
    std::unique_ptr<TLMPersistentObject> loaded;
    if (Model()->LoadObject(*key_, loaded) && loaded) {
      TOwnedDataSource::SetObject(std::move(loaded));
      modified_ = false;
    } else {
      Model()->CountUnreadObject();
    }
  }
  return OwnedObject();
}

void TLMPersistObjRef::SetObject(std::unique_ptr<TLMPersistentObject> object) {
  TOwnedDataSource::SetObject(std::move(object));
  modified_ = true;
}

void TLMPersistObjRef::DataChanged(std::uint8_t kind, std::uint32_t /*flags*/) {
  if (kind == kDataChanged) modified_ = true;
}

void TLMPersistObjRef::SetModelDeep(TLMDataModel* model) {
  if (model == Model()) return;
  Object();
  key_->SetValueType(LMType::Unknown);
  TOwnedDataSource::SetModelDeep(model);
  if (OwnedObject()) modified_ = true;
}

void TLMPersistObjRef::SaveObject(bool release) {
  if (!modified_ || !Model()) return;
  if (!Model()->StoreObject(*key_, OwnedObject())) return;
  modified_ = false;
  if (release && key_->ValueType() != LMType::Unknown) TOwnedDataSource::SetObject(nullptr);
}

void TLMPersistObjRef::StoreForm(TBaseStream& stream) {
  if (OwnedObject()) SaveObject(false);
  const std::uint8_t flags = 0;
  stream.BeginWriteValueBlock(&flags, 1);
  key_->Store(stream, true);
  stream.EndWriteValueBlock();
}

void TLMPersistObjRef::LoadForm(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  key_ = TLMFlexibleValue::Load(stream, LMType::Unknown);
  if ((flags & kRefObjectFollows) != 0 && stream.IsOK()) {
    std::unique_ptr<TLMPersistentObject> object = ReadLMObject(stream, Model());
    SetOwnedObject(std::move(object));
  }
  stream.EndReadBlock();
  modified_ = false;
}

// --- Registry and the stored form -------------------------------------------------------------------

void RegisterLMClass(std::uint8_t classId, std::string_view name, LMObjectFactory factory) {
  LMClasses().try_emplace(classId, TLMClassEntry{std::string(name), std::move(factory)});
}

bool IsLMClassRegistered(std::uint8_t classId) { return LMClasses().contains(classId); }

std::string_view LMClassName(std::uint8_t classId) {
  const auto found = LMClasses().find(classId);
  return found == LMClasses().end() ? std::string_view() : std::string_view(found->second.name);
}

std::unique_ptr<TLMPersistentObject> CreateLMObject(std::uint8_t classId, TLMDataModel* model) {
  const auto found = LMClasses().find(classId);
  return found == LMClasses().end() ? nullptr : found->second.factory(model);
}

void WriteLMObject(TBaseStream& stream, TLMPersistentObject* object) {
  stream.BeginWriteEmptyHeader();
  if (object) {
    stream.WriteCompactInt(object->ClassID());
    object->Store(stream);
  }
  stream.EndWriteValueBlock();
}

std::unique_ptr<TLMPersistentObject> ReadLMObject(TBaseStream& stream, TLMDataModel* model) {
  struct DepthGuard {
    DepthGuard() { ++ReadDepth(); }
    ~DepthGuard() { --ReadDepth(); }
  } guard;
  stream.BeginReadValueBlockEmpty();
  std::unique_ptr<TLMPersistentObject> object;
  if (ReadDepth() > kMaxLMObjectDepth) {
    stream.Error(kStreamBadData, stream.GetPos());
  } else if (stream.IsOK() && stream.BlockHasMore()) {
    const std::uint32_t id = stream.ReadCompactInt();
    if (stream.IsOK() && id <= 255) object = CreateLMObject(static_cast<std::uint8_t>(id), model);
    if (object) object->Load(stream);
  }
  stream.EndReadBlock();
  if (!stream.IsOK()) object.reset();
  return object;
}

}  // namespace ventrolo
