#include "filters/structure/rxn_filters.h"

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/resources.h"
#include "base/safe_file_stream.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/text_file.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/export_handler.h"
#include "filters/reaction/reaction_file.h"
#include "filters/reaction/reaction_scheme.h"
#include "filters/structure/mol_filters.h"

namespace ventrolo {
namespace {
constexpr std::string_view kRxnDescription = "MDL reaction files V2000 (*.rxn)";
constexpr std::string_view kRxn3000Description = "MDL reaction files V3000 (*.rxn)";
constexpr std::string_view kRxnMask = "*.rxn";
constexpr std::string_view kRxnFormatWord = "Rxn";

/// The caption of the message that tells why a structure of the scheme does not convert.
constexpr ResId kConvertFailedCaption{8036};

bool Converts(TEdMol& mol) {
  try {
    mol.RebuildNeighbours();
    return CreateEdMoleculeFromEdMol(mol, {.perceive = false, .allowQuery = true}) != nullptr;
  } catch (const EQORException&) {
    return false;
  }
}

/// Every molecule of the scheme converts into a chemical molecule; at the first that does not, the user
/// is told why when messages are wanted.
bool SchemeConvertible(const TReactionScheme& scheme, bool showMessages) {
  MolConvertErrorCode() = 0;
  for (const auto* side : {&scheme.Reactants, &scheme.Products}) {
    for (TEdMol* mol : *side) {
      if (Converts(*mol)) continue;
      if (showMessages) ShowMolConvertError(LoadResStr(kConvertFailedCaption));
      return false;
    }
  }
  return true;
}

TRect SchemeBoundsOf(const TReactionScheme& scheme) {
  std::optional<TRect> bounds;
  for (const auto* side : {&scheme.Reactants, &scheme.Products}) {
    for (const TEdMol* mol : *side) {
      const TRect b = mol->GetBoundsRect();
      if (!bounds) {
        bounds = b;
        continue;
      }
      bounds->Left = std::min(bounds->Left, b.Left);
      bounds->Top = std::min(bounds->Top, b.Top);
      bounds->Right = std::max(bounds->Right, std::max(b.Right, b.Left + 1));
      bounds->Bottom = std::max(bounds->Bottom, std::max(b.Bottom, b.Top + 1));
    }
  }
  return bounds.value_or(TRect{});
}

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
  // A file of one side is still a reaction file: the export does not need both.
  const std::optional<TReactionScheme> scheme =
      FindReactionScheme(*picture, {.ShowMessages = !options.quiet}, document->CurrentPicture());
  if (!scheme) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  const std::unique_ptr<TTextFile> text = TTextFile::OnStream(out);
  if (!WriteReaction(*scheme, *text) || !text->Flush()) return false;
  return out.Close();
}

bool TBaseRXNFilter::CheckExport(std::string& lossText) {
  if (!CheckMolfileExport(*this, kRxnFormatWord, false, lossText)) return false;
  const TExportHandler& handler = ExportHandler();
  if (!handler.Quiet() && handler.Picture() && HasForeignObjects(*handler.Picture())) lossText += kLossGraphics;
  return true;
}

std::optional<TReactionScheme> TBaseRXNFilter::FindDocumentReaction(TGraphDocument& document, bool showMessages) {
  if (!ExportHandler().Execute(document, {.quiet = true, .selectionOnly = true})) return std::nullopt;
  return FindReactionScheme(*ExportHandler().Picture(), {.ShowMessages = showMessages}, document.CurrentPicture());
}

std::optional<std::string> TBaseRXNFilter::ReactionText(TGraphDocument& document, bool showMessages) {
  if (!ExportHandler().Execute(document, {.quiet = true, .selectionOnly = true})) return std::nullopt;
  const std::optional<TReactionScheme> scheme = FindReactionScheme(
      *ExportHandler().Picture(), {.Strict = Strict, .ShowMessages = showMessages}, document.CurrentPicture());
  if (!scheme || !SchemeConvertible(*scheme, showMessages)) return std::nullopt;
  SchemeBounds = SchemeBoundsOf(*scheme);
  TMemStream out;
  const std::unique_ptr<TTextFile> text = TTextFile::OnStream(out);
  if (!WriteReaction(*scheme, *text) || !text->Flush()) return std::nullopt;
  return out.ToString();
}

std::unique_ptr<TRXNFile> TBaseRXNFilter::PageReactionFile(TGraphDocument& document, bool showMessages) {
  const bool wasStrict = Strict;
  Strict = true;
  const std::optional<std::string> text = ReactionText(document, showMessages);
  Strict = wasStrict;
  if (!text) return nullptr;
  try {
    const std::unique_ptr<TTextFile> in = TTextFile::OnText(*text);
    return TRXNFile::Read(*in, nullptr);
  } catch (const EQORException&) {
    return nullptr;
  }
}

std::unique_ptr<TPicture> TBaseRXNFilter::ImportReactionText(std::string_view text) {
  try {
    const std::unique_ptr<TTextFile> in = TTextFile::OnText(std::string(text));
    const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*in, nullptr);
    if (!reaction) return nullptr;
    const std::unique_ptr<TPageStruct> page = ImportPageFormat();
    return BuildReactionPicture(*reaction, page->marginLeft, page->marginTop, false);
  } catch (const EQORException&) {
    return nullptr;
  }
}

TRXNFilter::TRXNFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseRXNFilter(handler, kFilterExports | kFilterImports, std::string(kRxnDescription), localHandler) {}

bool TRXNFilter::WriteReaction(const TReactionScheme& scheme, TTextFile& file) {
  return WriteReactionFile(scheme, *ExportHandler().Picture(), file, false);
}

TRXNFilter3000Export::TRXNFilter3000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseRXNFilter(handler, kFilterExports | kFilterReadsBack, std::string(kRxn3000Description), localHandler) {}

bool TRXNFilter3000Export::WriteReaction(const TReactionScheme& scheme, TTextFile& file) {
  return WriteReactionFile(scheme, *ExportHandler().Picture(), file, true);
}

std::unique_ptr<TRXNFile> PageReaction(TMolLocalHandler* local, bool showMessages, TRect& bounds) {
  if (!local) return nullptr;
  TGraphDocument* document = local->Owner().Document();
  if (!document) return nullptr;
  TRXNFilter filter(&local->Owner(), local);
  std::unique_ptr<TRXNFile> reaction = filter.PageReactionFile(*document, showMessages);
  bounds = filter.SchemeBounds;
  return reaction;
}

}  // namespace ventrolo
