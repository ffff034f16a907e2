#include <charconv>
#include <cstdio>

#include "chem/convert/abbreviation_expansion.h"
#include "chem/elements/element_table.h"
#include "chem/stereo/configuration_compare.h"
#include "commands.h"
#include "engines/inchi/inchi_module.h"
#include "engines/layout/layout_module.h"
#include "record_lines.h"

namespace ventrolo::probe {

int Fail(std::string_view message) {
  std::fprintf(stderr, "probe: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

std::optional<std::uint32_t> ReadSeed(std::string_view text) {
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

void RegisterChemistry() {
  RegisterChemElements();
  RegisterLayoutEngine();
  RegisterInchiEngine();
  RegisterStereoTests();
  RegisterStructureConversion();
}

std::function<int()> ChemistryCommand(std::span<const std::string_view> args) {
  if (args.empty()) return {};
  const std::string_view command = args.front();
  args = args.subspan(1);
  if (command == "describe" && args.size() == 1 && ReadsRecordsOf(args[0])) return [=] { return Describe(args[0]); };
  if (command == "aromatic" && args.size() == 1 && ReadsRecordsOf(args[0])) return [=] { return Aromatic(args[0]); };
  if (command == "stereo" && args.size() == 1 && ReadsRecordsOf(args[0])) return [=] { return Stereo(args[0]); };
  if (command == "inchi" && args.size() == 1 && ReadsRecordsOf(args[0])) return [=] { return Inchi(args[0]); };
  if (command == "inchi" && args.size() == 3 && args[0] == "--structure") {
    return [=] { return InchiStructure(args[1], args[2]); };
  }
  if (command == "match" && args.size() == 2 && ReadsRecordsOf(args[1])) {
    return [=] { return Match(args[0], args[1]); };
  }
  if (command == "match" && args.size() == 3 && args[0] == "--plain" && ReadsRecordsOf(args[2])) {
    return [=] { return Match(args[1], args[2], true); };
  }
  if (command == "stream" && args.size() == 1 && ReadsRecordsOf(args[0])) {
    return [=] { return StreamRoundTrip(args[0]); };
  }
  if (command == "query" && args.size() == 3 && (args[0] == "--molfile" || args[0] == "--data-items")) {
    const QueryForm form = args[0] == "--molfile" ? QueryForm::Molfile : QueryForm::DataItems;
    return [=] { return RewriteQuery(args[1], args[2], form); };
  }
  if (command == "clean" && args.size() == 2) return [=] { return Rewrite(args[0], args[1], {.layOut = true}); };
  if (command == "rewrite") {
    RewriteOptions options;
    if (!args.empty() && args.front() == "--v3000") {
      options.v3000 = true;
      args = args.subspan(1);
    }
    if (args.size() == 2) return [=] { return Rewrite(args[0], args[1], options); };
  }
  return {};
}

}  // namespace ventrolo::probe
