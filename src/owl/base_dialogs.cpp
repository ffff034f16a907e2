#include "owl/base_dialogs.h"

namespace ventrolo {

const MessageClass& TBaseDialog::StaticClass() {
  static const MessageClass kClass("TBaseDialog", &TDialog::StaticClass());
  return kClass;
}

void TBaseDialog::SetupWindow() {
  TDialog::SetupWindow();
  CenterWindowOnMonitor(Handle());
}

TDLLDialog::TDLLDialog(ui::WindowHandle parentHandle, const TResId& templateId)
    : TBaseDialog(nullptr, templateId), parentHandle_(parentHandle) {
  SetParentWindow(parentHandle);
}

const MessageClass& TDLLDialog::StaticClass() {
  static const MessageClass kClass("TDLLDialog", &TBaseDialog::StaticClass());
  return kClass;
}

}  // namespace ventrolo
