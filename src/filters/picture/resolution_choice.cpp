#include "filters/picture/resolution_choice.h"

#include <algorithm>
#include <optional>

#include "base/numbers.h"
#include "base/profile.h"
#include "filters/framework/filter_dialogs.h"
#include "filters/picture/picture_filters.h"

namespace ventrolo {
namespace {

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

bool AskResolution(std::int32_t& resolution, std::string_view prefix, std::int32_t maxResolution) {
  const std::optional<std::string> typed =
      FilterDialogs().AskListedValue({.Caption = std::string(kOptionsTitle) + std::string(FormatName(prefix)),
                                      .Label = "Resolution (dots per inch):",
                                      .Entries = ResolutionChoices(resolution, maxResolution),
                                      .Text = IntToText(resolution),
                                      .MaxLength = kResolutionTextLength,
                                      .HelpContext = kResolutionHelpContext});
  if (!typed) return false;
  std::int32_t value = 0;
  // Every format keeps the last resolution taken under the one key, also when it did not change.
  if (TextToInt(*typed, value) && value >= 1) {
    resolution = value;
    WriteVentroInt(kResolutionSetting, value);
  }
  return true;
}

}  // namespace ventrolo
