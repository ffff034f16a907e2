// Sorted collections of spectral objects that tell an owner of insertions and removals, and the base of
// the dark regions of a 2D map: regions left out of the analysis of the data, with their change marks.
//
// Stored form of a dark-region collection: a version-support header (no flags) whose body is the sorted
// collection form, each region written by the collection's item writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collection.h"
#include "base/exceptions.h"

namespace ventrolo {

/// What a spectral collection tells its owner; the result is handed back to whoever changed it.
class ISpObjCollOwner {
 public:
  virtual ~ISpObjCollOwner() = default;
  virtual int ItemsChanged(CollNotify action, int index, int extra) = 0;
};

template <typename T>
class TSpObjColl : public TSortedColl<T> {
 public:
  TSpObjColl(ISpObjCollOwner* owner, int limit, int delta) : TSortedColl<T>(limit, delta), Owner(owner) {}

  int NotifyOwner(CollNotify action, int index, int extra) {
    return Owner && !NotifyOff ? Owner->ItemsChanged(action, index, extra) : 0;
  }
  /// No kind of this program names its items; asking raises EAbstract.
  [[noreturn]] int GetUniqieIDForItem(const T& /*item*/) const {
    throw EAbstract("Override GetUniqieIDForItem for" + ClassNameOf(*this));
  }

  ISpObjCollOwner* Owner = nullptr;
  bool NotifyOff = false;

 protected:
  void Notify(CollNotify action, int index) override { NotifyOwner(action, index, 0); }
};

enum DarkRegionState : std::uint8_t { kRegionNew = 0x08, kRegionDeleted = 0x10 };

class TBaseDarkRegion {
 public:
  TBaseDarkRegion(std::string name, std::uint8_t kind, bool enabled)
      : Name(std::move(name)), Kind(kind), Enabled(enabled) {}
  virtual ~TBaseDarkRegion() = default;
  TBaseDarkRegion(const TBaseDarkRegion&) = delete;
  TBaseDarkRegion& operator=(const TBaseDarkRegion&) = delete;

  /// A region equal to this one; none for the base.
  virtual std::unique_ptr<TBaseDarkRegion> Clone() const { return nullptr; }
  /// Keeps only the deleted mark.
  void ClearState() { State &= kRegionDeleted; }

  std::string Name;
  std::uint8_t Kind = 0;
  bool Enabled = true;
  /// Not stored.
  std::uint8_t State = kRegionNew;
};

class TBaseDarkRegionsColl : public TSpObjColl<TBaseDarkRegion> {
 public:
  explicit TBaseDarkRegionsColl(ISpObjCollOwner* owner = nullptr) : TSpObjColl(owner, 3, 3) {
    SetOldFormat(false);
    SetDuplicates(true);
  }

  /// An empty collection of the same kind, without owner.
  virtual std::unique_ptr<TBaseDarkRegionsColl> CreateEmpty() const = 0;
  /// A committed copy of every region.
  std::unique_ptr<TBaseDarkRegionsColl> Clone() const;
  /// Frees the regions marked deleted and clears the marks of the others, without telling the owner.
  void Commit();

  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;

 protected:
  Slot DuplicateItem(const TBaseDarkRegion& item) override { return item.Clone(); }
};

}  // namespace ventrolo
