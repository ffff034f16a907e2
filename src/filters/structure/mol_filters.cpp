#include "filters/structure/mol_filters.h"

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/safe_file_stream.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/bridge/export_checks.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/export_handler.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMolImportDescription = "MDL molfiles (*.mol)";
constexpr std::string_view kMolV2000Description = "MDL molfiles V2000 (*.mol)";
constexpr std::string_view kMolV3000Description = "MDL molfiles V3000 (*.mol)";
constexpr std::string_view kMolMask = "*.mol";
constexpr std::string_view kExtendedMolFormatWord = "Extended Mol";
constexpr std::int32_t kScratchResolution = 300;
/// How far below the top margin an imported structure stands.
constexpr std::int32_t kImportTopGap = 40;

}  // namespace

bool CheckMolfileExport(TGrExpImpFilter& filter, std::string_view formatName, bool v3000, std::string& lossText) {
  lossText.clear();
  TExportHandler& handler = filter.ExportHandler();
  if (!handler.Picture()) return false;
  TMolfileExportTarget target(*handler.Picture());
  std::string why;
  const bool accepted = ConfirmMolfileExportLosses(
      target, formatName, {.interactive = !handler.Quiet(), .allowV3000 = v3000}, lossText, why);
  handler.ReplacePicture(std::move(target.ownedCopy));
  return accepted;
}

bool ExportPictureMolfile(TGrExpImpFilter& filter, const std::filesystem::path& fileName, bool v3000) {
  TPicture* picture = filter.ExportHandler().Picture();
  if (!picture) return false;
  TSafeFileStream out(fileName);
  if (!out.IsOK()) return false;
  bool written = false;
  try {
    written = WritePictureMolfile(*picture, out, {.renumber = true, .v3000 = v3000});
  } catch (const EFail&) {
    written = false;
  }
  if (!written) return false;
  return out.Close();
}

std::unique_ptr<TEdMol> TMolFilter::ReadMolecule(const std::filesystem::path& fileName, TPicture& picture,
                                                 bool showErrors) {
  std::unique_ptr<TEdMol> mol;
  TDosStream in(fileName, FileOpenMode::Read);
  if (in.IsOK()) {
    try {
      mol = ReadEdMolMolfileStream(in, picture, showErrors && !QuietImport);
    } catch (const EQORException&) {
      mol.reset();
    }
  }
  if (!mol || !in.IsOK()) TellFileReadError(fileName, !showErrors || QuietImport);
  return mol;
}

void TMolFilter::ImportInto(const std::filesystem::path& fileName) {
  TMolLocalHandler* local = LocalHandler();
  if (!Handler() || !local) return;
  Handler()->SetLocalHandler(local);
  TPicture scratch(nullptr, kScratchResolution);
  std::unique_ptr<TEdMol> mol = ReadMolecule(fileName, scratch, true);
  if (!mol) return;
  const bool pending = mol->HasPendingObjects();
  TEdMol* placed = mol.release()->InsertIntoPicture(scratch, -1);
  if (pending) {
    ResizeOnImport(scratch, true, !QuietImport);
    local->InsertPicture(scratch);
    return;
  }
  AskResizeOnImport(scratch, true, !QuietImport);
  local->PlaceMoleculeCopy(placed);
}

std::unique_ptr<TPicture> TMolFilter::ImportObject(const std::filesystem::path& fileName) {
  auto picture = std::make_unique<TPicture>(nullptr, kScratchResolution);
  std::unique_ptr<TEdMol> read = ReadMolecule(fileName, *picture, true);
  if (!read) return nullptr;
  TEdMol* mol = read.release()->InsertIntoPicture(*picture, -1);
  ResizeOnImport(*picture, true, !QuietImport);
  const TRect bounds = picture->GetBoundsRect();
  const std::unique_ptr<TPageStruct> page = ImportPageFormat();
  const std::int32_t dx = page->pageWidth / 2 - (bounds.Left + bounds.Right) / 2;
  const std::int32_t dy = page->marginTop - bounds.Top + kImportTopGap;
  mol->Move(static_cast<float>(dx), static_cast<float>(dy));
  mol->ShiftToPositive();
  return picture;
}

bool TMolFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  return ExportPictureMolfile(*this, fileName, false);
}

bool TMolFilter::CheckExport(std::string& lossText) {
  return CheckMolfileExport(*this, kMolFormatWord, false, lossText);
}

TMolFilterImport::TMolFilterImport(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TMolFilter(handler, kFilterImports, std::string(kMolImportDescription), std::string(kMolMask), localHandler) {}

TMolFilter2000Export::TMolFilter2000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TMolFilter(handler, kFilterExports | kFilterReadsBack, std::string(kMolV2000Description), std::string(kMolMask),
                 localHandler) {}

TMolFilter3000::TMolFilter3000(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseMolFilter(handler, kFilterExports | kFilterReadsBack, std::string(kMolV3000Description),
                     std::string(kMolMask), localHandler) {}

bool TMolFilter3000::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  if (!TGrExpImpFilter::Export(fileName, document, options)) return false;
  return ExportPictureMolfile(*this, fileName, true);
}

bool TMolFilter3000::CheckExport(std::string& lossText) {
  return CheckMolfileExport(*this, kExtendedMolFormatWord, true, lossText);
}

}  // namespace ventrolo
