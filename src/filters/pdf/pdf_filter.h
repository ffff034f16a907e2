// The filter through which a drawing document is exported as a PDF file, all pages at once.
#pragma once

#include <functional>

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TGraphObject;

/// Whether an object is a spectrum whose coloured background makes a PDF file very large. The spectra plug
/// their test in at start-up; without one nothing counts.
using TColouredBackgroundTest = std::function<bool(const TGraphObject& object)>;
void SetColouredBackgroundTest(TColouredBackgroundTest test);
/// Whether an object of an ordinary page of the document passes the test.
bool HasColouredSpectra(const TGraphDocument& document);

class TPDFFilter : public TGrExpImpFilter {
 public:
  TPDFFilter();

  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file could not be made or was not written whole; an existing file then stays as it was.
  /// A document with spectra on coloured backgrounds is written only when the user agrees; a no writes
  /// nothing and answers true.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
};

}  // namespace ventrolo
