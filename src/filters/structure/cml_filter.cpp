#include "filters/structure/cml_filter.h"

#include "base/resources.h"
#include "filters/cml/cml_writer.h"
#include "filters/framework/export_handler.h"

namespace ventrolo {
namespace {
constexpr std::string_view kCmlDescription = "CML files";
constexpr std::string_view kCmlMask = "*.cml";
constexpr ResId kLossLabelledCarbons{64696};
}  // namespace

TCMLFilter::TCMLFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseMolFilter(handler, kFilterExports, std::string(kCmlDescription), std::string(kCmlMask), localHandler) {}

bool TCMLFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) {
  return ExportPicture(fileName, document, options, [](TBaseStream& out, TPicture& picture) {
    return TCMLWriteHelper::WriteMolecule(picture, out);
  });
}

}  // namespace ventrolo

namespace ventrolo {

bool TCMLFilter::CheckExport(std::string& lossText) {
  if (!TGrExpImpFilter::CheckExport(lossText)) return false;
  const TPicture* picture = ExportHandler().Picture();
  if (picture && PictureHasBranchCarbons(*picture)) lossText += LoadResStr(kLossLabelledCarbons) + "\r\n";
  return true;
}

}  // namespace ventrolo
