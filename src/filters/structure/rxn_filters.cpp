#include "filters/structure/rxn_filters.h"

#include "base/safe_file_stream.h"
#include "chem/molfile/text_file.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "filters/framework/export_handler.h"
#include "filters/reaction/reaction_file.h"
#include "filters/reaction/reaction_scheme.h"
#include "filters/structure/mol_filters.h"
#include "owl/page_struct.h"

namespace ventrolo {
namespace {
constexpr std::string_view kRxnDescription = "MDL reaction files V2000 (*.rxn)";
constexpr std::string_view kRxn3000Description = "MDL reaction files V3000 (*.rxn)";
constexpr std::string_view kRxnMask = "*.rxn";
constexpr std::string_view kRxnFormatWord = "Rxn";
}  // namespace

TBaseRXNFilter::TBaseRXNFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description,
                               TMolLocalHandler* local)
    : TBaseMolFilter(handler, flags, std::move(description), std::string(kRxnMask), local) {
  SetExportCaps(kKeepsGraphics);
}

std::unique_ptr<TPicture> TBaseRXNFilter::ImportObject(const std::filesystem::path& fileName) {
  const std::unique_ptr<TPageStruct> page = ImportPageFormat();
  return ReadReactionFile(fileName, page->marginLeft, page->marginTop, !QuietImport);
}

bool TBaseRXNFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  TPicture* picture = ExportHandler().Picture();
  if (!picture) return false;
  const std::optional<TReactionScheme> scheme =
      FindReactionScheme(*picture, {.Strict = Strict, .ShowMessages = !options.quiet}, document->CurrentPicture());
  if (!scheme) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  const std::unique_ptr<TTextFile> text = TTextFile::OnStream(out);
  if (!WriteReaction(scheme->Reactants, scheme->Products, *text) || !text->Flush()) return false;
  return out.Close();
}

bool TBaseRXNFilter::CheckExport(std::string& lossText) {
  if (!CheckMolfileExport(*this, kRxnFormatWord, false, lossText)) return false;
  const TExportHandler& handler = ExportHandler();
  if (!handler.Quiet() && handler.Picture() && HasForeignObjects(*handler.Picture())) lossText += kLossGraphics;
  return true;
}

TRXNFilter::TRXNFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseRXNFilter(handler, kFilterExports | kFilterImports, std::string(kRxnDescription), localHandler) {}

bool TRXNFilter::WriteReaction(std::span<TEdMol* const> reactants, std::span<TEdMol* const> products, TTextFile& file) {
  return WriteReactionFile(reactants, products, *ExportHandler().Picture(), file, false);
}

TRXNFilter3000Export::TRXNFilter3000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseRXNFilter(handler, kFilterExports | kFilterReadsBack, std::string(kRxn3000Description), localHandler) {}

bool TRXNFilter3000Export::WriteReaction(std::span<TEdMol* const> reactants, std::span<TEdMol* const> products,
                                         TTextFile& file) {
  return WriteReactionFile(reactants, products, *ExportHandler().Picture(), file, true);
}

}  // namespace ventrolo
