// Fonts, paragraph styles and texts for the tests of formatted text. "Courier New" gives every character
// one advance, so that line breaks can be counted in characters.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"

namespace ventrolo::test {

class TextFixture : public ::testing::Test {
 protected:
  static constexpr std::int32_t kResolution = 300;

  TFontStyle* Font(std::int32_t size = 20, std::uint16_t style = 0, const std::string& name = "Courier New",
                   TColor color = 0) {
    fonts_.push_back(std::make_unique<TFontStyle>(TGrFontInfo{size, style, color, name}, kResolution));
    return fonts_.back().get();
  }
  TParStyle* Par(TParFormat format = DefaultParRecord()) {
    pars_.push_back(std::make_unique<TParStyle>(format));
    return pars_.back().get();
  }
  TParStyle* Par(std::uint8_t justification) {
    TParFormat format = DefaultParRecord();
    format.Justification = justification;
    return Par(format);
  }
  /// A text of the width in characters of the default Courier font.
  std::unique_ptr<TFormatText> Text(std::int32_t widthInChars, TParStyle* style = nullptr) {
    return std::make_unique<TFormatText>(style ? style : Par(), widthInChars * CharWidth(), mono_);
  }
  std::int32_t CharWidth() const { return mono_->CharWidth('a'); }

  /// The text of every line, paragraph by paragraph; "|" ends a paragraph.
  static std::vector<std::string> Lines(const TFormatText& text) {
    std::vector<std::string> lines;
    for (const auto& paragraph : text) {
      for (const auto& line : *paragraph) {
        std::string chars;
        for (const auto& block : *line) chars += block->View();
        lines.push_back(chars);
      }
      lines.back() += "|";
    }
    return lines;
  }

  // The styles outlive the texts that the tests make.
  std::vector<std::unique_ptr<TFontStyle>> fonts_;
  std::vector<std::unique_ptr<TParStyle>> pars_;
  TFontStyle* mono_ = Font();
};

}  // namespace ventrolo::test
