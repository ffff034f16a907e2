// The pen and brush styles: the line and the fill of shapes, frames and tables, each holding one attribute
// record of the drawing ports, with its stored form and its values in the user's settings.
#pragma once

#include <string_view>

#include "document/styles/graph_style.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphPort;

class TPenStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStylePen;

  explicit TPenStyle(const TGrPenInfo& info);
  TPenStyle(const TPenStyle& source) = default;
  explicit TPenStyle(TBaseStream& stream);
  /// "Style" (default 1), "Width" (default 2, half a point at 300 dpi) and "Color" (default 0) under the key.
  static std::unique_ptr<TPenStyle> CreateFromRegistry(std::string_view key);
  void WriteToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TPenStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  /// True when the pen draws no line.
  bool IsNone() const { return Info.Style == kPenNone; }

  TGrPenInfo Info;
};

class TBrushStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleBrush;

  explicit TBrushStyle(const TGrBrushInfo& info);
  TBrushStyle(const TBrushStyle& source) = default;
  explicit TBrushStyle(TBaseStream& stream);
  /// "Style" (1), "Color" (0xFFFFFF), "Shade" (2), "Pattern" (0) and "Level" (-128) under the key.
  static std::unique_ptr<TBrushStyle> CreateFromRegistry(std::string_view key);
  void WriteToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TBrushStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  bool IsNone() const { return Info.Kind == kBrushNone; }

  TGrBrushInfo Info;
};

/// Scales the port's pen width with an object's zoom: when the scale differs from 1 by more than 0.0001
/// the width becomes width x scale, rounded, and never below 1; otherwise the pen stays as it is.
void ApplyPenStyle(TGraphPort& port, std::int32_t width, float scale);

}  // namespace ventrolo
