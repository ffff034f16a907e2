// The settings of manual atom numbering: prefix, numbering system, suffix and start number. A working copy
// is edited and given to the caller's options when the dialog closes with OK.
#pragma once

#include "editor/molecule/manual_numbering.h"
#include "owl/base_dialogs.h"

namespace ventrolo {

class TManualNumDialog : public TDLLDialog {
 public:
  TManualNumDialog(ui::WindowHandle parent, TManualNumOptions& options);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  std::size_t TransferData(std::uint16_t direction) override;
  /// Refuses a start number that is no whole number from 0 to 9999.
  bool CanClose() override;

 private:
  TManualNumOptions working_;
  TManualNumOptions& options_;
};

}  // namespace ventrolo
