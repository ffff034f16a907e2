#include "editor/molecule/manual_numbering.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/profile.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMolEditSection = "MOLEDIT";
constexpr std::array<std::string_view, kNumberSystemCount> kSystemNames{
    "1, 2, 3", "I, II, III", "i, ii, iii", "A, B, C", "a, b, c", "Greek capitals", "Greek small letters"};

std::optional<TManualNumOptions>& Stored() {
  static std::optional<TManualNumOptions> options;
  return options;
}

}  // namespace

std::string_view NumberSystemName(NumberingStyle system) {
  return kSystemNames[static_cast<std::size_t>(static_cast<int>(system) - 1)];
}

std::string AtomNumberText(const TManualNumOptions& options, std::int32_t number) {
  return options.Prefix + NumberToStyledText(number, options.NumberSystem) + options.Suffix;
}

const TManualNumOptions& ManualNumOptions() {
  auto& stored = Stored();
  if (!stored) {
    TManualNumOptions options;
    ReadProfileStr(kMolEditSection, "NumberPrefix", "", kDefaultProfile, options.Prefix);
    ReadProfileStr(kMolEditSection, "NumberSuffix", "", kDefaultProfile, options.Suffix);
    options.NumberSystem = static_cast<NumberingStyle>(
        std::clamp(ReadProfileInt(kMolEditSection, "NumberSystem", 1), 1, kNumberSystemCount));
    options.StartNumber = std::clamp(ReadProfileInt(kMolEditSection, "StartNumber", 1), 0, kMaxStartNumber);
    stored = options;
  }
  return *stored;
}

void SetManualNumOptions(const TManualNumOptions& options) {
  Stored() = options;
  WriteProfileStr(kMolEditSection, "NumberPrefix", options.Prefix);
  WriteProfileStr(kMolEditSection, "NumberSuffix", options.Suffix);
  WriteProfileIntText(kMolEditSection, "NumberSystem", static_cast<int>(options.NumberSystem));
  WriteProfileIntText(kMolEditSection, "StartNumber", options.StartNumber);
}

}  // namespace ventrolo
