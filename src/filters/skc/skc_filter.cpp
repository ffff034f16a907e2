#include "filters/skc/skc_filter.h"

#include "base/buf_stream.h"
#include "base/prompt.h"
#include "base/resource_messages.h"
#include "base/safe_file_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/export_handler.h"
#include "filters/skc/skc_processor.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSkcDescription = "SKC drawing files (*.skc)";
constexpr std::string_view kSkcMask = "*.skc";
constexpr std::size_t kSkcBufferSize = 4096;
constexpr std::string_view kCoordinatingKey = "Ventrolo_CoordinatingBondsSKC";
constexpr ResId kInformationCaption{8014};
constexpr ResId kErrorCaption{8032};
constexpr ResId kEmptyPage{8152};
constexpr ResId kAttachmentPoints{8153};
constexpr ResId kCoordinatingQuestion{8154};

template <typename Test>
bool AnyMolecule(const TPicture& picture, Test&& test) {
  for (const TGraphObject* object : picture.Objects())
    if (const auto* mol = dynamic_cast<const TEdMol*>(object); mol && test(*mol)) return true;
  return false;
}

}  // namespace

TSKCFilter::TSKCFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseMolFilter(handler, kFilterExports | kFilterImports, std::string(kSkcDescription), std::string(kSkcMask),
                     localHandler) {
  SetExportCaps(kKeepsGraphics);
}

std::unique_ptr<TPicture> TSKCFilter::ImportObject(const std::filesystem::path& fileName) {
  TBufStream in(fileName, FileOpenMode::Read, kSkcBufferSize);
  return ImportSKC(in, fileName.string(), !QuietImport);
}

bool SKCCheckCoordinatingBonds(const TPicture* picture, bool showMessages) {
  if (picture == nullptr) return false;
  if (picture->ObjectCount() == 0) {
    if (showMessages) ShowResError(kInformationCaption, kEmptyPage, "");
    return false;
  }
  if (!showMessages) return true;
  if (AnyMolecule(*picture, [](const TEdMol& mol) { return HasPointAtom(mol, false); }))
    ShowResWarning(kErrorCaption, kAttachmentPoints, "");
  if (AnyMolecule(*picture, [](const TEdMol& mol) { return CountCoordinateBonds(mol, false) > 0; })) {
    const int answer = AskRemembered(kCoordinatingKey, FillFormatText(kCoordinatingQuestion, "SKC"), kErrorCaption,
                                     mb::kOkCancel | mb::kIconQuestion);
    if (answer == mb::kIdCancel) return false;
  }
  return true;
}

std::uint8_t TSKCFilter::GetExportKind(const TGraphDocument& document, bool quiet) {
  return SKCCheckCoordinatingBonds(document.CurrentPicture(), !quiet) ? kExportPage : kExportNone;
}

bool TSKCFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TPicture* picture = ExportHandler().Picture();
  // The checks of the export kind, on what is written: the page or the selection.
  if (!SKCCheckCoordinatingBonds(picture, !options.quiet)) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) {
    if (!options.quiet) ShowFileWriteError(fileName.string());
    return false;
  }
  if (!ExportSKC(out, *picture, fileName.string(), !options.quiet)) return false;
  if (out.Close()) return true;
  if (!options.quiet) ShowFileWriteError(fileName.string());
  return false;
}

}  // namespace ventrolo
