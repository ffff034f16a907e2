#include "spectra/nuclei.h"

namespace ventrolo {
namespace {

constexpr std::size_t kMassDigits = 3;

std::unique_ptr<TAllNuclei>& NucleiSlot() {
  static std::unique_ptr<TAllNuclei> nuclei;
  return nuclei;
}

}  // namespace

std::int32_t NucleusMassNumber(std::string_view name) {
  std::int32_t mass = 0;
  for (const char c : name.substr(0, kMassDigits)) {
    if (c < '0' || c > '9') break;
    mass = mass * 10 + (c - '0');
  }
  return mass;
}

void InitAllNuclei() {
  auto nuclei = std::make_unique<TAllNuclei>();
  for (std::size_t code = 0; code < kNucleusCount; ++code) {
    nuclei->Insert(std::make_unique<TNucleus>(static_cast<std::uint8_t>(code)));
  }
  NucleiSlot() = std::move(nuclei);
}

const TAllNuclei& AllNuclei() {
  if (!NucleiSlot()) InitAllNuclei();
  return *NucleiSlot();
}

void FreeAllNuclei() { NucleiSlot().reset(); }

}  // namespace ventrolo
