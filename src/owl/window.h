// Windows: the window object from which most windows of the program derive. A window may have a
// scroller; it paints through Paint with a device context on its retained image, scrolls by its scroll
// bars, and scrolls by itself while the left button is held outside its client area.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/device_context.h"
#include "owl/windows_object.h"

namespace ventrolo {

class TScroller;

/// What Paint is given besides the device context.
struct TPaintInfo {
  TDeviceContext* dc = nullptr;
  /// The area to paint, in client pixels.
  TRect paintRect;
};

/// Selects the adopting constructor, which takes the place of a control of the parent.
struct TFromResource {};
inline constexpr TFromResource kFromResource{};

class TWindow : public TWindowsObject {
 public:
  TWindow(Control* parent, std::string_view title);
  /// Takes the place of the parent's control with the ID, or binds to the parent's dialog item with the
  /// ID when the window is made.
  TWindow(TFromResource, Control* parent, std::int32_t controlId);
  ~TWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  /// Frees the old scroller; a new one brings the scroll bars back.
  void SetScroller(std::unique_ptr<TScroller> scroller);
  TScroller* Scroller() const { return scroller_.get(); }
  /// Called while painting; does nothing by default.
  virtual void Paint(TDeviceContext& dc, TPaintInfo& info);

  void SizeEvent(const ui::TSizeEvent& event) override;
  /// The window's own bars move its scroller, when it has one.
  bool ScrollEvent(const ui::TScrollEvent& event) override;
  /// A left press in a window whose scroller scrolls by itself scrolls while the button is held.
  bool PointerEvent(const ui::TPointerEvent& event) override;

 protected:
  void PaintStep(const ui::PaintInfo& info) override;

 private:
  friend class TScroller;
  void ScrollWhileButtonHeld();
  void ForgetScroller(const TScroller* scroller);

  std::unique_ptr<TScroller> scroller_;
};

}  // namespace ventrolo
