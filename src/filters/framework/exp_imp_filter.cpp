#include "filters/framework/exp_imp_filter.h"

#include "base/exceptions.h"
#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "edmol/bridge/import_resize.h"
#include "filters/framework/export_handler.h"

namespace ventrolo {

TGrExpImpFilter::TGrExpImpFilter(std::uint8_t flags, std::string description, std::string mask)
    : TGrExpImpFilter(nullptr, flags, std::move(description), std::move(mask)) {}

TGrExpImpFilter::TGrExpImpFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, std::string mask)
    : handler_(handler),
      exportHandler_(std::make_unique<TExportHandler>(*this)),
      flags_(flags),
      description_(std::move(description)),
      mask_(std::move(mask)) {}

TGrExpImpFilter::~TGrExpImpFilter() = default;

void TGrExpImpFilter::ImportInto(const std::filesystem::path&) {}

std::unique_ptr<TPicture> TGrExpImpFilter::ImportObject(const std::filesystem::path&) { return nullptr; }

std::unique_ptr<TGraphDocument> TGrExpImpFilter::NewImportDocument(const std::filesystem::path& fileName) {
  std::unique_ptr<TGraphDocument> document;
  try {
    document = TGraphDocument::CreateNamed(fileName.string());
  } catch (const EFail&) {
    return nullptr;
  }
  if (!document || !document->CurrentPicture()) return nullptr;
  return document;
}

std::unique_ptr<TGraphDocument> TGrExpImpFilter::ImportDocument(const std::filesystem::path& fileName) {
  std::unique_ptr<TGraphDocument> document = NewImportDocument(fileName);
  if (!document) return nullptr;
  const std::unique_ptr<TPicture> picture = ImportObject(fileName);
  if (!picture) return nullptr;
  // A drawing made for a larger sheet is shrunk onto the page, as an SD file's structures are.
  FitOntoPage(*picture, document->CurrentPageFormat());
  document->CurrentPicture()->AddPicture(*picture);
  return document;
}

std::uint8_t TGrExpImpFilter::GetExportKind(const TGraphDocument&, bool) { return kExportNone; }

bool TGrExpImpFilter::Export(const std::filesystem::path&, TGraphDocument* document, TExportOptions options) {
  if (!document) return false;
  return exportHandler_->Execute(*document, options);
}

bool TGrExpImpFilter::ExportPicture(const std::filesystem::path& fileName, TGraphDocument* document,
                                    TExportOptions options,
                                    const std::function<bool(TBaseStream& stream, TPicture& picture)>& write) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TPicture* picture = ExportHandler().Picture();
  if (picture == nullptr) return false;
  // A file that cannot be made is a failed export, not a written one.
  TSafeFileStream out(fileName);
  if (!out.IsOK() || !write(out, *picture)) return false;
  return out.Close();
}

void TGrExpImpFilter::EditExportOptions(std::uint32_t) {}

bool TGrExpImpFilter::CheckExport(std::string& lossText) {
  lossText.clear();
  return true;
}

}  // namespace ventrolo
