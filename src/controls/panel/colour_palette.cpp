#include "controls/panel/colour_palette.h"

#include <algorithm>

#include "base/res_stream.h"
#include "base/stream.h"

namespace ventrolo {

TColourPalette TColourPalette::Load(TBaseStream& stream) {
  std::vector<TPaletteColour> colours;
  const std::int16_t count = stream.ReadSmallInt();
  for (std::int16_t i = 0; i < count && stream.IsOK(); ++i) {
    TPaletteColour entry;
    entry.colour = stream.ReadDWord();
    entry.name = stream.ReadStr();
    // A cut record ends the palette with the last whole entry.
    if (!stream.IsOK()) break;
    colours.push_back(std::move(entry));
  }
  return TColourPalette(std::move(colours));
}

void TColourPalette::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(static_cast<std::int16_t>(std::min<std::size_t>(colours_.size(), 0x7FFF)));
  for (std::size_t i = 0; i < colours_.size() && i < 0x7FFF; ++i) {
    stream.WriteDWord(colours_[i].colour);
    stream.WriteStr(colours_[i].name);
  }
}

std::optional<std::size_t> TColourPalette::IndexOf(TColor colour) const {
  const auto found = std::find_if(colours_.begin(), colours_.end(),
                                  [colour](const TPaletteColour& entry) { return entry.colour == colour; });
  if (found == colours_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - colours_.begin());
}

const TColourPalette& SelectorPalette() {
  static const TColourPalette palette = [] {
    TResStream stream(kResourcePalettes, kSelectorPaletteId);
    return TColourPalette::Load(stream);
  }();
  return palette;
}

std::vector<ui::PanelColour> SelectorPanelColours() {
  std::vector<ui::PanelColour> colours;
  for (const TPaletteColour& entry : SelectorPalette().Colours()) colours.push_back({entry.colour, entry.name});
  return colours;
}

}  // namespace ventrolo
