#include "editor/dialogs/manual_num_dialog.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/prompt.h"
#include "base/strings.h"
#include "owl/dialog_items.h"
#include "owl/edit_wrappers.h"
#include "owl/list_wrappers.h"
#include "owl/owl_messages.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kNumberingTemplate = 3005;
constexpr std::uint16_t kNumberingHelpContext = 4465;
constexpr std::int32_t kPrefixId = 101;
constexpr std::int32_t kSystemId = 102;
constexpr std::int32_t kSuffixId = 103;
constexpr std::int32_t kStartId = 104;
constexpr std::int32_t kSystemTextLength = 20;
constexpr std::string_view kCaption = "Number Atoms";

}  // namespace

TManualNumDialog::TManualNumDialog(ui::WindowHandle parent, TManualNumOptions& options)
    : TDLLDialog(parent, kNumberingTemplate), working_(options), options_(options) {
  dialogHelpContext = kNumberingHelpContext;
}

const MessageClass& TManualNumDialog::StaticClass() {
  static const MessageClass kClass("TManualNumDialog", &TDLLDialog::StaticClass());
  return kClass;
}

std::size_t TManualNumDialog::TransferData(std::uint16_t direction) {
  auto* prefix = dynamic_cast<TOWLEdit*>(DialogChildById(this, kPrefixId));
  auto* suffix = dynamic_cast<TOWLEdit*>(DialogChildById(this, kSuffixId));
  auto* start = dynamic_cast<TOWLEdit*>(DialogChildById(this, kStartId));
  auto* system = dynamic_cast<TOWLComboBox*>(DialogChildById(this, kSystemId));
  if (!prefix || !suffix || !start || !system) return 0;
  if (direction == kTransferSetData) {
    prefix->SetMaxLength(static_cast<std::int32_t>(kMaxAffixLength));
    suffix->SetMaxLength(static_cast<std::int32_t>(kMaxAffixLength));
    prefix->SetText(working_.Prefix);
    suffix->SetText(working_.Suffix);
    start->SetText(IntToText(working_.StartNumber));
    system->SetMaxLength(kSystemTextLength);
    for (int number = 1; number <= kNumberSystemCount; ++number) {
      system->AddString(std::string(NumberSystemName(static_cast<NumberingStyle>(number))).c_str());
    }
    system->SetEditText(NumberSystemName(working_.NumberSystem));
  } else if (direction == kTransferGetData) {
    options_ = working_;
  }
  return 0;
}

bool TManualNumDialog::CanClose() {
  if (!TDLLDialog::CanClose()) return false;
  const auto text = [this](std::int32_t id) {
    const auto* control = DialogChildById(this, id);
    return control ? control->Text() : std::string();
  };
  std::int32_t start = 0;
  if (!TextToInt(TrimView(text(kStartId)), start) || start < 0 || start > kMaxStartNumber) {
    MessageBoxFunc(WindowId::None, "The start number must be a whole number from 0 to 9999.", kCaption, mb::kIconError);
    return false;
  }
  working_.StartNumber = start;
  working_.Prefix = text(kPrefixId).substr(0, kMaxAffixLength);
  working_.Suffix = text(kSuffixId).substr(0, kMaxAffixLength);
  const std::string chosen = text(kSystemId);
  for (int number = 1; number <= kNumberSystemCount; ++number) {
    if (chosen == NumberSystemName(static_cast<NumberingStyle>(number))) {
      working_.NumberSystem = static_cast<NumberingStyle>(number);
    }
  }
  return true;
}

}  // namespace ventrolo
