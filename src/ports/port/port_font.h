// The font state of a drawing port: the font record with a character width, an escapement and a
// TrueType-only switch, and, once the port has realised it, the font's metrics and the widths of its 256
// characters. Superscript and subscript are the same face at 65 % of the height, with ascent and descent
// shifted so that script text written on a normal baseline sits raised or lowered.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/device_font.h"
#include "ports/port/port_objects.h"

namespace ventrolo {

class TPortFont : public TPortObject {
 public:
  explicit TPortFont(TGraphPort* port);

  const TGrFontInfo& Info() const { return info_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Escapement() const { return escapement_; }
  bool TrueTypeOnly() const { return true_type_only_; }
  bool IsScriptFont() const { return (info_.Style & kFontScriptMixed) != 0; }

  void SetDefault();
  void SetInfo(const TGrFontInfo& info);
  void SetColor(TColor color);
  void Define(std::string_view name, std::int32_t size, std::uint16_t style, TColor color);
  void SetName(std::string_view name);
  void SetSize(std::int32_t size);
  void SetPixelHeight(std::int32_t height);
  void SetWidth(std::int32_t width) { Store(width_, width); }
  void SetEscapement(std::int32_t escapement) { Store(escapement_, escapement); }
  void AddStyle(std::uint16_t bit);
  void RemoveStyle(std::uint16_t bit);
  void SetStyle(std::uint16_t style);
  void SetTrueTypeOnly() { Store(true_type_only_, true); }
  void ClearTrueTypeOnly() { Store(true_type_only_, false); }
  /// A font chosen in a font dialog; its height is taken as screen pixels whatever the port's resolution.
  void SetLogFont(const TFontRequest& request);

  /// The pixel height at the port's resolution, reduced for superscript and subscript; at least 1.
  std::int32_t PixelHeight() const;
  /// What the device is asked for.
  TFontRequest GetLogFont() const;

  // Measures of the realised font; each realises the font through the port first when it changed.
  std::int32_t Height();
  std::int32_t RealHeight();
  std::int32_t Ascent();
  std::int32_t Descent();
  std::int32_t AveCharWidth();
  std::int32_t CharWidthW() { return CharWidth('W'); }
  std::int32_t CharWidth(unsigned char code);
  std::int32_t TextWidth(std::string_view text);
  /// The width of each character of text into advances (as many as fit) and their sum.
  std::int32_t TextWidthBuf(std::string_view text, std::span<std::int32_t> advances);
  const std::array<std::int32_t, 256>& GetCharWidths();
  const TTextMetrics& Metrics();

  /// Called by the port as it realises the font: false when a TrueType-only font is not an outline face.
  bool ReadTextMetrics(const TDeviceFont& font);
  /// The width table and metrics of the realised font; for a script font also the full-size metrics.
  void ReadCharWidths(const TDeviceFont& font);

 private:
  void RealizeIfChanged();
  void ResetWidth();
  void ApplyColor();

  std::array<std::int32_t, 256> widths_{};
  TTextMetrics metrics_;
  TTextMetrics full_metrics_;
  TGrFontInfo info_;
  std::int32_t width_ = 0;
  std::int32_t escapement_ = 0;
  bool true_type_only_ = true;
};

}  // namespace ventrolo
