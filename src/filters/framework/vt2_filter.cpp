#include "filters/framework/vt2_filter.h"

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/resource_messages.h"
#include "base/resources.h"
#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"

namespace ventrolo {
namespace {
constexpr ResId kVt2Description{12104};
constexpr ResId kVt2Mask{12105};
}  // namespace

TVt2Filter::TVt2Filter()
    : TGrExpImpFilter(kFilterExports | kFilterImports, LoadResStr(kVt2Description), LoadResStr(kVt2Mask)) {
  SetExportCaps(kKeepsAllPages | kKeepsGraphics);
}

std::unique_ptr<TGraphDocument> TVt2Filter::ImportDocument(const std::filesystem::path& fileName) {
  std::unique_ptr<TGraphDocument> document;
  {
    TDosStream in(fileName, FileOpenMode::Read);
    if (in.IsOK()) {
      try {
        document = TGraphDocument::Load(fileName.string(), in);
      } catch (const EQORException&) {
        document.reset();
      }
    }
  }
  if (!document && !QuietImport) ShowFileReadError(fileName.string());
  return document;
}

std::uint8_t TVt2Filter::GetExportKind(const TGraphDocument&, bool) { return kExportDocument; }

bool TVt2Filter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  const bool saved = document->SaveToStream(fileName.string(), out);
  return out.Close() && saved;
}

}  // namespace ventrolo
