// Masses of a gross formula typed as text ("C6H12O6", "C5(13C)H12"): molar, monoisotopic, nominal and
// mass-to-charge. The text is cut into element tokens with counts, kept in Hill order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TIsotopeElement;
class TIsotopeTable;

/// The mass of one electron in unified atomic mass units.
inline constexpr double kElectronMass = 0.0005486;

/// How an ion's mass is corrected: 1, 3 and 4 take an electron away per charge, 2 and 5 add one.
enum class IonMode : std::int32_t { Neutral = 0, Cation = 1, Anion = 2, CationAlt = 3, CationAlt2 = 4, AnionAlt = 5 };

class TTranslateItem {
 public:
  TTranslateItem(std::string token, std::int32_t count) : Token(std::move(token)), Count(count) {}
  virtual ~TTranslateItem() = default;
  /// Attaches the isotope element of the token; False when it has none.
  virtual bool Resolve(const TIsotopeTable& table);

  std::string Token;  ///< an element symbol ("C", "Cl") or an isotope token ("(13C)")
  std::int32_t Count = 0;
  const TIsotopeElement* Element = nullptr;  ///< not owned unless a derived item says so
};

/// An isotope token: "(13C)" is carbon of mass number 13, weighed with that isotope's exact mass.
class TUserDefTranslateItem : public TTranslateItem {
 public:
  TUserDefTranslateItem(std::string token, std::int32_t count, std::string symbol, std::int32_t massNumber);
  ~TUserDefTranslateItem() override;
  bool Resolve(const TIsotopeTable& table) override;

  std::string Symbol;
  std::int32_t MassNumber = -1;

 private:
  std::unique_ptr<TIsotopeElement> ownElement_;
};

class TBaseFormulaTranslator {
 public:
  /// Reads the text; Valid tells whether all of it was read (the items read so far stay).
  TBaseFormulaTranslator(std::string_view text, bool plainOnly);

  /// Attaches an isotope element to every item; Valid := every item resolved.
  void Resolve(const TIsotopeTable& table);

  bool Valid = false;
  bool PlainOnly = false;
  const std::vector<std::unique_ptr<TTranslateItem>>& Items() const { return items_; }

  /// Hill order of two tokens: C, H, then the others; isotopes after the plain element, heavier first.
  static int Compare(std::string_view a, std::string_view b);

 private:
  bool Parse(std::string_view text);
  void Merge(std::unique_ptr<TTranslateItem> item);

  std::vector<std::unique_ptr<TTranslateItem>> items_;
};

class TMassCalculator {
 public:
  /// Weighs with the given isotope table, the program's own when null.
  explicit TMassCalculator(const TIsotopeTable* massData = nullptr);
  ~TMassCalculator();

  /// True when the formula was read and every element is known.
  bool Parse(std::string_view formula);
  /// The molar mass from average element masses.
  double Mass() const { return IonMass(1, IonMode::Neutral); }
  /// The molar mass of the ion: the electron correction is made once for the whole formula.
  double IonMass(std::int32_t charge, IonMode mode) const;
  double MonoisotopicMass() const;
  std::int32_t NominalMass() const;

 private:
  const TIsotopeTable& massData_;
  std::unique_ptr<TBaseFormulaTranslator> translator_;
};

/// The mass seen per charge: divided by the charge (at least 1), less or more one electron by mode.
double MassToCharge(IonMode mode, std::int32_t charge, double mass);
/// The monoisotopic mass of hydrogen.
double HydrogenMonoMass();

}  // namespace ventrolo
