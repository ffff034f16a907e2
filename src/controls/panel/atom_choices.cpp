#include "controls/panel/atom_choices.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kListedCharge = 4;
constexpr std::int32_t kReadableCharge = 8;
constexpr std::int32_t kNearNumbersBelow = 10;
constexpr std::int32_t kNearNumbersListed = 2 * kNearNumbersBelow + 1;

}  // namespace

std::vector<std::string> ChargeEntries() {
  std::vector<std::string> entries;
  for (const TRadicalNotation& notation : kRadicalNotations) entries.emplace_back(notation.text);
  for (std::int32_t charge = -kListedCharge; charge <= kListedCharge; ++charge)
    entries.push_back(std::to_string(charge));
  return entries;
}

std::string ChargeText(const TChargeChoice& choice) {
  const std::string_view radical = RadicalText(choice.radical, choice.charge);
  return radical.empty() ? std::to_string(choice.charge) : std::string(radical);
}

bool ReadChargeText(std::string_view text, TChargeChoice& choice) {
  const std::string trimmed = TrimStr(text);
  if (const TRadicalNotation* notation = FindRadicalNotation(trimmed)) {
    choice = {notation->charge, notation->radical};
    return true;
  }
  std::int32_t charge = 0;
  if (!TextToInt(trimmed, charge) || charge < -kReadableCharge || charge > kReadableCharge) return false;
  choice = {charge, kNoRadical};
  return true;
}

std::vector<std::string> ElementEntries() { return {"C", "H", "N", "O", "P", "S", "Cl", "Br", "F", "I", "Si"}; }

std::vector<std::int32_t> NearMassNumbers(std::int32_t number) {
  const std::int32_t first = std::max(1, number - kNearNumbersBelow);
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = first; n < first + kNearNumbersListed && n <= kMaxMassNumber; ++n) numbers.push_back(n);
  return numbers;
}

std::int32_t MassNumberListCentre(std::int32_t shown, const TElementIsotopes& isotopes) {
  return shown > kNaturalMassNumber ? shown : isotopes.principal;
}

bool ReadMassNumberText(std::string_view text, std::int32_t& massNumber) {
  const std::string trimmed = TrimStr(text);
  if (trimmed.empty()) {
    massNumber = kNaturalMassNumber;
    return true;
  }
  std::int32_t number = 0;
  if (!TextToInt(trimmed, number) || number < 1 || number > kMaxMassNumber) return false;
  massNumber = number;
  return true;
}

}  // namespace ventrolo
