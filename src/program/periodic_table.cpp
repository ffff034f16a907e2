#include "program/periodic_table.h"

#include <fmt/format.h>

#include "chem/elements/element_table.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kLastElement = 118;
constexpr int kGroups = 18;
constexpr int kFirstInnerColumn = 3;  // cerium and thorium stand under group 4
constexpr int kLanthanideRow = kPeriodicGapRow + 1;
constexpr int kActinideRow = kPeriodicGapRow + 2;
constexpr int kSixthPeriod = 6;
constexpr std::int32_t kHelium = 2;
constexpr std::int32_t kCarbon = 6;
constexpr std::int32_t kCerium = 58;
constexpr std::int32_t kThorium = 90;
constexpr int kLastSBlockGroup = 2;
constexpr int kLastDBlockGroup = 12;

constexpr TColor kSBlockTint = RGBColor(255, 222, 222);
constexpr TColor kPBlockTint = RGBColor(255, 244, 204);
constexpr TColor kDBlockTint = RGBColor(214, 230, 255);
constexpr TColor kFBlockTint = RGBColor(218, 245, 214);
constexpr TColor kNobleGasTint = RGBColor(236, 224, 250);

/// Helium stands in group 18 but is of the s block.
TColor TintOf(const TElement& element, bool inner) {
  if (inner) return kFBlockTint;
  const int group = element.ExtraByte2;
  if (group == kGroups && element.AtomicNumber != kHelium) return kNobleGasTint;
  if (group <= kLastSBlockGroup || element.AtomicNumber == kHelium) return kSBlockTint;
  if (group <= kLastDBlockGroup) return kDBlockTint;
  return kPBlockTint;
}

std::string DescriptionOf(const TElement& element) {
  const std::string_view symbol = element.TrimmedSymbol();
  if (element.WeightText.empty() || element.WeightText == "-") {
    return fmt::format("{} ({}), atomic number {}", element.ExtraText1, symbol, element.AtomicNumber);
  }
  return fmt::format("{} ({}), atomic number {}, atomic weight {}", element.ExtraText1, symbol, element.AtomicNumber,
                     element.WeightText);
}

}  // namespace

std::vector<ui::GridCell> PeriodicTableCells(const TElementCollection& table) {
  std::vector<ui::GridCell> cells;
  for (std::int32_t number = 1; number <= kLastElement; ++number) {
    const TElement* element = ElementByNumber(table, number);
    if (!element || element->ExtraByte1 == 0) break;
    // The table's group is 0 inside the lanthanides and actinides.
    const bool inner = element->ExtraByte2 == 0;
    ui::GridCell cell;
    cell.label = std::string(element->TrimmedSymbol());
    cell.description = DescriptionOf(*element);
    cell.colour = TintOf(*element, inner);
    if (inner) {
      const std::int32_t first = element->ExtraByte1 == kSixthPeriod ? kCerium : kThorium;
      cell.row = element->ExtraByte1 == kSixthPeriod ? kLanthanideRow : kActinideRow;
      cell.column = kFirstInnerColumn + (number - first);
    } else {
      cell.row = element->ExtraByte1 - 1;
      cell.column = element->ExtraByte2 - 1;
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

const TElement* ChooseElementFromTable(QWidget* owner, const TElement* current) {
  const TElementCollection& table = ElementTable();
  ui::GridChoice choice;
  choice.title = "Choose Element";
  choice.cells = PeriodicTableCells(table);
  choice.gapRows = {kPeriodicGapRow};
  choice.current = (current ? current->AtomicNumber : kCarbon) - 1;
  const std::optional<int> chosen = ui::RunGridChoiceDialog(owner, choice);
  if (!chosen) return nullptr;
  return ElementByNumber(table, *chosen + 1);
}

}  // namespace ventrolo
