#include "chem/formula/mass_calculator.h"

#include <algorithm>
#include <charconv>

#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/isotope_table.h"

namespace ventrolo {

namespace {

constexpr double kIsotopeAbundance = 100;

bool IsGroupToken(std::string_view token) { return !token.empty() && token.front() == '('; }

/// The element a token stands for: the token, or a group's letters.
std::string ElementOfToken(const std::string& token) {
  if (!IsGroupToken(token)) return token;
  std::string element;
  for (char c : token) {
    if (IsLetter(c)) element += c;
  }
  return element;
}

std::int32_t MassNumberOfToken(std::string_view token) {
  std::int32_t number = 0;
  std::size_t start = token.find_first_of("0123456789");
  if (start == std::string_view::npos) return 0;
  std::from_chars(token.data() + start, token.data() + token.size(), number);
  return number;
}

/// The principal isotope's mass; an element without isotope data weighs its atomic weight.
double PrincipalMass(const TIsotopeElement& element) {
  return element.Isotopes->Count() > 0 ? element.Isotopes->MainIsotopeMass() : element.AtomicWeight;
}

}  // namespace

bool TTranslateItem::Resolve(const TIsotopeTable& table) {
  Element = table.FindBySymbol(Token);
  return Element != nullptr;
}

TUserDefTranslateItem::TUserDefTranslateItem(std::string token, std::int32_t count, std::string symbol,
                                             std::int32_t massNumber)
    : TTranslateItem(std::move(token), count), Symbol(std::move(symbol)), MassNumber(massNumber) {}

TUserDefTranslateItem::~TUserDefTranslateItem() = default;

bool TUserDefTranslateItem::Resolve(const TIsotopeTable& table) {
  const TIsotopeElement* found = table.FindBySymbol(Symbol);
  if (!found) return false;
  auto list = std::make_unique<TIsotopeList>();
  for (std::int32_t i = 0; i < found->Isotopes->Count(); ++i) {
    const TIsotopeItem* isotope = found->Isotopes->At(i);
    if (isotope->MassNumber == MassNumber) list->AddIsotope(kIsotopeAbundance, isotope->Mass);
  }
  if (list->Count() == 0) list->AddIsotope(kIsotopeAbundance, MassNumber);
  double mass = list->MainIsotopeMass();
  ownElement_ = std::make_unique<TIsotopeElement>(found->AtomicNumber, Token, std::move(list));
  ownElement_->AtomicWeight = mass;
  Element = ownElement_.get();
  return true;
}

TBaseFormulaTranslator::TBaseFormulaTranslator(std::string_view text, bool plainOnly) : PlainOnly(plainOnly) {
  Valid = Parse(text);
}

bool TBaseFormulaTranslator::Parse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::string token;
    std::string symbol;
    std::int32_t massNumber = -1;
    if (text[i] == '(') {
      std::size_t close = text.find(')', i);
      if (close == std::string_view::npos) return false;
      std::string_view inside = text.substr(i + 1, close - i - 1);
      if (!PlainOnly) {
        std::size_t digits = 0;
        while (digits < inside.size() && IsDecDigit(inside[digits])) ++digits;
        std::size_t letters = digits;
        while (letters < inside.size() && IsLetter(inside[letters])) ++letters;
        if (digits == 0 || letters == digits || letters != inside.size()) return false;
        auto [end, error] = std::from_chars(inside.data(), inside.data() + digits, massNumber);
        if (error != std::errc()) return false;
        symbol = std::string(inside.substr(digits));
      }
      token = std::string(text.substr(i, close - i + 1));
      i = close + 1;
    } else {
      if (!IsUpperLetter(text[i])) return false;
      token = std::string(1, text[i++]);
      if (i < text.size() && IsLowerLetter(text[i])) token += text[i++];
    }
    std::size_t digitsEnd = i;
    while (digitsEnd < text.size() && IsDecDigit(text[digitsEnd])) ++digitsEnd;
    std::int32_t count = 0;
    if (digitsEnd > i) {
      auto [end, error] = std::from_chars(text.data() + i, text.data() + digitsEnd, count);
      if (error != std::errc()) return false;
    }
    if (count == 0) count = 1;
    i = digitsEnd;
    if (IsGroupToken(token) && !PlainOnly) {
      Merge(std::make_unique<TUserDefTranslateItem>(token, count, symbol, massNumber));
    } else {
      Merge(std::make_unique<TTranslateItem>(token, count));
    }
  }
  return true;
}

void TBaseFormulaTranslator::Merge(std::unique_ptr<TTranslateItem> item) {
  auto at = std::lower_bound(items_.begin(), items_.end(), item->Token,
                             [](const auto& x, const std::string& token) { return Compare(x->Token, token) < 0; });
  if (at != items_.end() && Compare((*at)->Token, item->Token) == 0) {
    std::int64_t sum = static_cast<std::int64_t>((*at)->Count) + item->Count;
    (*at)->Count = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    return;
  }
  items_.insert(at, std::move(item));
}

int TBaseFormulaTranslator::Compare(std::string_view a, std::string_view b) {
  std::string ta = UpStr(TrimView(a));
  std::string tb = UpStr(TrimView(b));
  std::string ea = ElementOfToken(ta);
  std::string eb = ElementOfToken(tb);
  auto rank = [](const std::string& e) { return e == "C" ? 0 : e == "H" ? 1 : 2; };
  if (ea != eb) {
    if (rank(ea) != rank(eb)) return rank(ea) < rank(eb) ? -1 : 1;
    return ea < eb ? -1 : 1;
  }
  bool ga = IsGroupToken(ta);
  bool gb = IsGroupToken(tb);
  if (ga != gb) return ga ? 1 : -1;
  if (!ga) return 0;
  std::int32_t ma = MassNumberOfToken(ta);
  std::int32_t mb = MassNumberOfToken(tb);
  if (ma == mb) return 0;
  return ma > mb ? -1 : 1;
}

void TBaseFormulaTranslator::Resolve(const TIsotopeTable& table) {
  Valid = std::all_of(items_.begin(), items_.end(), [&](const auto& item) { return item->Resolve(table); });
}

TMassCalculator::TMassCalculator(const TIsotopeTable* massData) : massData_(massData ? *massData : GetIsotopeTable()) {}

TMassCalculator::~TMassCalculator() = default;

bool TMassCalculator::Parse(std::string_view formula) {
  formula = TrimView(formula);
  translator_.reset();
  if (formula.empty()) return false;
  translator_ = std::make_unique<TBaseFormulaTranslator>(formula, false);
  if (translator_->Valid) translator_->Resolve(massData_);
  return translator_->Valid;
}

double TMassCalculator::IonMass(std::int32_t charge, IonMode mode) const {
  double sum = 0;
  if (translator_) {
    for (const auto& item : translator_->Items()) {
      if (item->Element) sum += item->Element->AtomicWeight * item->Count;
    }
  }
  return MassToCharge(mode, charge, sum);
}

double TMassCalculator::MonoisotopicMass() const {
  double sum = 0;
  if (translator_) {
    for (const auto& item : translator_->Items()) {
      if (item->Element) sum += PrincipalMass(*item->Element) * item->Count;
    }
  }
  return sum;
}

std::int32_t TMassCalculator::NominalMass() const {
  std::int64_t sum = 0;
  if (translator_) {
    for (const auto& item : translator_->Items()) {
      if (item->Element) sum += static_cast<std::int64_t>(TrueRound(PrincipalMass(*item->Element))) * item->Count;
    }
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

double MassToCharge(IonMode mode, std::int32_t charge, double mass) {
  double n = std::max(charge, 1);
  switch (mode) {
    case IonMode::Cation:
    case IonMode::CationAlt:
    case IonMode::CationAlt2:
      return mass / n - kElectronMass;
    case IonMode::Anion:
    case IonMode::AnionAlt:
      return mass / n + kElectronMass;
    case IonMode::Neutral:
      break;
  }
  return mass;
}

double HydrogenMonoMass() {
  static const double mass = [] {
    TMassCalculator calculator;
    calculator.Parse("H");
    return calculator.MonoisotopicMass();
  }();
  return mass;
}

}  // namespace ventrolo
