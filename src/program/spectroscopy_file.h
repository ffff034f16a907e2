// Spectroscopy documents of the store as the program's files: File > Open and Import show the document's
// molecules on a page and its parameters as a table beside them; File > Export writes the page's
// structures as a spectroscopy document. Reading and writing go through the program's document manager.
#pragma once

#include <filesystem>
#include <memory>

#include "filters/framework/exp_imp_filter.h"
#include "store/docman/doc_manager.h"

namespace ventrolo {

class TGraphDocument;

/// The document manager of the program, made by RegisterDocumentManager.
TDocManager& ProgramDocManager();
/// Makes the manager with its filters (the converters of the settings among them) and adds the exchange
/// filter of spectroscopy documents to the filter list.
void RegisterDocumentManager();

/// A page of the document's molecules with a table of its parameters; EFail naming the file and the reason
/// when it cannot be read.
std::unique_ptr<TGraphDocument> ReadSpectroscopyDocument(const std::filesystem::path& path);

class TSpectroscopyDocumentFilter final : public TGrExpImpFilter {
 public:
  TSpectroscopyDocumentFilter();
  std::uint8_t GetImportKind() override { return kImportDocument; }
  std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName) override;
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
};

}  // namespace ventrolo
