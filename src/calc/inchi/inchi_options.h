// The user's InChI options: the switches of the user settings under "INCHI_DLL", and the option text that
// they give the library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ventrolo {

/// The settings key of the options.
inline constexpr const char* kInchiSettingsKey = "INCHI_DLL";
/// The slots of option words that the library's input record is built from.
inline constexpr int kInchiOptionSlots = 33;

class TInchi_DllOptions {
 public:
  /// The defaults of the table, nothing read.
  static TInchi_DllOptions CreateDefault() { return {}; }
  /// The defaults, then the user's settings.
  static TInchi_DllOptions Create();

  /// mobileH, stereo, metal bonds and narrow end to their defaults; with all also what the caller
  /// puts out; never the undefined-stereo switch.
  void SetDefaults(bool all);
  /// Copies the switches, not the option words.
  void Assign(const TInchi_DllOptions& source);
  /// Writes the switches to the user settings.
  void Store() const;

  /// A blank, "/" and the word for each option word in order.
  std::string BuildOptionText() const;
  /// The option text split at blanks into the slots from the first on; the rest are empty.
  const std::array<std::string, kInchiOptionSlots>& GetOptionWords();

  bool MobileH = true;
  std::int32_t Stereo = 0;  ///< 0 none, 1 "SNON", 2 "SREL", 3 "SRAC"
  bool NarrowEnd = true;
  bool MetallBonds = false;
  bool UndefStereo = false;
  bool GenString = true;
  bool GenAuxInfo = false;
  bool GenKey = false;
  /// Standard InChI: the standard build and no option words.
  bool UseDefault = false;

 private:
  std::array<std::string, kInchiOptionSlots> optionWords_;
};

}  // namespace ventrolo
