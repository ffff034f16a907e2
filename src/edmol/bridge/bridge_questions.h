// The questions that the molfile import and export ask. Each carries the key under which the user may have
// chosen an answer once for all. The window layer plugs in the box that keeps such answers at start-up;
// until then a question goes to the prompt interface's box, which answers quietly without a window layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/resources.h"

namespace ventrolo {

/// String ids of the texts.
namespace bridge_text {
inline constexpr ResId kAromaticQuestion{8037};
inline constexpr ResId kAromaticCaption{8165};
inline constexpr ResId kQuestionCaption{8031};
inline constexpr ResId kErrorCaption{8032};
inline constexpr ResId kTooLargeForV2000{12900};
inline constexpr ResId kCoordinatingBonds{12901};
inline constexpr ResId kExpandLabels{12902};
inline constexpr ResId kWriteNumbers{12903};
inline constexpr ResId kPolymerLabels{12904};
inline constexpr ResId kLossLine{12905};
inline constexpr ResId kStereoVariantLine{12906};
inline constexpr ResId kLossSummary{12907};
inline constexpr ResId kFirstLossFeature{12908};
inline constexpr ResId kResizeQuestion{12916};
}  // namespace bridge_text

/// (key, text, caption, flags of the prompt interface) -> the id of the button chosen.
using RememberedQuestionRoutine =
    std::function<int(std::string_view, std::string_view, std::string_view, std::uint32_t)>;
/// Installs the routine (an empty one brings back the prompt interface's box); answers the one replaced.
RememberedQuestionRoutine SetRememberedQuestionFunc(RememberedQuestionRoutine routine);

/// Asks through the installed routine; answers the button id.
int AskRemembered(std::string_view key, std::string_view text, const TextOrResId& caption, std::uint32_t flags);

/// The string with "%s" replaced by the format name, "%m" by the feature and "%n" by what it becomes.
std::string FillFormatText(ResId id, std::string_view formatName, std::string_view feature = {},
                           std::string_view becomes = {});

}  // namespace ventrolo
