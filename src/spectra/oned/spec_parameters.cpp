#include "spectra/oned/spec_parameters.h"

#include "document/pages/picture.h"
#include "document/report/page_template.h"
#include "document/styles/font_style.h"
#include "document/styles/style_defaults.h"
#include "spectra/oned/graph_spectrum.h"

namespace ventrolo {
namespace {

TGrFontInfo FontOrDefault(const TGraphSpectrum& spectrum, std::int32_t index) {
  const auto* style = dynamic_cast<const TFontStyle*>(spectrum.GetStyleAt(index));
  return style ? style->Info() : DefaultFontInfo();
}

}  // namespace

TGraphSpecParameters::TGraphSpecParameters() : FirstFont(DefaultFontInfo()), SecondFont(DefaultFontInfo()) {}

TGraphSpecParameters::TGraphSpecParameters(const TGraphSpecParameters& source)
    : Entries(source.Entries),
      Visible(source.Visible),
      FirstFont(source.FirstFont),
      SecondFont(source.SecondFont),
      FirstFontIndex(source.FirstFontIndex),
      SecondFontIndex(source.SecondFontIndex) {}

TGraphSpecParameters::~TGraphSpecParameters() = default;

void TGraphSpecParameters::Prepare(const TGraphSpectrum& spectrum) {
  resolution_ = spectrum.Owner ? spectrum.Owner->Resolution() : kPageResolution;
  FirstFont = FontOrDefault(spectrum, FirstFontIndex);
  SecondFont = FontOrDefault(spectrum, SecondFontIndex);
}

void TGraphSpecParameters::Layout(TRRect& rect) {
  if (!Visible) return;
  TRpPageTemplate page;
  page.DrawFrames = false;
  page.NameFont = FirstFont;
  page.ValueFont = SecondFont;
  Picture = std::make_unique<TPicture>(nullptr, resolution_);
  Picture->FitToRect(rect);
  page.AddSection();
  for (const auto& [name, value] : Entries) {
    if (name == kBlockBreak && value == kBlockBreak) {
      page.AddSection();
    } else {
      page.AddEntry(name, value);
    }
  }
  TRect area = RRectToRect(rect);
  page.BuildPage(area, *Picture);
  rect = RectToRRect(area);
}

void TGraphSpecParameters::Paint(TGraphPort& port) {
  if (Visible && Picture) Picture->Paint(port);
}

void TGraphSpecParameters::SetResolution(std::int32_t dpi) {
  if (Picture) Picture->SetResolution(dpi);
}

}  // namespace ventrolo
