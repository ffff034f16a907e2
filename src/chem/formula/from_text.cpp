#include "chem/formula/from_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/abbreviations.h"
#include "chem/formula/valence.h"
#include "chem/molecule/explicit_hydrogens.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

/// Hydrocarbon groups that one token such as C6H5 or C4H9 stands for, with the valence each offers.
enum class CarbonGroup : int {
  None = 0,
  Chain = -1,          ///< CnH(2n+1): n carbons, attached at the first
  ChainLink = -2,      ///< CnH(2n): n carbons between two attachments
  Cycloalkyl = -3,     ///< CnH(2n-1): a saturated ring
  EvenRing = -4,       ///< CnH(n-1), n even: alternating bonds, a double bond at the attached carbon
  Phenylene = -5,      ///< C6H4: attachments at 1 and 4
  BenzeneTriyl = -6,   ///< C6H3: attachments at 1, 3 and 5
  BenzeneHexayl = -7,  ///< C6: six attachments
  OddRing = -8,        ///< CnHn, n odd: alternating bonds, single bonds at the attached carbon
};

/// Groups larger than this are read as ordinary atoms.
constexpr int kMaxGroupCarbons = 100;
constexpr int kMaxWrittenHydrogens = 8;
/// Parentheses nest no deeper than this.
constexpr int kMaxNesting = 32;
constexpr int kMaxWrittenCharge = 8;
constexpr int kBenzeneCarbons = 6;
constexpr std::string_view kPlaceholderSymbol = "X ";
constexpr std::string_view kNitrogenSymbol = "N ";
constexpr std::string_view kPhosphorusSymbol = "P ";
/// A bond code above this order digit offset adds its difference to an atom's valence: 5 counts 1.
constexpr int kCodeValenceBase = 4;
/// The parent code of a root that keeps no valence for an attachment.
constexpr int kNoParentCode = kCodeValenceBase;
constexpr int kHighestBondCode = bond_code::kChainTriple;
/// "&" and a digit after an atom open a ring bond, which the next atom with the same mark closes: the
/// furyl group is C&1=CHCH=CHO&1. The digit is free again once its bond is closed.
constexpr char kRingBondMark = '&';
/// The atoms a ring bond joins: the marks of one bond inside a repeated group.
constexpr int kEndsOfABond = 2;

thread_local FromTextStatus lastStatus;

int GroupValence(CarbonGroup group) {
  switch (group) {
    case CarbonGroup::BenzeneHexayl:
      return 6;
    case CarbonGroup::BenzeneTriyl:
      return 3;
    case CarbonGroup::Phenylene:
    case CarbonGroup::ChainLink:
      return 2;
    default:
      return 1;
  }
}

bool IsRingPlaceholder(CarbonGroup group) {
  return group == CarbonGroup::Phenylene || group == CarbonGroup::BenzeneTriyl || group == CarbonGroup::BenzeneHexayl;
}

/// One atom of the text, or a placeholder for a hydrocarbon group.
struct TextToken {
  std::string Symbol;  ///< upper case, padded
  int Charge = 0;
  int Element = -1;  ///< element table position; -1 for a placeholder
  CarbonGroup Group = CarbonGroup::None;
  int GroupCarbons = 0;
  int WrittenHydrogens = 0;
  int BondMark = 0;       ///< the bond written before the atom: 0 none, 5 single, 6 double, 7 triple
  int GroupPosition = 0;  ///< the token's number inside parentheses, shared by its repeated copies
  int Repetition = 0;     ///< the copy the token belongs to
  /// The ring bonds written on the atom ("&1"): each number is held by the two atoms it joins.
  std::vector<int> RingBonds;
};

/// The search's own bound: a count of its steps, the same on every machine and at every load.
class SearchBudget {
 public:
  bool Passed() {
    passed_ = passed_ || ++steps_ > kFromTextSearchSteps;
    return passed_;
  }
  bool HasPassed() const { return passed_; }

 private:
  std::int64_t steps_ = 0;
  bool passed_ = false;
};

/// Cuts a text into tokens. Parentheses nest; a number repeats what precedes it.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  bool Read(std::vector<TextToken>& tokens) {
    SplitTrailingCharge();
    if (!ReadLevel(tokens, false)) return false;
    if (!openRingBonds_.empty()) return Fail(FromTextError::Unreadable, openRingBonds_.begin()->second.Position);
    return true;
  }
  /// A charge written after a closing parenthesis or a count ("N(CH3)3+", "CO2~", "SO3-"), which no atom
  /// of the text carries; 0 when there is none.
  int TrailingCharge() const { return trailingCharge_; }
  FromTextError Error() const { return error_; }
  int ErrorPosition() const { return errorPosition_; }

 private:
  bool Fail(FromTextError error, std::size_t position) {
    error_ = error;
    errorPosition_ = static_cast<int>(position);
    return false;
  }

  bool ReadLevel(std::vector<TextToken>& out, bool inner) {
    std::vector<TextToken> pending;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '-') {
        if (!Flush(pending, 1, out)) return false;
        ++pos_;
      } else if (c >= '1' && c <= '9') {
        std::size_t start = pos_;
        std::size_t count = 0;
        while (pos_ < text_.size() && IsDecDigit(text_[pos_])) {
          count = count * 10 + static_cast<std::size_t>(text_[pos_++] - '0');
          if (count > kMaxTextTokens) return Fail(FromTextError::TooManyTokens, start);
        }
        if (pending.empty()) return Fail(FromTextError::Unreadable, start);
        const int hydrogens = HydrogensOfCopies(pending, count);
        if (!Flush(pending, count, out, start)) return false;
        for (std::size_t k = out.size() - static_cast<std::size_t>(hydrogens); k < out.size(); ++k)
          out[k].WrittenHydrogens = 1;
      } else if (c == '(' || c == '[' || c == '{') {
        if (!Flush(pending, 1, out)) return false;
        if (++depth_ > kMaxNesting) return Fail(FromTextError::Unreadable, pos_);
        ++pos_;
        std::vector<TextToken> group;
        if (!ReadLevel(group, true)) return false;
        --depth_;
        for (TextToken& token : group) {
          if (token.GroupPosition == 0) token.GroupPosition = ++groupCounter_;
        }
        if (!group.empty() && group.front().Symbol == atom_symbol::kCarbon && group.front().BondMark == 0) {
          group.front().BondMark = bond_code::kChainSingle;
        }
        pending = std::move(group);
      } else if (c == ')' || c == ']' || c == '}') {
        if (!inner) return Fail(FromTextError::Unreadable, pos_);
        ++pos_;
        return Flush(pending, 1, out);
      } else {
        if (!Flush(pending, 1, out)) return false;
        std::size_t start = pos_;
        std::optional<TextToken> token = ReadAtom();
        if (!token) return Fail(FromTextError::Unreadable, start + 1);
        if (!ReadRingBonds(*token)) return Fail(FromTextError::Unreadable, pos_);
        pending.push_back(std::move(*token));
      }
    }
    return Flush(pending, 1, out);
  }

  /// Appends count copies of the pending item, each a repetition copy of its own.
  bool Flush(std::vector<TextToken>& pending, std::size_t count, std::vector<TextToken>& out) {
    return Flush(pending, count, out, pos_);
  }

  bool Flush(std::vector<TextToken>& pending, std::size_t count, std::vector<TextToken>& out, std::size_t at) {
    if (pending.empty()) return true;
    if (out.size() + pending.size() * count > kMaxTextTokens) return Fail(FromTextError::TooManyTokens, at);
    // Each copy of a repeated group has rings of its own; a ring bond that leaves the group cannot be repeated.
    std::map<int, int> ringBondEnds;
    for (const TextToken& token : pending) {
      for (int bond : token.RingBonds) ++ringBondEnds[bond];
    }
    if (count > 1 && std::any_of(ringBondEnds.begin(), ringBondEnds.end(),
                                 [](const auto& ends) { return ends.second < kEndsOfABond; })) {
      return Fail(FromTextError::Unreadable, at);
    }
    for (std::size_t copy = 0; copy < count; ++copy) {
      ++repetitionCounter_;
      std::map<int, int> renumbered;
      if (copy > 0) {
        for (const auto& [bond, ends] : ringBondEnds) renumbered[bond] = ++ringBondCounter_;
      }
      for (TextToken token : pending) {
        token.Repetition = repetitionCounter_;
        for (int& bond : token.RingBonds) {
          if (copy > 0) bond = renumbered[bond];
        }
        out.push_back(std::move(token));
      }
    }
    pending.clear();
    return true;
  }

  /// A number of at most maxValue at the position, or nothing (the position unchanged).
  std::optional<int> ReadNumber(std::size_t& at, int maxValue) const {
    std::size_t end = at;
    int value = 0;
    while (end < text_.size() && IsDecDigit(text_[end])) {
      value = value * 10 + (text_[end++] - '0');
      if (value > maxValue) return std::nullopt;
    }
    if (end == at) return std::nullopt;
    at = end;
    return value;
  }

  std::optional<TextToken> ReadCarbonGroup() {
    std::size_t at = pos_ + 1;
    if (text_[pos_] != 'C') return std::nullopt;
    std::optional<int> carbons = ReadNumber(at, kMaxGroupCarbons);
    if (!carbons) return std::nullopt;
    int n = *carbons;
    std::optional<int> hydrogens;
    if (at < text_.size() && text_[at] == 'H') {
      std::size_t afterH = at + 1;
      hydrogens = ReadNumber(afterH, 2 * kMaxGroupCarbons + 1);
      if (!hydrogens) hydrogens = 1;
      at = afterH;
    }
    CarbonGroup group = CarbonGroup::None;
    if (!hydrogens) {
      if (n == kBenzeneCarbons) group = CarbonGroup::BenzeneHexayl;
    } else {
      int m = *hydrogens;
      if (n == kBenzeneCarbons && m == 4) {
        group = CarbonGroup::Phenylene;
      } else if (n == kBenzeneCarbons && m == 3) {
        group = CarbonGroup::BenzeneTriyl;
      } else if (n >= 2 && m == 2 * n + 1) {
        group = CarbonGroup::Chain;
      } else if (n >= 2 && m == 2 * n) {
        group = CarbonGroup::ChainLink;
      } else if (n >= 3 && n % 2 == 1 && m == n) {
        group = CarbonGroup::OddRing;
      } else if (n >= 3 && m == 2 * n - 1) {
        group = CarbonGroup::Cycloalkyl;
      } else if (n >= 4 && n % 2 == 0 && m == n - 1) {
        group = CarbonGroup::EvenRing;
      }
    }
    if (group == CarbonGroup::None) return std::nullopt;
    pos_ = at;
    TextToken token;
    token.Symbol = std::string(kPlaceholderSymbol);
    token.Group = group;
    token.GroupCarbons = n;
    token.BondMark = bond_code::kChainSingle;
    return token;
  }

  /// "+" or "~" with an optional number; nothing when absent, failure for a charge too large.
  bool ReadCharge(int& charge) {
    if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '~')) return true;
    int sign = text_[pos_++] == '+' ? 1 : -1;
    std::size_t at = pos_;
    std::optional<int> amount = ReadNumber(at, kMaxWrittenCharge);
    if (!amount && at < text_.size() && IsDecDigit(text_[at])) return false;
    pos_ = at;
    charge = sign * amount.value_or(1);
    return true;
  }

  std::optional<TextToken> ReadAtom() {
    if (std::optional<TextToken> group = ReadCarbonGroup()) return group;
    TextToken token;
    char c = text_[pos_];
    if (c == '=') {
      token.BondMark = bond_code::kChainDouble;
    } else if (c == '%' || c == '*') {
      token.BondMark = bond_code::kChainTriple;
    }
    if (token.BondMark != 0) ++pos_;
    if (!ReadSymbol(token)) return std::nullopt;
    if (!ReadCharge(token.Charge)) return std::nullopt;
    if (pos_ < text_.size() && text_[pos_] == 'H') {
      std::size_t at = pos_ + 1;
      std::optional<int> count = ReadNumber(at, kMaxWrittenHydrogens);
      if (!count && at < text_.size() && IsDecDigit(text_[at])) return std::nullopt;
      token.WrittenHydrogens = count.value_or(1);
      pos_ = at;
      if (token.Charge == 0 && !ReadCharge(token.Charge)) return std::nullopt;
    }
    if (token.BondMark == 0) {
      static constexpr std::string_view kSingleBonded[] = {"BR", "CL", "I ", "AT", "C "};
      for (std::string_view symbol : kSingleBonded) {
        if (token.Symbol == symbol) token.BondMark = bond_code::kChainSingle;
      }
    }
    return token;
  }

  bool ReadSymbol(TextToken& token) {
    if (pos_ >= text_.size()) return false;
    std::string symbol;
    char c = text_[pos_];
    if (c == '"' || c == '\'') {
      std::size_t close = text_.find(c, pos_ + 1);
      if (close == std::string_view::npos || close == pos_ + 1 || close > pos_ + 3) return false;
      symbol = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
    } else {
      if (c < 'A' || c > 'Z') return false;
      bool nextLower = pos_ + 1 < text_.size() && text_[pos_ + 1] >= 'a' && text_[pos_ + 1] <= 'z';
      if (!nextLower && ElementIndexOf(std::string_view(&text_[pos_], 1), true) >= 0) {
        symbol = std::string(1, c);
        ++pos_;
      } else if (pos_ + 1 < text_.size()) {
        symbol = std::string(text_.substr(pos_, 2));
        pos_ += 2;
      } else {
        return false;
      }
    }
    token.Element = ElementIndexOf(symbol, false);
    if (token.Element < 0) return false;
    token.Symbol = NormalAtomSymbol(symbol);
    return true;
  }

  /// The hydrogens written after the count of an atom without its own ("SO3H", "PO3H2"): one on each of
  /// the last copies, as the acid groups are meant, rather than hydrogen atoms of their own. The "H" and its
  /// number are read when there are no more of them than copies.
  int HydrogensOfCopies(const std::vector<TextToken>& pending, std::size_t copies) {
    if (pending.size() != 1 || pending.front().Group != CarbonGroup::None || pending.front().WrittenHydrogens != 0 ||
        !pending.front().RingBonds.empty())
      return 0;
    if (pos_ >= text_.size() || text_[pos_] != 'H' || (pos_ + 1 < text_.size() && IsLowerLetter(text_[pos_ + 1])))
      return 0;
    std::size_t at = pos_ + 1;
    const int hydrogens = ReadNumber(at, kMaxWrittenHydrogens).value_or(1);
    if (hydrogens < 1 || static_cast<std::size_t>(hydrogens) > copies) return 0;
    pos_ = at;
    return hydrogens;
  }

  /// The ring bond marks after an atom; false for a mark without its digit, on a hydrocarbon group, or
  /// one that would close on the atom that opened it.
  bool ReadRingBonds(TextToken& token) {
    while (pos_ < text_.size() && text_[pos_] == kRingBondMark) {
      if (token.Group != CarbonGroup::None) return false;
      const std::size_t mark = pos_++;
      if (pos_ >= text_.size() || text_[pos_] < '1' || text_[pos_] > '9') return false;
      const int digit = text_[pos_++] - '0';
      auto open = openRingBonds_.find(digit);
      if (open == openRingBonds_.end()) {
        const int bond = ++ringBondCounter_;
        openRingBonds_[digit] = {bond, mark};
        token.RingBonds.push_back(bond);
        continue;
      }
      const int bond = open->second.Bond;
      if (std::find(token.RingBonds.begin(), token.RingBonds.end(), bond) != token.RingBonds.end()) return false;
      openRingBonds_.erase(open);
      token.RingBonds.push_back(bond);
    }
    return true;
  }

  void SplitTrailingCharge() {
    std::size_t sign = text_.size();
    while (sign > 0 && IsDecDigit(text_[sign - 1])) --sign;
    // At the end a "-" joins nothing and is the minus sign, after an atom ("COO-") too.
    if (sign < 2 || (text_[sign - 1] != '+' && text_[sign - 1] != '~' && text_[sign - 1] != '-')) return;
    --sign;
    const char before = text_[sign - 1];
    const bool afterAtom = text_[sign] == '-' && IsLetter(before);
    if (before != ')' && before != ']' && before != '}' && !IsDecDigit(before) && !afterAtom) return;
    std::size_t at = sign + 1;
    const std::optional<int> amount = ReadNumber(at, kMaxWrittenCharge);
    if (!amount && at < text_.size()) return;
    trailingCharge_ = (text_[sign] == '+' ? 1 : -1) * amount.value_or(1);
    text_ = text_.substr(0, sign);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int trailingCharge_ = 0;
  int groupCounter_ = 0;
  int repetitionCounter_ = 0;
  int ringBondCounter_ = 0;
  struct OpenRingBond {
    int Bond;
    std::size_t Position;
  };
  std::map<int, OpenRingBond> openRingBonds_;  ///< by digit
  int depth_ = 0;
  FromTextError error_ = FromTextError::None;
  int errorPosition_ = -1;
};

/// The valences each token may take, in the order the search tries them.
std::vector<int> ValenceChoices(const TextToken& token) {
  if (token.Group != CarbonGroup::None) return {GroupValence(token.Group)};
  std::vector<int> choices;
  const TElement* element = ElementTable().At(token.Element);
  if (!element) return choices;
  for (std::string_view word : ValenceWords(element->Valences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence)) choices.push_back(valence);
  }
  static constexpr std::string_view kHalogens[] = {"F ", "BR", "CL", "I ", "AT"};
  bool halogen = false;
  for (std::string_view symbol : kHalogens) halogen = halogen || token.Symbol == symbol;
  // Without written hydrogens the higher valences are tried first, so that S in SO3H takes six.
  if (token.WrittenHydrogens == 0 && !halogen) std::reverse(choices.begin(), choices.end());
  return choices;
}

struct TextBond {
  int Parent;
  int Child;
  int Code;
};

/// Connects the tokens depth-first: each atom takes as its children the roots of consecutive runs of
/// the tokens after it, with bonds chosen so that every atom reaches its chosen valence.
class ConnectionSearch {
 public:
  ConnectionSearch(const std::vector<TextToken>& tokens, const std::vector<int>& valences, SearchBudget& budget)
      : tokens_(tokens), valences_(valences), budget_(budget), n_(static_cast<int>(tokens.size())) {
    std::map<int, int> opened;
    ringBondCount_.assign(tokens.size(), 0);
    for (int i = 0; i < n_; ++i) {
      for (int bond : tokens[static_cast<std::size_t>(i)].RingBonds) {
        ++ringBondCount_[static_cast<std::size_t>(i)];
        auto open = opened.find(bond);
        if (open == opened.end()) {
          opened[bond] = i;
        } else {
          ringBonds_.push_back({open->second, i, bond_code::kChainSingle});
        }
      }
    }
  }

  /// The tree of the text joined up; its ring bonds come last.
  bool Run(int rootCode) {
    bonds_.clear();
    groupCodes_.clear();
    groupLog_.clear();
    int end = 0;
    if (!Connect(0, rootCode, false, end) || end != n_) return false;
    bonds_.insert(bonds_.end(), ringBonds_.begin(), ringBonds_.end());
    return true;
  }
  const std::vector<TextBond>& Bonds() const { return bonds_; }

 private:
  struct Slot {
    int Start;
    int Code;
    int ChildEnd;
    std::size_t BondMark;
    std::size_t LogMark;
  };

  bool JoinedByRingBond(int a, int b) const {
    return std::any_of(ringBonds_.begin(), ringBonds_.end(), [&](const TextBond& bond) {
      return (bond.Parent == a && bond.Child == b) || (bond.Parent == b && bond.Child == a);
    });
  }

  bool FirstOfCopy(int i) const { return i == 0 || tokens_[i - 1].Repetition != tokens_[i].Repetition; }
  bool LastOfCopy(int i) const { return i == n_ - 1 || tokens_[i + 1].Repetition != tokens_[i].Repetition; }

  void Record(int groupPosition, int code) {
    if (groupPosition <= 0 || groupCodes_.count(groupPosition)) return;
    groupCodes_[groupPosition] = code;
    groupLog_.push_back(groupPosition);
  }

  void UndoTo(std::size_t bondMark, std::size_t logMark) {
    bonds_.resize(bondMark);
    while (groupLog_.size() > logMark) {
      groupCodes_.erase(groupLog_.back());
      groupLog_.pop_back();
    }
  }

  /// A child from another copy is entered only at the start of its copy, unless the atom ends its own.
  bool SkipCode(const TextToken& atom, int pos, int child, int code) const {
    if (IsRingPlaceholder(atom.Group) && code != bond_code::kChainSingle) return true;
    return tokens_[child].Repetition != atom.Repetition && !FirstOfCopy(child) && !LastOfCopy(pos);
  }

  bool Connect(int pos, int parentCode, bool isChild, int& end) {
    if (budget_.Passed() || pos >= n_) return false;
    const TextToken& t = tokens_[pos];
    if (t.BondMark != 0 && t.BondMark != parentCode) return false;
    if (t.GroupPosition > 0) {
      auto recorded = groupCodes_.find(t.GroupPosition);
      if (recorded != groupCodes_.end() && recorded->second != parentCode) return false;
    }
    // The ring bonds written on the atom take their share of its valence before any child does.
    const int heldValence = parentCode - kCodeValenceBase + ringBondCount_[static_cast<std::size_t>(pos)];
    const int valence = valences_[static_cast<std::size_t>(pos)];
    const int used = t.WrittenHydrogens - t.Charge + heldValence;
    if (valence - heldValence + t.Charge < t.WrittenHydrogens) return false;
    if (used == valence && (isChild || pos == n_ - 1)) {
      Record(t.GroupPosition, parentCode);
      end = pos + 1;
      return true;
    }
    const std::size_t entryBonds = bonds_.size();
    const std::size_t entryLog = groupLog_.size();
    std::vector<Slot> slots;
    int sum = 0;
    int next = pos + 1;
    int startCode = bond_code::kChainSingle;
    for (;;) {
      bool placed = false;
      if (next < n_ && static_cast<int>(slots.size()) < kMaxNeighbours) {
        for (int code = startCode; code <= kHighestBondCode && !placed; ++code) {
          const int bond = code - kCodeValenceBase;
          if (used + sum + bond > valence) break;
          if (SkipCode(t, pos, next, code) || JoinedByRingBond(pos, next)) continue;
          if (valence - heldValence - sum - bond + t.Charge < t.WrittenHydrogens) break;
          Slot slot{next, code, 0, bonds_.size(), groupLog_.size()};
          bonds_.push_back({pos, next, code});
          Record(tokens_[next].GroupPosition, code);
          if (Connect(next, code, true, slot.ChildEnd)) {
            slots.push_back(slot);
            sum += bond;
            placed = true;
          } else {
            UndoTo(slot.BondMark, slot.LogMark);
            if (budget_.HasPassed()) break;
          }
        }
      }
      if (budget_.HasPassed()) break;
      if (placed) {
        if (used + sum < valence) {
          next = slots.back().ChildEnd;
          startCode = bond_code::kChainSingle;
          continue;
        }
        if (isChild || slots.back().ChildEnd >= n_) {
          end = slots.back().ChildEnd;
          return true;
        }
      }
      // Back to the latest slot that can take a higher bond.
      while (!slots.empty() && slots.back().Code >= kHighestBondCode) {
        sum -= slots.back().Code - kCodeValenceBase;
        UndoTo(slots.back().BondMark, slots.back().LogMark);
        slots.pop_back();
      }
      if (slots.empty()) break;
      Slot last = slots.back();
      slots.pop_back();
      sum -= last.Code - kCodeValenceBase;
      UndoTo(last.BondMark, last.LogMark);
      next = last.Start;
      startCode = last.Code + 1;
    }
    UndoTo(entryBonds, entryLog);
    return false;
  }

  const std::vector<TextToken>& tokens_;
  const std::vector<int>& valences_;
  SearchBudget& budget_;
  const int n_;
  std::vector<TextBond> bonds_;
  std::vector<TextBond> ringBonds_;
  std::vector<int> ringBondCount_;
  std::map<int, int> groupCodes_;
  std::vector<int> groupLog_;
};

/// Without an atom that may take either parity, the valences must add up to an odd number of bond ends
/// with the attachment (an even number without it).
bool ParityAllows(const std::vector<TextToken>& tokens, const std::vector<std::vector<int>>& choices,
                  bool singleStart) {
  int oddOnly = 0;
  int hydrogens = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    bool odd = false;
    bool even = false;
    for (int valence : choices[i]) ((valence + tokens[i].Charge) % 2 != 0 ? odd : even) = true;
    if (odd && even) return true;
    if (odd) ++oddOnly;
    hydrogens += tokens[i].WrittenHydrogens;
  }
  return ((oddOnly + hydrogens) % 2 != 0) == singleStart;
}

/// Tries every combination of valence choices, copies of one group position choosing alike.
std::optional<std::vector<TextBond>> FindConnections(const std::vector<TextToken>& tokens, bool singleStart,
                                                     SearchBudget& budget) {
  std::vector<std::vector<int>> choices;
  for (const TextToken& token : tokens) {
    choices.push_back(ValenceChoices(token));
    if (choices.back().empty()) return std::nullopt;
  }
  if (!ParityAllows(tokens, choices, singleStart)) return std::nullopt;
  // One odometer digit per group position (or per token outside parentheses), first token fastest.
  std::vector<int> digitOf(tokens.size());
  std::vector<int> digitBase;
  std::map<int, int> digitOfGroup;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    int group = tokens[i].GroupPosition;
    if (group > 0 && digitOfGroup.count(group)) {
      digitOf[i] = digitOfGroup[group];
      continue;
    }
    digitOf[i] = static_cast<int>(digitBase.size());
    digitBase.push_back(static_cast<int>(choices[i].size()));
    if (group > 0) digitOfGroup[group] = digitOf[i];
  }
  std::vector<int> digits(digitBase.size(), 0);
  std::vector<int> valences(tokens.size());
  ConnectionSearch search(tokens, valences, budget);
  const int rootCode = singleStart ? bond_code::kChainSingle : kNoParentCode;
  for (;;) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      valences[i] = choices[i][static_cast<std::size_t>(digits[static_cast<std::size_t>(digitOf[i])])];
    }
    if (search.Run(rootCode)) return search.Bonds();
    if (budget.Passed()) return std::nullopt;
    std::size_t d = 0;
    while (d < digits.size() && ++digits[d] == digitBase[d]) digits[d++] = 0;
    if (d == digits.size()) return std::nullopt;
  }
}

/// Replaces a placeholder atom by its carbons; the placeholder becomes the first of them and hands its
/// further attachments to the carbons the group places them on.
void ExpandCarbonGroup(TMolecule& molecule, int atom, const TextToken& token) {
  const int n = token.GroupCarbons;
  std::vector<std::pair<int, std::int32_t>> attachments;
  // The first atom's first attachment is the "R " atom, which is bonded to it afterwards.
  if (atom == 1) attachments.emplace_back(0, bond_code::kChainSingle);
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (entry.IsOccupied()) attachments.emplace_back(entry.Atom, entry.Code);
  }
  molecule.SetAtomSymbol(atom, atom_symbol::kCarbon);
  std::vector<int> carbons = {atom};
  for (int i = 1; i < n; ++i) {
    molecule.AddAtom(atom_symbol::kCarbon);
    carbons.push_back(molecule.Count());
  }
  bool ring = token.Group != CarbonGroup::Chain && token.Group != CarbonGroup::ChainLink;
  auto codeOfBond = [&](int k) {  // bond k joins carbons k and k + 1 (1-based), the last one closes the ring
    switch (token.Group) {
      case CarbonGroup::EvenRing:
      case CarbonGroup::Phenylene:
      case CarbonGroup::BenzeneTriyl:
      case CarbonGroup::BenzeneHexayl:
        return k % 2 == 1 ? bond_code::kChainDouble : bond_code::kChainSingle;
      case CarbonGroup::OddRing:
        return k % 2 == 0 ? bond_code::kChainDouble : bond_code::kChainSingle;
      default:
        return bond_code::kChainSingle;
    }
  };
  for (int k = 1; k < n; ++k) molecule.SetBondCode(carbons[k - 1], carbons[k], BondWrite::Add, codeOfBond(k));
  if (ring && n > 2) molecule.SetBondCode(carbons[n - 1], carbons[0], BondWrite::Add, codeOfBond(n));
  std::vector<int> places;
  switch (token.Group) {
    case CarbonGroup::ChainLink:
      places = {0, n - 1};
      break;
    case CarbonGroup::Phenylene:
      places = {0, 3};
      break;
    case CarbonGroup::BenzeneTriyl:
      places = {0, 2, 4};
      break;
    case CarbonGroup::BenzeneHexayl:
      places = {0, 1, 2, 3, 4, 5};
      break;
    default:
      places = {0};
      break;
  }
  for (std::size_t j = 1; j < attachments.size() && j < places.size(); ++j) {
    auto [neighbour, code] = attachments[j];
    molecule.DeleteBond(atom, neighbour);
    molecule.SetBondCode(carbons[static_cast<std::size_t>(places[j])], neighbour, BondWrite::Add, code);
  }
}

/// One attempt on one text: tokens, then connections.
struct TextParse {
  std::vector<TextToken> Tokens;
  std::vector<TextBond> Bonds;
  FromTextStatus Status;
};

bool ParseText(std::string_view text, bool singleStart, SearchBudget& budget, TextParse& result) {
  result = {};
  TokenReader reader(text);
  if (!reader.Read(result.Tokens)) {
    result.Status = {reader.Error(), reader.ErrorPosition()};
    return false;
  }
  if (result.Tokens.empty()) return false;
  result.Status = {FromTextError::NoStructure, -1};
  const std::vector<TextToken> read = std::move(result.Tokens);
  // A charge after a count stands on the end of the group it closes, as in CO2~ and SO3~; where no
  // structure has it there, on the first atom, the onium of N(CH3)3+. A text without charges whose first
  // atom, a nitrogen or phosphorus, bears four groups is that onium too (NMe3, PPh3).
  struct Bearer {
    std::size_t Token;
    int Charge;
  };
  std::vector<Bearer> bearers;
  if (reader.TrailingCharge() != 0) {
    bearers = {{read.size() - 1, reader.TrailingCharge()}, {0, reader.TrailingCharge()}};
  } else {
    bearers = {{read.size(), 0}};
    const bool charged = std::any_of(read.begin(), read.end(), [](const TextToken& t) { return t.Charge != 0; });
    if (!charged && (read.front().Symbol == kNitrogenSymbol || read.front().Symbol == kPhosphorusSymbol)) {
      bearers.push_back({0, 1});
    }
  }
  for (const Bearer& bearer : bearers) {
    std::vector<TextToken> tokens = read;
    if (bearer.Token < tokens.size()) {
      if (tokens[bearer.Token].Charge != 0 || tokens[bearer.Token].Group != CarbonGroup::None) continue;
      tokens[bearer.Token].Charge = bearer.Charge;
    }
    // Every start token is tried only when the fragment needs no attachment at its first atom.
    const std::size_t starts = singleStart ? 1 : tokens.size();
    for (std::size_t r = 0; r < starts; ++r) {
      std::vector<TextToken> ordered;
      for (std::size_t i = r; i < tokens.size(); ++i) ordered.push_back(tokens[i]);
      for (std::size_t i = r; i-- > 0;) ordered.push_back(tokens[i]);
      if (std::optional<std::vector<TextBond>> bonds = FindConnections(ordered, singleStart, budget)) {
        result.Tokens = std::move(ordered);
        result.Bonds = std::move(*bonds);
        result.Status = {};
        return true;
      }
      if (budget.HasPassed()) return false;
    }
  }
  return false;
}

}  // namespace

FromTextStatus LastFromTextStatus() { return lastStatus; }

TFromTextMolecule::TFromTextMolecule(std::string& text, bool singleStart, std::size_t maxLength) {
  const TSubStrings& table = LoadExpandTable();
  const std::string original = text.substr(0, maxLength);
  const bool abbreviate = ChemSwitches().AbbreviationsEnabled && !table.IsEmpty();
  std::string work = original;
  if (abbreviate) ExpandAbbreviations(table, work, maxLength);
  lastStatus = {};
  SearchBudget budget;
  TextParse parse;
  bool found = ParseText(work, singleStart, budget, parse);
  if (!found && abbreviate && !budget.HasPassed()) {
    // "PtBu2" that no platinum reading fits is the phosphine of two tert-butyls.
    std::string givenToEntries = original;
    ExpandAbbreviations(table, givenToEntries, maxLength, SymbolLetters::GiveToEntries);
    if (givenToEntries != work) {
      TextParse second;
      if (ParseText(givenToEntries, singleStart, budget, second)) {
        found = true;
        work = std::move(givenToEntries);
        parse = std::move(second);
      }
    }
  }
  bool failedOnOriginal = !abbreviate || work == original;
  if (!found && !failedOnOriginal && !budget.HasPassed()) {
    found = ParseText(original, singleStart, budget, parse);
    failedOnOriginal = true;
  }
  lastStatus = parse.Status;
  if (!found) {
    // The marker goes into the text that the error position belongs to.
    std::string marked = failedOnOriginal ? original : work;
    if (lastStatus.Position >= 0 && static_cast<std::size_t>(lastStatus.Position) <= marked.size()) {
      marked.insert(static_cast<std::size_t>(lastStatus.Position), kErrorMarker);
    }
    if (marked.size() > maxLength) marked.resize(maxLength);
    text = marked;
    throw EFail("No structure can be read from \"" + original + "\".");
  }
  for (const TextToken& token : parse.Tokens) {
    TAtom& atom = AddAtom(token.Symbol);
    atom.Charge = token.Charge;
    atom.HCount = static_cast<std::uint8_t>(token.WrittenHydrogens);
  }
  for (const TextBond& bond : parse.Bonds) SetBondCode(bond.Parent + 1, bond.Child + 1, BondWrite::Add, bond.Code);
  const int tokenAtoms = Count();
  for (int atom = 1; atom <= tokenAtoms; ++atom) {
    const TextToken& token = parse.Tokens[static_cast<std::size_t>(atom - 1)];
    if (token.Group != CarbonGroup::None) ExpandCarbonGroup(*this, atom, token);
  }
  AddAtom(atom_symbol::kAttachment);
  SetBondCode(1, Count(), BondWrite::Add, bond_code::kChainSingle);
  // A nitro group read as N(=O)=O is drawn and written with the charges of its own form.
  NormalizeNitroGroups(*this);
  for (int atom = 1; atom <= Count(); ++atom) AtomImplicitHydrogens(*Atom(atom), this);
}

std::unique_ptr<TMolecule> TFromTextMolecule::Clone() const {
  std::unique_ptr<TFromTextMolecule> copy(new TFromTextMolecule());
  copy->Assign(*this, true);
  return copy;
}

}  // namespace ventrolo
