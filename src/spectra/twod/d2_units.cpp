#include "spectra/twod/d2_units.h"

#include <cmath>

#include "base/numbers.h"

namespace ventrolo {

std::uint8_t FindUnitIndex(std::uint8_t code) {
  for (std::size_t index = 0; index < kD2Units.size(); ++index) {
    if (kD2Units[index].Code == code) return static_cast<std::uint8_t>(index);
  }
  return 0;
}

std::uint8_t UnitDecimals(std::uint8_t code) { return kD2Units[FindUnitIndex(code)].Decimals; }

namespace {

std::string_view AxisName(std::uint8_t domain, bool horizontal, bool swapped) {
  if (domain == kDomainThird) return kThirdAxisName;
  if (domain == kDomainTime) return kTimeAxisNames[horizontal ? 1 : 0];
  return kFrequencyAxisNames[horizontal != swapped ? 1 : 0];
}

std::string FillFormat(std::string_view format, std::string_view name) {
  std::string text(format);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

std::string AxisCaption(std::uint8_t unitCode, std::uint8_t domain, bool horizontal, bool swapped, bool showName,
                        bool showUnit) {
  const D2UnitRecord& unit = kD2Units[FindUnitIndex(unitCode)];
  if (!showName) return showUnit ? std::string(unit.Caption) : std::string();
  return FillFormat(showUnit ? unit.FormatWithUnit : unit.FormatWithoutUnit, AxisName(domain, horizontal, swapped));
}

std::string FormatTrimmedReal(std::uint8_t digits, float value) {
  const double factor = std::pow(10.0, digits);
  std::string text = FormatFixed(RoundToFactor(value, factor), digits);
  if (digits == 0) return text;
  for (int i = 0; i < digits && !text.empty() && text.back() == '0'; ++i) text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

bool ClipRSegmentToRRect(const TRRect& rect, TRPoint& p1, TRPoint& p2) {
  const TRRect box = OrderedRRectCopy(rect);
  if (PtInRRect(box, p1) && PtInRRect(box, p2)) return true;
  TRPoint first, second;
  const int crossings = CrossSegmentWithRRect(box, p1, p2, first, second);
  p1 = first;
  p2 = second;
  return crossings > 0;
}

bool SegmentBoxMeetsRect(TPoint p1, TPoint p2, const TRect& rect) {
  if (rect.Contains(p1) || rect.Contains(p2)) return true;
  // The box holds the pixels of both ends, so that a level or upright segment has a box that can meet.
  TRect box = RectFromPoints(p1, p2);
  box.Right = SaturatedAdd(box.Right, 1);
  box.Bottom = SaturatedAdd(box.Bottom, 1);
  return !IntersectRect(box, rect).IsEmpty();
}

}  // namespace ventrolo
