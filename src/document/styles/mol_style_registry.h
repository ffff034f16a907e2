// The user's current molecule drawing style in the settings: whether the built-in style is in force, the
// named style and colour scheme chosen, whether colours are used, and an identifier that is renewed with
// every change, so that the drawing notices when another part of the program changed the settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

inline constexpr std::string_view kMolStyleKey = "Common Settings\\MoleculeStyle";
inline constexpr std::string_view kColorSchemesKey = "Common Settings\\MoleculeStyle\\MolColorSchemes";
/// The style name that stands for the built-in style.
inline constexpr std::string_view kDefaultStyleName = "__Default__";
inline constexpr std::string_view kDefaultColorSchemeName = "Default Color Scheme";

/// Exactly the built-in style's name (case-sensitive).
bool IsDefaultStyleName(std::string_view name);

class TMolStyleRegistry {
 public:
  TMolStyleRegistry() = delete;

  static bool GetDefaultMolDrawing();
  static std::string GetStyleName();
  static bool GetUseColorsForDrawing();
  static std::string GetColorSchemeName();
  /// The stored text of the named scheme; none when the settings hold no such value.
  static std::optional<std::string> GetColorScheme(std::string_view name);
  static std::optional<std::string> GetIdentifier();
  static void SetIdentifier(std::string_view id);
  /// Stores a fresh identifier, in the braced upper-case form.
  static void NewIdentifier();
};

}  // namespace ventrolo
