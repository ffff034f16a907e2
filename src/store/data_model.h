// The small framework under the spectroscopy document model: objects that hand out counted interface
// references and are not freed while one is held; a model that owns named components; data objects
// that tell their sources about changes, with an update lock that holds change notices back and sends
// them as one; data sources that link to a data object (by name after loading) and pass the notices on
// to the data links that listen to them. Components stand in the order of their creation.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

class EInterfaceProviderObjectDestroyFail : public EQORException {
 public:
  using EQORException::EQORException;
};

/// An object that hands out interface references and counts them.
class TBaseInterfaceProviderObject {
 public:
  virtual ~TBaseInterfaceProviderObject() = default;
  std::int32_t RefCount() const { return refCount_; }
  /// When set, the object frees itself as soon as a release brings the count to 0. Only for objects that
  /// nothing else owns.
  bool FreeOnRelease = false;

  std::int32_t AddRef() { return ++refCount_; }
  std::int32_t Release();
  /// A reference to the interface (counted), or null when the object does not provide it.
  template <typename Interface>
  Interface* QueryInterface() {
    auto* provided = dynamic_cast<Interface*>(this);
    if (provided) AddRef();
    return provided;
  }
  /// Raises EInterfaceProviderObjectDestroyFail while references are held.
  void CheckReleased() const;

 protected:
  TBaseInterfaceProviderObject() = default;

 private:
  std::int32_t refCount_ = 0;
};

/// Frees an object unless interface references to it are held; then it raises and the object stays.
template <typename T>
void FreeProvider(std::unique_ptr<T>& object) {
  if (!object) return;
  object->CheckReleased();
  object.reset();
}

class TBaseDataModel;
class TBaseDataObject;
class TBaseDataSource;

/// Change notices: kind 0 the data changed (the flags say what), kind 1 the linked object was replaced.
enum : std::uint8_t { kDataChanged = 0, kLinkChanged = 1 };

class TBaseDataComponent : public TBaseInterfaceProviderObject {
 public:
  ~TBaseDataComponent() override;

  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  TBaseDataModel* DataModel() const { return model_; }
  std::uint64_t Serial() const { return serial_; }
  /// Called once every component of a model has been loaded.
  virtual void ResolveLinks() {}
  /// A value block with an empty header holding the name as a short string.
  virtual void Load(TBaseStream& stream);
  virtual void Store(TBaseStream& stream);

 protected:
  TBaseDataComponent();

 private:
  friend class TBaseDataModel;
  std::string name_;
  TBaseDataModel* model_ = nullptr;
  std::uint64_t serial_;
};

/// A model owns its components and finds them by name.
class TBaseDataModel {
 public:
  TBaseDataModel() = default;
  virtual ~TBaseDataModel();
  TBaseDataModel(const TBaseDataModel&) = delete;
  TBaseDataModel& operator=(const TBaseDataModel&) = delete;

  /// Name look-up without regard to case.
  bool IgnoreCase = false;

  /// Takes the component (a component is in the list once).
  TBaseDataComponent* AddComponent(std::unique_ptr<TBaseDataComponent> component);
  template <typename T, typename... Args>
  T* Add(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// Hands the component back without freeing it.
  virtual std::unique_ptr<TBaseDataComponent> RemoveComponent(TBaseDataComponent* component);
  /// Moves a component of this model into another one (or out, into the answer, for null).
  std::unique_ptr<TBaseDataComponent> MoveComponent(TBaseDataComponent* component, TBaseDataModel* target);
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  /// The first component with that name, in creation order.
  TBaseDataComponent* FindComponent(std::string_view name) const;
  template <typename Action>
  void ForEach(Action&& action) const {
    for (const auto& entry : components_) action(*entry.second);
  }

 private:
  std::map<std::uint64_t, std::unique_ptr<TBaseDataComponent>> components_;
};

/// Something that keeps a list in which data objects stand; it is told when one of them goes.
class IDataObjectDependant {
 public:
  virtual ~IDataObjectDependant() = default;
  virtual void RemoveDataObject(TBaseDataObject* object) = 0;
};

class TBaseDataObject : public TBaseDataComponent {
 public:
  ~TBaseDataObject() override;

  /// Kind 0 reaches the sources at once unless updates are locked (then its flags are held back);
  /// other kinds always go at once.
  virtual void Notify(std::uint8_t kind, std::uint32_t flags, TBaseDataComponent* sender);
  void DataChanged(std::uint32_t flags) { Notify(kDataChanged, flags, this); }
  void BeginUpdate() { ++updateCount_; }
  /// The last one sends one notice with the flags held back meanwhile (also when they are 0).
  void EndUpdate();
  std::uint32_t PendingFlags() const { return pendingFlags_; }

  void AddSource(TBaseDataSource* source) { sources_.push_back(source); }
  void RemoveSource(TBaseDataSource* source);
  const std::vector<TBaseDataSource*>& Sources() const { return sources_; }
  void AddDependant(IDataObjectDependant* dependant) { dependants_.push_back(dependant); }
  void RemoveDependant(IDataObjectDependant* dependant);

 private:
  std::uint32_t pendingFlags_ = 0;
  std::int32_t updateCount_ = 0;
  std::vector<TBaseDataSource*> sources_;
  std::vector<IDataObjectDependant*> dependants_;
};

/// A listener of a data source.
class TDataLink {
 public:
  virtual ~TDataLink();
  virtual void DataChanged(std::uint8_t kind, std::uint32_t flags, TBaseDataObject* object) = 0;
  TBaseDataSource* Source() const { return source_; }

 private:
  friend void SetLinkSource(TDataLink& link, TBaseDataSource* source);
  friend void SetLinkOwnedSource(TDataLink& link, std::unique_ptr<TBaseDataSource> source);
  TBaseDataSource* source_ = nullptr;
  /// A source that the link owns and frees when it leaves it.
  std::unique_ptr<TBaseDataSource> owned_;
};

class TBaseDataSource : public TBaseDataComponent {
 public:
  ~TBaseDataSource() override;

  virtual TBaseDataObject* GetDataObject() const { return object_; }
  /// Links the object and tells the links (kind 1), also when the new object is null.
  virtual void SetDataObject(TBaseDataObject* object);
  /// A hook after the links have heard of a notice.
  virtual void DataChanged(std::uint8_t /*kind*/, std::uint32_t /*flags*/) {}
  void NotifyLinks(std::uint8_t kind, std::uint32_t flags, TBaseDataObject* object);
  void AddLink(TDataLink* link) { links_.push_back(link); }
  void RemoveLink(TDataLink* link);
  const std::vector<TDataLink*>& Links() const { return links_; }
  const std::string& DataObjectName() const { return objectName_; }

  /// Links the object named at loading, through the model; a component of another kind raises EFail.
  void ResolveLinks() override;
  /// Behind the component's block, the linked object's name as a short string.
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 private:
  TBaseDataObject* object_ = nullptr;
  std::string objectName_;
  std::vector<TDataLink*> links_;
};

/// Attaches a link to a source (or detaches it with null); the link hears of the source's object.
void SetLinkSource(TDataLink& link, TBaseDataSource* source);
/// The same with a source that the link owns from now on.
void SetLinkOwnedSource(TDataLink& link, std::unique_ptr<TBaseDataSource> source);

/// The data-source kinds known to the program; the room for them grows as 16, 32, 64 ...
void ClearDataSourceClasses();
void RegisterDataSourceClass(std::string_view name);
const std::vector<std::string>& DataSourceClasses();
std::size_t DataSourceClassRoom();

}  // namespace ventrolo
