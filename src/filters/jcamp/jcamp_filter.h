// The import filter of JCAMP-DX spectra: each spectrum of the file becomes a 1D spectrum object on the page,
// one below the other (an opened file goes on to further pages where a page ends), with its title, its axis units and,
// as a second curve of sticks, its peak table where the file gives one beside the curve; a 2D NMR spectrum (NTUPLES
// with pages) becomes a 2D spectrum object with its projections.
#pragma once

#include "filters/framework/exp_imp_filter.h"
#include "spectra/jcamp/jcamp_2d.h"
#include "spectra/jcamp/jcamp_reader.h"

namespace ventrolo {

class TJcampFilter : public TGrExpImpFilter {
 public:
  TJcampFilter();
  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// Raises EFail with the file's name and what is wrong for a file that is no JCAMP-DX or is damaged.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  /// The spectra one below the other, on as many pages as they need.
  std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName) override;
};

/// The spectra placed on a new picture at the resolution, each in a rectangle of the page's width.
std::unique_ptr<TPicture> PictureOfSpectra(const std::vector<TJcampSpectrum>& spectra, std::int32_t resolution);

/// The spectra one below the other from the document's current page, on further pages where a page ends.
void PlaceSpectraOnPages(const std::vector<TJcampSpectrum>& spectra, TGraphDocument& document);

/// A 2D spectrum as contours on a new picture at the resolution, the page's width across.
std::unique_ptr<TPicture> PictureOf2DSpectrum(const TJcamp2DSpectrum& spectrum, std::int32_t resolution);

/// Adds the spectrum filters to the filter list and the spectra's colour test to the PDF export; called once
/// after the program's own filters.
void RegisterSpectrumFilters();

}  // namespace ventrolo
