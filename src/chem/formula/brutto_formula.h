// The gross formula of a structure: element symbols with counts and isotopes, kept in the element order
// of the element table (Hill order: C, H, then the others alphabetically; isotopes after the natural
// element by mass number; anything that is no element as one "?" at the end). Formula texts typed by
// users or found in atom labels are read here, and formulas are written, weighed and ordered.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TElement;

/// The order of an item whose symbol is no element.
inline constexpr std::int32_t kUnknownElementOrder = 999;
inline constexpr std::string_view kUnknownElementSymbol = "?";

/// Which masses a formula is weighed with.
enum class MassKind : std::uint8_t {
  Average = 0,       ///< atomic weights
  Monoisotopic = 1,  ///< exact masses of the principal isotopes
  Nominal = 2,       ///< those exact masses rounded to whole numbers
};

struct TBruttoFormulaItem {
  TBruttoFormulaItem(std::string_view symbol, std::int32_t count, std::int32_t isotope);
  /// The item of an element of the table; null stands for no element.
  TBruttoFormulaItem(const TElement* element, std::int32_t count, std::int32_t isotope);

  /// Order := the element's FormulaRank and name := its trimmed table symbol; 999 and "?" when the
  /// symbol is no element.
  static void LookupOrder(std::string_view symbol, std::int32_t& order, std::string& name);

  std::int32_t Order = kUnknownElementOrder;
  std::string Symbol;        ///< as the table spells it: "C", "Cl"; "?" for no element
  std::int32_t Count = 0;    ///< negative only while a removing bracket label is read
  std::int32_t Isotope = 0;  ///< mass number; 0 for the natural element
};

/// How ToText writes a formula.
struct FormulaTextOptions {
  bool Markup = false;     ///< "_{6}" subscripts and "^{13}" isotope superscripts
  bool Blanks = false;     ///< a blank after each element
  bool PlainMode = false;  ///< every count written, also 1; "?" left out
  std::string_view Separator;
};

class TBruttoFormulaColl {
 public:
  TBruttoFormulaColl() = default;
  /// ParseFormula on a new collection; the result may be empty when the text does not read.
  static TBruttoFormulaColl CreateFromText(std::string_view text, bool anyOrder, bool upperCasePairs);

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  const TBruttoFormulaItem& At(std::int32_t index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::vector<TBruttoFormulaItem>& Items() const { return items_; }
  void FreeAll() { items_.clear(); }
  /// Makes room for that many items, so that adding them moves none.
  void Reserve(std::int32_t items) { items_.reserve(static_cast<std::size_t>(std::max(items, 0))); }

  /// Adds to the item of that element and isotope, or inserts one; nothing for a count of 0 or less or
  /// an empty symbol.
  void AddCount(std::string_view symbol, std::int32_t count, std::int32_t isotope);
  /// AddCount for an element of the table found already; null stands for a symbol that is no element.
  void AddCount(const TElement* element, std::int32_t count, std::int32_t isotope);
  /// Takes count from the natural element's item; False when there is none or it would go below 0
  /// (it then stays at 0).
  bool SubtractCount(std::string_view symbol, std::int32_t count);
  /// Adds factor times every item of other, isotopes kept; negative items are taken away. False for no
  /// other or when a count would leave 32 bits.
  bool AddAll(std::int32_t factor, const TBruttoFormulaColl* other);

  /// Reads a formula text such as C6H12O6, (13)CH4, ^{13}CH4 or the removing bracket label [-H2O].
  /// upperCasePairs lets an all-capitals text spell two-letter symbols ("CL"); anyOrder lets a pair of
  /// capitals stand for two elements where that reads in order. False when the text does not read; the
  /// items read so far stay.
  bool ParseFormula(std::string_view text, bool upperCasePairs, bool anyOrder);

  std::string ToText(const FormulaTextOptions& options) const;
  /// The sum of the item masses; an isotope item always weighs its own exact mass.
  float TotalMass(MassKind kind) const;

  /// -1, 0 or 1: by element order, then count, then number of items; isotopes take no part.
  static int CompareColl(const TBruttoFormulaColl& a, const TBruttoFormulaColl* b);

 private:
  friend class FormulaReader;
  /// Index of the first item with that order and isotope, -1 when none.
  std::int32_t Find(std::int32_t order, std::int32_t isotope) const;
  void InsertSorted(TBruttoFormulaItem item);

  std::vector<TBruttoFormulaItem> items_;
};

}  // namespace ventrolo
