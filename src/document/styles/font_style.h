// The font style: a font record with the font's measures at a resolution, cached and measured again only
// after a change. Text layout and label measuring ask it for every character, so the widths are a table
// look-up that never touches a device.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "document/styles/graph_style.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TFontStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleFont;

  /// The measures are taken when first asked.
  TFontStyle(const TGrFontInfo& info, std::int32_t resolution);
  /// Takes the source's measures when they are fresh.
  TFontStyle(const TFontStyle& source) = default;
  /// The font record, then the resolution as 16 bits.
  explicit TFontStyle(TBaseStream& stream);
  /// "Size" (24 half-points), "Style" (0), "Color" (0) and "Name" ("Arial") under the key.
  static std::unique_ptr<TFontStyle> CreateFromRegistry(std::string_view key, std::int32_t resolution);
  void WriteToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TFontStyle>(*this); }
  /// Resolution and measures take no part: fonts that differ only there are one shared style.
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;
  void SetResolution(std::int32_t dpi) override;

  const TGrFontInfo& Info() const { return info_; }
  /// Replaces the font record; the measures go stale.
  void SetInfo(const TGrFontInfo& info);
  std::int32_t Resolution() const { return resolution_; }
  /// Marks the measures stale.
  void Changed() { stale_ = true; }
  bool IsStale() const { return stale_; }

  // Each measures first when the measures are stale.
  std::int32_t GetPixelSize() const;
  /// Doubled for superscript and subscript.
  std::int32_t GetHeight() const;
  std::int32_t GetAveCharWidth() const;
  std::int32_t GetWidthOfW() const;
  /// Shifted for superscript and subscript.
  std::int32_t GetAscent() const;
  std::int32_t GetDescent() const;
  std::int32_t CharWidth(unsigned char code) const;
  /// The sum of the character widths; 0 for an empty text.
  std::int32_t TextWidth(std::string_view text) const;
  /// The width of each of the first count characters into widths (as many as it holds) and their sum.
  std::int32_t TextWidthN(std::string_view text, std::size_t count, std::span<std::int32_t> widths) const;

 private:
  struct TMeasures {
    std::array<std::int32_t, 256> CharWidths{};
    std::int32_t PixelSize = 0;
    std::int32_t TextHeight = 0;
    std::int32_t AveCharWidth = 0;
    std::int32_t WidthOfW = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
  };
  const TMeasures& Measures() const;
  void UpdateMetrics() const;

  TGrFontInfo info_;
  std::int32_t resolution_;
  mutable TMeasures measures_;
  mutable bool stale_ = true;
};

}  // namespace ventrolo
