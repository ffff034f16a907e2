// The Qt side of a realised font, for the drawing back ends of this folder only.
#pragma once

#include <QRawFont>

#include "platform/graphics/device_font.h"

namespace ventrolo {

class TQtDeviceFont final : public TDeviceFont {
 public:
  explicit TQtDeviceFont(const TFontRequest& request);

  std::string FamilyName() const override;
  std::vector<std::uint8_t> FontTable(std::string_view tag) const override;
  std::uint32_t GlyphIndex(unsigned char code) const override { return glyphs_[code]; }

  const QRawFont& Raw() const { return raw_; }
  /// The horizontal scale of a request with its own character width; 1 for the face's own proportions.
  double Stretch() const { return stretch_; }

 private:
  void Measure();

  QRawFont raw_;
  std::array<std::uint32_t, 256> glyphs_{};
  double stretch_ = 1.0;
};

}  // namespace ventrolo
