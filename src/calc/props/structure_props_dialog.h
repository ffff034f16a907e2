// Structure > Properties: the calculated values of the selected structure in a list, with Paste, which
// ends the dialog so that the caller places them on the page as a text.
#pragma once

#include <string>
#include <vector>

#include "owl/base_dialogs.h"

namespace ventrolo {

/// The dialog's answer when the user chose Paste.
inline constexpr int kPastePropertiesResult = 102;

class TStructurePropsDialog : public TDLLDialog {
 public:
  TStructurePropsDialog(ui::WindowHandle parent, std::vector<std::string> lines);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  std::size_t TransferData(std::uint16_t direction) override;

 private:
  std::vector<std::string> lines_;
};

}  // namespace ventrolo
