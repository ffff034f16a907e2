#include "spectra/oned/style_info.h"

#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/oned/graph_spectrum.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kLabelModeBits = 0x00F0;
constexpr std::uint16_t kLabelPlacementBits = 0x0F00;
constexpr std::uint16_t kRulerSwitchMask = 0x000F;

void MergeBool(std::uint8_t& value, bool set) {
  const std::uint8_t bit = set ? 1 : 0;
  if (value == TGraphSpectrumStyleInfo::kNotGathered) {
    value = bit;
  } else if (value != bit) {
    value = TGraphSpectrumStyleInfo::kMixed;
  }
}

void MergeCode(std::uint8_t& value, std::uint8_t code) {
  if (code == TGraphSpectrumStyleInfo::kNotGathered) return;
  if (value == TGraphSpectrumStyleInfo::kNotGathered) {
    value = code;
  } else if (value != code) {
    value = TGraphSpectrumStyleInfo::kMixed;
  }
}

std::uint16_t ApplyBit(std::uint16_t word, std::uint16_t bit, std::uint8_t value) {
  if (value == 0) return static_cast<std::uint16_t>(word & ~bit);
  if (value == 1) return static_cast<std::uint16_t>(word | bit);
  return word;
}

std::uint8_t PlacementCode(std::uint16_t word) {
  switch (word & kLabelPlacementBits) {
    case 0x200:
      return 1;
    case 0x300:
      return 2;
    default:
      return 0;
  }
}

std::uint8_t ModeCode(std::uint16_t word) {
  switch (word & kLabelModeBits) {
    case 0x10:
      return 1;
    case 0x20:
      return 0;
    default:
      return TGraphSpectrumStyleInfo::kNotGathered;
  }
}

const TGrPenInfo* PenAt(const TGraphSpectrum& spectrum, std::int32_t index) {
  const auto* style = dynamic_cast<const TPenStyle*>(spectrum.GetStyleAt(index));
  return style ? &style->Info : nullptr;
}

const TGrBrushInfo* BrushAt(const TGraphSpectrum& spectrum, std::int32_t index) {
  const auto* style = dynamic_cast<const TBrushStyle*>(spectrum.GetStyleAt(index));
  return style ? &style->Info : nullptr;
}

const TGrFontInfo* FontAt(const TGraphSpectrum& spectrum, std::int32_t index) {
  const auto* style = dynamic_cast<const TFontStyle*>(spectrum.GetStyleAt(index));
  return style ? &style->Info() : nullptr;
}

// How each kind of record is merged, overlaid and written back into a style.
void MergeRecord(TGrPenInfo& a, const TGrPenInfo& b) { MergePenInfo(a, b); }
void MergeRecord(TGrBrushInfo& a, const TGrBrushInfo& b) { MergeBrushInfo(a, b); }
void MergeRecord(TGrFontInfo& a, const TGrFontInfo& b) { MergeFontInfo(a, b); }
void ApplyRecord(TGrPenInfo& dst, const TGrPenInfo& src) { ApplyPenInfo(dst, src); }
void ApplyRecord(TGrBrushInfo& dst, const TGrBrushInfo& src) { ApplyBrushInfo(dst, src); }
void ApplyRecord(TGrFontInfo& dst, const TGrFontInfo& src) { ApplyFontInfo(dst, src); }
const TGrPenInfo* RecordAt(const TGraphSpectrum& s, std::int32_t index, const TGrPenInfo*) { return PenAt(s, index); }
const TGrBrushInfo* RecordAt(const TGraphSpectrum& s, std::int32_t index, const TGrBrushInfo*) {
  return BrushAt(s, index);
}
const TGrFontInfo* RecordAt(const TGraphSpectrum& s, std::int32_t index, const TGrFontInfo*) {
  return FontAt(s, index);
}
void SetStyleAt(TGraphSpectrum& s, const TGrPenInfo& info, std::int32_t index) { s.SetPenStyleAt(info, index); }
void SetStyleAt(TGraphSpectrum& s, const TGrBrushInfo& info, std::int32_t index) { s.SetBrushStyleAt(info, index); }
void SetStyleAt(TGraphSpectrum& s, const TGrFontInfo& info, std::int32_t index) { s.SetFontStyleAt(info, index); }

template <typename R>
void MergeInto(std::optional<R>& record, const R* from) {
  if (!from) return;
  if (record) {
    MergeRecord(*record, *from);
  } else {
    record = *from;
  }
}

// An index with no style of the record's kind is skipped: the record has nothing to be written over.
template <typename R>
void ApplyTo(TGraphSpectrum& spectrum, const std::optional<R>& record, std::int32_t index) {
  const R* own = RecordAt(spectrum, index, static_cast<const R*>(nullptr));
  if (!record || !own) return;
  R info = *own;
  ApplyRecord(info, *record);
  SetStyleAt(spectrum, info, index);
}

}  // namespace

void TGraphSpectrumStyleInfo::Gather(const TGraphSpectrum& s) {
  const std::uint16_t ruler = s.GetRullerOptions();
  const std::uint16_t labels = s.GetLabelOptions();
  MergeBool(RullerSwitch1, ruler & 0x01);
  MergeBool(RullerSwitch2, ruler & 0x02);
  MergeBool(RullerSwitch3, ruler & 0x08);
  if (s.HasLabels()) {
    MergeBool(LabelSwitch, (labels & 0x0F) == 1);
    MergeCode(LabelMode, ModeCode(labels));
    MergeCode(LabelPlacement, PlacementCode(labels));
  }
  if (s.HasIntegrals()) MergeBool(IntegralSwitch, s.GetIntegralOptions() & kIntegralsShown);
  if (s.HasFWHH()) MergeBool(FWHHSwitch, (s.GetFWHHOptions() & 0x0F) == 1);
  MergeInto(CurvePen, PenAt(s, s.CurvePenIndex));

  if (!CurvePens) CurvePens.emplace();
  for (int i = 0; i < s.CurvePens.Count(); ++i) {
    const TGrPenInfo* pen = PenAt(s, s.CurvePens.Value(i));
    if (static_cast<std::size_t>(i) < CurvePens->size()) {
      MergeInto((*CurvePens)[static_cast<std::size_t>(i)], pen);
    } else {
      CurvePens->push_back(pen ? std::optional(*pen) : std::nullopt);
    }
  }
  if (!CurveBrushes) CurveBrushes.emplace();
  const int brushes = s.CurveBrushes ? s.CurveBrushes->Count() : 0;
  for (int i = 0; i < brushes; ++i) {
    const std::int32_t index = s.CurveBrushes->Value(i);
    const TGrBrushInfo* brush = index == -1 ? nullptr : BrushAt(s, index);
    if (static_cast<std::size_t>(i) < CurveBrushes->size()) {
      MergeInto((*CurveBrushes)[static_cast<std::size_t>(i)], brush);
    } else {
      CurveBrushes->push_back(brush ? std::optional(*brush) : std::nullopt);
    }
  }

  MergeInto(LabelPen, PenAt(s, s.LabelPenIndex));
  MergeInto(RullerPen, PenAt(s, s.RullerPenIndex));
  MergeInto(IntegralPen, PenAt(s, s.IntegralPenIndex));
  MergeInto(AuxPen1, PenAt(s, s.AuxPenIndex1));
  MergeInto(AuxPen2, PenAt(s, s.AuxPenIndex2));
  MergeInto(GridPen, PenAt(s, s.GridPenIndex));
  MergeInto(FWHHPen, PenAt(s, s.FWHHPenIndex));
  MergeInto(LabelFont, FontAt(s, s.LabelFontIndex));
  MergeInto(IntegralFont, FontAt(s, s.IntegralFontIndex));
  MergeInto(RullerFont, FontAt(s, s.RullerFontIndex));
}

void TGraphSpectrumStyleInfo::Apply(TGraphSpectrum& s) const {
  std::uint16_t ruler = s.GetRullerOptions();
  ruler = ApplyBit(ruler, 0x01, RullerSwitch1);
  ruler = ApplyBit(ruler, 0x02, RullerSwitch2);
  ruler = ApplyBit(ruler, 0x08, RullerSwitch3);
  std::uint16_t labels = 0;
  if (s.HasLabels()) {
    labels = ApplyBit(s.GetLabelOptions(), 0x01, LabelSwitch);
    if (LabelMode == 0 || LabelMode == 1) {
      labels = static_cast<std::uint16_t>((labels & ~kLabelModeBits) | (LabelMode == 0 ? 0x20 : 0x10));
    }
    if (LabelPlacement <= 2) {
      labels = static_cast<std::uint16_t>((labels & ~kLabelPlacementBits) | ((LabelPlacement + 1) << 8));
    }
  }
  const std::uint16_t integrals =
      s.HasIntegrals() ? ApplyBit(s.GetIntegralOptions(), kIntegralsShown, IntegralSwitch) : 0;
  const std::uint16_t fwhh = s.HasFWHH() ? ApplyBit(s.GetFWHHOptions(), 0x01, FWHHSwitch) : 0;

  ApplyTo(s, CurvePen, s.CurvePenIndex);
  if (CurvePens) {
    for (int i = 0; i < s.CurvePens.Count() && static_cast<std::size_t>(i) < CurvePens->size(); ++i) {
      ApplyTo(s, (*CurvePens)[static_cast<std::size_t>(i)], s.CurvePens.Value(i));
    }
  }
  if (CurveBrushes && s.CurveBrushes) {
    for (int i = 0; i < s.CurveBrushes->Count() && static_cast<std::size_t>(i) < CurveBrushes->size(); ++i) {
      if (s.CurveBrushes->Value(i) != -1) {
        ApplyTo(s, (*CurveBrushes)[static_cast<std::size_t>(i)], s.CurveBrushes->Value(i));
      }
    }
  }
  ApplyTo(s, LabelPen, s.LabelPenIndex);
  ApplyTo(s, RullerPen, s.RullerPenIndex);
  ApplyTo(s, IntegralPen, s.IntegralPenIndex);
  ApplyTo(s, AuxPen1, s.AuxPenIndex1);
  ApplyTo(s, AuxPen2, s.AuxPenIndex2);
  ApplyTo(s, GridPen, s.GridPenIndex);
  ApplyTo(s, FWHHPen, s.FWHHPenIndex);
  ApplyTo(s, LabelFont, s.LabelFontIndex);
  ApplyTo(s, IntegralFont, s.IntegralFontIndex);
  ApplyTo(s, RullerFont, s.RullerFontIndex);

  s.SetRullerOptions(kRulerSwitchMask, ruler);
  // Setting the labels' word puts every label back at its own anchor, so an unchanged word is not set.
  if (labels != s.GetLabelOptions()) s.ChangeLabelOptions(labels);
  s.ChangeIntegralOptions(integrals);
  s.ChangeFWHHOptions(fwhh);
  s.Relayout();
}

}  // namespace ventrolo
