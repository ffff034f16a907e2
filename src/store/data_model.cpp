#include "store/data_model.h"

#include <algorithm>
#include <atomic>

#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::size_t kSmallestClassRoom = 8;

std::atomic<std::uint64_t> gLastComponent{0};

struct TSourceClasses {
  std::vector<std::string> names;
  std::size_t room = 0;
};

TSourceClasses& SourceClasses() {
  static TSourceClasses classes;
  return classes;
}

/// Calls action for each item of a copy of the list that is still in the list when its turn comes, so
/// that receivers may attach and detach meanwhile.
template <typename T, typename Action>
void SafeForEach(const std::vector<T*>& list, Action&& action) {
  const std::vector<T*> copy = list;
  for (T* item : copy) {
    if (std::find(list.begin(), list.end(), item) != list.end()) action(item);
  }
}

}  // namespace

std::int32_t TBaseInterfaceProviderObject::Release() {
  const std::int32_t count = --refCount_;
  if (FreeOnRelease && count == 0) delete this;
  return count;
}

void TBaseInterfaceProviderObject::CheckReleased() const {
  if (refCount_ > 0) {
    throw EInterfaceProviderObjectDestroyFail(
        "All object interfaces should be released manually by calling \":= nil\"");
  }
}

// --- Components and models --------------------------------------------------------------------------

TBaseDataComponent::TBaseDataComponent() : serial_(++gLastComponent) {}

TBaseDataComponent::~TBaseDataComponent() = default;

void TBaseDataComponent::Store(TBaseStream& stream) {
  stream.BeginWriteEmptyHeader();
  stream.WriteShortStr(name_.substr(0, TBaseStream::kMaxShortStr));
  stream.EndWriteValueBlock();
}

void TBaseDataComponent::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  std::string name = stream.ReadShortStr();
  stream.EndReadBlock();
  if (stream.IsOK()) name_ = std::move(name);
}

TBaseDataModel::~TBaseDataModel() {
  while (!components_.empty()) {
    auto last = std::prev(components_.end());
    std::unique_ptr<TBaseDataComponent> component = std::move(last->second);
    components_.erase(last);
    component->model_ = nullptr;
    component.reset();
  }
}

TBaseDataComponent* TBaseDataModel::AddComponent(std::unique_ptr<TBaseDataComponent> component) {
  if (!component) return nullptr;
  TBaseDataComponent* added = component.get();
  added->model_ = this;
  components_.try_emplace(added->Serial(), std::move(component));
  return added;
}

std::unique_ptr<TBaseDataComponent> TBaseDataModel::RemoveComponent(TBaseDataComponent* component) {
  const auto at = component ? components_.find(component->Serial()) : components_.end();
  if (at == components_.end()) return nullptr;
  std::unique_ptr<TBaseDataComponent> taken = std::move(at->second);
  components_.erase(at);
  taken->model_ = nullptr;
  return taken;
}

std::unique_ptr<TBaseDataComponent> TBaseDataModel::MoveComponent(TBaseDataComponent* component,
                                                                  TBaseDataModel* target) {
  if (target == this) return nullptr;
  std::unique_ptr<TBaseDataComponent> taken = RemoveComponent(component);
  if (taken && target) {
    target->AddComponent(std::move(taken));
    return nullptr;
  }
  return taken;
}

TBaseDataComponent* TBaseDataModel::FindComponent(std::string_view name) const {
  for (const auto& entry : components_) {
    const std::string& own = entry.second->Name();
    if (IgnoreCase ? SameText(own, name) : own == name) return entry.second.get();
  }
  return nullptr;
}

// --- Data objects -----------------------------------------------------------------------------------

TBaseDataObject::~TBaseDataObject() {
  while (!sources_.empty()) sources_.back()->SetDataObject(nullptr);
  while (!dependants_.empty()) {
    IDataObjectDependant* dependant = dependants_.back();
    dependants_.pop_back();
    dependant->RemoveDataObject(this);
  }
}

void TBaseDataObject::Notify(std::uint8_t kind, std::uint32_t flags, TBaseDataComponent* sender) {
  auto* object = dynamic_cast<TBaseDataObject*>(sender);
  if (kind != kDataChanged) {
    for (TBaseDataSource* source : std::vector<TBaseDataSource*>(sources_)) source->NotifyLinks(kind, flags, object);
    return;
  }
  if (updateCount_ > 0) {
    pendingFlags_ |= flags;
    return;
  }
  SafeForEach(sources_, [&](TBaseDataSource* source) { source->NotifyLinks(kDataChanged, flags, object); });
  pendingFlags_ = 0;
}

void TBaseDataObject::EndUpdate() {
  if (--updateCount_ == 0) Notify(kDataChanged, pendingFlags_, this);
}

void TBaseDataObject::RemoveSource(TBaseDataSource* source) { std::erase(sources_, source); }

void TBaseDataObject::RemoveDependant(IDataObjectDependant* dependant) { std::erase(dependants_, dependant); }

// --- Sources and links ------------------------------------------------------------------------------

TBaseDataSource::~TBaseDataSource() {
  while (!links_.empty()) SetLinkSource(*links_.back(), nullptr);
  SetDataObject(nullptr);
}

void TBaseDataSource::SetDataObject(TBaseDataObject* object) {
  if (object == object_) return;
  if (object_) object_->RemoveSource(this);
  object_ = object;
  if (object_) object_->AddSource(this);
  NotifyLinks(kLinkChanged, 0, object);
}

void TBaseDataSource::NotifyLinks(std::uint8_t kind, std::uint32_t flags, TBaseDataObject* object) {
  SafeForEach(links_, [&](TDataLink* link) { link->DataChanged(kind, flags, object); });
  DataChanged(kind, flags);
}

void TBaseDataSource::RemoveLink(TDataLink* link) { std::erase(links_, link); }

void TBaseDataSource::ResolveLinks() {
  TBaseDataObject* found = nullptr;
  if (!objectName_.empty() && DataModel()) {
    if (TBaseDataComponent* component = DataModel()->FindComponent(objectName_)) {
      found = dynamic_cast<TBaseDataObject*>(component);
      if (!found) throw EFail("the component \"{}\" is not a data object", objectName_);
    }
  }
  SetDataObject(found);
  objectName_.clear();
}

void TBaseDataSource::Store(TBaseStream& stream) {
  TBaseDataComponent::Store(stream);
  objectName_ = object_ ? object_->Name() : std::string();
  stream.WriteShortStr(objectName_.substr(0, TBaseStream::kMaxShortStr));
}

void TBaseDataSource::Load(TBaseStream& stream) {
  TBaseDataComponent::Load(stream);
  objectName_ = stream.ReadShortStr();
}

TDataLink::~TDataLink() {
  if (source_) source_->RemoveLink(this);
}

void SetLinkSource(TDataLink& link, TBaseDataSource* source) {
  if (source == link.source_) return;
  std::unique_ptr<TBaseDataSource> left;
  if (link.source_) {
    link.source_->RemoveLink(&link);
    if (link.owned_.get() == link.source_) left = std::move(link.owned_);
  }
  link.source_ = source;
  if (source) {
    source->AddLink(&link);
    link.DataChanged(kLinkChanged, 0, source->GetDataObject());
  } else {
    link.DataChanged(kLinkChanged, 0, nullptr);
  }
  left.reset();
}

void SetLinkOwnedSource(TDataLink& link, std::unique_ptr<TBaseDataSource> source) {
  TBaseDataSource* raw = source.get();
  SetLinkSource(link, raw);
  link.owned_ = std::move(source);
}

// --- Registry ---------------------------------------------------------------------------------------

void ClearDataSourceClasses() { SourceClasses() = TSourceClasses{}; }

void RegisterDataSourceClass(std::string_view name) {
  TSourceClasses& classes = SourceClasses();
  if (classes.room <= classes.names.size()) classes.room = 2 * std::max(classes.room, kSmallestClassRoom);
  classes.names.reserve(classes.room);
  classes.names.emplace_back(name);
}

const std::vector<std::string>& DataSourceClasses() { return SourceClasses().names; }

std::size_t DataSourceClassRoom() { return SourceClasses().room; }

}  // namespace ventrolo
