#include "edmol/style/style_records.h"

#include <algorithm>

#include "base/numbers.h"

namespace ventrolo {

namespace {

std::int32_t Scaled(std::int32_t value, double factor) { return TrueRound(static_cast<double>(value) * factor); }

}  // namespace

void MergeTriState(std::uint8_t& panel, bool value) {
  if ((panel == kTriOff && value) || (panel == kTriOn && !value)) panel = kTriMixed;
}

void ApplyTriState(bool& value, std::uint8_t panel) {
  if (panel == kTriOff) value = false;
  if (panel == kTriOn) value = true;
}

void MergeScaledInt(std::int32_t& panel, std::int32_t source, double factor) {
  if (Scaled(source, factor) != panel) panel = kMixedSize;
}

void MergeFontRecord(TGrFontInfo& panel, const TGrFontInfo& source, double factor) {
  if (panel.Name != source.Name) panel.Name.clear();
  MergeScaledInt(panel.Size, source.Size, factor);
  if (panel.Style != source.Style) panel.Style = kMixedFontStyle;
  if (panel.Color != source.Color) panel.Color = kMixedColor;
}

void MergePenRecord(TGrPenInfo& panel, const TGrPenInfo& source, double factor) {
  MergeScaledInt(panel.Width, source.Width, factor);
  if (panel.Color != source.Color) panel.Color = kMixedColor;
}

void CollectFontRecord(bool first, TGrFontInfo& panel, const TGrFontInfo& source, double factor) {
  if (!first) return MergeFontRecord(panel, source, factor);
  panel = source;
  panel.Size = std::max(1, Scaled(source.Size, factor));
}

void CollectPenRecord(bool first, TGrPenInfo& panel, const TGrPenInfo& source, double factor) {
  if (!first) return MergePenRecord(panel, source, factor);
  panel = source;
  panel.Width = std::max(1, Scaled(source.Width, factor));
}

void ApplyScaledInt(std::int32_t& value, std::int32_t panel, double factor) {
  value = panel == kMixedSize ? Scaled(value, factor) : panel;
}

void ApplyFontRecord(TGrFontInfo& font, const TGrFontInfo& panel, double factor) {
  if (!panel.Name.empty()) font.Name = panel.Name;
  font.Size = panel.Size == kMixedSize ? std::max(1, Scaled(font.Size, factor)) : panel.Size;
  if (panel.Style < kMixedFontStyle) font.Style = panel.Style;
  if (panel.Color != kMixedColor) font.Color = panel.Color;
}

void ApplyPenRecord(TGrPenInfo& pen, const TGrPenInfo& panel, double factor) {
  pen.Width = panel.Width == kMixedSize ? std::max(1, Scaled(pen.Width, factor)) : panel.Width;
  if (panel.Color != kMixedColor) pen.Color = panel.Color;
}

}  // namespace ventrolo
