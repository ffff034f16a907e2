// Which calculated properties Structure > Properties shows: three of the chemistry core, then those that
// the property library offers, then those of the other calculators, each shown or hidden by the user's
// stored choice. The choice lives in the
// section "CalcProps" of the profile section "MOLEDIT": one value per property, "1" shown, "0" hidden.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

inline constexpr std::string_view kCalcPropsSection = "CalcProps";

/// The names of the chemistry core's properties.
inline constexpr std::string_view kFormulaProperty = "Formula";
inline constexpr std::string_view kWeightProperty = "Molecular weight";
inline constexpr std::string_view kExactMassProperty = "Exact mass";
/// The names of the other calculators' properties.
inline constexpr std::string_view kSolubilityProperty = "log S (Delaney)";
inline constexpr std::string_view kBoilingPointProperty = "Boiling point (Joback)";
inline constexpr std::string_view kHammettProperty = "Hammett constants";
inline constexpr std::string_view kTautomersProperty = "Tautomeric forms";

struct TCalcProperty {
  std::string Name;
  bool Selected = true;
};

class TCalcProperties {
 public:
  /// The core's properties, the library's (none without it) and the other calculators', with the stored
  /// choice applied.
  static TCalcProperties Create();
  /// The given properties, each shown, with the stored choice applied.
  static TCalcProperties CreateFrom(const std::vector<std::string>& names);

  /// Erases the stored choice and writes one value per property in list order.
  void Store() const;
  /// The place of the property, compared without regard to case; -1 when absent.
  int FindByName(std::string_view name) const;
  bool IsShown(std::string_view name) const;

  std::vector<TCalcProperty> Items;

 private:
  void ApplyStoredChoice();
};

/// Keeps the entries whose places are picked, in their order; every entry when none is picked.
template <typename Item>
void KeepPickedEntries(std::vector<Item>& items, const std::vector<int>& picked) {
  if (picked.empty()) return;
  std::vector<Item> kept;
  for (const int index : picked) {
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) kept.push_back(std::move(items[index]));
  }
  items = std::move(kept);
}

}  // namespace ventrolo
