#include "chem/query/query_atom.h"

#include <algorithm>
#include <cctype>

#include "base/coll_base.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "base/text_words.h"
#include "chem/molecule/atom.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kHasListFlag = 1;

struct KindWord {
  QueryAtomKind Kind;
  const char* Word;
};
constexpr KindWord kKindWords[] = {{QueryAtomKind::AnyButHydrogen, "A"},
                                   {QueryAtomKind::Any, "AH"},
                                   {QueryAtomKind::Hetero, "Q"},
                                   {QueryAtomKind::List, "L"},
                                   {QueryAtomKind::NotList, "NL"}};

bool HasList(QueryAtomKind kind) { return kind == QueryAtomKind::List || kind == QueryAtomKind::NotList; }

const char* WordOf(QueryAtomKind kind) {
  for (const KindWord& word : kKindWords) {
    if (word.Kind == kind) return word.Word;
  }
  return "A";
}

}  // namespace

TQueryAtom::TQueryAtom(std::int32_t atomNo, const std::vector<std::string>& symbols, QueryAtomKind kind)
    : AtomNo(atomNo), Kind(kind) {
  if (!HasList(kind)) return;
  Elements.emplace();
  for (const std::string& symbol : symbols) Elements->InsertStr(NormalAtomSymbol(symbol));
}

std::unique_ptr<TQueryAtom> TQueryAtom::CreateFromText(std::string_view text) {
  const std::vector<std::string> words = SplitFields(text, ",");
  std::int32_t atomNo = 0;
  if (words.size() < 2 || !TextToInt(TrimStr(words[0]), atomNo)) throw EFail("The query atom has no atom number");
  const std::string word = UpperAscii(TrimStr(words[1]));
  const auto found = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                  [&](const KindWord& kind) { return word == kind.Word; });
  if (found == std::end(kKindWords)) throw EFail("The query atom has an unknown kind");
  std::vector<std::string> symbols;
  if (HasList(found->Kind)) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos) {
      const std::string_view inner =
          text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
      for (const std::string& symbol : SplitFields(inner, ",")) {
        if (!symbol.empty()) symbols.push_back(symbol);
      }
    }
  }
  return std::make_unique<TQueryAtom>(atomNo, symbols, found->Kind);
}

std::unique_ptr<TQueryAtom> TQueryAtom::Load(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  const std::int32_t atomNo = stream.ReadSmallInt();
  const auto kind = static_cast<QueryAtomKind>(stream.ReadSmallInt());
  auto atom = std::make_unique<TQueryAtom>(atomNo, std::vector<std::string>{}, kind);
  if ((flags & kHasListFlag) != 0) {
    atom->Elements.emplace();
    atom->Elements->Load(stream);
  }
  if (!stream.IsOK()) throw EFail("The query atom in the stream is damaged");
  return atom;
}

void TQueryAtom::Store(TBaseStream& stream) const {
  stream.WriteByte(Elements ? kHasListFlag : 0);
  stream.WriteSmallInt(static_cast<std::int16_t>(AtomNo));
  stream.WriteSmallInt(static_cast<std::int16_t>(Kind));
  if (Elements) Elements->Store(stream);
}

std::string TQueryAtom::ListText(bool mixedCase) const {
  if (!Elements) return {};
  std::string text = "[";
  for (int k = 0; k < Elements->Count(); ++k) {
    if (k > 0) text += ',';
    text += mixedCase ? MixedCaseAtomSymbol(Elements->GetStr(k)) : TrimStr(Elements->GetStr(k));
  }
  return text + "]";
}

std::string TQueryAtom::AsText() const {
  std::string text = IntToText(AtomNo) + "," + WordOf(Kind);
  if (HasList(Kind)) text += "," + ListText(false);
  return text;
}

bool TQueryAtom::Matches(std::string_view symbol) const {
  switch (Kind) {
    case QueryAtomKind::AnyButHydrogen:
      return symbol != atom_symbol::kHydrogen;
    case QueryAtomKind::Hetero:
      return symbol != atom_symbol::kCarbon && symbol != atom_symbol::kHydrogen && symbol != atom_symbol::kDeuterium &&
             symbol != atom_symbol::kTritium;
    case QueryAtomKind::List: {
      int index = 0;
      return Elements && Elements->Search(std::string(symbol), index);
    }
    case QueryAtomKind::NotList: {
      int index = 0;
      return Elements && !Elements->Search(std::string(symbol), index);
    }
    default:
      return true;
  }
}

bool TQueryAtom::IsSameAs(const TQueryAtom& other) const {
  if (Kind != other.Kind || Elements.has_value() != other.Elements.has_value()) return false;
  if (!Elements) return true;
  for (int k = 0; k < Elements->Count(); ++k) {
    int index = 0;
    if (!other.Elements->Search(Elements->GetStr(k), index)) return false;
  }
  return true;
}

bool TQueryAtom::Equals(const TQueryAtom& other) const {
  if (AtomNo != other.AtomNo || Kind != other.Kind) return false;
  if (!HasList(Kind)) return true;
  if (Elements.has_value() != other.Elements.has_value()) return false;
  if (!Elements) return true;
  if (Elements->Count() != other.Elements->Count()) return false;
  for (int k = 0; k < Elements->Count(); ++k) {
    if (Elements->GetStr(k) != other.Elements->GetStr(k)) return false;
  }
  return true;
}

TQueryAtoms::TQueryAtoms(const TQueryAtoms& source) { *this = source; }

TQueryAtoms& TQueryAtoms::operator=(const TQueryAtoms& source) {
  if (this == &source) return *this;
  items_.clear();
  for (const auto& item : source.items_) items_.push_back(std::make_unique<TQueryAtom>(*item));
  return *this;
}

bool TQueryAtoms::Insert(std::unique_ptr<TQueryAtom>& atom) {
  const auto place = std::lower_bound(items_.begin(), items_.end(), atom->AtomNo,
                                      [](const auto& item, std::int32_t number) { return item->AtomNo < number; });
  if (place != items_.end() && (*place)->AtomNo == atom->AtomNo) return false;
  items_.insert(place, std::move(atom));
  return true;
}

const TQueryAtom* TQueryAtoms::Find(std::int32_t atomNo) const {
  const auto place = std::lower_bound(items_.begin(), items_.end(), atomNo,
                                      [](const auto& item, std::int32_t number) { return item->AtomNo < number; });
  return place != items_.end() && (*place)->AtomNo == atomNo ? place->get() : nullptr;
}

void TQueryAtoms::Renumber(const std::vector<std::int32_t>& map) {
  std::vector<std::unique_ptr<TQueryAtom>> kept;
  for (auto& item : items_) {
    const std::int32_t number = item->AtomNo >= 0 && static_cast<std::size_t>(item->AtomNo) < map.size()
                                    ? map[static_cast<std::size_t>(item->AtomNo)]
                                    : 0;
    if (number <= 0) continue;
    item->AtomNo = number;
    kept.push_back(std::move(item));
  }
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->AtomNo < b->AtomNo; });
  items_ = std::move(kept);
}

namespace {

/// The header and trailer of the sorted collection's stream form, around the query atoms.
class QueryAtomsForm : public TCollBase {
 public:
  static constexpr int kLimit = 10;
  static constexpr int kDelta = 10;
  /// The flag byte, the atom number and the kind.
  static constexpr int kSmallestItem = 5;
  QueryAtomsForm() : TCollBase(kLimit, kDelta) {}
  using TCollBase::EndLoad;
  using TCollBase::EndStore;
  using TCollBase::LoadHeader;
  using TCollBase::StoreHeader;
};

}  // namespace

void TQueryAtoms::Store(TBaseStream& stream) const {
  QueryAtomsForm form;
  form.StoreHeader(stream, Count());
  for (const auto& item : items_) item->Store(stream);
  form.EndStore(stream);
  stream.WriteBool(false);  // no duplicates: one query atom an atom
}

void TQueryAtoms::Load(TBaseStream& stream) {
  items_.clear();
  QueryAtomsForm form;
  const int count = form.LoadHeader(stream, QueryAtomsForm::kSmallestItem);
  if (!stream.IsOK() || count < 0) throw EFail("The query atoms in the stream are damaged");
  for (int k = 0; k < count; ++k) {
    std::unique_ptr<TQueryAtom> atom = TQueryAtom::Load(stream);
    Insert(atom);
  }
  form.EndLoad(stream);
  stream.ReadBool();
  if (!stream.IsOK()) throw EFail("The query atoms in the stream are damaged");
}

}  // namespace ventrolo
