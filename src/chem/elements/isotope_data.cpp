#include "chem/elements/isotope_data.h"

#include <memory>
#include <mutex>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/chem_resources.h"
#include "chem/elements/element_table.h"
#include "chem/elements/table_text.h"

namespace ventrolo {

namespace {

constexpr std::size_t kIsotopeColumns = 6;

struct TimeUnit {
  std::string_view Name;
  double Seconds;
};
constexpr TimeUnit kTimeUnits[] = {{"y", 31536000.0}, {"d", 86400.0}, {"h", 3600.0},
                                   {"min", 60.0},     {"s", 1.0},     {"ms", 0.001}};

std::unique_ptr<TAtomsMassData>& GlobalMassData() {
  static std::unique_ptr<TAtomsMassData> data;
  return data;
}

}  // namespace

TAtomsMassData TAtomsMassData::FromText(std::string_view text) {
  TAtomsMassData data;
  data.Entries.resize(kIsotopeEntries);
  const TElementCollection& elements = ElementTable();
  ForEachTableLine(text, kIsotopeColumns, [&](const std::vector<std::string_view>& fields, std::size_t line) {
    std::int32_t position = elements.IndexOfSymbol(fields[0], true);
    if (position < 0) throw EFail(TableLineError(line, "the symbol of an element of the table"));
    if (position >= kIsotopeEntries) throw EFail(TableLineError(line, "an element with stored isotopes"));
    TElementMassData record;
    std::int32_t massNumber = ParseTableInt(fields[1], line);
    if (massNumber < 0 || massNumber > 0xFFFF) throw EFail(TableLineError(line, "a mass number of 16 bits"));
    record.MassNumber = static_cast<std::uint16_t>(massNumber);
    record.AbundanceText = std::string(TableText(fields[2]));
    record.MassText = std::string(TableText(fields[3]));
    record.HalfLifeText = std::string(TableText(fields[4]));
    record.ExtraFlag = ParseTableInt(fields[5], line) != 0;
    if (!record.HalfLifeText.empty()) record.HalfLife = ParseHalfLife(record.HalfLifeText);
    data.Entries[static_cast<std::size_t>(position)].push_back(std::move(record));
  });
  return data;
}

const TOneElementMassesData* TAtomsMassData::Entry(std::int32_t n) const {
  if (n < 1 || n > static_cast<std::int32_t>(Entries.size())) return nullptr;
  return &Entries[static_cast<std::size_t>(n - 1)];
}

const TAtomsMassData* GetAtomsMassData() {
  static std::mutex lock;
  std::lock_guard guard(lock);
  if (!GlobalMassData()) {
    try {
      GlobalMassData() = std::make_unique<TAtomsMassData>(TAtomsMassData::FromText(ReadChemResource("isotopes.txt")));
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return GlobalMassData().get();
}

double IsotopeMass(const TElement* element, std::int32_t massNumber) {
  double result = massNumber;
  const TAtomsMassData* data = GetAtomsMassData();
  if (!element || !data) return result;
  const TOneElementMassesData* entry = data->Entry(ElementTable().PositionOf(element) + 1);
  if (!entry) return result;
  for (const TElementMassData& record : *entry) {
    if (record.MassNumber == massNumber) {
      double mass = 0;
      return TextToDouble(record.MassText, mass) ? mass : 0;
    }
  }
  return result;
}

void SplitValueUnit(std::string_view text, std::string& value, std::string& unit) {
  std::size_t blank = text.rfind(' ');
  if (blank == std::string_view::npos) {
    value = TrimStr(text);
    unit.clear();
    return;
  }
  value = TrimStr(text.substr(0, blank));
  unit = TrimStr(text.substr(blank + 1));
}

bool TextToDoubleSci(std::string_view text, double& value) {
  if (TextToDouble(text, value)) return true;
  std::string rewritten = ReplaceText(ReplaceText(ReplaceText(text, " * ", "e"), "10^{", ""), "}", "");
  if (TextToDouble(rewritten, value)) return true;
  value = 0;
  return false;
}

double ParseHalfLife(std::string_view text) {
  std::string valueText, unit;
  SplitValueUnit(text, valueText, unit);
  double value = 0;
  if (!TextToDoubleSci(valueText, value)) return 0;
  for (const TimeUnit& u : kTimeUnits) {
    if (unit == u.Name) return value * u.Seconds;
  }
  return 0;
}

}  // namespace ventrolo
