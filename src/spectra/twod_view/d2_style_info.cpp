#include "spectra/twod_view/d2_style_info.h"

#include <type_traits>

#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/twod/d2_units.h"
#include "spectra/twod_view/d2_show_bits.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFlag02 = 0x02, kFlag04 = 0x04;
/// The plot styles that a style record never applies: none, and the empty style.
constexpr std::int32_t kNoPlotStyle = 0, kEmptyPlotStyle = 4;

/// The record of the pen or font style at the index; none for another kind or an index outside the list.
template <class Info>
std::optional<Info> InfoAt(const TD2GraphSpectrum& spectrum, std::int32_t index) {
  if constexpr (std::is_same_v<Info, TGrPenInfo>) {
    const auto* pen = dynamic_cast<const TPenStyle*>(spectrum.GetStyleAt(index));
    return pen ? std::optional<Info>(pen->Info) : std::nullopt;
  } else {
    const auto* font = dynamic_cast<const TFontStyle*>(spectrum.GetStyleAt(index));
    return font ? std::optional<Info>(font->Info()) : std::nullopt;
  }
}

std::optional<TGrPenInfo> PenOf(const TD2GraphSpectrum& spectrum, std::int32_t index) {
  return InfoAt<TGrPenInfo>(spectrum, index);
}
std::optional<TGrFontInfo> FontOf(const TD2GraphSpectrum& spectrum, std::int32_t index) {
  return InfoAt<TGrFontInfo>(spectrum, index);
}

/// The first record gathered is taken as it is; later ones leave only the fields they agree on.
template <class Info>
void Merge(std::optional<Info>& gathered, const std::optional<Info>& info) {
  if (!info) return;
  if (!gathered) {
    gathered = info;
  } else if constexpr (std::is_same_v<Info, TGrPenInfo>) {
    MergePenInfo(*gathered, *info);
  } else {
    MergeFontInfo(*gathered, *info);
  }
}

/// The style at the index with the determined fields of the gathered record; none when either is missing.
template <class Info>
std::optional<Info> Apply(TD2GraphSpectrum& spectrum, const std::optional<Info>& gathered, std::int32_t index) {
  std::optional<Info> info = InfoAt<Info>(spectrum, index);
  if (!gathered || !info) return std::nullopt;
  if constexpr (std::is_same_v<Info, TGrPenInfo>) {
    ApplyPenInfo(*info, *gathered);
    spectrum.SetPenStyleAt(*info, index);
  } else {
    ApplyFontInfo(*info, *gathered);
    spectrum.SetFontStyleAt(*info, index);
  }
  return info;
}

bool MaskBit(std::uint32_t mask, int bit) { return (mask >> bit) & 1u; }

void SetMaskBit(std::uint32_t& mask, int bit, bool on) { mask = on ? mask | (1u << bit) : mask & ~(1u << bit); }

constexpr int kExtraShift = 8;
constexpr std::int32_t kExtraMask = 0xFF;

}  // namespace

void TTriState::Take(bool value) {
  const std::uint8_t v = value ? 1 : 0;
  if (state_ == kNotGathered)
    state_ = v;
  else if (state_ != v)
    state_ = kMixed;
}

void TGatheredCount::Take(std::int32_t value) {
  if (!value_)
    value_ = value;
  else if (*value_ != value)
    mixed_ = true;
}

void TD2GraphSpectrumStyleInfo::Gather(const TD2GraphSpectrum& spectrum) {
  if (spectrum.Ruller) GridShown.Take(spectrum.Ruller->GetFlags() & kRulerGrid);
  if (spectrum.Bitmap) {
    const TD2ColorSchemes& schemes = spectrum.Bitmap->ColorSchemes();
    if (!ColorSchemes) {
      ColorSchemes.emplace(schemes.begin(), schemes.end());
    } else {
      for (std::size_t i = 0; i < ColorSchemes->size(); ++i) {
        if ((*ColorSchemes)[i] && (i >= schemes.size() || !(*(*ColorSchemes)[i] == schemes[i])))
          (*ColorSchemes)[i].reset();
      }
    }
  }
  Merge(BackgroundPen, PenOf(spectrum, spectrum.BackgroundPen));
  Merge(ScalePen, PenOf(spectrum, spectrum.ScalePen));
  Merge(TracePen, PenOf(spectrum, spectrum.TracePen));
  Merge(ScaleFont, FontOf(spectrum, spectrum.ScaleFont));
  if (spectrum.EnvParams) {
    PlotStyle.Take(spectrum.EnvParams->PlotStyle);
    Contours.Take(spectrum.EnvParams->Contours);
    NegativeContours.Take(spectrum.EnvParams->NegativeContours);
    LowResolution.Take(spectrum.EnvParams->LowResolution);
  }
  if (spectrum.IndividualShowParams) {
    const std::int32_t mask = spectrum.IndividualShowParams->ShowMask;
    ShowFlag02.Take(mask & kFlag02);
    ShowFlag04.Take(mask & kFlag04);
    IndividualExtra.Take((mask >> kExtraShift) & kExtraMask);
  }
  if (spectrum.SharedShowParams) {
    const std::uint32_t mask = spectrum.SharedShowParams->Mask;
    for (std::size_t i = 0; i < kTitleBits.size(); ++i) TitleBits[i].Take(MaskBit(mask, kTitleBits[i]));
    for (std::size_t i = 0; i < kLabelBits.size(); ++i) LabelBits[i].Take(MaskBit(mask, kLabelBits[i]));
  }
  if (spectrum.EnvParams) {
    F1LabelUnits.Take(spectrum.EnvParams->LabelUnits(kDomainFrequency, 1));
    F2LabelUnits.Take(spectrum.EnvParams->LabelUnits(kDomainFrequency, 2));
  }
  // F1 runs vertically unless the spectrum is transposed.
  const bool t = spectrum.Transposed;
  if (spectrum.HasVertTrace()) (t ? ShowF2Trace : ShowF1Trace).Take(spectrum.ShowVertTrace);
  if (spectrum.HasHorzTrace()) (t ? ShowF1Trace : ShowF2Trace).Take(spectrum.ShowHorzTrace);
  LabelSetStyles.resize(spectrum.LabelSetStyles.size());
  for (std::size_t i = 0; i < LabelSetStyles.size(); ++i) {
    const auto [pen, font] = spectrum.LabelSetStyles[i];
    Merge(LabelSetStyles[i].Pen, PenOf(spectrum, pen));
    Merge(LabelSetStyles[i].Font, FontOf(spectrum, font));
  }
}

void TD2GraphSpectrumStyleInfo::ApplyTo(TD2GraphSpectrum& spectrum) const {
  if (spectrum.Bitmap && ColorSchemes) {
    TD2ColorSchemes schemes = spectrum.Bitmap->ColorSchemes();
    for (std::size_t i = 0; i < ColorSchemes->size() && i < schemes.size(); ++i) {
      if ((*ColorSchemes)[i]) schemes[i] = *(*ColorSchemes)[i];
    }
    spectrum.Bitmap->SetColorSchemes(schemes);
  }
  Apply(spectrum, BackgroundPen, spectrum.BackgroundPen);
  if (spectrum.EnvParams) {
    TD2EnvParams& env = *spectrum.EnvParams;
    spectrum.TakeSettingsColours();
    const std::int32_t style = PlotStyle.Over(env.PlotStyle);
    if (style != kNoPlotStyle && style != kEmptyPlotStyle) env.PlotStyle = static_cast<std::uint8_t>(style);
    // A count that was not gathered or that the spectra differ on leaves this spectrum's own count.
    env.Contours = Contours.Over(env.Contours);
    env.NegativeContours = NegativeContours.Over(env.NegativeContours);
    env.LowResolution = LowResolution.Over(env.LowResolution);
    if (spectrum.Bitmap) spectrum.Bitmap->Invalidate();
  }
  if (spectrum.SharedShowParams) {
    std::uint32_t& mask = spectrum.SharedShowParams->Mask;
    SetMaskBit(mask, kGridBit, GridShown.Over(MaskBit(mask, kGridBit)));
    for (std::size_t i = 0; i < kTitleBits.size(); ++i)
      SetMaskBit(mask, kTitleBits[i], TitleBits[i].Over(MaskBit(mask, kTitleBits[i])));
    for (std::size_t i = 0; i < kLabelBits.size(); ++i)
      SetMaskBit(mask, kLabelBits[i], LabelBits[i].Over(MaskBit(mask, kLabelBits[i])));
  }
  if (spectrum.IndividualShowParams) {
    std::int32_t& mask = spectrum.IndividualShowParams->ShowMask;
    mask = ShowFlag02.Over(mask & kFlag02) ? mask | kFlag02 : mask & ~kFlag02;
    mask = ShowFlag04.Over(mask & kFlag04) ? mask | kFlag04 : mask & ~kFlag04;
    const std::int32_t extra = IndividualExtra.Over((mask >> kExtraShift) & kExtraMask);
    mask = (mask & ~(kExtraMask << kExtraShift)) | ((extra & kExtraMask) << kExtraShift);
  }
  spectrum.SetupRuler(nullptr);
  Apply(spectrum, ScalePen, spectrum.ScalePen);
  Apply(spectrum, ScaleFont, spectrum.ScaleFont);
  // F1 goes to the trace that runs along F1: the vertical one, the horizontal one when transposed; a
  // switch that was not determined leaves its trace as it is.
  const bool t = spectrum.Transposed;
  bool& f1 = t ? spectrum.ShowHorzTrace : spectrum.ShowVertTrace;
  bool& f2 = t ? spectrum.ShowVertTrace : spectrum.ShowHorzTrace;
  f1 = ShowF1Trace.Over(f1);
  f2 = ShowF2Trace.Over(f2);
  Apply(spectrum, TracePen, spectrum.TracePen);
  ApplyLabelSetStyles(spectrum);
  if (spectrum.EnvParams) {
    auto& units = spectrum.EnvParams->LabelUnitCodes[kDomainFrequency];
    units[0] = static_cast<std::uint8_t>(F1LabelUnits.Over(units[0]));
    units[1] = static_cast<std::uint8_t>(F2LabelUnits.Over(units[1]));
    if (spectrum.LabelHandler) spectrum.LabelHandler->ApplyStyles(*spectrum.EnvParams);
  }
  spectrum.UpdateLabelHandler();
}

void TD2GraphSpectrumStyleInfo::ApplyLabelSetStyles(TD2GraphSpectrum& spectrum) const {
  // The spectrum keeps a pair for every set the settings know, so the list only ever grows here.
  if (spectrum.LabelSetStyles.size() < LabelSetStyles.size())
    spectrum.EnsureLabelSetStyles(static_cast<int>(LabelSetStyles.size()));
  for (std::size_t i = 0; i < LabelSetStyles.size(); ++i) {
    const auto [penIndex, fontIndex] = spectrum.LabelSetStyles[i];
    const std::optional<TGrPenInfo> pen = Apply(spectrum, LabelSetStyles[i].Pen, penIndex);
    const std::optional<TGrFontInfo> font = Apply(spectrum, LabelSetStyles[i].Font, fontIndex);
    if (!spectrum.EnvParams) continue;
    if (pen) spectrum.EnvParams->SetLabelPen(static_cast<int>(i), *pen);
    if (font) spectrum.EnvParams->SetLabelFont(static_cast<int>(i), *font);
  }
}

}  // namespace ventrolo
