// A tab sheet with the window-object part of the control wrappers: it holds window objects as children,
// takes part in command routing and requests and is addressed by control ID. A sheet can be built from a
// dialog template as a dialog is; its tab stays hidden until its window is set up.
#pragma once

#include <cstdint>

#include "owl/control_wrapper.h"
#include "owl/dialog_template.h"
#include "owl/resource_ids.h"
#include "owl/window.h"
#include "platform/ui/page_control.h"

namespace ventrolo {

class TTabSheetObject : public TOWLWrapper<ui::TabSheet> {
 public:
  /// A sheet owned by the owner, with no flags set and its tab hidden.
  explicit TTabSheetObject(ui::Component* owner);
  /// A new sheet under a parent that answers requests; EOWLError otherwise.
  TTabSheetObject(Control* parent, std::int32_t id, const TRect& bounds);
  /// A sheet built from the dialog template: caption, style, bounds and one control per item.
  TTabSheetObject(Control* parent, const TResId& templateId);
  /// The same from a template already read; a template that did not load leaves the sheet empty.
  TTabSheetObject(Control* parent, TDialogResourceReader& reader);
  /// In the place of the parent's control with the ID, or a new visible child that binds to the dialog
  /// item with the ID when its window is made.
  TTabSheetObject(TFromResource, Control* parent, std::int32_t id);
  ~TTabSheetObject() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;
  bool ScrollEvent(const ui::TScrollEvent& event) override;

  /// Moves the sheet's window object into the page control's child list and the sheet into the control.
  void SetPageControl(ui::PageControl* pageControl);
  void SetupWindow() override;

 private:
  bool ControlNotify(const ui::TControlNotice& notice) override;
  void BuildFrom(Control* parent, TDialogResourceReader& reader);
};

class TOWLTabSheet : public TTabSheetObject {
 public:
  using TTabSheetObject::TTabSheetObject;
  /// Under a windowed owner (or none, which is refused) a sheet of 100 by 100 at the origin, control ID 0;
  /// any other owner only owns the sheet.
  explicit TOWLTabSheet(ui::Component* owner);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  /// Also arranges the dialog controls and keeps one button of each radio group in the tab order.
  void SetupWindow() override;
};

}  // namespace ventrolo
