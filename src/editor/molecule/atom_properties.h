// The properties of one drawn atom as the atom dialog shows and takes them: the valence, the charge or
// radical, the isotope and the number text, each chosen from a list or typed, with "Auto" for what the
// atom works out itself. Reading, checking and applying are window-free; the dialog only moves texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TEdAtom;

inline constexpr std::string_view kAutoChoice = "Auto";
inline constexpr int kMaxChosenValence = 8;
inline constexpr int kMaxTypedCharge = 8;
inline constexpr int kMaxChosenMass = 999;

/// The values the dialog takes back; nothing stands for "Auto".
struct TAtomProperties {
  std::optional<int> Valence;
  std::optional<int> Charge;
  /// A radical code.
  std::uint8_t Radical = 0;
  std::optional<std::int32_t> MassNumber;
  std::string NumberText;
};

/// What the atom dialog answers: the values, and whether the atom keeps how it is shown.
struct TAtomPropsAnswer {
  TAtomProperties Properties;
  bool KeepDisplay = false;
};

/// Which entry of the dialog a text was refused for.
enum class TAtomPropertiesError : std::uint8_t { None, Valence, Charge, Isotope };

/// An entry list and the text chosen in it.
struct TChoiceList {
  std::vector<std::string> Entries;
  int Selected = 0;
};

TChoiceList ValenceChoices(const TEdAtom& atom);
/// "Auto", the radicals, then -4 to 4; a charge beyond them is added where it sorts.
TChoiceList ChargeChoices(const TEdAtom& atom);
/// "Auto", then the mass numbers of the element's isotopes; another mass number is added at the end.
TChoiceList IsotopeChoices(const TEdAtom& atom);

/// The dialog's texts read as values; the first refused entry answers its error and leaves result as far as
/// it got. "auto" is taken in any letter case.
TAtomPropertiesError ReadAtomProperties(std::string_view valence, std::string_view charge, std::string_view isotope,
                                        std::string_view numberText, TAtomProperties& result);

/// Whether the dialog offers to keep the display switches: they differ from what the values would give.
bool OffersKeepDisplay(const TEdAtom& atom);
/// Label atoms take only a number text.
bool TakesChemistry(const TEdAtom& atom);

/// The atom takes the values; without keepDisplay its display switches follow them.
void ApplyAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay);

}  // namespace ventrolo
