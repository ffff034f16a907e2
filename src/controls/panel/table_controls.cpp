#include "controls/panel/table_controls.h"

#include <array>
#include <span>

#include "base/resources.h"
#include "controls/panel/panel_strings.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

struct TAlignEntry {
  ResId text;
  std::uint8_t code;
};

/// The fourth entry of an alignment list stands for the default alignment.
constexpr std::uint8_t kAlignDefault = 0;
constexpr std::array<TAlignEntry, 4> kAcross{{{kIdsAlignLeft, kAlignLeft},
                                              {kIdsAlignCentre, kAlignCentre},
                                              {kIdsAlignRight, kAlignRight},
                                              {kIdsAlignAcrossDefault, kAlignDefault}}};
constexpr std::array<TAlignEntry, 4> kDown{{{kIdsAlignTop, kAlignTop},
                                            {kIdsAlignMiddle, kAlignMiddle},
                                            {kIdsAlignBottom, kAlignBottom},
                                            {kIdsAlignDownDefault, kAlignDefault}}};
constexpr std::array<TAlignEntry, 3> kFit{
    {{kIdsFitCell, kCellFitCell}, {kIdsFitContents, kCellFitContents}, {kIdsFitNone, kCellFitNone}}};
constexpr std::uint8_t kFitCodeMask = 0x0F;

std::span<const TAlignEntry> EntriesOf(TTableAlignPart part) {
  switch (part) {
    case TTableAlignPart::Across:
      return kAcross;
    case TTableAlignPart::Down:
      return kDown;
    case TTableAlignPart::Fit:
      break;
  }
  return kFit;
}

}  // namespace

TTableAlignCombo::TTableAlignCombo(TTableAlignPart part, bool allowMixed)
    : part_(part), allowMixed_(allowMixed), value_(MixedPart()) {}

std::uint8_t TTableAlignCombo::PartOf(const TCellStyleData& cell) const {
  switch (part_) {
    case TTableAlignPart::Across:
      return cell.Align & kMixedAlignAcross;
    case TTableAlignPart::Down:
      return cell.Align & kMixedAlignDown;
    case TTableAlignPart::Fit:
      break;
  }
  return cell.Fit;
}

std::uint8_t TTableAlignCombo::MixedPart() const { return PartOf({kMixedTableField, kMixedTableField}); }

bool TTableAlignCombo::PartMixed(TTableAlignPart part, const TCellStyleData& cell) {
  const TTableAlignCombo combo(part, false);
  return combo.PartOf(cell) == combo.MixedPart();
}

std::vector<std::string> TTableAlignCombo::Entries() const {
  std::vector<std::string> entries;
  if (allowMixed_) entries.push_back(LoadResStr(kIdsMixedValue));
  for (const TAlignEntry& entry : EntriesOf(part_)) entries.push_back(LoadResStr(entry.text));
  return entries;
}

std::string TTableAlignCombo::SetAlign(const TCellStyleData& cell) {
  value_ = PartOf(cell);
  if (value_ == MixedPart()) return LoadResStr(kIdsMixedValue);
  const std::span<const TAlignEntry> entries = EntriesOf(part_);
  const std::uint8_t code = part_ == TTableAlignPart::Fit ? static_cast<std::uint8_t>(value_ & kFitCodeMask) : value_;
  for (const TAlignEntry& entry : entries) {
    if (entry.code == code) return LoadResStr(entry.text);
  }
  return part_ == TTableAlignPart::Fit ? std::string() : LoadResStr(entries.back().text);
}

void TTableAlignCombo::CheckText(int selected, std::string_view text) {
  if (part_ == TTableAlignPart::Fit && allowMixed_ && selected == 0) {
    value_ = MixedPart();
    return;
  }
  for (const TAlignEntry& entry : EntriesOf(part_)) {
    if (LoadResStr(entry.text) == text) {
      value_ = entry.code;
      return;
    }
  }
}

void TTableAlignCombo::GetAlign(TCellStyleData& cell) const {
  switch (part_) {
    case TTableAlignPart::Across:
      cell.Align = static_cast<std::uint8_t>((cell.Align & ~kMixedAlignAcross) | value_);
      return;
    case TTableAlignPart::Down:
      cell.Align = static_cast<std::uint8_t>((cell.Align & ~kMixedAlignDown) | value_);
      return;
    case TTableAlignPart::Fit:
      cell.Fit = value_;
      return;
  }
}

}  // namespace ventrolo
