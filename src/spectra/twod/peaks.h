// The peaks of a 2D spectrum. The older peak list keeps its peaks on whole data points, each with an
// optional integral over a region of points; the real peak list, which supersedes it, keeps real-valued
// positions, a label anchor, a name and an identifier, and reads an older list that it meets.
//
// Stored forms (marked blocks; an empty block is its length 4):
//   peak            empty block; x, y: i16; x value, y value, intensity, extra: f32
//   integral        empty block; value a, value b: f32; the region in the collection form of i16 points
//   peak with int.  empty block; has integral: bool; [integral]; peak
//   peak list       count: u32; the peaks with integral
//   real peak       block { empty block; anchor x, y: f32 } x, y, x value, y value, intensity: f32
//   real integral   block { block { empty block; value a2, value b2: f32 } stored: bool } value a, value b:
//                   f32; the region in the collection form of Single points
//   named peak      block { block { block { block { empty block; name } identifiers: count 0 } id: 16
//                   bytes } tag: i32 } has integral: bool; [real integral]; real peak
//   real peak list  block { block { block { block { empty block; data rect: 4 x i32 } has maximum: bool;
//                   [maximum: f32] } count: i32; named peaks } the older peak list }
// A GUID list is a count (u32) and 16 bytes per identifier.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "spectra/twod/d2_areas.h"
#include "system/guid.h"

namespace ventrolo {

struct TD2PeakInfo {
  std::int32_t X = 0, Y = 0;
  float XValue = 0, YValue = 0, Intensity = 0, ExtraValue = 0;
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);
};

struct TD2IntInfo {
  TD2IntInfo() = default;
  TD2IntInfo(const TD2IntInfo& source);
  float ValueA = 0, ValueB = 0;
  TD2PointColl Region;
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);
};

struct TD2ExtPeakInfo : TD2PeakInfo {
  TD2ExtPeakInfo() = default;
  TD2ExtPeakInfo(const TD2ExtPeakInfo& source);
  std::unique_ptr<TD2IntInfo> Integral;
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2ExtPeakInfo> Load(TBaseStream& stream);
};

/// By X, then Y, both descending.
class TD2PeaksList : public TD2SortedCollection<TD2ExtPeakInfo> {
 public:
  int Compare(const TD2ExtPeakInfo& a, const TD2ExtPeakInfo& b) const override;
  std::unique_ptr<TD2SortedCollection> NewEmpty() const override { return std::make_unique<TD2PeaksList>(); }
  std::unique_ptr<TD2ExtPeakInfo> CloneItem(const TD2ExtPeakInfo& item) const override {
    return std::make_unique<TD2ExtPeakInfo>(item);
  }
  /// Exchanges the coordinates of the integral's region; the peak's own place stays.
  void TransposeItem(TD2ExtPeakInfo& item) const override;
  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;
};

struct TD2PPRange {
  float From = 0, To = 0;
  std::int32_t RangeData = 0;
};

class TD2RangesColl : public TColl<TD2PPRange> {
 public:
  TD2RangesColl() : TColl(10, 10) {}
  /// The range's ends; none outside the list.
  std::optional<TD2PPRange> GetRange(int index) const;

 protected:
  Slot DuplicateItem(const TD2PPRange& item) override { return std::make_unique<TD2PPRange>(item); }
};

/// Ranges of dimension 1 and 2; either list may be absent.
class TD2PPArea {
 public:
  TD2PPArea();
  TD2PPArea(const TD2PPArea& source);
  TD2RangesColl* GetRanges(int dim) const { return ranges_[dim == 1 ? 0 : 1].get(); }
  void SetRanges(int dim, std::unique_ptr<TD2RangesColl> list) { ranges_[dim == 1 ? 0 : 1] = std::move(list); }
  /// Dimension 1 when swapped, else 2.
  TD2RangesColl* AxisRanges(bool swapped) const { return GetRanges(swapped ? 1 : 2); }
  TD2RangesColl* OtherAxisRanges(bool swapped) const { return GetRanges(swapped ? 2 : 1); }

 private:
  std::array<std::unique_ptr<TD2RangesColl>, 2> ranges_;
};

/// Sorted identifiers without repeats.
class TGUIDsCollection : public TSortedColl<sys::TGUID> {
 public:
  TGUIDsCollection() : TSortedColl(5, 5) {}
  void AddGUID(const sys::TGUID& guid) { Insert(std::make_unique<sys::TGUID>(guid)); }
  int Compare(const sys::TGUID& a, const sys::TGUID& b) const override;
};

void WriteGUIDList(TBaseStream& stream, const TGUIDsCollection* list);
/// Leaves out the nil identifier, which the program keeps for none.
void ReadGUIDList(TBaseStream& stream, TGUIDsCollection* list);
void SkipGUIDList(TBaseStream& stream);

}  // namespace ventrolo
