// The filter of CHM drawing files: structures, texts and graphics in; the structures of a page out.
#pragma once

#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

class TCHMFilter : public TBaseMolFilter {
 public:
  TCHMFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);

  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// The picture of the file; null, after the message unless quiet, when it cannot be read.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file was not written whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  /// Lists query features, carbon atoms and single brackets, which the file does not keep as drawn.
  bool CheckExport(std::string& lossText) override;
};

}  // namespace ventrolo
