// The places of the value labels under the integrals of a 1D spectrum. Where integrals lie close together
// their labels would overlap, so the list rearranges them along one line: it drops the labels of the
// smallest integrals when there is no room for all, lays the labels of each group of overlapping ones side
// by side a fixed gap apart, centred on the group, merges groups that then collide, keeps each group within
// the bounds, and lets every label whose own place is free go back to it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/collection.h"
#include "base/geometry.h"

namespace ventrolo {

class TIntLabelPlace : public TBaseObject {
 public:
  /// ArrangedRect goes back to NaturalRect.
  void SaveNatural() { ArrangedRect = NaturalRect; }
  bool IsMoved() const { return ArrangedRect != NaturalRect; }

  /// The integral's value; labels of the smallest magnitudes are dropped first.
  float Value = 0;
  /// The label centred on its integral, in device units.
  TRect NaturalRect;
  TRect ArrangedRect;
  /// Device x of the integral's centre: the order of the list.
  std::int32_t Centre = 0;
  bool Visible = false;
  /// The integral the label belongs to; the painter's key, never dereferenced here.
  const TBaseObject* Integral = nullptr;
};

/// Places from left to right; of equal centres the one added later stands first.
class TIntLabelsList : public TSortedColl<TIntLabelPlace, std::int32_t> {
 public:
  TIntLabelsList() : TSortedColl(10, 10) { SetDuplicates(true); }
  std::int32_t KeyOf(const TIntLabelPlace& item) const override { return item.Centre; }

  TIntLabelPlace* FindPlace(const TBaseObject* integral) const;
  /// Every place hidden and at its own place.
  void ResetPlaces();
  /// Every place at its own place, for labels that are not arranged.
  void KeepNatural();
  /// Rearranges the places within the left and right of the bounds, gap apart.
  void Arrange(const TRect& bounds, std::int32_t gap);

 private:
  void DropSmallestBeyond(std::int64_t room);
};

/// Labels whose rectangles overlap, directly or through others: indices into the list.
class TIntLabelIntersectGroup : public TBaseObject {
 public:
  void AddMember(std::int32_t index) { Members.push_back(index); }
  void SortMembers();
  /// An end of either lies within the closed range of the other.
  bool Overlaps(const TIntLabelIntersectGroup& other) const;
  void Shift(TIntLabelsList& list, std::int32_t amount);
  /// Side by side, centred on the middle member or on the group's middle; then within the bounds.
  void Arrange(TIntLabelsList& list, const TRect& bounds, std::int32_t gap);

  std::int32_t MinX = 2147483647;
  std::int32_t MaxX = -2147483647;
  std::vector<std::int32_t> Members;
};

class TIntLabelIntersectGroups : public TColl<TIntLabelIntersectGroup> {
 public:
  TIntLabelIntersectGroups() : TColl(10, 10) {}
  /// The connected sets of places whose natural rectangles overlap or stand less than the gap apart, members
  /// in the order reached.
  static std::unique_ptr<TIntLabelIntersectGroups> Build(const TIntLabelsList& list, std::int32_t gap = 0);

  TIntLabelIntersectGroup& AddGroup();
  /// Into the last group, a new one when there is none.
  void AddPlace(const TIntLabelPlace& place, std::int32_t index);
  /// Merges each overlapping pair of neighbours into the second; answers whether any was merged.
  bool MergeOverlapping();
  bool AnyOverlap() const;
};

}  // namespace ventrolo
