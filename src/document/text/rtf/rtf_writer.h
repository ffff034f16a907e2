// Writes formatted text as Rich Text Format in a small fixed dialect: a header with the font and colour
// tables and the layout width, each paragraph as a group with its paragraph words, each block as a group
// with its font words. The reader gives the same text back; soft line breaks are not written, the reader
// breaks again at the width. Bytes 128 to 255 are written as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TFormatText;
class TParStyle;

class TRTFStreamWriter {
 public:
  /// Writes the whole text; raises EFail for a null text.
  TRTFStreamWriter(const TFormatText* text, TBaseStream& stream);

 private:
  struct TFontEntry {
    const TFontStyle* Font;
    std::int32_t Number;
  };

  void CollectTables();
  void WriteHeader();
  void WriteBody();
  std::string ParagraphWords(const TParStyle& style) const;
  std::string BlockWords(const TFontStyle& font) const;
  void WriteEscaped(std::string_view chars);
  std::int32_t NumberOfName(const TFontStyle& font) const;
  void Write(std::string_view text);

  const TFormatText& text_;
  TBaseStream& stream_;
  std::vector<TFontEntry> fonts_;
  std::int32_t nextNumber_ = 0;
  std::vector<TColor> colors_;
};

/// Empty for a null text.
std::string FormatTextToRtf(const TFormatText* text);

}  // namespace ventrolo
