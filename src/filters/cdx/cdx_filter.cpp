#include "filters/cdx/cdx_filter.h"

#include "base/buf_stream.h"
#include "base/safe_file_stream.h"
#include "document/pages/picture.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/framework/export_handler.h"

namespace ventrolo {
namespace {
constexpr std::string_view kCdxDescription = "CDX drawing files (*.cdx)";
constexpr std::string_view kCdxMask = "*.cdx";
constexpr std::size_t kCdxBufferSize = 16384;
}  // namespace

TCDXFilter::TCDXFilter(TGrBaseHandler* handler)
    : TGrExpImpFilter(handler, kFilterExports | kFilterImports, std::string(kCdxDescription), std::string(kCdxMask)) {
  SetExportCaps(kKeepsGraphics);
}

std::unique_ptr<TPicture> TCDXFilter::ImportObject(const std::filesystem::path& fileName) {
  TBufStream in(fileName, FileOpenMode::Read, kCdxBufferSize);
  return ImportCDX(in, fileName.string(), !QuietImport);
}

std::uint8_t TCDXFilter::GetExportKind(const TGraphDocument&, bool) { return kExportPage; }

bool TCDXFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TPicture* picture = ExportHandler().Picture();
  if (picture == nullptr) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK() || !ExportCDX(out, *picture, fileName.string(), !options.quiet)) return false;
  return out.Close();
}

}  // namespace ventrolo
