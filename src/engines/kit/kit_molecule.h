// What the engines share around the chemistry toolkit: a structure read from SD text, written back, its
// failures caught, and a last-error text kept for the library's error entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace RDKit {
class RWMol;
class ROMol;
}  // namespace RDKit

namespace ventrolo::kit {

/// The first record of the text, sanitised, its hydrogens kept as drawn when keepHydrogens is set; null
/// with the last error set when the toolkit refuses it.
std::unique_ptr<RDKit::RWMol> ReadSdText(const char* text, bool keepHydrogens = false);
/// One molfile record of the molecule's first conformer (its aromatic bonds in Kekulé form).
std::string WriteMolText(const RDKit::ROMol& molecule);

void SetLastError(std::string_view text);
const std::string& LastError();
/// Copies the last error into the buffer of size bytes; false when there is none or no room.
std::uint8_t CopyLastError(char* buffer, std::int32_t size);
/// Copies text and its terminating zero into the buffer of size bytes; false when it does not fit.
bool CopyText(std::string_view text, char* buffer, std::int32_t size);

/// Runs the action and turns every exception into false with the last error set.
template <typename Action>
bool Guarded(Action&& action) noexcept {
  try {
    return action();
  } catch (const std::exception& error) {
    SetLastError(error.what());
  } catch (...) {
    SetLastError("the toolkit failed");
  }
  return false;
}

}  // namespace ventrolo::kit
