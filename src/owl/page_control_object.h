// A page control with the window-object part of the control wrappers: its sheets and their controls are
// window objects below it in command routing and requests.
#pragma once

#include <cstdint>

#include "owl/control_wrapper.h"
#include "platform/ui/page_control.h"

namespace ventrolo {

class TPageControlObject : public TOWLWrapper<ui::PageControl> {
 public:
  /// A page control owned by the owner, made with its parent's windows.
  explicit TPageControlObject(ui::Component* owner);
  /// A new page control under a parent that answers requests; EOWLError otherwise.
  TPageControlObject(Control* parent, std::int32_t id, const TRect& bounds);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;
  bool ScrollEvent(const ui::TScrollEvent& event) override;

 private:
  bool ControlNotify(const ui::TControlNotice& notice) override;
};

class TOWLPageControl : public TPageControlObject {
 public:
  using TPageControlObject::TPageControlObject;
  /// Under a windowed owner (or none, which is refused) a control of 100 by 100 at the origin, control
  /// ID 0; any other owner only owns the control.
  explicit TOWLPageControl(ui::Component* owner);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SetupWindow() override;
};

}  // namespace ventrolo
