#include "filters/picture/resolution_dialog.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/profile.h"
#include "filters/picture/picture_filters.h"
#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kResolutionTemplate = 2528;
constexpr std::int32_t kResolutionComboId = 101;
/// The combo box takes numbers of at most ten characters.
constexpr std::int32_t kResolutionTextLength = 11;
constexpr std::uint16_t kResolutionHelpContext = 227;
constexpr std::string_view kOptionsTitle = "Export options for ";

/// The format's name without its file pattern ("PNG pictures (*.png)" gives "PNG pictures"), so that the
/// title fits the dialog.
std::string_view FormatName(std::string_view description) {
  const std::size_t pattern = description.find(" (");
  return pattern == std::string_view::npos ? description : description.substr(0, pattern);
}

}  // namespace

std::vector<std::string> ResolutionChoices(std::int32_t current, std::int32_t maxResolution) {
  std::vector<std::string> choices;
  bool listed = false;
  for (const std::int32_t value : kStandardResolutions) {
    if (maxResolution > 0 && value > maxResolution) break;
    choices.push_back(IntToText(value));
    listed = listed || value == current;
  }
  if (!listed) choices.insert(choices.begin(), IntToText(current));
  return choices;
}

TResolutionDialog::TResolutionDialog(ui::WindowHandle parent, std::int32_t& resolution, std::string_view prefix,
                                     std::int32_t maxResolution)
    : TDLLDialog(parent, kResolutionTemplate),
      resolution_(resolution),
      caption_(std::string(kOptionsTitle) + std::string(FormatName(prefix))),
      maxResolution_(maxResolution) {
  dialogHelpContext = kResolutionHelpContext;
}

const MessageClass& TResolutionDialog::StaticClass() {
  static const MessageClass kClass("TResolutionDialog", &TDLLDialog::StaticClass());
  return kClass;
}

void TResolutionDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  SetText(caption_);
}

std::size_t TResolutionDialog::TransferData(std::uint16_t direction) {
  auto* combo = dynamic_cast<TOWLComboBox*>(DialogChildById(this, kResolutionComboId));
  if (!combo) return 0;
  if (direction == kTransferSetData) {
    combo->SetMaxLength(kResolutionTextLength);
    for (const std::string& choice : ResolutionChoices(resolution_, maxResolution_)) combo->AddString(choice.c_str());
    combo->SetEditText(IntToText(resolution_));
  } else if (direction == kTransferGetData) {
    std::int32_t value = 0;
    // Every format keeps the last resolution taken under the one key, also when it did not change.
    if (TextToInt(combo->Text(), value) && value >= 1) {
      resolution_ = value;
      WriteVentroInt(kResolutionSetting, value);
    }
  }
  return 0;
}

}  // namespace ventrolo
