#include "filters/chm/chm_filter.h"

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/resources.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/chm/chm_processor.h"
#include "filters/framework/export_handler.h"

namespace ventrolo {

namespace {

constexpr std::string_view kChmDescription = "CHM drawing files (*.chm)";
constexpr std::string_view kChmMask = "*.chm";
constexpr std::size_t kChmBufferSize = 4096;
constexpr std::string_view kLineEnd = "\r\n";

/// The texts of what the file does not keep as drawn.
constexpr ResId kLossQueryFeatures{64693};
constexpr ResId kLossCarbonAtoms{64694};
constexpr ResId kLossSingleBrackets{64695};

bool HasCarbonAtom(const TEdMol& mol) {
  for (const TEdAtom* atom : mol.Atoms())
    if (atom->IsCarbon()) return true;
  return false;
}

}  // namespace

TCHMFilter::TCHMFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseMolFilter(handler, kFilterExports | kFilterImports, std::string(kChmDescription), std::string(kChmMask),
                     localHandler) {}

std::unique_ptr<TPicture> TCHMFilter::ImportObject(const std::filesystem::path& fileName) {
  std::unique_ptr<TBufStream> in;
  try {
    in = std::make_unique<TBufStream>(fileName, FileOpenMode::Read, kChmBufferSize);
  } catch (const EQORException&) {
    TellFileReadError(fileName, QuietImport);
    return nullptr;
  }
  return ImportCHM(*in, fileName.string(), !QuietImport);
}

std::uint8_t TCHMFilter::GetExportKind(const TGraphDocument&, bool) { return kExportPage; }

bool TCHMFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  return ExportPicture(fileName, document, options, [&](TBaseStream& out, TPicture& picture) {
    return ExportCHM(out, picture, fileName.string(), !options.quiet);
  });
}

bool TCHMFilter::CheckExport(std::string& lossText) {
  TGrExpImpFilter::CheckExport(lossText);
  TPicture* picture = ExportHandler().Picture();
  if (picture == nullptr) return true;
  const auto add = [&lossText](ResId id) {
    lossText += LoadResStr(id);
    lossText += kLineEnd;
  };
  if (PictureHasQueryFeatures(*picture)) add(kLossQueryFeatures);
  if (AnyMoleculeDeep(*picture, HasCarbonAtom)) add(kLossCarbonAtoms);
  // A bracket of a structure's unit; a free bracket is a graphic, which the export's own check lists.
  bool structureBracket = false;
  ForEachObjectDeep(picture->Objects(), [&](TGraphObject& object) { structureBracket |= IsKeyedBracket(&object); });
  if (structureBracket) add(kLossSingleBrackets);
  return true;
}

}  // namespace ventrolo
