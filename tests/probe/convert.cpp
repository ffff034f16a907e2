#include <fmt/format.h>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/safe_file_stream.h"
#include "commands.h"
#include "document/pages/graph_document.h"
#include "document/register_document.h"
#include "edmol/register_edmol.h"
#include "filters/pdf/pdf_filter.h"

namespace ventrolo::probe {

namespace {

constexpr std::string_view kDocumentSuffix = ".vt2";
constexpr std::string_view kPdfSuffix = ".pdf";

bool IsDocument(const std::filesystem::path& path) { return path.extension() == kDocumentSuffix; }
bool IsPdf(const std::filesystem::path& path) { return path.extension() == kPdfSuffix; }

bool WriteOutput(const std::filesystem::path& output, TGraphDocument& document) {
  if (IsPdf(output)) return TPDFFilter().Export(output, &document, {.Quiet = true});
  TSafeFileStream out(output);
  return document.SaveToStream(output.string(), out) && out.Close();
}

int ConvertDocument(const std::filesystem::path& input, const std::filesystem::path& output) {
  TDosStream in(input, FileOpenMode::Read);
  if (!in.IsOK()) return Fail(fmt::format("{} cannot be opened", input.string()));
  std::unique_ptr<TGraphDocument> document;
  try {
    document = TGraphDocument::Load(input.string(), in);
  } catch (const EQORException& failure) {
    return Fail(fmt::format("{} cannot be read: {}", input.string(), failure.Message()));
  }
  if (!WriteOutput(output, *document)) {
    return Fail(fmt::format("{} was not saved; the file stays as it was", output.string()));
  }
  return 0;
}

}  // namespace

int Convert(std::span<const std::string_view> pairs) {
  if (pairs.empty() || pairs.size() % 2 != 0) return Fail("convert takes pairs of input and output files");
  RegisterDocument();
  RegisterEdMol();
  int result = 0;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const std::filesystem::path input(pairs[i]);
    const std::filesystem::path output(pairs[i + 1]);
    if (!IsDocument(input) || !(IsDocument(output) || IsPdf(output))) {
      result = Fail(fmt::format("{} to {}: only documents (.vt2) convert here, to documents or PDF (.pdf)",
                                input.string(), output.string()));
      continue;
    }
    if (ConvertDocument(input, output) != 0) result = 1;
  }
  return result;
}

}  // namespace ventrolo::probe
