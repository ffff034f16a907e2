// The filter that writes the structures of a page as a CML document. There is no CML import.
#pragma once

#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

class TCMLFilter : public TBaseMolFilter {
 public:
  TCMLFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);

  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  /// False when the page holds no structure or the file was not written whole.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  /// Names the labelled carbons, which CML writes by their labels.
  bool CheckExport(std::string& lossText) override;
};

}  // namespace ventrolo
