// The colours that the colour buttons offer, with their names: a palette record as the program's resources
// and streams hold it (a 16-bit count, then per colour its 32-bit value with red in the low byte and its name
// as a 16-bit length and text).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/colors.h"
#include "platform/ui/property_panel_view.h"

namespace ventrolo {

class TBaseStream;

/// The resource type of palettes, and the palette of the colour buttons.
inline constexpr std::uint16_t kResourcePalettes = 12002;
inline constexpr std::uint16_t kSelectorPaletteId = 101;

struct TPaletteColour {
  TColor colour = 0;
  std::string name;
  friend bool operator==(const TPaletteColour&, const TPaletteColour&) = default;
};

class TColourPalette {
 public:
  TColourPalette() = default;
  explicit TColourPalette(std::vector<TPaletteColour> colours) : colours_(std::move(colours)) {}

  /// The colours the stream holds; a count beyond what the stream holds reads as many as are whole.
  static TColourPalette Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  const std::vector<TPaletteColour>& Colours() const { return colours_; }
  /// The first entry of the colour; none when the palette lacks it.
  std::optional<std::size_t> IndexOf(TColor colour) const;

 private:
  std::vector<TPaletteColour> colours_;
};

/// The colour buttons' palette from the program's resources, read once; empty when the program lacks it.
const TColourPalette& SelectorPalette();
/// The same as the colour fields of a panel view take it.
std::vector<ui::PanelColour> SelectorPanelColours();

}  // namespace ventrolo
