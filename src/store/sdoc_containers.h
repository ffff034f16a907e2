// Containers in fields of stored objects: a fields container owns field objects and writes them with
// itself; an objects container holds links (references) to independent objects, which is how an
// object keeps its children. Items stand in the order of their creation numbers. Included by
// sdoc_object.h.
#pragma once

#include <memory>
#include <vector>

namespace ventrolo {

class TSDocFieldsContainer : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocFieldsContainer> Create(TSDocCoreObject* owner) {
    return Make<TSDocFieldsContainer>(owner);
  }
  ~TSDocFieldsContainer() override;

  int Count() const { return static_cast<int>(items_.size()); }
  TSDocFieldObject* At(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
  /// Takes the item; an item owned by another object raises ESDocContainer and stays with the caller.
  bool AddItem(std::unique_ptr<TSDocFieldObject>& item);
  int IndexOf(const TSDocFieldObject* item) const;
  /// Removes and frees the item.
  bool DeleteItem(const TSDocFieldObject* item);
  std::unique_ptr<TSDocFieldObject> TakeItem(const TSDocFieldObject* item);
  void Clear();

  void ChildDestroyed(const TSDocCoreObject* child) override;
  bool IsModified() const override;
  void ClearModified() override;
  void SetModified() override;

  /// The item block behind the container's own form: the count and each item's object form.
  void StoreItems(TSDocStorage* storage, TBaseStream& stream);
  void LoadItems(TSDocStorage* storage, TBaseStream& stream);

 protected:
  std::vector<std::unique_ptr<TSDocFieldObject>> items_;
};

/// A fields container of links; a change of the links marks the objects container that owns it.
class TSLinksChildsContainer : public TSDocFieldsContainer {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSLinksChildsContainer> Create(TSDocCoreObject* owner) {
    return Make<TSLinksChildsContainer>(owner);
  }
  void SetModified() override;
  TSDocReference* LinkAt(int index) const;
  /// The link whose DataID names id.
  TSDocReference* FindByID(TSDocObjectID& id) const;
};

class TSDocObjectsContainer : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocObjectsContainer> Create(TSDocCoreObject* owner) {
    return Make<TSDocObjectsContainer>(owner);
  }
  ~TSDocObjectsContainer() override {
    moved_.clear();
    Destroy();
  }

  std::unique_ptr<TSDocFieldsContainer> References;
  bool UseChildRefs = false;

  TSLinksChildsContainer& Links();
  int Count() const { return References ? References->Count() : 0; }
  /// The object of the link at index, loaded when needed.
  TSDocObject* ObjectAt(int index);
  TSDocReference* FindLink(TSDocObject* object);
  bool Contains(TSDocObject* object) { return FindLink(object) != nullptr; }
  bool AddObject(TSDocObject* object);
  bool RemoveObject(TSDocObject* object);
  void AfterLoad() override;
  void AfterSave() override { moved_.clear(); }
  bool IsModified() const override;

 private:
  void WatchLink(TSDocReference& link);
  /// Links whose target went away: out of References, freed after the next save.
  std::vector<std::unique_ptr<TSDocFieldObject>> moved_;
};

}  // namespace ventrolo
