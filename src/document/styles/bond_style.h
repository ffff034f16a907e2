// The bond style (style kind 130): how the bonds of drawn molecules look. Seven pens, one for each bond
// drawing kind (orders 1 to 7), and eleven dimensions in 1/300 inch: double-bond spacing and the end gap of
// its inner line, triple-bond spacing and the end gap of its side lines, wedge width, hashed-wedge width,
// hash spacing, arrowhead length and half-width, zigzag width and step.
//
// Stored form: a format byte (0), a version byte (0, ignored), seven pen style records, then the eleven
// dimensions as 16-bit values.
#pragma once

#include <array>
#include <memory>

#include "document/styles/graph_style.h"
#include "document/styles/pen_brush_styles.h"

namespace ventrolo {

/// GetSizes gives the eleven dimensions, the seven pen widths, then the caller's extra length.
inline constexpr std::size_t kBondStyleSizes = 19;

class TBondStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleBond;

  TBondStyle();
  TBondStyle(const TBondStyle& source);
  /// A nested record that gives no pen is replaced by the pen that a new style has in its place.
  explicit TBondStyle(TBaseStream& stream);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TBondStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  /// True when the other style is this one scaled by the factor; the first dimension does not count.
  bool SameAs(const TBondStyle& other, double factor) const;
  /// Every pen: the standard width in the colour.
  void SetColor(TColor color);
  /// Pen widths by the first pen, every dimension by the first.
  void ScaleSizes(std::int32_t penWidth, std::int32_t size);
  /// Pen widths by the first pen; the line dimensions by the wedge width, hash and zigzag steps by the hash
  /// spacing.
  void ScaleAllSizes(std::int32_t penWidth, std::int32_t sizeA, std::int32_t sizeB);
  void RenewPens();
  std::array<float, kBondStyleSizes> GetSizes(std::int32_t extra) const;
  /// Values that are marked as mixed stay as they are; so does extra.
  void SetSizes(const std::array<float, kBondStyleSizes>& sizes, std::int32_t& extra);
  static void ScaleSizeArray(std::array<float, kBondStyleSizes>& sizes, float factor);

  std::array<std::unique_ptr<TPenStyle>, 7> Pens;
  std::array<std::int32_t, 11> Dims;

 private:
  void ScalePenWidths(std::int32_t penWidth);
};

}  // namespace ventrolo
