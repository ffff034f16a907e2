// A scroller keeps a window's scroll position in scroll units, turns it into pixels for the two scroll
// bars of the window's form, and answers scroll-bar actions. Descendants override the three scrolling
// operations. The position stays within 0..XRange and 0..YRange after every operation.
#pragma once

#include <cstdint>

#include "base/base_object.h"
#include "graphics/device_context.h"
#include "platform/ui/window_events.h"

namespace ventrolo {

class TWindow;

/// What a scroller tells the other children of its window's parent after it moved or its range changed.
struct TScrollNotice {
  bool xChanged = false;
  bool yChanged = false;
  /// True after a scroll, false after a change of the range.
  bool moved = false;
  bool operator==(const TScrollNotice&) const = default;
};

/// A child that follows the scrolling of a sibling (a ruler beside a page).
class IScrollWatcher {
 public:
  virtual ~IScrollWatcher() = default;
  virtual void SiblingScrolled(const TScrollNotice& notice) = 0;
};

class TScroller : public TBaseObject {
 public:
  /// Units must be at least 1.
  TScroller(TWindow* window, std::int32_t xUnit, std::int32_t yUnit, std::int32_t xRange, std::int32_t yRange);
  ~TScroller() override;
  TScroller(const TScroller&) = delete;
  TScroller& operator=(const TScroller&) = delete;

  virtual void ScrollTo(std::int32_t x, std::int32_t y);
  virtual void ScrollBy(std::int32_t dx, std::int32_t dy);
  /// While the left button is held: scrolls toward the mouse when it is outside the client area, by one
  /// line per 10 pixels of distance, at least a line and at most a page per call.
  virtual void AutoScroll();

  void SetRange(std::int32_t xRange, std::int32_t yRange);
  void SetSBarRange();
  void SetPageSize();
  void BeginView(TDeviceContext& dc);
  void EndView();
  void HScroll(ui::ScrollAction action, int position);
  void VScroll(ui::ScrollAction action, int position);

  TWindow* Window = nullptr;
  std::int32_t XPos = 0;
  std::int32_t YPos = 0;
  std::int32_t XUnit = 1;
  std::int32_t YUnit = 1;
  std::int32_t XRange = 0;
  std::int32_t YRange = 0;
  std::int32_t XLine = 1;
  std::int32_t YLine = 1;
  std::int32_t XPage = 1;
  std::int32_t YPage = 1;
  bool AutoMode = true;
  bool TrackMode = true;
  bool AutoOrg = true;
  bool HasHScrollBar = false;
  bool HasVScrollBar = false;

 private:
  void SetBarPositions();
  void BroadcastNotice(bool xChanged, bool yChanged, bool moved);
};

}  // namespace ventrolo
