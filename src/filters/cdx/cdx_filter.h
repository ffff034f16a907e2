// The filter of CDX drawing files: a page's structures, texts, lines, shapes and groups in and out.
#pragma once

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TCDXFilter : public TGrExpImpFilter {
 public:
  explicit TCDXFilter(TGrBaseHandler* handler);

  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// The first page of the file; null, after the read-error message unless quiet, when it cannot be read.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file was not written whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;

  /// Without messages (imports from scripts).
  bool QuietImport = false;
};

}  // namespace ventrolo
