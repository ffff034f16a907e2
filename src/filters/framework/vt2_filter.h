// The filter of the program's own document format: it reads and writes whole documents, every page with
// every object.
#pragma once

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TVt2Filter : public TGrExpImpFilter {
 public:
  TVt2Filter();

  std::uint8_t GetImportKind() override { return kImportDocument; }
  /// The document in the file; null, after the read-error message unless quiet, when it cannot be read.
  std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file was not written whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;

  /// Without questions or messages (imports from scripts).
  bool QuietImport = false;
};

}  // namespace ventrolo
