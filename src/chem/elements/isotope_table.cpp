#include "chem/elements/isotope_table.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/elements/isotope_data.h"
#include "chem/elements/table_text.h"

namespace ventrolo {

namespace {

constexpr double kFullAbundance = 100;

}  // namespace

TIsotopeItem::TIsotopeItem(double abundance, double mass)
    : MassNumber(TrueRound(mass)), Abundance(abundance), Mass(mass) {}

const TIsotopeItem* TIsotopeList::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &items_[static_cast<std::size_t>(index)];
}

bool TIsotopeList::AddIsotope(double abundance, double mass) {
  auto at = std::lower_bound(items_.begin(), items_.end(), mass,
                             [](const TIsotopeItem& item, double m) { return item.Mass < m; });
  if (at != items_.end() && at->Mass == mass) return false;
  items_.insert(at, TIsotopeItem(abundance, mass));
  FindMainIsotope();
  return true;
}

void TIsotopeList::FindMainIsotope() {
  main_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (main_ < 0 || items_[i].Abundance > items_[static_cast<std::size_t>(main_)].Abundance) {
      main_ = static_cast<std::int32_t>(i);
    }
  }
}

double TIsotopeList::MainIsotopeMass() const { return main_ >= 0 ? items_[static_cast<std::size_t>(main_)].Mass : 0; }

bool TIsotopeList::FindByMassNumber(std::int32_t massNumber, std::int32_t& index) const {
  index = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].MassNumber == massNumber) {
      index = static_cast<std::int32_t>(i);
      break;
    }
  }
  return index != -1;
}

void TIsotopeList::SetAbundance(std::int32_t index, double abundance) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<std::size_t>(index)].Abundance = abundance;
  FindMainIsotope();
}

TIsotopeElement::TIsotopeElement(std::int32_t atomicNumber, std::string symbol, std::unique_ptr<TIsotopeList> isotopes)
    : AtomicNumber(atomicNumber),
      Symbol(std::move(symbol)),
      Isotopes(isotopes ? std::move(isotopes) : std::make_unique<TIsotopeList>()) {}

const TIsotopeElement* TIsotopeTable::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

bool TIsotopeTable::Insert(std::unique_ptr<TIsotopeElement> element) {
  auto at = std::lower_bound(items_.begin(), items_.end(), element->Symbol,
                             [](const auto& item, const std::string& s) { return item->Symbol < s; });
  if (at != items_.end() && (*at)->Symbol == element->Symbol) return false;
  if (std::optional<std::uint16_t> key = ShortKey(element->Symbol, false)) bySymbol_.emplace(*key, element.get());
  items_.insert(at, std::move(element));
  return true;
}

std::optional<std::uint16_t> TIsotopeTable::ShortKey(std::string_view symbol, bool lowerSecond) {
  if (symbol.empty() || symbol.size() > 2) return std::nullopt;
  const char second = symbol.size() == 2 ? (lowerSecond ? LowerChar(symbol[1]) : symbol[1]) : '\0';
  return static_cast<std::uint16_t>(static_cast<unsigned char>(symbol[0]) << 8 | static_cast<unsigned char>(second));
}

const TIsotopeElement* TIsotopeTable::FindBySymbol(std::string_view symbol) const {
  const std::string_view trimmed = TrimView(symbol);
  if (std::optional<std::uint16_t> shortKey = ShortKey(trimmed, true)) {
    auto found = bySymbol_.find(*shortKey);
    return found != bySymbol_.end() ? found->second : nullptr;
  }
  std::string key(trimmed);
  if (key.size() > 1) key[1] = LowerChar(key[1]);
  auto at = std::lower_bound(items_.begin(), items_.end(), key,
                             [](const auto& item, const std::string& s) { return item->Symbol < s; });
  return at != items_.end() && (*at)->Symbol == key ? at->get() : nullptr;
}

std::unique_ptr<TIsotopeList> BuildIsotopeList(const TElement* element) {
  auto list = std::make_unique<TIsotopeList>();
  const TAtomsMassData* data = GetAtomsMassData();
  const TOneElementMassesData* entry = data ? data->Entry(ElementTable().PositionOf(element) + 1) : nullptr;
  if (!entry) return list;
  bool anyAbundance = false;
  double longestHalfLife = 0;
  double longestLivedMass = 0;
  bool longestFound = false;
  for (const TElementMassData& record : *entry) {
    anyAbundance = anyAbundance || !record.AbundanceText.empty();
    double mass = TableNumberOrZero(record.MassText);
    list->AddIsotope(TableNumberOrZero(record.AbundanceText), mass);
    if (!record.HalfLifeText.empty() && record.HalfLife > longestHalfLife) {
      longestHalfLife = record.HalfLife;
      longestLivedMass = mass;
      longestFound = true;
    }
  }
  if (!anyAbundance && longestFound) {
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      if (list->At(i)->Mass == longestLivedMass) list->SetAbundance(i, kFullAbundance);
    }
  }
  return list;
}

const TIsotopeTable& GetIsotopeTable() {
  // Built once, thread-safe as any static; every atom of a mass sum comes here, so after the first call it
  // costs only the check that the table is there.
  static const TIsotopeTable table = [] {
    TIsotopeTable built;
    const TElementCollection& elements = ElementTable();
    for (std::int32_t i = 0; i < elements.Count(); ++i) {
      const TElement* e = elements.At(i);
      auto element = std::make_unique<TIsotopeElement>(e->AtomicNumber, TrimStr(e->Symbol), BuildIsotopeList(e));
      element->AtomicWeight = TableNumberOrZero(e->WeightText);
      built.Insert(std::move(element));
    }
    return built;
  }();
  return table;
}

}  // namespace ventrolo
