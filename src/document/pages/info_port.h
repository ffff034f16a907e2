// A drawing port that measures and draws nothing: it answers the resolution, font and formatted-text
// questions of font styles, text objects and layout code at a logical resolution (300 for every picture)
// from the unhinted font measures of the drawing layer, whatever the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ports/port/graph_port.h"

namespace ventrolo {

class TFormText;

/// The kind bit of measuring ports.
inline constexpr std::uint8_t kPortMeasuring = 0x20;

class TGraphInfoPort : public TGraphPort {
 public:
  explicit TGraphInfoPort(std::int32_t resolution);
  ~TGraphInfoPort() override;

  std::int32_t Resolution() const override { return resolution_; }
  void BeginFormText() override;
  void EndFormText() override;
  void ClearFormText() override;
  void GetFormTextExtent(TRect& rect) override;
  void WriteText(std::string_view text) override;
  void LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) override;
  void NewLine() override;
  /// Realises the port font from the drawing layer; an unusable face is measured as "Arial".
  void RealizeFont() override;

  bool InFormText() const { return inFormText_; }
  TFormText* FormText() const { return formText_.get(); }

 private:
  std::int32_t resolution_;
  bool inFormText_ = false;
  std::unique_ptr<TFormText> formText_;
  TGrFontInfo savedFont_;
};

}  // namespace ventrolo
