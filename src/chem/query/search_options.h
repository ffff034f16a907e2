// The switches of comparison, keys and stereo perception that a molecule carries. A molecule without
// options reads the process-wide defaults, which start as the built-in values of a new options object.
#pragma once

#include <cstdint>
#include <memory>

namespace ventrolo {

class TBaseStream;

class TMolSearchOptions {
 public:
  /// The built-in defaults.
  TMolSearchOptions() = default;
  TMolSearchOptions(const TMolSearchOptions&) = default;
  TMolSearchOptions& operator=(const TMolSearchOptions&) = default;

  /// A copy of the process-wide defaults.
  static std::unique_ptr<TMolSearchOptions> CreateFromGlobals();
  /// A copy of the options, or of the defaults when there are none.
  static std::unique_ptr<TMolSearchOptions> CreateCopy(const TMolSearchOptions* options);
  /// The process-wide defaults that a molecule without options reads.
  static TMolSearchOptions& Globals();
  /// The options themselves, or the defaults for null.
  static const TMolSearchOptions& Of(const TMolSearchOptions* options) { return options ? *options : Globals(); }
  static TMolSearchOptions& Of(TMolSearchOptions* options) { return options ? *options : Globals(); }

  /// One block whose 16-bit tag is the flag word, then the limit value and, when stereo switch 6 or 7 is
  /// on, a word with those two. The reader skips what it does not know.
  static std::unique_ptr<TMolSearchOptions> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  std::uint16_t FlagWord() const;

  /// The five switches from CompareStereo to StereoSwitch5 on.
  void SetStereoDefaults();

  bool CompareStereo = true;
  bool StereoSwitch2 = false;
  bool StereoSwitch3 = true;
  bool StereoSwitch4 = true;
  bool StereoSwitch5 = false;
  bool Switch6 = false;
  bool Switch7 = false;
  bool Switch8 = true;
  bool HydrogensAsAtoms = false;
  bool AtomMatchSwitch = false;
  bool Switch11 = true;
  bool AromaticBondSwitch = true;
  std::int32_t LimitValue = 1000;
  bool AnyChargeForUncharged = true;
  bool Switch14 = false;
  bool StereoSwitch6 = false;
  bool StereoSwitch7 = false;
};

}  // namespace ventrolo
