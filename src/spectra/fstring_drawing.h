// Draws and measures one-line or wrapped strings with a small inline markup: "^{…}" superscript, "_{…}"
// subscript, "%{…}" italic, "*{…}" bold, "$c" one character from the Symbol font ("$$" a dollar sign), and
// "|c" switches: "r", "g", "b" and "0" set the text colour, "+" and "-" turn background filling on and off.
// Groups do not nest; a lone "^", "_", "%" or "*", a "}" outside a group and a "$" at the end stand as they
// are. Captions of spectra write their units with it.
//
// The six fonts are made from one logical font whose height is in screen pixels; a height becomes port
// units as v x resolution / screen pixels per inch.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/device_font.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphPort;

/// The text colours of the colour switches.
inline constexpr TColor kSwitchRed = 0x0000FF;
inline constexpr TColor kSwitchGreen = 0x00FF00;
inline constexpr TColor kSwitchBlue = 0xFF0000;
inline constexpr TColor kSwitchDefaultText = 0x000000;
inline constexpr TColor kDefaultTextBackground = 0xFFFFFF;

struct TFStringOptions {
  bool WordWrap = false;
  /// Whether "|c" changes colours and filling; without it a switch only ends the piece before it.
  bool ColourSwitches = false;
  /// Lines that would end below the frame are left out.
  bool ClipBottom = false;
};

class TDBFStringDrawProcessor : public TBaseObject {
 public:
  TDBFStringDrawProcessor() = default;

  /// Makes the six fonts from the logical font; FixedHeight, when set, replaces its height.
  void CreateFonts(const TFontRequest& logFont);
  /// The fonts from the desktop's GUI font when there are none yet.
  void EnsureFonts();
  /// The logical font of the normal text; false when there are no fonts.
  bool GetLogFont(TFontRequest& logFont);
  std::int32_t CurrentHeight() const;
  void FreeFonts() { fonts_.reset(); }
  bool FontsCreated() const { return fonts_.has_value(); }
  std::int32_t ScriptHeightOf(std::int32_t height) const;
  /// The step from one wrapped line to the next, in units of the resolution (0 or less: screen pixels).
  std::int32_t LineAdvance(bool scripted, std::int32_t resolution) const;

  void Draw(TGraphPort& port, std::string_view text, const TRect& frame, TFStringOptions options);
  /// The rectangle the text covers from (0, 0); with word wrap the frame's width is the wrap width.
  void Measure(TGraphPort& port, std::string_view text, TRect& frame, bool wordWrap);

  std::int32_t LineHeight = 0;
  std::int32_t BaseHeight = 0;
  std::int32_t ScriptHeight = 0;
  std::int32_t FixedHeight = 0;
  bool ScriptLineSpacing = false;
  bool ScaledScripts = false;
  TColor BackgroundColor = kDefaultTextBackground;
  bool FillEnabled = true;

 private:
  enum TFontSlot : std::uint8_t { kNormal, kSymbol, kScript, kScriptSymbol, kItalic, kBold, kFontSlots };
  class TWalk;

  std::optional<std::array<TFontRequest, kFontSlots>> fonts_;
};

}  // namespace ventrolo
