// Spectrum views kept in step: a group collects one item per spectrum object, and at every layout each
// spectrum hands its plot rectangle to its item, which narrows it to the range common to the group and
// narrows the group's range to it. The group's owner runs a timer while the group has members; at each tick
// it asks the members to lay out again while the common range keeps changing. Members that live in other
// windows than the group compare their rectangles through screen coordinates.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TGraphSpecSyncGroup;

/// A window's client coordinates as the group sees them.
class TSyncWindow {
 public:
  virtual ~TSyncWindow() = default;
  virtual TPoint ClientToScreen(TPoint point) const = 0;
  virtual TPoint ScreenToClient(TPoint point) const = 0;
};

class TGraphSpecSyncItem {
 public:
  /// Joins the group; a null group leaves the item on its own.
  TGraphSpecSyncItem(TGraphSpecSyncGroup* group, const TSyncWindow* window);
  virtual ~TGraphSpecSyncItem();
  TGraphSpecSyncItem(const TGraphSpecSyncItem&) = delete;
  TGraphSpecSyncItem& operator=(const TGraphSpecSyncItem&) = delete;

  /// The group's common range changed: the member lays itself out again.
  virtual void GroupChanged() = 0;
  /// Narrows the member's rectangle to the group's common range, and the range to the rectangle.
  virtual void Adjust(TRect& rect);
  /// The group goes away before the member.
  void Detach() { Group = nullptr; }

  const TSyncWindow* Window = nullptr;
  TGraphSpecSyncGroup* Group = nullptr;
  /// The rectangle after the last adjustment, in the group's coordinates.
  TRect LastRect{0, 0, 0, 0};

 protected:
  /// The member's rectangle in the group's window, and back; unchanged when the two share a window or
  /// either has none.
  TRect ToGroup(const TRect& rect) const;
  TRect FromGroup(const TRect& rect) const;

 private:
  TRect Convert(const TRect& rect, const TSyncWindow* from, const TSyncWindow* to) const;
};

class TGraphSpecSyncGroup {
 public:
  /// Rectangles narrower (or lower) than this are neither clamped nor taken into the range.
  static constexpr std::int32_t kLeastExtent = 20;
  static constexpr std::uintptr_t kTimerId = 105;
  static constexpr int kTimerMilliseconds = 500;
  /// Starts (true) or stops (false) the owner's timer.
  using TTimerSwitch = std::function<void(bool run)>;

  explicit TGraphSpecSyncGroup(const TSyncWindow* window = nullptr, TTimerSwitch timer = {});
  ~TGraphSpecSyncGroup();
  TGraphSpecSyncGroup(const TGraphSpecSyncGroup&) = delete;
  TGraphSpecSyncGroup& operator=(const TGraphSpecSyncGroup&) = delete;

  void Insert(TGraphSpecSyncItem* item);
  void Delete(TGraphSpecSyncItem* item);
  std::size_t Count() const { return Items.size(); }
  /// Marks the group changed and keeps the timer running exactly while there are members.
  void Notify();
  /// The common range goes back to everything, to be narrowed again by the members.
  void Widen();
  /// The owner's timer went off: when the range changed since the last tick, every member lays out again.
  void Tick();
  void ClampHorizontally(TRect& rect);
  void ClampVertically(TRect& rect);

  std::int32_t Left = std::numeric_limits<std::int32_t>::min();
  std::int32_t Top = std::numeric_limits<std::int32_t>::min();
  std::int32_t Right = std::numeric_limits<std::int32_t>::max();
  std::int32_t Bottom = std::numeric_limits<std::int32_t>::max();
  bool Changed = false;
  /// The group keeps the vertical extent in step instead of the horizontal one.
  bool Vertical = false;
  bool TimerRunning = false;
  const TSyncWindow* Window = nullptr;
  std::vector<TGraphSpecSyncItem*> Items;

 private:
  TTimerSwitch timer_;
};

}  // namespace ventrolo
