#include "filters/jcamp/jcamp_filter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "filters/framework/filter_list.h"
#include "filters/pdf/pdf_filter.h"
#include "spectra/jcamp/jcamp_2d.h"
#include "spectra/jcamp/jcamp_reader.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "system/safe_file.h"

namespace ventrolo {
namespace {

constexpr std::string_view kJcampDescription = "JCAMP-DX spectra (*.jdx;*.dx;*.jcm)";
constexpr std::string_view kJcampMask = "*.jdx;*.dx;*.jcm";
/// A spectrum takes 6 by 3 inches, with half an inch between two.
constexpr float kSpectrumWidthInches = 6.0f;
constexpr float kSpectrumHeightInches = 3.0f;
constexpr float kGapInches = 0.5f;
/// A 2D spectrum takes 6 by 5 inches.
constexpr float k2DHeightInches = 5.0f;
/// The largest file read whole: far above any 1D spectrum.
constexpr std::uintmax_t kMaxJcampBytes = 256u << 20;

constexpr std::string_view kWarningCaption = "JCAMP-DX Import";

/// What the reader passed over, told once for the file after the spectra were read.
void TellWarnings(const std::filesystem::path& fileName, const std::vector<TJcampSpectrum>& spectra) {
  std::string lines;
  for (const TJcampSpectrum& spectrum : spectra) {
    for (const std::string& warning : spectrum.Warnings) lines += "\n" + warning;
  }
  if (lines.empty()) return;
  MessageBoxFunc(WindowRef(), fmt::format("{} was read, with these values passed over:{}", fileName.string(), lines),
                 kWarningCaption, mb::kOk | mb::kIconWarning);
}

}  // namespace

TJcampFilter::TJcampFilter()
    : TGrExpImpFilter(kFilterImports, std::string(kJcampDescription), std::string(kJcampMask)) {}

namespace {

TSpectrumSource SourceOf(const TJcampSpectrum& spectrum) {
  TSpectrumSource source;
  source.Caption = spectrum.Title;
  source.XTitle = AxisTitleOf(spectrum.XUnitsText.empty() ? spectrum.XUnits : spectrum.XUnitsText, spectrum.DataType);
  source.YTitle = AxisTitleOf(spectrum.YUnitsText.empty() ? spectrum.YUnits : spectrum.YUnitsText, spectrum.DataType);
  source.XFallsToTheRight = AxisFallsToTheRight(spectrum.XUnits, spectrum.DataType);
  // An NMR spectrum's intensities carry no unit a chemist reads off an axis.
  source.ShowYAxis = spectrum.DataType.find("NMR") == std::string::npos;
  source.Curves.push_back({spectrum.Title, spectrum.X, spectrum.Y, spectrum.Sticks});
  for (const auto* list : {&spectrum.SampleParameters, &spectrum.AcquisitionParameters}) {
    auto& block = source.ParameterBlocks.emplace_back();
    for (const TJcampParameter& parameter : *list) block.emplace_back(parameter.Name, parameter.Value);
  }
  if (!spectrum.Sticks && !spectrum.Peaks.empty()) {
    TSpectrumCurveSource peaks{spectrum.Title + " (peaks)", {}, {}, true};
    for (const TJcampPeak& peak : spectrum.Peaks) {
      peaks.X.push_back(peak.X);
      peaks.Y.push_back(peak.Y);
    }
    source.Curves.push_back(std::move(peaks));
  }
  return source;
}

/// The rectangle of a spectrum whose top is given.
TRRect SpectrumRect(float top, float inch) {
  return {kGapInches * inch, top, (kGapInches + kSpectrumWidthInches) * inch, top + kSpectrumHeightInches * inch};
}

std::string ReadJcampText(const std::filesystem::path& fileName) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error) throw EFail("{} cannot be opened for reading", fileName.string());
  if (size > kMaxJcampBytes) throw EFail("{} is too large for a JCAMP-DX spectrum", fileName.string());
  std::optional<std::string> text = sys::ReadWholeFile(fileName);
  if (!text) throw EFail("{} cannot be read", fileName.string());
  return std::move(*text);
}

}  // namespace

std::unique_ptr<TPicture> PictureOfSpectra(const std::vector<TJcampSpectrum>& spectra, std::int32_t resolution) {
  auto picture = std::make_unique<TPicture>(nullptr, resolution);
  const float inch = static_cast<float>(resolution);
  float top = kGapInches * inch;
  for (const TJcampSpectrum& spectrum : spectra) {
    const TRRect rect = SpectrumRect(top, inch);
    picture->Insert(CreateSpectrum1D(*picture, SourceOf(spectrum), rect));
    top = rect.Bottom + kGapInches * inch;
  }
  return picture;
}

void PlaceSpectraOnPages(const std::vector<TJcampSpectrum>& spectra, TGraphDocument& document) {
  TDocumentPage* page = document.CurrentPage();
  if (page == nullptr) return;
  const float inch = static_cast<float>(page->Picture().Resolution());
  const auto firstTop = [inch](const TDocumentPage& on) {
    return std::max(kGapInches * inch, static_cast<float>(on.PageFormat().marginTop));
  };
  float top = firstTop(*page);
  for (const TJcampSpectrum& spectrum : spectra) {
    TRRect rect = SpectrumRect(top, inch);
    const TPageStruct& format = page->PageFormat();
    // A spectrum that would pass the page's bottom margin begins the next page.
    if (rect.Bottom > static_cast<float>(format.pageHeight - format.marginBottom) &&
        page->Picture().ObjectCount() > 0) {
      TDocumentPage* next = document.AddPage();
      if (next == nullptr) throw EFail("The spectra need more pages than a document can hold");
      page = next;
      top = firstTop(*page);
      rect = SpectrumRect(top, inch);
    }
    page->Picture().Insert(CreateSpectrum1D(page->Picture(), SourceOf(spectrum), rect));
    top = rect.Bottom + kGapInches * inch;
  }
}

std::unique_ptr<TPicture> PictureOf2DSpectrum(const TJcamp2DSpectrum& spectrum, std::int32_t resolution) {
  auto picture = std::make_unique<TPicture>(nullptr, resolution);
  double largest = 0;
  for (const double v : spectrum.Values) largest = std::max(largest, std::isfinite(v) ? std::abs(v) : 0.0);
  // The matrix keeps the values scaled so that the largest is the full scale of its cells.
  const double scale = largest > 0 ? TD2ShortIntMatrix::kFullScale / largest : 1.0;
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->SetSize(spectrum.Rows, spectrum.Columns);
  for (int r = 0; r < spectrum.Rows; ++r) {
    for (int c = 0; c < spectrum.Columns; ++c) {
      const double v = spectrum.At(r, c);
      matrix->Put(r, c, std::isfinite(v) ? static_cast<std::int32_t>(std::lround(v * scale)) : 0);
    }
  }
  TSpectrum2DSource source;
  source.Matrix = std::move(matrix);
  source.F2From = static_cast<float>(spectrum.F2First);
  source.F2To = static_cast<float>(spectrum.F2Last);
  source.F1From = static_cast<float>(spectrum.F1First);
  source.F1To = static_cast<float>(spectrum.F1Last);
  source.F2Frequency = static_cast<float>(spectrum.F2Frequency);
  source.F1Frequency = static_cast<float>(spectrum.F1Frequency);
  source.F2InHz = spectrum.F2Units == "HZ";
  source.F1InHz = spectrum.F1Units == "HZ";
  source.Contours = true;
  // The file holds processed data: a calculated spectrum, whose peaks are picked from them.
  source.PickPeaks = true;
  const float inch = static_cast<float>(resolution);
  picture->Insert(CreateSpectrum2D(*picture, source,
                                   {kGapInches * inch, kGapInches * inch, (kGapInches + kSpectrumWidthInches) * inch,
                                    (kGapInches + k2DHeightInches) * inch}));
  return picture;
}

std::unique_ptr<TPicture> TJcampFilter::ImportObject(const std::filesystem::path& fileName) {
  const std::string text = ReadJcampText(fileName);
  try {
    if (HoldsJcamp2D(text)) return PictureOf2DSpectrum(ReadJcamp2D(text), kPageResolution);
    const std::vector<TJcampSpectrum> spectra = ReadJcamp(text);
    TellWarnings(fileName, spectra);
    return PictureOfSpectra(spectra, kPageResolution);
  } catch (const EFail& failure) {
    throw EFail("{}: {}", fileName.string(), failure.what());
  }
}

std::unique_ptr<TGraphDocument> TJcampFilter::ImportDocument(const std::filesystem::path& fileName) {
  const std::string text = ReadJcampText(fileName);
  if (HoldsJcamp2D(text)) return TGrExpImpFilter::ImportDocument(fileName);
  std::unique_ptr<TGraphDocument> document = NewImportDocument(fileName);
  if (!document) return nullptr;
  try {
    const std::vector<TJcampSpectrum> spectra = ReadJcamp(text);
    TellWarnings(fileName, spectra);
    PlaceSpectraOnPages(spectra, *document);
  } catch (const EFail& failure) {
    throw EFail("{}: {}", fileName.string(), failure.what());
  }
  document->SelectFirstPage();
  return document;
}

void RegisterSpectrumFilters() {
  for (std::int32_t i = 0; i < FilterList().Count(); ++i) {
    if (dynamic_cast<const TJcampFilter*>(FilterList().At(i))) return;
  }
  RegisterFilter(std::make_unique<TJcampFilter>());
  SetColouredBackgroundTest([](const TGraphObject& object) {
    const auto* spectrum = dynamic_cast<const TSpecGraphObject*>(&object);
    return spectrum && spectrum->HasColouredBackground();
  });
}

}  // namespace ventrolo
