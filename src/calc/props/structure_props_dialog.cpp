#include "calc/props/structure_props_dialog.h"

#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kPropertiesTemplate = 3007;
constexpr std::int32_t kValueListId = 101;
constexpr std::uint16_t kPropertiesHelpContext = 189;

}  // namespace

TStructurePropsDialog::TStructurePropsDialog(ui::WindowHandle parent, std::vector<std::string> lines)
    : TDLLDialog(parent, kPropertiesTemplate), lines_(std::move(lines)) {
  dialogHelpContext = kPropertiesHelpContext;
}

const MessageClass& TStructurePropsDialog::StaticClass() {
  static const MessageClass kClass("TStructurePropsDialog", &TDLLDialog::StaticClass(), {});
  return kClass;
}

void TStructurePropsDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  ChildHandlers().Set(kPastePropertiesResult, [this](std::uint16_t) { EndDlg(kPastePropertiesResult); });
}

std::size_t TStructurePropsDialog::TransferData(std::uint16_t direction) {
  auto* list = dynamic_cast<TOWLListBox*>(DialogChildById(this, kValueListId));
  if (list && direction == kTransferSetData) {
    for (const std::string& line : lines_) list->AddString(line.c_str());
  }
  return 0;
}

}  // namespace ventrolo
