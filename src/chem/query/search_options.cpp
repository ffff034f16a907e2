#include "chem/query/search_options.h"

#include "base/stream.h"

namespace ventrolo {

namespace {

// Bits of the stored flag word. Switch11 and AtomMatchSwitch stand in the reverse of their field order.
enum SearchFlagBit : std::uint16_t {
  kCompareStereo = 1 << 0,
  kStereo2 = 1 << 1,
  kStereo3 = 1 << 2,
  kStereo4 = 1 << 3,
  kStereo5 = 1 << 4,
  kSwitch6 = 1 << 5,
  kSwitch7 = 1 << 6,
  kSwitch8 = 1 << 7,
  kHydrogensAsAtoms = 1 << 8,
  kSwitch11 = 1 << 9,
  kAtomMatch = 1 << 10,
  kAromaticBond = 1 << 11,
  kAlwaysSet = 1 << 12,
  kAnyCharge = 1 << 13,
  kSwitch14 = 1 << 14,
  kHasStereo67 = 1 << 15,
};

// Bits of the third value, present with kHasStereo67.
constexpr std::int32_t kStereo6 = 1 << 0;
constexpr std::int32_t kStereo7 = 1 << 1;

}  // namespace

TMolSearchOptions& TMolSearchOptions::Globals() {
  static TMolSearchOptions globals;
  return globals;
}

std::unique_ptr<TMolSearchOptions> TMolSearchOptions::CreateFromGlobals() {
  return std::make_unique<TMolSearchOptions>(Globals());
}

std::unique_ptr<TMolSearchOptions> TMolSearchOptions::CreateCopy(const TMolSearchOptions* options) {
  return std::make_unique<TMolSearchOptions>(Of(options));
}

void TMolSearchOptions::SetStereoDefaults() {
  CompareStereo = StereoSwitch2 = StereoSwitch3 = StereoSwitch4 = StereoSwitch5 = true;
}

std::uint16_t TMolSearchOptions::FlagWord() const {
  const std::pair<bool, SearchFlagBit> bits[] = {
      {CompareStereo, kCompareStereo},
      {StereoSwitch2, kStereo2},
      {StereoSwitch3, kStereo3},
      {StereoSwitch4, kStereo4},
      {StereoSwitch5, kStereo5},
      {Switch6, kSwitch6},
      {Switch7, kSwitch7},
      {Switch8, kSwitch8},
      {HydrogensAsAtoms, kHydrogensAsAtoms},
      {Switch11, kSwitch11},
      {AtomMatchSwitch, kAtomMatch},
      {AromaticBondSwitch, kAromaticBond},
      {true, kAlwaysSet},
      {AnyChargeForUncharged, kAnyCharge},
      {Switch14, kSwitch14},
      {StereoSwitch6 || StereoSwitch7, kHasStereo67},
  };
  std::uint16_t word = 0;
  for (const auto& [on, bit] : bits)
    if (on) word |= bit;
  return word;
}

void TMolSearchOptions::Store(TBaseStream& stream) const {
  const std::uint16_t word = FlagWord();
  stream.BeginWriteBlockW(word);
  stream.WriteLong(LimitValue);
  if (word & kHasStereo67) stream.WriteLong((StereoSwitch6 ? kStereo6 : 0) | (StereoSwitch7 ? kStereo7 : 0));
  stream.EndWriteBlock();
}

std::unique_ptr<TMolSearchOptions> TMolSearchOptions::Load(TBaseStream& stream) {
  auto options = std::make_unique<TMolSearchOptions>();
  const std::uint16_t word = stream.BeginReadBlockW();
  const auto has = [&](SearchFlagBit bit) { return (word & bit) != 0; };
  options->CompareStereo = has(kCompareStereo);
  options->StereoSwitch2 = has(kStereo2);
  options->StereoSwitch3 = has(kStereo3);
  options->StereoSwitch4 = has(kStereo4);
  options->StereoSwitch5 = has(kStereo5);
  options->Switch6 = has(kSwitch6);
  options->Switch7 = has(kSwitch7);
  options->Switch8 = has(kSwitch8);
  options->HydrogensAsAtoms = has(kHydrogensAsAtoms);
  options->Switch11 = has(kSwitch11);
  options->AtomMatchSwitch = has(kAtomMatch);
  options->AromaticBondSwitch = has(kAromaticBond);
  options->AnyChargeForUncharged = has(kAnyCharge);
  options->Switch14 = has(kSwitch14);
  options->LimitValue = stream.ReadLong();
  if (has(kHasStereo67)) {
    const std::int32_t stereo = stream.ReadLong();
    options->StereoSwitch6 = (stereo & kStereo6) != 0;
    options->StereoSwitch7 = (stereo & kStereo7) != 0;
  }
  stream.EndReadBlock();
  return stream.IsOK() ? std::move(options) : nullptr;
}

}  // namespace ventrolo
