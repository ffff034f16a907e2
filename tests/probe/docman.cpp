// The document manager from the command line: a file opened through the filters (and a converter given
// on the command line), saved again when asked, with the result codes as JSON.

#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "app/macro/macro_runner.h"
#include "commands.h"
#include "json_line.h"
#include "store/docman/docman_setup.h"
#include "store/docman/exe_filter.h"
#include "store/docman/lmdoc_filter.h"
#include "store/register_store.h"

namespace ventrolo::probe {

namespace {

/// The manager's last message, whose lines are joined for the one line of a failure.
std::string OneLine(const std::unique_ptr<TDocManager>& manager) {
  std::string text = manager->GetErrorMessage();
  std::erase(text, '\r');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

/// "NAME|PROGRAM|TEMPLATE|MASK|IMPORTFILTER".
bool ParseExeFilter(std::string_view text, TExeFilterParameters& params) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() < 4) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) return false;
    parts.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.emplace_back(text.substr(start));
  params.Name = parts[0].starts_with("~") ? parts[0] : "~" + parts[0];
  params.FileName = parts[1];
  params.ImportFormat = parts[2];
  params.Extension = parts[3];
  params.ImportFilter = parts[4];
  params.ImportSupport = true;
  params.AutoDetect = true;
  params.DocType = 0x87FF;
  return true;
}

}  // namespace

int DocmanOpen(std::span<const std::string_view> args) {
  RegisterStore();
  RegisterConverterMacros();
  std::unique_ptr<TDocManager> manager = MakeProgramDocManager();
  manager->SetInteractive(false);
  std::filesystem::path input;
  std::filesystem::path output;
  // A converter given here starts the read cycle, so that it is the one that reads the file.
  std::uint16_t start = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--exe-filter" && i + 1 < args.size()) {
      TExeFilterParameters params;
      if (!ParseExeFilter(args[++i], params)) {
        std::cerr << "probe docman: --exe-filter wants NAME|PROGRAM|TEMPLATE|MASK|IMPORTFILTER\n";
        return 1;
      }
      manager->AddFilter(std::make_unique<TBaseExeFilter>(params));
      start = manager->FindFilterByName(kAllDocTypes, filter_flag::kExternalProgram, params.Name)->GetId();
    } else if (args[i] == "--save" && i + 1 < args.size()) {
      output = std::filesystem::path(args[++i]);
    } else if (input.empty()) {
      input = std::filesystem::path(args[i]);
    } else {
      std::cerr << "probe docman: unexpected argument " << args[i] << "\n";
      return 1;
    }
  }
  if (input.empty()) {
    std::cerr << "probe docman: no file to open\n";
    return 1;
  }
  std::uint16_t code = 0;
  const TDocRef document = manager->ImportFile(kAllDocTypes, input, start, code);
  JsonLine line;
  line.Int("open", code);
  if (code != doc_code::kOk) line.Text("message", manager->GetErrorMessage());
  if (document) {
    for (const auto& registered : manager->Filters()) {
      if (registered->GetId() == document->FilterId) line.Text("filter", registered->GetName());
    }
  }
  std::uint16_t saved = doc_code::kOk;
  if (document && !output.empty()) {
    saved = manager->WriteCopyByName(*document, output, TLMDocumentFilter::kName);
    line.Int("save", saved);
    if (saved != doc_code::kOk) line.Text("save_message", manager->GetErrorMessage());
  }
  std::cout << line.Finish() << "\n";
  // The line above tells the codes; the exit tells whether all that was asked was done.
  if (code != doc_code::kOk) return Fail(fmt::format("{} could not be opened: {}", input.string(), OneLine(manager)));
  if (!output.empty() && (!document || saved != doc_code::kOk)) {
    return Fail(fmt::format("{} could not be saved: {}", output.string(), OneLine(manager)));
  }
  return 0;
}

}  // namespace ventrolo::probe
