#include "engines/kit/kit_molecule.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/RWMol.h>
#include <RDGeneral/RDLog.h>

#include <cstring>
#include <mutex>

namespace ventrolo::kit {
namespace {

thread_local std::string lastError;

/// The toolkit's log would write to standard error for every structure it warns about.
void QuietLogs() {
  static std::once_flag once;
  std::call_once(once, [] { boost::logging::disable_logs("rdApp.*"); });
}

}  // namespace

std::unique_ptr<RDKit::RWMol> ReadSdText(const char* text, bool keepHydrogens) {
  QuietLogs();
  SetLastError({});
  if (!text || !*text) {
    SetLastError("no structure was given");
    return nullptr;
  }
  std::unique_ptr<RDKit::RWMol> molecule;
  Guarded([&] {
    molecule.reset(RDKit::MolBlockToMol(text, /*sanitize=*/true, /*removeHs=*/!keepHydrogens));
    return true;
  });
  if (!molecule && LastError().empty()) SetLastError("the structure could not be read");
  return molecule;
}

std::string WriteMolText(const RDKit::ROMol& molecule) { return RDKit::MolToMolBlock(molecule, true, -1, true); }

void SetLastError(std::string_view text) { lastError = text; }
const std::string& LastError() { return lastError; }

std::uint8_t CopyLastError(char* buffer, std::int32_t size) {
  return !lastError.empty() && CopyText(lastError.substr(0, size > 0 ? size - 1 : 0), buffer, size) ? 1 : 0;
}

bool CopyText(std::string_view text, char* buffer, std::int32_t size) {
  if (!buffer || size <= 0 || text.size() >= static_cast<std::size_t>(size)) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

}  // namespace ventrolo::kit
