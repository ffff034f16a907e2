// Objects of the structured document store. A stored class declares its persistent fields once, by name,
// in a static DeclareFields; everything the store does with a field (write, read, copy, compare, create
// and free field objects) goes through the field's descriptor. An object's stream form is its class
// (a name, or a number of the container's class table), the format level and, for each class level from
// the root class down, that level's version and a value block of its fields ordered by version, then
// name, so that older and newer programs skip what they do not know (docs/formats.md).
//
// Creation has two phases: a class's Create makes the object and only then creates its auto-created
// field objects and registers it with its storage, so that every virtual call reaches the final class.
// Orders between objects follow creation numbers, never addresses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "base/stream.h"

namespace ventrolo {

class TSDocCoreObject;
class TSDocFieldObject;
class TSDocObject;
class TSDocObjectID;
class TSDocObjectInfo;
class TSDocReference;
class TSDocStorage;
class TSDocFieldsContainer;
class TSDocObjectsContainer;
template <typename T, typename Form>
class TNumberVector;
struct ExtendedForm;
using TExtendedVector = TNumberVector<double, ExtendedForm>;

class ESDocError : public EQORException {
 public:
  using EQORException::EQORException;
};
class ESDocContainer : public ESDocError {
 public:
  using ESDocError::ESDocError;
};

/// The store's format level, written at the start of every object; not below any class or field version.
inline constexpr std::uint8_t kSDocFormatLevel = 15;

/// A stored class: its name as streams hold it, its parent, its factory and its field declarations.
struct TSDocClass {
  std::string Name;
  const TSDocClass* Parent = nullptr;
  std::unique_ptr<TSDocCoreObject> (*Create)(TSDocCoreObject* owner) = nullptr;
  void (*Declare)(TSDocObjectInfo& info) = nullptr;

  bool DerivesFrom(const TSDocClass& other) const;
};

/// The class of T, made on first use: T needs a static Create(owner) and a static DeclareFields(info).
template <typename T, typename Parent>
const TSDocClass& SDocClassOf(std::string_view name) {
  static const TSDocClass sdocClass{
      std::string(name), &Parent::StaticClass(),
      [](TSDocCoreObject* owner) -> std::unique_ptr<TSDocCoreObject> { return T::Create(owner); }, &T::DeclareFields};
  return sdocClass;
}

// --- Field descriptors ------------------------------------------------------------------------------

class TSDocPropertyInfo {
 public:
  TSDocPropertyInfo(std::string name) : Name(std::move(name)) {}
  virtual ~TSDocPropertyInfo() = default;

  std::string Name;
  std::uint8_t Version = 0;

  /// Same descriptor name and kind, and equal values.
  virtual bool IsEqual(const TSDocCoreObject& a, const TSDocCoreObject& b, const TSDocPropertyInfo& other) const;
  /// The field of a minus that of b (32-bit, wrapping) for integers; 0 for the others.
  virtual std::int32_t Compare(const TSDocCoreObject& /*a*/, const TSDocCoreObject& /*b*/) const { return 0; }
  virtual void WriteField(TSDocCoreObject& object, TBaseStream& stream) const = 0;
  virtual void ReadField(TSDocCoreObject& object, TBaseStream& stream) const = 0;
  virtual void CopyDataFrom(TSDocCoreObject& target, const TSDocCoreObject& source,
                            const TSDocPropertyInfo& other) const = 0;
  virtual std::string GetText(const TSDocCoreObject& /*object*/) const { return {}; }
  /// The field object that the field holds, for the field-object kinds.
  virtual TSDocFieldObject* FieldObject(const TSDocCoreObject& /*object*/) const { return nullptr; }
  /// The class of the field object, for the field-object kinds.
  virtual const TSDocClass* FieldClass() const { return nullptr; }
  /// Makes the field's object when it is empty and declared auto-created.
  virtual void AutoCreate(TSDocCoreObject& /*object*/) const {}
  /// Frees what the field owns (its owner is being destroyed).
  virtual void OwnerDestroyed(TSDocCoreObject& /*object*/) const {}
  /// Empties the field when it holds child.
  virtual void ChildDestroyed(TSDocCoreObject& /*object*/, const TSDocCoreObject* /*child*/) const {}
  /// Puts the field into a sort key list (numbers as doubles, texts as texts); false for kinds that
  /// cannot be sorted.
  virtual bool GetValueForSort(const TSDocCoreObject& /*object*/, double& /*number*/, std::string& /*text*/) const {
    return false;
  }
  bool IsFieldObjectKind() const { return FieldClass() != nullptr; }
};

/// The field list of one class level.
class TSDocObjectInfo {
 public:
  TSDocObjectInfo(const TSDocClass& sdocClass, const TSDocObjectInfo* parent) : Class(sdocClass), Parent(parent) {}

  const TSDocClass& Class;
  const TSDocObjectInfo* Parent;
  std::uint8_t Version = 0;

  void SetVersion(std::uint8_t version) { Version = version; }
  /// Refuses a name that the class or an ancestor declared (without regard to case) and a version of 0.
  TSDocPropertyInfo& AddProperty(std::unique_ptr<TSDocPropertyInfo> info);

  template <typename C>
  TSDocPropertyInfo& AddBoolean(std::string name, bool C::*field);
  template <typename C>
  TSDocPropertyInfo& AddByte(std::string name, std::uint8_t C::*field);
  template <typename C>
  TSDocPropertyInfo& AddInt32(std::string name, std::int32_t C::*field);
  template <typename C>
  TSDocPropertyInfo& AddSingle(std::string name, float C::*field);
  template <typename C>
  TSDocPropertyInfo& AddDouble(std::string name, double C::*field);
  /// Written as a 10-byte real; held as a double.
  template <typename C>
  TSDocPropertyInfo& AddExtended(std::string name, double C::*field);
  template <typename C>
  TSDocPropertyInfo& AddString(std::string name, std::string C::*field);
  template <typename C, std::size_t N>
  TSDocPropertyInfo& AddSet(std::string name, std::array<std::uint8_t, N> C::*field);
  template <typename C>
  TSDocPropertyInfo& AddFloat80Vector(std::string name, std::unique_ptr<TExtendedVector> C::*field, bool autoCreate);
  template <typename C, typename U>
  TSDocPropertyInfo& AddFieldObject(std::string name, std::unique_ptr<U> C::*field, bool autoCreate);
  template <typename C>
  TSDocPropertyInfo& AddReference(std::string name, const TSDocClass& target, std::unique_ptr<TSDocReference> C::*field,
                                  bool autoCreate, bool owned = false);
  template <typename C>
  TSDocPropertyInfo& AddFieldsContainer(std::string name, std::unique_ptr<TSDocFieldsContainer> C::*field,
                                        bool autoCreate);
  template <typename C>
  TSDocPropertyInfo& AddObjectsContainer(std::string name, std::unique_ptr<TSDocObjectsContainer> C::*field,
                                         bool autoCreate);

  /// The descriptor of a name (without regard to case) here or in an ancestor; with paths, "Link.Name"
  /// follows the field object Link into its class, moving object along when one is given.
  const TSDocPropertyInfo* FindProperty(std::string_view name, bool allowPath,
                                        const TSDocCoreObject** object = nullptr) const;
  /// The class's own descriptors by name (without regard to case).
  const std::map<std::string, std::unique_ptr<TSDocPropertyInfo>>& Properties() const { return properties_; }
  /// The own descriptors in stream order: by version, then by name.
  const std::vector<const TSDocPropertyInfo*>& ByVersion() const { return byVersion_; }
  /// This level and its ancestors, the root class first.
  std::vector<const TSDocObjectInfo*> Levels() const;

  void StoreObject(TSDocCoreObject& object, TBaseStream& stream) const;
  void LoadObject(TSDocCoreObject& object, TBaseStream& stream) const;

 private:
  std::map<std::string, std::unique_ptr<TSDocPropertyInfo>> properties_;
  std::vector<const TSDocPropertyInfo*> byVersion_;
};

// --- The class registry -----------------------------------------------------------------------------

/// Adds a class (and its ancestors) to the registry; a name is one entry whatever its case.
void RegisterSDocClass(const TSDocClass& sdocClass);
const TSDocClass* FindSDocClass(std::string_view name);
/// The field list of a class, built on first use; raises ESDocError when its declarations are refused.
const TSDocObjectInfo& SDocFieldList(const TSDocClass& sdocClass);
/// A new object of the registered class; raises ESDocError for a name that is not registered.
std::unique_ptr<TSDocCoreObject> CreateSDocObject(TSDocCoreObject* owner, std::string_view name);
std::size_t SDocClassCount();

/// Writes and reads the class part of an object's form.
class TSDocStorageOptimizer {
 public:
  virtual ~TSDocStorageOptimizer() = default;
  virtual std::string ReadClassName(TBaseStream& stream);
  virtual void WriteClassName(const TSDocCoreObject* object, TBaseStream& stream);
};

bool SDocWriteObject(TSDocStorage* storage, TSDocCoreObject* object, TBaseStream& stream);
/// The object of the stream: an empty class name gives null; instance, when given, is filled in place.
/// Raises ESDocError for a class that is not registered.
std::unique_ptr<TSDocCoreObject> SDocReadObject(TSDocStorage* storage, TSDocCoreObject* owner, TBaseStream& stream,
                                                TSDocCoreObject* instance = nullptr);

// --- Objects ----------------------------------------------------------------------------------------

/// Event kinds: 0 modified, 1 being destroyed, 2 a storage's further ending event. Kinds above 7 reach nobody.
enum class SDocEvent : std::uint8_t { Modified = 0, Destroying = 1, Ending = 2 };
using TSDocHandler = std::function<void(TSDocCoreObject& sender, SDocEvent event, std::int32_t param)>;

class TSDocCoreObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  virtual const TSDocClass& Class() const { return StaticClass(); }

  virtual ~TSDocCoreObject();
  TSDocCoreObject(const TSDocCoreObject&) = delete;
  TSDocCoreObject& operator=(const TSDocCoreObject&) = delete;

  /// Every object's creation number: the order between objects.
  std::uint64_t Serial() const { return serial_; }
  TSDocCoreObject* Owner() const { return owner_; }
  virtual TSDocStorage* GetStorage() const;
  virtual void SetOwner(TSDocCoreObject* owner);
  const TSDocObjectInfo& FieldList() const { return SDocFieldList(Class()); }
  bool Destroying() const { return destroying_; }

  virtual void ChildDestroyed(const TSDocCoreObject* child);
  virtual bool IsModified() const;
  virtual bool IsChanged() const;
  virtual void ClearModified();
  virtual void SetModified();
  bool CanNotify() const { return updateCount_ == 0; }
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

  virtual void AfterLoad() {}
  virtual void BeforeSave() {}
  virtual void AfterSave() {}

  /// A new object of the same class with copies of every field.
  std::unique_ptr<TSDocCoreObject> Clone(TSDocCoreObject* owner) const;
  /// Field by field; both null is equal.
  static bool Equals(const TSDocCoreObject* a, const TSDocCoreObject* b);
  bool LoadFromStream(TBaseStream& stream);
  bool SaveToStream(TBaseStream& stream);

  /// Handlers of events 0 to 7; the id removes them again.
  std::uint32_t AddHandler(std::uint8_t mask, TSDocHandler handler);
  void RemoveHandler(std::uint8_t mask, std::uint32_t id);

  /// The root's index of the objects that it owns; null when none were registered.
  class TObjectIndex* Objects() const {
    return objects_.get();
  }
  /// The index, made on first use.
  TObjectIndex& EnsureObjects();
  /// Walks up to the object without owner.
  TSDocCoreObject& Root();

  std::unique_ptr<TSDocFieldsContainer> StorageObservers;

 protected:
  TSDocCoreObject();
  /// The second phase of creation: the owner is set and auto-created fields are made.
  virtual void Construct(TSDocCoreObject* owner);
  void Notify(SDocEvent event);
  /// Runs the destruction steps while the object is still whole; the destructor of the final class calls it.
  void Destroy();
  template <typename T>
  static std::unique_ptr<T> Make(TSDocCoreObject* owner) {
    std::unique_ptr<T> object(new T());
    static_cast<TSDocCoreObject*>(object.get())->Construct(owner);
    return object;
  }

  TSDocCoreObject* owner_ = nullptr;
  bool modified_ = false;
  std::int32_t updateCount_ = 0;
  bool destroying_ = false;
  bool destroyed_ = false;

 private:
  friend class TObjectIndex;
  friend class TSDocObject;
  struct THandlerRecord {
    std::uint32_t Id;
    std::uint8_t Mask;
    TSDocHandler Handler;
  };
  std::uint64_t serial_;
  std::vector<THandlerRecord> handlers_;
  std::uint32_t lastHandler_ = 0;
  std::unique_ptr<TObjectIndex> objects_;
};

class TSDocFieldObject : public TSDocCoreObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocFieldObject> Create(TSDocCoreObject* owner) { return Make<TSDocFieldObject>(owner); }
  ~TSDocFieldObject() override { Destroy(); }
};

/// An object ID: every provider has its own kind.
class TSDocObjectID : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }

  class TSDocProvider* GetProvider();
  void SetProvider(TSDocProvider* provider) { provider_ = provider; }
  /// IDs of two providers are ordered by the providers' creation; IDs of one by their kind.
  std::int32_t Compare(TSDocObjectID& other);
  virtual std::int32_t CompareSameProvider(const TSDocObjectID& other) const = 0;
  /// A copy for another owner that names the same object through the same provider (looked up first
  /// when this ID has not got it yet).
  std::unique_ptr<TSDocObjectID> CloneID(TSDocCoreObject* owner);

 protected:
  /// Gives a copy what names the object but is not stored with the ID.
  virtual void CopyUnstoredTo(TSDocObjectID& /*copy*/) {}

  TSDocProvider* provider_ = nullptr;
};

class TSDocReference : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocReference> Create(TSDocCoreObject* owner) { return Make<TSDocReference>(owner); }
  static std::unique_ptr<TSDocReference> CreateOwned(TSDocCoreObject* owner, bool dataOwned);
  ~TSDocReference() override;

  using TChangeHandler = std::function<void(TSDocReference& sender, TSDocObject* oldTarget, TSDocObject* newTarget)>;
  TChangeHandler OnBeforeChange;
  TChangeHandler OnAfterChange;
  std::unique_ptr<TSDocObjectID> DataID;
  bool DataOwned = false;

  TSDocObjectID* GetDataID() const { return DataID.get(); }
  /// The target, found (and loaded when needed) through the storage on first use.
  TSDocObject* GetTarget();
  TSDocObject* PeekTarget() const { return target_; }
  void SetTarget(TSDocObject* target);
  void SetDataID(std::unique_ptr<TSDocObjectID> id);
  /// Before writing: a reference without ID takes a copy of its target's ID.
  void TakeTargetID();
  void BeforeSave() override { TakeTargetID(); }
  /// The target forgets this reference without telling it (the target is being destroyed).
  void DropTarget() { target_ = nullptr; }
  bool IsChanged() const override { return changed_ || TSDocFieldObject::IsChanged(); }
  void ClearModified() override;

 private:
  friend class TSDocCoreObject;
  TSDocObject* target_ = nullptr;
  bool changed_ = false;
};

class TSDocObject : public TSDocCoreObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocObject> Create(TSDocCoreObject* owner) { return Make<TSDocObject>(owner); }
  ~TSDocObject() override;

  std::unique_ptr<TSDocReference> ParentRef;
  std::unique_ptr<TSDocObjectsContainer> ChildRefs;

  TSDocObjectID* ObjectID() const { return objectID_.get(); }
  void SetObjectID(std::unique_ptr<TSDocObjectID> id);
  void SetOwner(TSDocCoreObject* owner) override;
  void AddReferrer(TSDocReference* reference);
  void RemoveReferrer(TSDocReference* reference);
  std::size_t ReferrerCount() const { return referrers_.size(); }
  /// Sets the parent through ParentRef (made when missing); the parent's ChildRefs follow.
  void SetParent(TSDocObject* parent);
  TSDocObject* GetParent();
  TSDocObjectsContainer& Children();
  void AfterLoad() override;
  bool IsChanged() const override { return idChanged_ || TSDocCoreObject::IsChanged(); }
  void ClearModified() override;

 protected:
  void Construct(TSDocCoreObject* owner) override;
  /// The destruction steps of an object: references to it lose their target, it leaves the index.
  void DestroyObject();

 private:
  void ParentChanging(TSDocObject* oldParent, TSDocObject* newParent);
  struct BySerial {
    bool operator()(const TSDocReference* a, const TSDocReference* b) const { return a->Serial() < b->Serial(); }
  };
  std::unique_ptr<TSDocObjectID> objectID_;
  std::set<TSDocReference*, BySerial> referrers_;
  bool idChanged_ = false;
};

/// A reference whose ID is found in the storage of another file. The other storage's ending events
/// (1 and 2) cut the reference loose from it.
class TSDocExternalReference : public TSDocReference {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocExternalReference> Create(TSDocCoreObject* owner) {
    return Make<TSDocExternalReference>(owner);
  }
  ~TSDocExternalReference() override;

  TSDocStorage* GetStorage() const override { return external_; }
  TSDocStorage* ExternalStorage() const { return external_; }
  void SetExternalStorage(TSDocStorage* storage);

 private:
  TSDocStorage* external_ = nullptr;
  std::uint32_t handler_ = 0;
};

/// A persistent observer: when its object sends an event of its EventTypes, the method named ProcName of
/// the linked object is called. No stored class gives methods by name, so Handler is set by code.
class TSDocObserver : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocObserver> Create(TSDocCoreObject* owner) { return Make<TSDocObserver>(owner); }
  ~TSDocObserver() override { Destroy(); }

  std::unique_ptr<TSDocReference> ObserverLink;
  std::string ProcName;
  /// One bit per event kind 0 to 7.
  std::array<std::uint8_t, 1> EventTypes{};
  TSDocHandler Handler;

  bool ResolveHandler();
  void Deliver(TSDocCoreObject& sender, SDocEvent event);
};

/// The objects a root owns, by creation number, with a second order by object ID.
class TObjectIndex {
 public:
  ~TObjectIndex();
  void Insert(std::unique_ptr<TSDocObject> object);
  /// Takes the object out without freeing it.
  std::unique_ptr<TSDocObject> Remove(const TSDocObject* object);
  TSDocObject* FindByID(TSDocObjectID& id) const;
  void IndexID(TSDocObject& object);
  void UnindexID(const TSDocObject& object);
  std::size_t Count() const { return objects_.size(); }
  template <typename Action>
  void ForEach(Action&& action) const {
    for (const auto& entry : objects_) action(*entry.second);
  }
  /// Frees the objects, the newest first.
  void FreeAll();

 private:
  std::map<std::uint64_t, std::unique_ptr<TSDocObject>> objects_;
  std::vector<TSDocObject*> byID_;
};

}  // namespace ventrolo

#include "store/sdoc_fields.h"
