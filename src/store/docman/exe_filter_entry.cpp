#include "store/docman/exe_filter_entry.h"

#include <algorithm>

#include "base/strings.h"
#include "store/docman/doc_manager.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr std::string_view kMaskForbidden = "<>\\/|";
/// How many words end with the placeholder.
int WordsEndingWith(std::string_view format, std::string_view placeholder) {
  int count = 0;
  std::size_t start = 0;
  while (start < format.size()) {
    const std::size_t end = std::min(format.find(' ', start), format.size());
    const std::string word = LowStr(format.substr(start, end - start));
    const std::size_t at = word.find(placeholder);
    if (at != std::string::npos && at + placeholder.size() == word.size()) ++count;
    start = end + 1;
  }
  return count;
}

int WordCount(std::string_view format) {
  int count = 0;
  std::size_t start = 0;
  while (start < format.size()) {
    const std::size_t end = std::min(format.find(' ', start), format.size());
    if (end > start) ++count;
    start = end + 1;
  }
  return count;
}

bool SameRecord(const TExeFilterParameters& a, const TExeFilterParameters& b) {
  return SameText(a.Name, b.Name) && a.DocType == b.DocType;
}

}  // namespace

TExeFilterParameters TExeFilterEntry::ToParams() const {
  TExeFilterParameters params;
  params.Name = "~" + name;
  params.FileName = std::filesystem::path(sys::Cp1252ToUtf8(TrimStr(program)));
  params.Extension = masks;
  params.DocType = DocKindCode(docTypeName);
  params.AutoDetect = autoDetect;
  params.ExportSupport = exportSupport;
  params.ExportFilter = exportFilter;
  params.ExportFormat = TrimStr(exportFormat);
  params.ImportSupport = importSupport;
  params.ImportFilter = importFilter;
  params.ImportFormat = TrimStr(importFormat);
  return params;
}

TExeFilterEntry TExeFilterEntry::FromParams(const TExeFilterParameters& params) {
  TExeFilterEntry entry;
  entry.name = params.Name.starts_with('~') ? params.Name.substr(1) : params.Name;
  entry.program = sys::Utf8ToCp1252(params.FileName.string());
  entry.importFormat = params.ImportFormat;
  entry.exportFormat = params.ExportFormat;
  entry.masks = params.Extension;
  entry.importFilter = params.ImportFilter;
  entry.exportFilter = params.ExportFilter;
  entry.docTypeName = DocKindName(params.DocType);
  entry.importSupport = params.ImportSupport;
  entry.exportSupport = params.ExportSupport;
  entry.autoDetect = params.AutoDetect;
  return entry;
}

bool MasksAreValid(std::string_view masks) {
  if (masks.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(masks.find(';', start), masks.size());
    const std::string_view mask = masks.substr(start, end - start);
    if (mask.empty() || mask.find_first_of(kMaskForbidden) != std::string_view::npos) return false;
    if (end == masks.size()) return true;
    start = end + 1;
  }
}

bool TemplateIsValid(std::string_view format) {
  return WordCount(format) >= 2 && WordsEndingWith(format, "%i") == 1 && WordsEndingWith(format, "%o") == 1;
}

bool EntryIsValid(const TExeFilterEntry& entry, TDocManager& manager) {
  if (IsBlankStr(entry.name) || IsBlankStr(entry.program) || entry.docTypeName.empty()) return false;
  const std::string name = "~" + entry.name;
  for (const auto& filter : manager.Filters()) {
    if (!filter->HasFlag(filter_flag::kExternalProgram) && filter->GetName() == name) return false;
  }
  if (!entry.importSupport && !entry.exportSupport) return false;
  if (!MasksAreValid(entry.masks)) return false;
  if (entry.importSupport && (entry.importFilter.empty() || !TemplateIsValid(TrimView(entry.importFormat))))
    return false;
  if (entry.exportSupport && (entry.exportFilter.empty() || !TemplateIsValid(TrimView(entry.exportFormat))))
    return false;
  return true;
}

bool EntryMayBeAdded(const TExeFilterEntry& entry, const TExeFilterParamsColl& records) {
  const TExeFilterParameters params = entry.ToParams();
  return std::none_of(records.begin(), records.end(), [&](const auto& record) { return SameRecord(record, params); });
}

bool EntryMayReplace(const TExeFilterEntry& entry, const TExeFilterParamsColl& records, std::size_t selected) {
  const TExeFilterParameters params = entry.ToParams();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i != selected && SameRecord(records[i], params)) return false;
  }
  return selected < records.size();
}

}  // namespace ventrolo
