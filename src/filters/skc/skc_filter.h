// The filter of SKC drawing files: a page's structures, shapes, lines, arrows, texts and groups in and out.
#pragma once

#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

class TPicture;

class TSKCFilter : public TBaseMolFilter {
 public:
  TSKCFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);

  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// The picture of the file; null, after the read-error message unless quiet, when it cannot be read.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  /// None for an empty page, or when the user will not have the page's coordinate bonds left out.
  std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet) override;
  /// False when the file was not written whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
};

/// The checks before an SKC export: false for no picture or an empty one (with a message unless quiet), a
/// warning about attachment points, which the file leaves out, and the question whether to leave out
/// coordinate bonds.
bool SKCCheckCoordinatingBonds(const TPicture* picture, bool showMessages);

}  // namespace ventrolo
