// Containers in fields of stored objects: a fields container owns field objects and writes them with
// itself; an objects container holds links (references) to independent objects, which is how an
// object keeps its children. Items stand in the order of their creation numbers. Included by
// sdoc_object.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ventrolo {

class TSDocFieldsContainer;

/// A cursor on a container's items. It stays valid while items are inserted and removed; a position
/// outside 0 .. Count - 1 is invalid. When its container goes or is cleared, the cursor is cut loose and
/// stays invalid.
class TSDocContainerIndex {
 public:
  enum class Change : std::uint8_t { Inserted = 1, Removing = 2 };

  TSDocContainerIndex(TSDocFieldsContainer* container, std::int32_t position);
  virtual ~TSDocContainerIndex();
  TSDocContainerIndex(const TSDocContainerIndex&) = delete;
  TSDocContainerIndex& operator=(const TSDocContainerIndex&) = delete;

  std::int32_t Position = -1;
  TSDocFieldsContainer* Container() const { return container_; }
  bool IsValid() const;
  /// The item at the cursor (a link's target for an objects container), null when invalid.
  virtual TSDocCoreObject* GetCurrent();
  virtual void ItemsChanged(Change change, std::int32_t index) = 0;
  virtual std::unique_ptr<TSDocContainerIndex> Clone() const = 0;
  virtual bool Next() = 0;
  virtual bool First() = 0;
  virtual bool MoveBy(std::int32_t count) = 0;
  /// Calls action with the items from the cursor on, as the kind walks them.
  virtual void ForEach(const std::function<void(TSDocCoreObject*)>& action) = 0;

 private:
  friend class TSDocFieldsContainer;
  TSDocFieldsContainer* container_;
};

/// Designates one item.
class TSingleContainerCursor : public TSDocContainerIndex {
 public:
  using TSDocContainerIndex::TSDocContainerIndex;
  void ItemsChanged(Change change, std::int32_t index) override;
  std::unique_ptr<TSDocContainerIndex> Clone() const override;
  bool Next() override;
  bool First() override { return true; }
  bool MoveBy(std::int32_t count) override { return count != 0; }
  void ForEach(const std::function<void(TSDocCoreObject*)>& action) override;
};

/// Walks the items; after the removal of its item it designates the one that moved into its place.
class TMultiContainerCursor : public TSDocContainerIndex {
 public:
  using TSDocContainerIndex::TSDocContainerIndex;
  bool Deleted = false;
  TSDocCoreObject* GetCurrent() override { return Deleted ? nullptr : TSDocContainerIndex::GetCurrent(); }
  void ItemsChanged(Change change, std::int32_t index) override;
  std::unique_ptr<TSDocContainerIndex> Clone() const override;
  bool Next() override;
  bool First() override;
  bool MoveBy(std::int32_t count) override;
  void ForEach(const std::function<void(TSDocCoreObject*)>& action) override;
};

/// Walks the items in the order of a snapshot of their keys; any change of the items invalidates it.
class TSDocContainerSortIndex : public TMultiContainerCursor {
 public:
  TSDocContainerSortIndex(TSDocFieldsContainer* container, std::vector<std::int32_t> order);
  const std::vector<std::int32_t>& Order() const { return order_; }
  std::int32_t OrderPos = 0;
  void ItemsChanged(Change change, std::int32_t index) override;
  std::unique_ptr<TSDocContainerIndex> Clone() const override;
  bool Next() override { return MoveTo(OrderPos + 1); }
  bool First() override { return MoveTo(0); }
  bool MoveBy(std::int32_t count) override { return MoveTo(OrderPos + count); }
  void ForEach(const std::function<void(TSDocCoreObject*)>& action) override;

 private:
  bool MoveTo(std::int64_t orderPos);
  std::vector<std::int32_t> order_;
};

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

  /// The object that a cursor at index designates: the item itself here.
  virtual TSDocCoreObject* ItemObject(std::int32_t index);
  std::unique_ptr<TSDocContainerIndex> FindItem(const TSDocFieldObject* item);
  std::unique_ptr<TSDocContainerIndex> CreateIterator() { return CreateCursor(0, false); }
  std::unique_ptr<TSDocContainerIndex> CreateCursor(std::int32_t position, bool single);
  /// Frees the item at the cursor and, for a walking cursor, every item after it.
  bool DeleteAt(TSDocContainerIndex& cursor);
  /// Moves the item at the cursor (and, walking, the ones after it) into target.
  bool MoveItems(TSDocFieldsContainer* target, TSDocContainerIndex& cursor);
  /// A cursor over the items ordered by the field (a path such as "Variant.IntValue" allowed); an
  /// invalid iterator for an empty container. Raises ESDocContainer when the field cannot be sorted.
  std::unique_ptr<TSDocContainerIndex> CreateSortIndex(std::string_view fieldName);

  void ChildDestroyed(const TSDocCoreObject* child) override;
  bool IsModified() const override;
  void ClearModified() override;
  void SetModified() override;

  /// The item block behind the container's own form: the count and each item's object form.
  void StoreItems(TSDocStorage* storage, TBaseStream& stream);
  void LoadItems(TSDocStorage* storage, TBaseStream& stream);

 protected:
  void TellCursors(TSDocContainerIndex::Change change, std::int32_t index);
  void ReleaseCursors();
  std::vector<std::unique_ptr<TSDocFieldObject>> items_;

 private:
  friend class TSDocContainerIndex;
  std::vector<TSDocContainerIndex*> cursors_;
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
  TSDocCoreObject* ItemObject(std::int32_t index) override;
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
  /// The links ordered by a field of their targets.
  std::unique_ptr<TSDocContainerIndex> CreateSortIndex(std::string_view fieldName) {
    return Links().CreateSortIndex(fieldName);
  }
  void AfterLoad() override;
  void AfterSave() override { moved_.clear(); }
  bool IsModified() const override;

 private:
  void WatchLink(TSDocReference& link);
  /// Links whose target went away: out of References, freed after the next save.
  std::vector<std::unique_ptr<TSDocFieldObject>> moved_;
};

}  // namespace ventrolo
