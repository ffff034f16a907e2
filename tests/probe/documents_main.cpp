// The commands of the test driver that need the document layers and the windows above them: probe, which
// holds only the chemistry, runs this program in its place for them. It knows the chemistry commands too and
// reads them from documents and drawings as well. It shows no window, answers questions as the quiet mode
// does and never dies of a signal: every failure ends in exit code 1 with a message on standard error.
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "store/register_store.h"

namespace ventrolo::probe {

namespace {

constexpr std::string_view kUsage =
    "usage: probe describe FILE\n"
    "       probe stereo FILE\n"
    "       probe inchi FILE\n"
    "       probe inchi --structure INCHI OUT\n"
    "       probe properties FILE\n"
    "       probe optimize3d IN OUT\n"
    "       probe rewrite [--v3000] IN OUT\n"
    "       probe clean IN OUT\n"
    "       probe match [--plain] PATTERN FILE\n"
    "       probe stream FILE\n"
    "       probe query --molfile|--data-items PATTERN OUT\n"
    "       probe convert [--v3000] [--through-molecule] IN OUT [IN OUT ...]\n"
    "       probe panel IN.vt2 OUT.vt2 [--select all|atoms|bonds] FIELD=VALUE...\n"
    "       probe store fill [--seed N] [--ops N] [--compress] [--checks] OUT\n"
    "       probe store list FILE\n"
    "       probe store sign [--signer NAME] FILE\n"
    "       probe store verify FILE\n"
    "       probe sdoc make --objects N OUT\n"
    "       probe sdoc dump FILE\n"
    "       probe lmdoc make [--seed N] [--matrix CxR] OUT\n"
    "       probe lmdoc dump FILE\n"
    "       probe docman open [--exe-filter \"NAME|PROGRAM|TEMPLATE|MASK|IMPORTFILTER\"] IN [--save OUT]\n"
    "       probe lmdoc copy IN OUT\n"
    "       probe spectrum ruler --from A --to B [--mode M] [--width W] [--font F]\n"
    "       probe spectrum make1d --points N [--curves N] [--labels N] [--regions] [--parameters] [--turned] OUT\n"
    "       probe spectrum describe FILE\n"
    "       probe spectrum render FILE OUT.png [--dpi N]\n"
    "       probe spectrum make2d --size CxR [--gauss X,Y] [--peaks N] [--contours] [--transposed] [--grid]\n"
    "                             [--homonuclear] [--band F2,F2] [--annotate TEXT] [--calculated]\n"
    "                             [--slices F2,F1] OUT\n"
    "       probe spectrum map --size CxR [--gauss X,Y] [--contours] [--transposed] OUT.png\n"
    "       probe spectrum matrix --random COLUMNSxROWS --seed S [--dark X,Y,W,H]\n"
    "       probe db build SDF OUT\n"
    "       probe db search FILE QUERY\n"
    "       probe db replace [--whole-words] [--existing-only] FILE QUERY REPLACEMENT\n"
    "       probe db list FILE\n"
    "       probe db weight FILE LOW HIGH\n"
    "       probe macro FILE [ARG...]";

int Run(std::vector<std::string_view> args) {
  if (args.empty()) return Fail(kUsage);
  if (const std::function<int()> chemistry = ChemistryCommand(args)) return chemistry();
  const std::string_view command = args.front();
  args.erase(args.begin());
  if (command == "properties" && args.size() == 1) return Properties(args[0]);
  if (command == "optimize3d" && args.size() == 2) return Optimize3D(args[0], args[1]);
  if (command == "convert") return Convert(args);
  if (command == "macro" && !args.empty()) return Macro(args);
  if (command == "store" && !args.empty()) {
    const std::string_view what = args.front();
    args.erase(args.begin());
    if (what == "fill") return StoreFill(args);
    if (what == "list" && args.size() == 1) return StoreList(args[0]);
    if (what == "verify" && args.size() == 1) return StoreVerify(args[0]);
    if (what == "sign" && args.size() == 1) return StoreSign(args[0], "probe");
    if (what == "sign" && args.size() == 3 && args[0] == "--signer") return StoreSign(args[2], args[1]);
  }
  if (command == "sdoc" && args.size() == 2 && args[0] == "dump") return SdocDump(args[1]);
  if (command == "sdoc" && args.size() == 4 && args[0] == "make" && args[1] == "--objects") {
    std::int64_t objects = 0;
    const auto [end, error] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), objects);
    if (error == std::errc() && end == args[2].data() + args[2].size() && objects >= 0)
      return SdocMake(objects, args[3]);
  }
  if (command == "docman" && !args.empty() && args[0] == "open") {
    return DocmanOpen(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "lmdoc" && !args.empty()) {
    const std::string_view what = args.front();
    args.erase(args.begin());
    if (what == "make") return LMDocMake(args);
    if (what == "dump" && args.size() == 1) return LMDocDump(args[0]);
    if (what == "copy" && args.size() == 2) return LMDocCopy(args[0], args[1]);
  }
  if (command == "spectrum" && !args.empty() && args[0] == "ruler") {
    return SpectrumRuler(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "spectrum" && !args.empty() && args[0] == "make1d") {
    return SpectrumMake1D(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "spectrum" && args.size() == 2 && args[0] == "describe") return SpectrumDescribe(args[1]);
  if (command == "spectrum" && !args.empty() && args[0] == "render") {
    return SpectrumRender(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "spectrum" && !args.empty() && args[0] == "make2d") {
    return SpectrumMake2D(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "spectrum" && !args.empty() && args[0] == "map") {
    return SpectrumMap(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "spectrum" && !args.empty() && args[0] == "matrix") {
    return SpectrumMatrix(std::span<const std::string_view>(args).subspan(1));
  }
  if (command == "db" && !args.empty()) {
    const std::string_view what = args.front();
    args.erase(args.begin());
    if (what == "build" && args.size() == 2) return DbBuild(args[0], args[1]);
    if (what == "search" && args.size() == 2) return DbSearch(args[0], args[1]);
    if (what == "replace") return DbReplace(args);
    if (what == "list" && args.size() == 1) return DbList(args[0]);
    if (what == "weight" && args.size() == 3) return DbWeight(args[0], args[1], args[2]);
  }
  return Fail(kUsage);
}

}  // namespace

}  // namespace ventrolo::probe

int main(int argc, char** argv) {
  // A reader that closes the pipe early must not end the driver by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Drawn structures measure their labels with fonts; the driver shows no window.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // The panel runs the program's own windows, which register every library themselves.
    if (!args.empty() && args.front() == "panel") {
      return ventrolo::probe::Panel(std::span<const std::string_view>(args).subspan(1));
    }
    ventrolo::probe::RegisterChemistry();
    ventrolo::RegisterStore();
    ventrolo::probe::ReadDrawingsAsRecords();
    return ventrolo::probe::Run(args);
  } catch (const std::exception& failure) {
    return ventrolo::probe::Fail(failure.what());
  } catch (...) {
    return ventrolo::probe::Fail("an unknown failure");
  }
}
