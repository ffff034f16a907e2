// The isotopes of every element, sorted for lookup: the mass calculations take exact masses and the
// principal isotope from here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ventrolo {

struct TElement;

struct TIsotopeItem {
  TIsotopeItem(double abundance, double mass);

  std::int32_t MassNumber = 0;  ///< always the rounded Mass
  double Abundance = 0;         ///< percent
  double Mass = 0;
};

/// Isotopes of one element in ascending mass; two items of one mass are not kept.
class TIsotopeList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  /// The item at a 0-based position, nullptr outside.
  const TIsotopeItem* At(std::int32_t index) const;
  /// Inserts an item at its place by mass; False when one of that mass is there.
  bool AddIsotope(double abundance, double mass);
  /// The mass of the most abundant isotope, the lightest of equals; 0 for an empty list.
  double MainIsotopeMass() const;
  /// The first isotope in mass order of that mass number.
  bool FindByMassNumber(std::int32_t massNumber, std::int32_t& index) const;
  void SetAbundance(std::int32_t index, double abundance);

 private:
  /// Finds the principal isotope again after a change; every mass of a formula reads it.
  void FindMainIsotope();

  std::vector<TIsotopeItem> items_;
  std::int32_t main_ = -1;
};

struct TIsotopeElement {
  TIsotopeElement(std::int32_t atomicNumber, std::string symbol, std::unique_ptr<TIsotopeList> isotopes);

  std::int32_t AtomicNumber = 0;
  std::string Symbol;  ///< trimmed: "C", "Cl"
  std::unique_ptr<TIsotopeList> Isotopes;
  double AtomicWeight = 0;
};

/// The isotope elements sorted by symbol (ordinal, case-sensitive).
class TIsotopeTable {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  const TIsotopeElement* At(std::int32_t index) const;
  /// Inserts at the element's place by symbol; False (and the element dropped) when the symbol is there.
  bool Insert(std::unique_ptr<TIsotopeElement> element);
  /// The element of a symbol: trimmed, its second letter lowered, so "CL" and "Cl" find chlorine.
  const TIsotopeElement* FindBySymbol(std::string_view symbol) const;

 private:
  /// The key of a symbol of one or two characters in bySymbol_, its second letter lowered when asked; none
  /// for a longer one.
  static std::optional<std::uint16_t> ShortKey(std::string_view symbol, bool lowerSecond);

  std::vector<std::unique_ptr<TIsotopeElement>> items_;
  // The symbols of one or two characters (all that the element table has), so that each atom of a mass
  // sum finds its isotopes in one access instead of a search through the sorted list.
  std::unordered_map<std::uint16_t, const TIsotopeElement*> bySymbol_;
};

/// The isotopes of one element of the program's element table, from its isotope data. When none of
/// them has a natural abundance, the longest-lived one counts as 100 %.
std::unique_ptr<TIsotopeList> BuildIsotopeList(const TElement* element);

/// The program's isotope table, built on first use from the element table and the isotope data.
const TIsotopeTable& GetIsotopeTable();

}  // namespace ventrolo
