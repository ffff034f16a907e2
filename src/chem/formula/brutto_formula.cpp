#include "chem/formula/brutto_formula.h"

#include <algorithm>
#include <limits>

#include "base/label_markup.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/mass_query.h"

namespace ventrolo {

namespace {

constexpr char kEndMark = '\0';

bool CheckedProduct(std::int64_t a, std::int64_t b, std::int32_t& result) {
  std::int64_t product = a * b;
  if (product > std::numeric_limits<std::int32_t>::max() || product < -std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  result = static_cast<std::int32_t>(product);
  return true;
}

/// The place of an element in a formula; unknown symbols come last.
std::int32_t FormulaOrderOf(const TElement* element) { return element ? element->FormulaRank : kUnknownElementOrder; }

/// Isotope superscripts become prefixes in parentheses: ^{13}C reads as (13)C.
std::string SuperscriptsToPrefixes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "^{") == 0) {
      std::size_t close = text.find('}', i + 2);
      std::string_view content =
          text.substr(i + 2, close == std::string_view::npos ? std::string_view::npos : close - i - 2);
      if (!content.empty()) out += "(" + std::string(content) + ")";
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

TBruttoFormulaItem::TBruttoFormulaItem(std::string_view symbol, std::int32_t count, std::int32_t isotope)
    : Count(count), Isotope(isotope) {
  LookupOrder(symbol, Order, Symbol);
}

TBruttoFormulaItem::TBruttoFormulaItem(const TElement* element, std::int32_t count, std::int32_t isotope)
    : Order(FormulaOrderOf(element)),
      Symbol(element ? element->TrimmedSymbol() : kUnknownElementSymbol),
      Count(count),
      Isotope(isotope) {}

void TBruttoFormulaItem::LookupOrder(std::string_view symbol, std::int32_t& order, std::string& name) {
  const TElement* element = FindElement(symbol, false);
  order = FormulaOrderOf(element);
  name = element ? element->TrimmedSymbol() : kUnknownElementSymbol;
}

/// Reads one formula text character by character (see ParseFormula).
class FormulaReader {
 public:
  FormulaReader(TBruttoFormulaColl& formula, bool upperCasePairs, bool anyOrder, bool negative)
      : formula_(formula), upperCasePairs_(upperCasePairs), anyOrder_(anyOrder), negative_(negative) {}

  bool Read(std::string_view text) {
    for (char c : text) {
      if (!Step(c)) return false;
    }
    return Step(kEndMark) && !formula_.IsEmpty();
  }

 private:
  enum class State { Between, OneUpper, EndsLower, Count, Isotope, UpperPair };

  bool Step(char c) {
    switch (state_) {
      case State::Between:
        return FromBetween(c);
      case State::OneUpper:
        return FromOneUpper(c);
      case State::EndsLower:
        return FromEndsLower(c);
      case State::Count:
        return FromCount(c);
      case State::Isotope:
        return FromIsotope(c);
      case State::UpperPair:
        return FromUpperPair(c);
    }
    return false;
  }

  bool FromBetween(char c) {
    if (c == '(') return OpenIsotope();
    if (IsDecDigit(c) || IsLowerLetter(c)) return false;
    if (IsUpperLetter(c)) StartSymbol(c);
    return true;
  }

  bool FromOneUpper(char c) {
    if (c == '(') return Add("1") && OpenIsotope();
    if (IsDecDigit(c)) return StartCount(c);
    if (IsLowerLetter(c)) {
      symbol_ += c;
      lowerSeen_ = true;
      state_ = State::EndsLower;
      return true;
    }
    if (IsUpperLetter(c)) {
      if (upperCasePairs_ && !lowerSeen_ && !(anyOrder_ && ValidNext(symbol_))) {
        pending_ = c;
        state_ = State::UpperPair;
        return true;
      }
      if (!Add("1")) return false;
      StartSymbol(c);
      return true;
    }
    return AddAndRest("1");
  }

  bool FromEndsLower(char c) {
    if (c == '(') return Add("1") && OpenIsotope();
    if (IsDecDigit(c)) return StartCount(c);
    if (IsUpperLetter(c)) {
      if (!Add("1")) return false;
      StartSymbol(c);
      return true;
    }
    if (IsLowerLetter(c)) return false;
    return AddAndRest("1");
  }

  bool FromCount(char c) {
    if (c == '(') return Add(count_) && OpenIsotope();
    if (IsDecDigit(c)) {
      count_ += c;
      return true;
    }
    if (IsUpperLetter(c)) {
      if (!Add(count_)) return false;
      StartSymbol(c);
      return true;
    }
    if (IsLowerLetter(c)) return false;
    return AddAndRest(count_);
  }

  bool FromIsotope(char c) {
    if (IsDecDigit(c)) {
      isotope_ += c;
      return true;
    }
    if (IsUpperLetter(c)) {
      StartSymbol(c);
      return true;
    }
    if (c == ')') {
      state_ = State::Between;
      return true;
    }
    return false;
  }

  /// symbol_ is one capital S and pending_ the capital P after it, which may form one symbol with it.
  bool FromUpperPair(char c) {
    std::string pair = symbol_ + pending_;
    std::string single(1, pending_);
    if (IsDecDigit(c)) {
      if (ValidNext(pair)) {
        symbol_ = pair;
        return StartCount(c);
      }
      if (!ValidNext(symbol_) || !Add("1") || !ValidNext(single)) return false;
      symbol_ = single;
      return StartCount(c);
    }
    if (IsUpperLetter(c)) {
      if (ValidNext(pair)) {
        symbol_ = pair;
        if (!Add("1")) return false;
        StartSymbol(c);
        return true;
      }
      if (!ValidNext(symbol_) || !Add("1") || !ElementStartsWith(pending_)) return false;
      symbol_ = single + c;
      state_ = State::EndsLower;
      return true;
    }
    if (IsLowerLetter(c)) {
      if (!Add("1")) return false;
      symbol_ = single + c;
      lowerSeen_ = true;
      state_ = State::EndsLower;
      return true;
    }
    if (ValidNext(pair)) {
      symbol_ = pair;
      if (!Add("1")) return false;
    } else {
      if (!ValidNext(symbol_) || !Add("1") || !ValidNext(single)) return false;
      symbol_ = single;
      if (!Add("1")) return false;
    }
    if (c == '(') return OpenIsotope();
    state_ = State::Between;
    return true;
  }

  void StartSymbol(char c) {
    symbol_ = std::string(1, c);
    state_ = State::OneUpper;
  }

  bool StartCount(char c) {
    count_ = std::string(1, c);
    state_ = State::Count;
    return true;
  }

  bool OpenIsotope() {
    isotope_.clear();
    state_ = State::Isotope;
    return true;
  }

  bool AddAndRest(std::string_view count) {
    state_ = State::Between;
    return Add(count);
  }

  /// Whether the symbol may come next: an element, with a readable isotope and, unless any order is
  /// allowed, after every element read so far.
  bool ValidNext(std::string_view symbol) const {
    std::int32_t isotope = 0;
    if (!isotope_.empty() && !TextToInt(isotope_, isotope)) return false;
    const TElement* element = FindElement(symbol, false);
    if (!element) return false;
    if (anyOrder_) return true;
    std::int32_t order = element->FormulaRank;
    if (formula_.Find(order, isotope) >= 0) return false;
    return std::none_of(formula_.items_.begin(), formula_.items_.end(), [&](const TBruttoFormulaItem& item) {
      return item.Order != kUnknownElementOrder && item.Order > order;
    });
  }

  bool Add(std::string_view countText) {
    std::int32_t count = 0;
    std::int32_t isotope = 0;
    if (!TextToInt(countText, count)) return false;
    if (!isotope_.empty() && !TextToInt(isotope_, isotope)) return false;
    isotope_.clear();
    if (symbol_ != kUnknownElementSymbol && !FindElement(symbol_, false)) return false;
    if (negative_) count = -count;
    TBruttoFormulaItem item(symbol_, count, isotope);
    std::int32_t existing = formula_.Find(item.Order, item.Isotope);
    if (existing < 0) {
      formula_.InsertSorted(std::move(item));
      return true;
    }
    std::int32_t& total = formula_.items_[static_cast<std::size_t>(existing)].Count;
    std::int64_t sum = static_cast<std::int64_t>(total) + count;
    if (sum > std::numeric_limits<std::int32_t>::max() || sum < -std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    total = static_cast<std::int32_t>(sum);
    return true;
  }

  TBruttoFormulaColl& formula_;
  const bool upperCasePairs_;
  const bool anyOrder_;
  const bool negative_;
  State state_ = State::Between;
  std::string symbol_;
  std::string count_;
  std::string isotope_;
  char pending_ = 0;
  bool lowerSeen_ = false;
};

TBruttoFormulaColl TBruttoFormulaColl::CreateFromText(std::string_view text, bool anyOrder, bool upperCasePairs) {
  TBruttoFormulaColl formula;
  formula.ParseFormula(text, upperCasePairs, anyOrder);
  return formula;
}

std::int32_t TBruttoFormulaColl::Find(std::int32_t order, std::int32_t isotope) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Order == order && items_[i].Isotope == isotope) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void TBruttoFormulaColl::InsertSorted(TBruttoFormulaItem item) {
  auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const auto& a, const auto& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Isotope < b.Isotope;
  });
  items_.insert(at, std::move(item));
}

void TBruttoFormulaColl::AddCount(std::string_view symbol, std::int32_t count, std::int32_t isotope) {
  if (count <= 0) return;
  const TElement* element = FindElement(symbol, false);
  // A blank symbol is no element and counts as nothing.
  if (!element && TrimView(symbol).empty()) return;
  AddCount(element, count, isotope);
}

void TBruttoFormulaColl::AddCount(const TElement* element, std::int32_t count, std::int32_t isotope) {
  if (count <= 0) return;
  // Most atoms add to an element counted before: the item is made only for a new one.
  const std::int32_t existing = Find(FormulaOrderOf(element), isotope);
  if (existing < 0) {
    InsertSorted(TBruttoFormulaItem(element, count, isotope));
    return;
  }
  std::int32_t& total = items_[static_cast<std::size_t>(existing)].Count;
  std::int64_t sum = static_cast<std::int64_t>(total) + count;
  total = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

bool TBruttoFormulaColl::SubtractCount(std::string_view symbol, std::int32_t count) {
  if (count <= 0) return false;
  std::int32_t order = kUnknownElementOrder;
  std::string name;
  TBruttoFormulaItem::LookupOrder(symbol, order, name);
  std::int32_t index = Find(order, 0);
  if (index < 0) return false;
  std::int32_t& total = items_[static_cast<std::size_t>(index)].Count;
  if (total < count) {
    total = 0;
    return false;
  }
  total -= count;
  return true;
}

bool TBruttoFormulaColl::AddAll(std::int32_t factor, const TBruttoFormulaColl* other) {
  if (!other) return false;
  bool ok = true;
  for (const TBruttoFormulaItem& x : std::vector<TBruttoFormulaItem>(other->items_)) {
    std::int32_t count = 0;
    if (!CheckedProduct(x.Count < 0 ? -static_cast<std::int64_t>(x.Count) : x.Count, factor, count)) {
      ok = false;
      continue;
    }
    if (x.Count < 0) {
      SubtractCount(x.Symbol, count);
    } else {
      AddCount(x.Symbol, count, x.Isotope);
    }
  }
  return ok;
}

bool TBruttoFormulaColl::ParseFormula(std::string_view text, bool upperCasePairs, bool anyOrder) {
  FreeAll();
  std::string plain = LabelPlainText(SuperscriptsToPrefixes(text));
  bool negative = false;
  std::string inner;
  bool plus = true;
  if (TMarkushMassCalculator::IsFormulaBracketLabel(plain) &&
      TMarkushMassCalculator::ParseBracketLabel(plain, inner, plus)) {
    plain = inner;
    negative = !plus;
  }
  if (plain.empty()) return false;
  return FormulaReader(*this, upperCasePairs, anyOrder, negative).Read(plain);
}

std::string TBruttoFormulaColl::ToText(const FormulaTextOptions& options) const {
  std::string text;
  for (const TBruttoFormulaItem& item : items_) {
    if (item.Count <= 0) continue;
    if (!text.empty()) text += options.Separator;
    bool known = item.Order != kUnknownElementOrder;
    if (options.PlainMode) {
      if (!known) continue;
      if (item.Isotope > 0) {
        text += '(';
        AppendIntText(text, item.Isotope);
        text += ')';
      }
      text += item.Symbol;
      AppendIntText(text, item.Count);
      continue;
    }
    if (item.Isotope > 0) {
      text += options.Markup ? "^{" : "(";
      AppendIntText(text, item.Isotope);
      text += options.Markup ? '}' : ')';
    }
    text += item.Symbol;
    if (item.Count > 1 && known) {
      if (options.Markup) {
        text += "_{";
        AppendIntText(text, item.Count);
        text += '}';
      } else {
        AppendIntText(text, item.Count);
        if (options.Blanks) text += ' ';
      }
    } else if (options.Blanks && !options.Markup) {
      text += ' ';
    }
  }
  return text;
}

float TBruttoFormulaColl::TotalMass(MassKind kind) const {
  double sum = 0;
  for (const TBruttoFormulaItem& item : items_) {
    if (item.Isotope >= 1) {
      sum += IsotopeMassOf(kind, item.Symbol, item.Isotope) * item.Count;
    } else if (item.Order != kUnknownElementOrder) {
      sum += ElementMassOf(kind, item.Symbol) * item.Count;
    }
  }
  return static_cast<float>(sum);
}

int TBruttoFormulaColl::CompareColl(const TBruttoFormulaColl& a, const TBruttoFormulaColl* b) {
  if (!b) return 1;
  if (b->IsEmpty()) return a.IsEmpty() ? 0 : 1;
  std::size_t common = std::min(a.items_.size(), b->items_.size());
  for (std::size_t i = 0; i < common; ++i) {
    const TBruttoFormulaItem& x = a.items_[i];
    const TBruttoFormulaItem& y = b->items_[i];
    if (x.Order != y.Order) return x.Order > y.Order ? 1 : -1;
    if (x.Count != y.Count) return x.Count > y.Count ? 1 : -1;
  }
  if (a.items_.size() == b->items_.size()) return 0;
  return a.items_.size() < b->items_.size() ? -1 : 1;
}

}  // namespace ventrolo
