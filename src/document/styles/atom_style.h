// The atom style (style kind 129): how the labels of drawn atoms look. It bundles the seven fonts of the
// parts of a label, six offsets in 1/300 inch at the style's own size, and eleven display switches. Atoms
// of drawn molecules share it through their picture like any other style.
//
// Stored form: a format byte (0), a version byte (1), seven font style records (symbol, hydrogen, count,
// valence, charge, mass, number), four 16-bit shifts (count, valence, mass, charge), the two 16-bit number
// offsets, ten switch bytes and, from version 1, the eleventh.
#pragma once

#include <array>
#include <memory>

#include "document/styles/font_style.h"
#include "document/styles/graph_style.h"

namespace ventrolo {

/// GetSizes gives the six offsets, then the seven font sizes.
inline constexpr std::size_t kAtomStyleSizes = 13;

class TAtomStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleAtom;

  /// 10-point Arial symbols and hydrogens, 8-point for the rest, and the built-in offsets and switches.
  TAtomStyle();
  /// New fonts at resolution 300 from the source's records.
  TAtomStyle(const TAtomStyle& source);
  /// A nested record that gives no font is replaced by the font that a new style has in its place.
  explicit TAtomStyle(TBaseStream& stream);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TAtomStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  /// True when the other style is this one scaled by the factor (sizes and offsets rounded).
  bool SameAs(const TAtomStyle& other, double factor) const;
  void SetFontName(const std::string& name, TColor color, std::uint16_t styleWord);
  /// New symbol, small and number sizes in half-points; the offsets follow the new sizes.
  void ScaleSizes(std::int32_t symbolSize, std::int32_t smallSize, std::int32_t numberSize);
  /// New fonts at resolution 300 from their own records.
  void RenewFonts();
  std::array<float, kAtomStyleSizes> GetSizes() const;
  /// Values that are marked as mixed in the style stay as they are.
  void SetSizes(const std::array<float, kAtomStyleSizes>& sizes);
  static void ScaleSizeArray(std::array<float, kAtomStyleSizes>& sizes, float factor);

  bool ValenceAfterHydrogens() const { return Switches[0]; }
  bool ChargeAfterHydrogens() const { return Switches[1]; }
  bool ShowCarbonLabels() const { return Switches[2]; }
  bool ShowTerminalCarbons() const { return Switches[3]; }

  std::unique_ptr<TFontStyle> SymbolFont;
  std::unique_ptr<TFontStyle> HydrogenFont;
  std::unique_ptr<TFontStyle> MassFont;
  std::unique_ptr<TFontStyle> ChargeFont;
  std::unique_ptr<TFontStyle> ValenceFont;
  std::unique_ptr<TFontStyle> HCountFont;
  std::unique_ptr<TFontStyle> NumberFont;
  std::int32_t HCountShift;
  std::int32_t ValenceShift;
  std::int32_t MassShift;
  std::int32_t ChargeShift;
  std::int32_t NumberOffsetX;
  std::int32_t NumberOffsetY;
  /// Switch1 to Switch11.
  std::array<bool, 11> Switches;

 private:
  /// The fonts in field order, and in the order of the stored form.
  std::array<std::unique_ptr<TFontStyle>*, 7> FieldFonts();
  std::array<const TFontStyle*, 7> FieldFonts() const;
  std::array<std::unique_ptr<TFontStyle>*, 7> StoredFonts();
  std::array<const TFontStyle*, 7> StoredFonts() const;
  std::array<std::int32_t*, 6> Offsets();
  std::array<std::int32_t, 6> Offsets() const;
};

/// The font a new style has in each stored position.
TGrFontInfo DefaultAtomFontInfo(std::int32_t size);

}  // namespace ventrolo
