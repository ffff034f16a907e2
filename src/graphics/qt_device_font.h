// The Qt side of a realised font, for the drawing back ends of this folder only.
#pragma once

#include <QRawFont>
#include <mutex>

#include "graphics/device_font.h"
#include "graphics/sfnt_file.h"

namespace ventrolo {

class TQtDeviceFont final : public TDeviceFont {
 public:
  explicit TQtDeviceFont(const TFontRequest& request);

  std::string FamilyName() const override;
  std::vector<std::uint8_t> FontTable(std::string_view tag) const override;
  std::optional<std::vector<std::uint8_t>> FontTableRange(std::string_view tag, std::uint32_t offset,
                                                          std::uint32_t length) const override;
  std::string FontFilePath() const override { return FileDirectory().Path; }
  std::uint32_t GlyphIndex(unsigned char code) const override { return glyphs_[code]; }

  const QRawFont& Raw() const { return raw_; }
  /// The horizontal scale of a request with its own character width; 1 for the face's own proportions.
  double Stretch() const { return stretch_; }

 private:
  void Measure();
  /// The file of the face and where each table lies in it, found once; no path when the face is not a file
  /// whose "head" table is the one that the face reads.
  const TSfntFileDirectory& FileDirectory() const;

  QRawFont raw_;
  std::array<std::uint32_t, 256> glyphs_{};
  double stretch_ = 1.0;
  mutable std::once_flag directoryOnce_;
  mutable TSfntFileDirectory directory_;
};

}  // namespace ventrolo
