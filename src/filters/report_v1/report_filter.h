// The filter that imports documents of the product's first file format, the report format. It reads only.
#pragma once

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TVentrolo10Filter : public TGrExpImpFilter {
 public:
  explicit TVentrolo10Filter(TGrBaseHandler* handler = nullptr);

  std::uint8_t GetImportKind() override { return kImportDocument; }
  /// The document read; null, after the read-error message unless quiet, when the file cannot be read.
  std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName) override;

  /// Without messages (imports from scripts).
  bool QuietImport = false;
};

}  // namespace ventrolo
