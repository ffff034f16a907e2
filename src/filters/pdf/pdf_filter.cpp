#include "filters/pdf/pdf_filter.h"

#include "base/prompt.h"
#include "base/resource_messages.h"
#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "edmol/bridge/bridge_questions.h"
#include "filters/pdf/pdf_processor.h"

namespace ventrolo {
namespace {
constexpr std::string_view kPdfDescription = "PDF document (*.pdf)";
constexpr std::string_view kPdfMask = "*.pdf";
constexpr std::string_view kColouredKey = "Ventrolo_Colored2D2PDF";
constexpr std::string_view kColouredQuestion =
    "Current document contains 2D NMR spectra with the colored background which will significantly increase the "
    "size of the resultant PDF file. To reduce the size, cancel export and change the background color of 2D NMR "
    "spectra to white, black or gray.\nContinue export?";

TColouredBackgroundTest& ColouredBackgroundTest() {
  static TColouredBackgroundTest test;
  return test;
}
}  // namespace

void SetColouredBackgroundTest(TColouredBackgroundTest test) { ColouredBackgroundTest() = std::move(test); }

bool HasColouredSpectra(const TGraphDocument& document) {
  const TColouredBackgroundTest& test = ColouredBackgroundTest();
  if (!test) return false;
  for (std::int32_t page = 0; page < document.PageCount(); ++page) {
    const TPicture* picture = document.GetPagePicture(page);
    if (!picture) continue;
    for (const TGraphObject* object : picture->Objects()) {
      if (object && test(*object)) return true;
    }
  }
  return false;
}

TPDFFilter::TPDFFilter() : TGrExpImpFilter(kFilterExports, std::string(kPdfDescription), std::string(kPdfMask)) {
  SetExportCaps(kKeepsAllPages | kKeepsGraphics);
}

std::uint8_t TPDFFilter::GetExportKind(const TGraphDocument&, bool) { return kExportDocument; }

bool TPDFFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  if (!options.quiet && HasColouredSpectra(*document) &&
      AskRemembered(kColouredKey, kColouredQuestion, MainWindowCaption(), mb::kYesNo | mb::kIconQuestion) ==
          mb::kIdNo) {
    return true;
  }
  TSafeFileStream stream(fileName);
  if (!stream.IsOK()) return false;
  const bool written = WritePDFDocument(stream, *document, fileName.string(), !options.quiet);
  return stream.Close() && written;
}

}  // namespace ventrolo
