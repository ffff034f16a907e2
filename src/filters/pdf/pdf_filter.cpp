#include "filters/pdf/pdf_filter.h"

#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"
#include "filters/pdf/pdf_processor.h"

namespace ventrolo {
namespace {
constexpr std::string_view kPdfDescription = "PDF document (*.pdf)";
constexpr std::string_view kPdfMask = "*.pdf";
}  // namespace

TPDFFilter::TPDFFilter() : TGrExpImpFilter(kFilterExports, std::string(kPdfDescription), std::string(kPdfMask)) {
  SetExportCaps(kKeepsAllPages | kKeepsGraphics);
}

std::uint8_t TPDFFilter::GetExportKind(const TGraphDocument&, bool) { return kExportDocument; }

bool TPDFFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TSafeFileStream stream(fileName);
  if (!stream.IsOK()) return false;
  const bool written = WritePDFDocument(stream, *document, fileName.string(), !options.quiet);
  return stream.Close() && written;
}

}  // namespace ventrolo
