#include "filters/cdx/cdx_filter.h"

#include "base/buf_stream.h"
#include "base/prompt.h"
#include "base/resources.h"
#include "document/pages/picture.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/picture_traversal.h"
#include "filters/cdx/cdx_processor.h"

namespace ventrolo {
namespace {
constexpr std::string_view kCdxDescription = "CDX drawing files (*.cdx)";
constexpr std::string_view kCdxMask = "*.cdx";
constexpr std::size_t kCdxBufferSize = 16384;
constexpr std::string_view kQueryKey = "Ventrolo_QueryCDX";
constexpr ResId kQueryNote{8121};
constexpr ResId kQueryNoteCaption{8014};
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
  return ExportPicture(fileName, document, options, [&](TBaseStream& out, TPicture& picture) {
    // A note, not a question: the file keeps query atoms and bonds as the labels and lines drawn.
    if (!options.quiet && PictureHasQueryFeatures(picture))
      AskRemembered(kQueryKey, FillFormatText(kQueryNote, "CDX"), kQueryNoteCaption, mb::kOk | mb::kIconInformation);
    return ExportCDX(out, picture, fileName.string(), !options.quiet);
  });
}

}  // namespace ventrolo
