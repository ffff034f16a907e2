#include "store/sdoc_storage.h"

namespace ventrolo {

// --- Fields containers ------------------------------------------------------------------------------

const TSDocClass& TSDocFieldsContainer::StaticClass() {
  return SDocClassOf<TSDocFieldsContainer, TSDocFieldObject>("TSDocFieldsContainer");
}

TSDocFieldsContainer::~TSDocFieldsContainer() {
  destroying_ = true;
  items_.clear();
  Destroy();
}

bool TSDocFieldsContainer::AddItem(std::unique_ptr<TSDocFieldObject>& item) {
  if (!item) return false;
  if (item->Owner() && item->Owner() != this) throw ESDocContainer("the item belongs to another object");
  if (IndexOf(item.get()) >= 0) return false;
  item->SetOwner(this);
  const auto at = std::lower_bound(items_.begin(), items_.end(), item->Serial(),
                                   [](const auto& a, std::uint64_t serial) { return a->Serial() < serial; });
  items_.insert(at, std::move(item));
  SetModified();
  return true;
}

int TSDocFieldsContainer::IndexOf(const TSDocFieldObject* item) const {
  if (!item) return -1;
  const auto at = std::lower_bound(items_.begin(), items_.end(), item->Serial(),
                                   [](const auto& a, std::uint64_t serial) { return a->Serial() < serial; });
  return at != items_.end() && at->get() == item ? static_cast<int>(at - items_.begin()) : -1;
}

std::unique_ptr<TSDocFieldObject> TSDocFieldsContainer::TakeItem(const TSDocFieldObject* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  std::unique_ptr<TSDocFieldObject> taken = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  SetModified();
  return taken;
}

bool TSDocFieldsContainer::DeleteItem(const TSDocFieldObject* item) { return TakeItem(item) != nullptr; }

void TSDocFieldsContainer::Clear() {
  std::vector<std::unique_ptr<TSDocFieldObject>> items = std::move(items_);
  items_.clear();
  items.clear();
  SetModified();
}

void TSDocFieldsContainer::ChildDestroyed(const TSDocCoreObject* child) {
  TSDocFieldObject::ChildDestroyed(child);
  if (destroying_) return;
  const auto at = std::find_if(items_.begin(), items_.end(), [child](const auto& item) { return item.get() == child; });
  if (at != items_.end()) {
    at->release();
    items_.erase(at);
  }
}

bool TSDocFieldsContainer::IsModified() const {
  return TSDocFieldObject::IsModified() ||
         std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->IsModified(); });
}

void TSDocFieldsContainer::ClearModified() {
  TSDocFieldObject::ClearModified();
  for (auto& item : items_) item->ClearModified();
}

void TSDocFieldsContainer::SetModified() { TSDocFieldObject::SetModified(); }

void TSDocFieldsContainer::StoreItems(TSDocStorage* storage, TBaseStream& stream) {
  stream.WriteLong(Count());
  for (auto& item : items_) SDocWriteObject(storage, item.get(), stream);
}

void TSDocFieldsContainer::LoadItems(TSDocStorage* storage, TBaseStream& stream) {
  items_.clear();
  const std::int32_t count = stream.ReadLong();
  // Every item takes at least its class part.
  if (count < 0 || (stream.Remaining() >= 0 && count > stream.Remaining() / 2)) {
    stream.Error(kStreamBadData, count);
    return;
  }
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    std::unique_ptr<TSDocCoreObject> read = SDocReadObject(storage, this, stream);
    if (!read) continue;
    auto* item = dynamic_cast<TSDocFieldObject*>(read.get());
    if (!item) throw ESDocContainer("a container item of class {} is not a field object", read->Class().Name);
    read.release();
    items_.emplace_back(item);
  }
}

const TSDocClass& TSLinksChildsContainer::StaticClass() {
  return SDocClassOf<TSLinksChildsContainer, TSDocFieldsContainer>("TSLinksChildsContainer");
}

void TSLinksChildsContainer::SetModified() {
  TSDocFieldsContainer::SetModified();
  if (CanNotify() && Owner() && !Owner()->Destroying()) Owner()->SetModified();
}

TSDocReference* TSLinksChildsContainer::LinkAt(int index) const { return dynamic_cast<TSDocReference*>(At(index)); }

TSDocReference* TSLinksChildsContainer::FindByID(TSDocObjectID& id) const {
  for (const auto& item : items_) {
    auto* link = dynamic_cast<TSDocReference*>(item.get());
    if (link && link->GetDataID() && link->GetDataID()->Compare(id) == 0) return link;
  }
  return nullptr;
}

// --- Objects containers -----------------------------------------------------------------------------

const TSDocClass& TSDocObjectsContainer::StaticClass() {
  return SDocClassOf<TSDocObjectsContainer, TSDocFieldObject>("TSDocObjectsContainer");
}

void TSDocObjectsContainer::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddFieldsContainer("References", &TSDocObjectsContainer::References, false);
  info.AddBoolean("UseChildRefs", &TSDocObjectsContainer::UseChildRefs);
}

TSLinksChildsContainer& TSDocObjectsContainer::Links() {
  if (!References) References = TSLinksChildsContainer::Create(this);
  auto* links = dynamic_cast<TSLinksChildsContainer*>(References.get());
  if (!links) {
    // A container read from a stream holds a plain fields container: its items move into links.
    auto replacement = TSLinksChildsContainer::Create(this);
    while (References->Count() > 0) {
      std::unique_ptr<TSDocFieldObject> item = References->TakeItem(References->At(0));
      item->SetOwner(nullptr);
      replacement->AddItem(item);
    }
    References = std::move(replacement);
    links = static_cast<TSLinksChildsContainer*>(References.get());
  }
  return *links;
}

TSDocObject* TSDocObjectsContainer::ObjectAt(int index) {
  TSDocReference* link = Links().LinkAt(index);
  return link ? link->GetTarget() : nullptr;
}

TSDocReference* TSDocObjectsContainer::FindLink(TSDocObject* object) {
  if (!object) return nullptr;
  TSLinksChildsContainer& links = Links();
  for (int i = 0; i < links.Count(); ++i) {
    if (TSDocReference* link = links.LinkAt(i); link && link->PeekTarget() == object) return link;
  }
  return object->ObjectID() ? links.FindByID(*object->ObjectID()) : nullptr;
}

void TSDocObjectsContainer::WatchLink(TSDocReference& link) {
  link.OnBeforeChange = [this](TSDocReference& sender, TSDocObject*, TSDocObject* next) {
    if (next || !References) return;
    if (std::unique_ptr<TSDocFieldObject> taken = References->TakeItem(&sender)) {
      taken->SetOwner(this);
      moved_.push_back(std::move(taken));
    }
  };
}

bool TSDocObjectsContainer::AddObject(TSDocObject* object) {
  if (!object || Contains(object)) return false;
  TSLinksChildsContainer& links = Links();
  std::unique_ptr<TSDocFieldObject> link = TSDocReference::CreateOwned(&links, UseChildRefs);
  auto* reference = static_cast<TSDocReference*>(link.get());
  reference->SetTarget(object);
  WatchLink(*reference);
  return links.AddItem(link);
}

bool TSDocObjectsContainer::RemoveObject(TSDocObject* object) {
  TSDocReference* link = FindLink(object);
  if (!link) return false;
  link->OnBeforeChange = nullptr;
  return Links().DeleteItem(link);
}

void TSDocObjectsContainer::AfterLoad() {
  TSDocFieldObject::AfterLoad();
  if (!References) return;
  TSLinksChildsContainer& links = Links();
  for (int i = 0; i < links.Count(); ++i) {
    if (TSDocReference* link = links.LinkAt(i)) WatchLink(*link);
  }
}

bool TSDocObjectsContainer::IsModified() const {
  return TSDocFieldObject::IsModified() || (References && References->IsModified());
}

}  // namespace ventrolo
