// The two thin dialogs from which most dialogs of the program derive: TBaseDialog centres itself in the
// work area of its monitor when it is set up; TDLLDialog stands on a bare window handle instead of a
// window object, for dialogs opened for callers that have none.
#pragma once

#include "owl/dialog.h"

namespace ventrolo {

class TBaseDialog : public TDialog {
 public:
  TBaseDialog(Control* parent, const TResId& templateId) : TDialog(parent, templateId) {}
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SetupWindow() override;
};

class TDLLDialog : public TBaseDialog {
 public:
  /// A null handle gives an ownerless dialog.
  TDLLDialog(ui::WindowHandle parentHandle, const TResId& templateId);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  ui::WindowHandle ParentHandle() const { return parentHandle_; }

 private:
  ui::WindowHandle parentHandle_;
};

}  // namespace ventrolo
