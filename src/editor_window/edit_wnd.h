// The editor window: a scrolling child window whose one child is the drawing surface. Its scroll bars move
// the surface's origin; it zooms by resizing the surface, fits the page width once when first shown, and
// passes commands, keys and the wheel to the surface's base handler.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "editor/core/pointer_state.h"
#include "owl/scroller.h"
#include "owl/window.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

class TBaseEditHandler;
class TEditTable;
class TEditWnd;

/// Alignments of ScrollToRect, in the encoding of text placement: low 4 bits horizontal, high 4 bits
/// vertical.
inline constexpr std::uint8_t kAlignLeftTop = kAlignLeft | kAlignTop;

/// The scroller of the editor window: its position, less the page's inset, is the surface's origin.
class TDrawScroller : public TScroller {
 public:
  TDrawScroller(TEditWnd& window, std::uint8_t flag, std::int32_t xRange, std::int32_t yRange);

  void ScrollTo(std::int32_t x, std::int32_t y) override;
  /// One line towards the pointer on each axis on which it lies outside the client area.
  void AutoScroll() override;

  /// 0 while the handler itself changes zoom and scroll position.
  std::uint8_t Flag = 1;

 private:
  TEditWnd* editWindow_;
};

/// Sets the scroller's flag to 0 for the life of the scope.
class TScrollerFlagScope {
 public:
  explicit TScrollerFlagScope(TEditWnd& window);
  ~TScrollerFlagScope();
  TScrollerFlagScope(const TScrollerFlagScope&) = delete;
  TScrollerFlagScope& operator=(const TScrollerFlagScope&) = delete;

 private:
  TDrawScroller* scroller_;
};

class TEditWnd : public TWindow {
 public:
  /// Makes the scroller and the surface; the surface gets the handler that MakeHandler gives.
  explicit TEditWnd(Control* parent);
  ~TEditWnd() override;

  bool CommandEvent(const ui::TCommandEvent& event) override;
  std::string GetWndClassName() override { return "QOR/EDW"; }
  void SetupWindow() override;

  TEditTable* Surface() const { return surface_; }
  TBaseEditHandler* Handler() const;
  TDrawScroller* DrawScroller() const;
  /// The screen's resolution, in pixels an inch of client units.
  std::int32_t Resolution() const;
  /// The client area that shows the surface, in client pixels.
  TRect ViewRect() const;

  virtual void CreateScroller();
  /// Makes the surface with a TBaseEditHandler; a concrete editor gives its own handler here.
  virtual void CreateSurface();
  virtual void PlaceSurface();
  virtual void UpdateScrollRanges();
  /// How far the page stands in from the window's left and top edges at the scroll origin: half the room
  /// that a page smaller than the window leaves on that axis, else 0.
  TPoint PageInset() const;
  /// Gives the surface the origin of the scroll position and the page's inset.
  void ApplyOrigin();
  /// Zooms the surface (at least kMinimumZoom, at most 2 pixels a page unit) and tells the handler.
  virtual void SetZoom(std::int32_t zoom, bool redraw);
  virtual void ScrollIntoView(const TRect& rect);
  /// align: TScrollAlign.
  virtual void ScrollToRect(const TRect& rect, std::uint8_t align);

  void ZoomToRect(const TRect& rect);
  /// The page area shown, shrunk by one pixel on every side.
  void GetVisibleRect(TRect& rect);
  void FitOnce();
  bool Fitted() const { return fitted_; }
  /// Scale of page units to pixels at the zoom: resolution / 300 x zoom / 200.
  float ScaleOf(std::int32_t zoom) const;

  /// Takes the whole of `free` (in the parent's client coordinates), moving the window there when it is
  /// elsewhere, and leaves `free` empty.
  void PlaceIn(TRect& free);

  /// The surface registers itself.
  void AttachSurface(TEditTable* surface) { surface_ = surface; }
  /// The wheel scrolls by the platform's lines a notch: vertically, or horizontally with Shift or Ctrl.
  void WheelScroll(TPointerState keys, std::int32_t delta);

  bool KeyEvent(const ui::TKeyEvent& event) override;
  bool CharEvent(const ui::TCharEvent& event) override;
  bool WheelEvent(const ui::TWheelEvent& event) override;
  void SizeEvent(const ui::TSizeEvent& event) override;

 private:
  TEditTable* surface_ = nullptr;
  TPoint thumbSize_{16, 16};
  bool fitted_ = false;
  TPoint lastClientSize_{0, 0};
};

}  // namespace ventrolo
