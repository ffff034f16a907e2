// A panel with the window-object part of the control wrappers: it holds window objects as children, takes
// part in command routing and requests, is addressed by control ID, and arranges its dialog controls
// (radio groups, default and cancel buttons, group boxes) when it is set up.
#pragma once

#include <cstdint>
#include <string_view>

#include "owl/control_wrapper.h"
#include "owl/window.h"
#include "platform/ui/check_controls.h"

namespace ventrolo {

class TPanelObject : public TOWLWrapper<ui::Panel> {
 public:
  /// A new panel under a parent that answers requests; EOWLError otherwise.
  TPanelObject(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds);
  /// In the place of the parent's control with the ID, or a new visible child that binds to the dialog
  /// item with the ID when its window is made.
  TPanelObject(TFromResource, Control* parent, std::int32_t id);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;
  bool ScrollEvent(const ui::TScrollEvent& event) override;

 protected:
  /// The second phase of the new panel, run by the most derived class so that messages name it.
  explicit TPanelObject(Control* owner) : TOWLWrapper(owner) {}
  void InitAt(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds);

 private:
  bool ControlNotify(const ui::TControlNotice& notice) override;
};

class TOWLPanel : public TPanelObject {
 public:
  using TPanelObject::TPanelObject;
  /// A panel of 100 by 100 at the owner's origin.
  explicit TOWLPanel(Control* owner) : TPanelObject(owner) { InitAt(owner, 0, "", ui::RectOfSize(0, 0, 100, 100)); }

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SetupWindow() override;
};

}  // namespace ventrolo
