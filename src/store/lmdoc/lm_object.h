// What every object of the spectroscopy document model shares: the persistent object with its name, the
// model through which objects are loaded and stored by key, the holder that owns an object for a value
// and the reference that names an object kept in the model and loads it on first use, the registry of
// one-byte class ids and the stored form of an object (its class id, then its own form).
//
// Objects are made in two phases (NewLMObject): the constructor, then Attach, which asks the virtual
// DefaultModel when no model is given, then Init, where a class adds what its virtual operations must see.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "store/data_model.h"
#include "store/lmdoc/flexible_value.h"

namespace ventrolo {

class TLMDataModel;
class TOwnedDataSource;

class ELMDocError : public EQORException {
 public:
  using EQORException::EQORException;
};

class TLMPersistentObject : public TBaseDataObject {
 public:
  /// Made by NewLMObject, which attaches it.
  TLMPersistentObject() = default;
  ~TLMPersistentObject() override;

  /// The second phase: joins the model (DefaultModel's when null), then Init.
  void Attach(TLMDataModel* model);
  TLMDataModel* Model() const { return model_; }
  /// Joins another model; a holder of another model lets go of the object first.
  virtual void SetDataModel(TLMDataModel* model);
  /// The model that the object made for itself (and owns), when it was made without one.
  TLMDataModel* OwnModel() const { return ownModel_.get(); }

  TOwnedDataSource* OwnerSource() const { return ownerSource_; }
  void SetOwnerSource(TOwnedDataSource* source) { ownerSource_ = source; }

  /// Copies the name; descendants copy their content after calling it.
  virtual void Assign(const TLMPersistentObject& source);
  virtual void GetText(std::string& text) const;
  virtual std::uint8_t ClassID() const { return 0; }
  /// A new object of the same class in the model, with this one's content.
  std::unique_ptr<TLMPersistentObject> Clone(TLMDataModel* model) const;
  /// Stores the object through its holder (a reference stores it in the model).
  virtual void Save(bool release);

  /// A value block with an empty header holding the name (16-bit length).
  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) override;

 protected:
  /// The model to use when none is given; none here.
  virtual std::unique_ptr<TLMDataModel> DefaultModel() { return nullptr; }
  virtual void Init() {}
  void LoadName(TBaseStream& stream) { TLMPersistentObject::Load(stream); }
  void StoreName(TBaseStream& stream) { TLMPersistentObject::Store(stream); }

 private:
  TLMDataModel* model_ = nullptr;
  std::unique_ptr<TLMDataModel> ownModel_;
  TOwnedDataSource* ownerSource_ = nullptr;
};

/// The common base of the document objects.
class TLMDocObject : public TLMPersistentObject {};

template <typename T>
std::unique_ptr<T> NewLMObject(TLMDataModel* model) {
  std::unique_ptr<T> object(new T());
  object->Attach(model);
  return object;
}

/// Keeps model objects under keys (flexible values).
class TLMDataModel : public TBaseDataModel {
 public:
  /// The object kept under key, read anew; false when there is none.
  virtual bool LoadObject(const TLMFlexibleValue& key, std::unique_ptr<TLMPersistentObject>& object);
  /// Keeps the object (or removes it, for null) under key; an Unknown key receives a new one.
  virtual bool StoreObject(TLMFlexibleValue& key, TLMPersistentObject* object);
  virtual TLMPersistentObject* GetRootObject() = 0;
  virtual void SetRootObject(std::unique_ptr<TLMPersistentObject> object) = 0;

  /// References whose stored object could not be read (a record that fails its check, or is gone): a
  /// reader of the whole document tells them as its error, since they read as missing objects.
  int UnreadObjects() const { return unreadObjects_; }
  void CountUnreadObject() { ++unreadObjects_; }

 private:
  int unreadObjects_ = 0;
};

/// Owns the object it holds and tells its owner about the object's changes.
class TOwnedDataSource : public TBaseDataSource {
 public:
  TOwnedDataSource(TLMDataModel* model, TBaseDataObject* owner);
  ~TOwnedDataSource() override;

  TLMDataModel* Model() const { return model_; }
  TBaseDataObject* Owner() const { return owner_; }
  TLMPersistentObject* OwnedObject() const { return held_; }
  /// The held object; a reference loads it from the model first.
  virtual TLMPersistentObject* Object() { return held_; }
  /// Holds the object without freeing the previous one, which is handed back.
  std::unique_ptr<TLMPersistentObject> SetOwnedObject(std::unique_ptr<TLMPersistentObject> object);
  /// Holds the object and frees the previous one.
  virtual void SetObject(std::unique_ptr<TLMPersistentObject> object);
  /// Lets go of the held object, which the caller owns from now on.
  std::unique_ptr<TLMPersistentObject> TakeObject() { return SetOwnedObject(nullptr); }
  /// Only a held object that is going away calls this (with null): the holder forgets it.
  void SetDataObject(TBaseDataObject* object) override;
  void DataChanged(std::uint8_t kind, std::uint32_t flags) override;

  /// Moves holder and object into the model.
  virtual void SetModelDeep(TLMDataModel* model);
  virtual void SaveObject(bool /*release*/) {}

 protected:
  void SetHolderModel(TLMDataModel* model) { model_ = model; }

 private:
  TLMDataModel* model_;
  TBaseDataObject* owner_;
  TLMPersistentObject* held_ = nullptr;
};

/// Names an object kept in the model under Key, loads it when asked and stores it back when it changed.
class TLMPersistObjRef : public TOwnedDataSource {
 public:
  TLMPersistObjRef(TLMDataModel* model, TBaseDataObject* owner);

  TLMFlexibleValue& Key() { return *key_; }
  bool Modified() const { return modified_; }
  TLMPersistentObject* Object() override;
  void SetObject(std::unique_ptr<TLMPersistentObject> object) override;
  void DataChanged(std::uint8_t kind, std::uint32_t flags) override;
  /// Loads the object from the old model, drops the key and moves the object along; a held object is
  /// then modified, so that the next save puts it into the new model.
  void SetModelDeep(TLMDataModel* model) override;
  /// Stores a modified object in the model; with release the object is then freed, to be loaded again
  /// when it is next asked for.
  void SaveObject(bool release) override;

  /// A value block with a flags byte: the key with its type, and the object when flag bit 0 is set.
  void StoreForm(TBaseStream& stream);
  void LoadForm(TBaseStream& stream);

 private:
  std::unique_ptr<TLMFlexibleValue> key_;
  bool modified_ = false;
};

// --- Class registry and the stored form of an object ----------------------------------------------

using LMObjectFactory = std::function<std::unique_ptr<TLMPersistentObject>(TLMDataModel*)>;
/// The first registration of an id stays.
void RegisterLMClass(std::uint8_t classId, std::string_view name, LMObjectFactory factory);
template <typename T>
void RegisterLMClass() {
  RegisterLMClass(T::kClassID, T::kClassName, [](TLMDataModel* model) { return NewLMObject<T>(model); });
}
bool IsLMClassRegistered(std::uint8_t classId);
std::string_view LMClassName(std::uint8_t classId);
/// A new object of the class registered under the id; null for none.
std::unique_ptr<TLMPersistentObject> CreateLMObject(std::uint8_t classId, TLMDataModel* model);

/// Objects nested deeper than this in one stream are refused as damaged.
inline constexpr int kMaxLMObjectDepth = 64;
/// The objects that one walk through an object and everything it holds and refers to (a copy, a text)
/// may reach: references may lead back to an object that holds them, or many of them to one object.
inline constexpr std::int64_t kMaxLMObjectsWalked = 1 << 20;

/// Stands for one step of such a walk; raises ELMDocError when the walk goes deeper or further than the
/// limits.
class TLMWalkStep {
 public:
  explicit TLMWalkStep(std::string_view walk);
  ~TLMWalkStep();
  TLMWalkStep(const TLMWalkStep&) = delete;
  TLMWalkStep& operator=(const TLMWalkStep&) = delete;
};
/// A value block with an empty header: the class id (compact) and the object's own form; empty for null.
void WriteLMObject(TBaseStream& stream, TLMPersistentObject* object);
/// Null for an empty block or an unknown class, whose data is skipped.
std::unique_ptr<TLMPersistentObject> ReadLMObject(TBaseStream& stream, TLMDataModel* model);

}  // namespace ventrolo
