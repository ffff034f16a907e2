#include "store/sdoc_storage.h"

namespace ventrolo {

// --- Fields containers ------------------------------------------------------------------------------

const TSDocClass& TSDocFieldsContainer::StaticClass() {
  return SDocClassOf<TSDocFieldsContainer, TSDocFieldObject>("TSDocFieldsContainer");
}

TSDocFieldsContainer::~TSDocFieldsContainer() {
  destroying_ = true;
  ReleaseCursors();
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
  const auto index = static_cast<std::int32_t>(at - items_.begin());
  items_.insert(at, std::move(item));
  TellCursors(TSDocContainerIndex::Change::Inserted, index);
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
  TellCursors(TSDocContainerIndex::Change::Removing, index);
  std::unique_ptr<TSDocFieldObject> taken = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  SetModified();
  return taken;
}

bool TSDocFieldsContainer::DeleteItem(const TSDocFieldObject* item) { return TakeItem(item) != nullptr; }

void TSDocFieldsContainer::Clear() {
  ReleaseCursors();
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
    TellCursors(TSDocContainerIndex::Change::Removing, static_cast<std::int32_t>(at - items_.begin()));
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
  ReleaseCursors();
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

void TSDocFieldsContainer::TellCursors(TSDocContainerIndex::Change change, std::int32_t index) {
  for (TSDocContainerIndex* cursor : std::vector<TSDocContainerIndex*>(cursors_)) cursor->ItemsChanged(change, index);
}

void TSDocFieldsContainer::ReleaseCursors() {
  for (TSDocContainerIndex* cursor : cursors_) {
    cursor->container_ = nullptr;
    cursor->Position = -1;
  }
  cursors_.clear();
}

TSDocCoreObject* TSDocFieldsContainer::ItemObject(std::int32_t index) {
  return index >= 0 && index < Count() ? At(index) : nullptr;
}

std::unique_ptr<TSDocContainerIndex> TSDocFieldsContainer::FindItem(const TSDocFieldObject* item) {
  return CreateCursor(IndexOf(item), true);
}

std::unique_ptr<TSDocContainerIndex> TSDocFieldsContainer::CreateCursor(std::int32_t position, bool single) {
  if (single) return std::make_unique<TSingleContainerCursor>(this, position);
  return std::make_unique<TMultiContainerCursor>(this, position);
}

bool TSDocFieldsContainer::DeleteAt(TSDocContainerIndex& cursor) {
  if (cursor.Container() != this || !cursor.IsValid()) return false;
  do {
    DeleteItem(At(cursor.Position));
  } while (cursor.Next());
  SetModified();
  return true;
}

bool TSDocFieldsContainer::MoveItems(TSDocFieldsContainer* target, TSDocContainerIndex& cursor) {
  if (!target || cursor.Container() != this || !cursor.IsValid()) return false;
  if (target == this) return true;
  do {
    std::unique_ptr<TSDocFieldObject> item = TakeItem(At(cursor.Position));
    item->SetOwner(target);
    target->AddItem(item);
  } while (cursor.Next());
  SetModified();
  return true;
}

std::unique_ptr<TSDocContainerIndex> TSDocFieldsContainer::CreateSortIndex(std::string_view fieldName) {
  std::unique_ptr<TSDocContainerIndex> iterator = CreateIterator();
  if (Count() == 0) return iterator;
  const auto unsortable = [&] { return ESDocContainer("the items cannot be sorted by the field \"{}\"", fieldName); };
  const TSDocCoreObject* first = ItemObject(0);
  if (!first) throw unsortable();
  const TSDocCoreObject* holder = first;
  const TSDocPropertyInfo* info = first->FieldList().FindProperty(fieldName, true, &holder);
  double number = 0.0;
  std::string text;
  if (!info || !holder || !info->GetValueForSort(*holder, number, text)) throw unsortable();
  struct TKey {
    double number = 0.0;
    std::string text;
    std::int32_t index = 0;
  };
  std::vector<TKey> keys(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < Count(); ++i) {
    TKey& key = keys[static_cast<std::size_t>(i)];
    key.index = i;
    const TSDocCoreObject* item = ItemObject(i);
    if (!item) continue;
    const TSDocCoreObject* at = item;
    if (const TSDocPropertyInfo* own = item->FieldList().FindProperty(fieldName, true, &at); own && at) {
      own->GetValueForSort(*at, key.number, key.text);
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
    return a.text != b.text ? a.text < b.text : a.number < b.number;
  });
  std::vector<std::int32_t> order;
  order.reserve(keys.size());
  for (const TKey& key : keys) order.push_back(key.index);
  return std::make_unique<TSDocContainerSortIndex>(this, std::move(order));
}

// --- Cursors ----------------------------------------------------------------------------------------

TSDocContainerIndex::TSDocContainerIndex(TSDocFieldsContainer* container, std::int32_t position)
    : Position(position), container_(container) {
  if (container_) container_->cursors_.push_back(this);
}

TSDocContainerIndex::~TSDocContainerIndex() {
  if (container_) std::erase(container_->cursors_, this);
}

bool TSDocContainerIndex::IsValid() const { return container_ && Position >= 0 && Position < container_->Count(); }

TSDocCoreObject* TSDocContainerIndex::GetCurrent() { return IsValid() ? container_->ItemObject(Position) : nullptr; }

void TSingleContainerCursor::ItemsChanged(Change change, std::int32_t index) {
  if (!IsValid() && change == Change::Removing) return;
  if (change == Change::Inserted && index <= Position) {
    ++Position;
  } else if (change == Change::Removing) {
    if (index < Position)
      --Position;
    else if (index == Position)
      Position = -1;
  }
}

std::unique_ptr<TSDocContainerIndex> TSingleContainerCursor::Clone() const {
  return std::make_unique<TSingleContainerCursor>(Container(), Position);
}

bool TSingleContainerCursor::Next() {
  Position = -1;
  return false;
}

void TSingleContainerCursor::ForEach(const std::function<void(TSDocCoreObject*)>& action) {
  if (IsValid()) action(GetCurrent());
}

void TMultiContainerCursor::ItemsChanged(Change change, std::int32_t index) {
  if (Position < 0) return;
  if (change == Change::Inserted) {
    if (index == Position && Deleted) {
      Deleted = false;
    } else if (index <= Position) {
      ++Position;
    }
    return;
  }
  Deleted = index == Position;
  if (!Deleted && index < Position) --Position;
}

std::unique_ptr<TSDocContainerIndex> TMultiContainerCursor::Clone() const {
  return std::make_unique<TMultiContainerCursor>(Container(), Position);
}

bool TMultiContainerCursor::Next() {
  if (!IsValid() && !(Deleted && Position >= 0)) return false;
  if (!Deleted) ++Position;
  Deleted = false;
  return IsValid();
}

bool TMultiContainerCursor::First() {
  if (!IsValid()) return false;
  Position = 0;
  Deleted = false;
  return IsValid();
}

bool TMultiContainerCursor::MoveBy(std::int32_t count) {
  if (!IsValid()) return false;
  Position += count;
  Deleted = false;
  return IsValid();
}

void TMultiContainerCursor::ForEach(const std::function<void(TSDocCoreObject*)>& action) {
  if (!IsValid()) return;
  for (; IsValid(); ++Position) action(GetCurrent());
}

TSDocContainerSortIndex::TSDocContainerSortIndex(TSDocFieldsContainer* container, std::vector<std::int32_t> order)
    : TMultiContainerCursor(container, order.empty() ? -1 : order.front()), order_(std::move(order)) {}

void TSDocContainerSortIndex::ItemsChanged(Change /*change*/, std::int32_t /*index*/) { Position = -1; }

std::unique_ptr<TSDocContainerIndex> TSDocContainerSortIndex::Clone() const {
  auto copy = std::make_unique<TSDocContainerSortIndex>(Container(), order_);
  copy->OrderPos = OrderPos;
  copy->Position = Position;
  return copy;
}

bool TSDocContainerSortIndex::MoveTo(std::int64_t orderPos) {
  OrderPos = static_cast<std::int32_t>(orderPos);
  const bool inside = orderPos >= 0 && orderPos < std::ssize(order_);
  Position = inside ? order_[static_cast<std::size_t>(orderPos)] : -1;
  Deleted = false;
  return inside;
}

void TSDocContainerSortIndex::ForEach(const std::function<void(TSDocCoreObject*)>& action) {
  if (!IsValid()) return;
  for (std::int64_t at = OrderPos; at < std::ssize(order_); ++at) {
    MoveTo(at);
    action(GetCurrent());
  }
  Position = -1;
}

const TSDocClass& TSLinksChildsContainer::StaticClass() {
  return SDocClassOf<TSLinksChildsContainer, TSDocFieldsContainer>("TSLinksChildsContainer");
}

void TSLinksChildsContainer::SetModified() {
  TSDocFieldsContainer::SetModified();
  if (CanNotify() && Owner() && !Owner()->Destroying()) Owner()->SetModified();
}

TSDocReference* TSLinksChildsContainer::LinkAt(int index) const { return dynamic_cast<TSDocReference*>(At(index)); }

TSDocCoreObject* TSLinksChildsContainer::ItemObject(std::int32_t index) {
  TSDocReference* link = index >= 0 && index < Count() ? LinkAt(index) : nullptr;
  return link ? link->GetTarget() : nullptr;
}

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
