#include "filters/report_v1/report_filter.h"

#include "base/resource_messages.h"
#include "document/pages/graph_document.h"
#include "filters/report_v1/report_reader.h"

namespace ventrolo {
namespace {
constexpr std::string_view kReportDescription = "First-format reports (*.rpt)";
constexpr std::string_view kReportMask = "*.rpt";
}  // namespace

TVentrolo10Filter::TVentrolo10Filter(TGrBaseHandler* handler)
    : TGrExpImpFilter(handler, kFilterImports, std::string(kReportDescription), std::string(kReportMask)) {}

std::unique_ptr<TGraphDocument> TVentrolo10Filter::ImportDocument(const std::filesystem::path& fileName) {
  TRPTReader reader;
  std::unique_ptr<TGraphDocument> result;
  if (reader.ReadFile(fileName)) result = reader.ExtractResult();
  if (!result && !QuietImport) ShowFileReadError(fileName.string());
  return result;
}

}  // namespace ventrolo
