#include "document/styles/style_defaults.h"

#include "base/numbers.h"
#include "document/styles/table_style.h"

namespace ventrolo {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

std::int32_t DefaultShadowOffset(std::int32_t resolution) { return TrueRound(resolution / kMillimetresPerInch); }

const TTableStyleData& DefaultTableStyleData() {
  static const TTableStyleData data{.UseHeader = 1, .Protect = 0, .Move2Right = 0, .Move2Next = 1, .RowsAlign = 0};
  return data;
}

const TCellStyleData& DefaultCellStyleData() {
  static const TCellStyleData data{.Align = kAlignCentre | kAlignMiddle, .Fit = kCellFitCell};
  return data;
}

}  // namespace ventrolo
