#include "editor/molecule/manual_numbering.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/profile.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMolEditSection = "MOLEDIT";
constexpr std::array<std::string_view, kNumberSystemCount> kSystemNames{
    "1, 2, 3", "I, II, III", "i, ii, iii", "A, B, C", "a, b, c", "1', 2', 3'", "1'', 2'', 3''"};
constexpr int kLetters = 26;

std::string Roman(std::int32_t number) {
  constexpr std::array<std::pair<int, std::string_view>, 13> kParts{{{1000, "M"},
                                                                     {900, "CM"},
                                                                     {500, "D"},
                                                                     {400, "CD"},
                                                                     {100, "C"},
                                                                     {90, "XC"},
                                                                     {50, "L"},
                                                                     {40, "XL"},
                                                                     {10, "X"},
                                                                     {9, "IX"},
                                                                     {5, "V"},
                                                                     {4, "IV"},
                                                                     {1, "I"}}};
  std::string text;
  for (const auto& [value, part] : kParts) {
    for (; number >= value; number -= value) text += part;
  }
  return text;
}

/// A, ..., Z, AA, AB, ...: the letters of a bijective base 26.
std::string Letters(std::int32_t number, char first) {
  std::string text;
  for (; number > 0; number = (number - 1) / kLetters) {
    text.insert(text.begin(), static_cast<char>(first + (number - 1) % kLetters));
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::optional<TManualNumOptions>& Stored() {
  static std::optional<TManualNumOptions> options;
  return options;
}

}  // namespace

std::string_view NumberSystemName(TNumberSystem system) {
  return kSystemNames[static_cast<std::size_t>(static_cast<int>(system) - 1)];
}

std::string FormatNumber(std::int32_t number, TNumberSystem system) {
  if (number <= 0) return "0";
  switch (system) {
    case TNumberSystem::UpperRoman:
      return Roman(number);
    case TNumberSystem::LowerRoman:
      return Lower(Roman(number));
    case TNumberSystem::UpperLetter:
      return Letters(number, 'A');
    case TNumberSystem::LowerLetter:
      return Letters(number, 'a');
    case TNumberSystem::Primed:
      return std::to_string(number) + "'";
    case TNumberSystem::DoublePrimed:
      return std::to_string(number) + "''";
    case TNumberSystem::Arabic:
      break;
  }
  return std::to_string(number);
}

std::string AtomNumberText(const TManualNumOptions& options, std::int32_t number) {
  return options.Prefix + FormatNumber(number, options.NumberSystem) + options.Suffix;
}

const TManualNumOptions& ManualNumOptions() {
  auto& stored = Stored();
  if (!stored) {
    TManualNumOptions options;
    ReadProfileStr(kMolEditSection, "NumberPrefix", "", kDefaultProfile, options.Prefix);
    ReadProfileStr(kMolEditSection, "NumberSuffix", "", kDefaultProfile, options.Suffix);
    options.NumberSystem = static_cast<TNumberSystem>(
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
