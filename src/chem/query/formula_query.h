// Searches by gross formula and by molecular weight. A formula query gives each listed element a range of
// counts; with "EXACT" every element not listed is forbidden. A weight query gives a range of masses of
// one kind (formula weight, monoisotopic or nominal mass). Both are read from what the user types, written
// back in a canonical text and kept in streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chem/formula/brutto_formula.h"

namespace ventrolo {

class TBaseStream;

/// The symbol that stands for every element the query does not list.
inline constexpr std::string_view kOtherElements = "? ";
inline constexpr std::int32_t kUnlimitedOthers = 32767;

struct TQueryBruttoItem {
  /// Raises EFail for a maximum below the minimum.
  TQueryBruttoItem(std::string_view symbol, std::int32_t maxCount, std::int32_t minCount);
  /// "C6", "Cl", "N(1-3)", "?(0-2)"; raises EFail when the text does not read or names no element.
  static TQueryBruttoItem CreateFromText(std::string_view text);
  static TQueryBruttoItem Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  /// "C(6)" for C6, "N(1-3)", "O" for a count of 1; mixedCase writes "Cl".
  std::string AsText(bool mixedCase) const;

  std::string Symbol;  ///< upper case, padded to two characters
  std::uint8_t OrderCode = 0;
  std::int32_t MinCount = 0;
  std::int32_t MaxCount = 0;
};

class TQueryBrutto {
 public:
  /// "EXACT" anywhere in the text makes an exact query. Raises EFail for a text that does not read.
  static TQueryBrutto Create(std::string_view text);
  static TQueryBrutto CreateFromText(std::string_view text);
  static TQueryBrutto CreateExact(std::string_view text);
  static TQueryBrutto Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::string AsText(char separator, bool mixedCase) const;
  std::string Text() const { return AsText(',', false); }
  /// Whether a gross formula lies within the query: every listed element's count in its range, and the
  /// elements not listed together within the wildcard's range.
  bool Matches(const TBruttoFormulaColl& formula) const;

  const std::vector<TQueryBruttoItem>& Items() const { return items_; }
  bool Exact = false;
  std::int32_t OtherMinSum = 0;
  std::int32_t OtherMax = kUnlimitedOthers;

 private:
  void Insert(TQueryBruttoItem item);
  const TQueryBruttoItem* Find(std::string_view symbol) const;
  void ComputeSums();

  std::vector<TQueryBruttoItem> items_;  ///< sorted by symbol, byte by byte
};

class TQueryMW {
 public:
  /// "180.2" (a range of the tolerance about it) or "180..181", optionally ";" and a mass kind word.
  /// Raises EFail for a text that does not read.
  static TQueryMW Create(std::string_view text, double tolerance);
  static TQueryMW Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  std::string AsText() const;
  /// The mass lies in the range, both ends included.
  bool Matches(double mass) const { return mass >= LowMass && mass <= HighMass; }

  MassKind Kind = MassKind::Average;
  double LowMass = 0;
  double HighMass = 0;
};

}  // namespace ventrolo
