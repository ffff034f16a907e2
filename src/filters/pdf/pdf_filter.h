// The filter through which a drawing document is exported as a PDF file, all pages at once.
#pragma once

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TPDFFilter : public TGrExpImpFilter {
 public:
  TPDFFilter();

  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file could not be made or was not written whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
};

}  // namespace ventrolo
