#include "document/text/rtf/rtf_writer.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/mem_stream.h"
#include "base/strings.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"
#include "document/text/rtf/rtf_reader.h"

namespace ventrolo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSymbolFace = "SYMBOL";

const TFormatText& Checked(const TFormatText* text, const TRTFStreamWriter& writer) {
  if (!text) RaiseFail(writer);
  return *text;
}

}  // namespace

TRTFStreamWriter::TRTFStreamWriter(const TFormatText* text, TBaseStream& stream)
    : text_(Checked(text, *this)), stream_(stream) {
  CollectTables();
  WriteHeader();
  WriteBody();
}

void TRTFStreamWriter::Write(std::string_view text) { stream_.Write(text.data(), text.size()); }

void TRTFStreamWriter::CollectTables() {
  for (const TFontStyle* font : text_.UsedFonts()) {
    const auto sameName = std::find_if(fonts_.begin(), fonts_.end(), [font](const TFontEntry& entry) {
      return entry.Font->Info().Name == font->Info().Name;
    });
    fonts_.push_back({font, sameName != fonts_.end() ? sameName->Number : nextNumber_++});
    if (std::find(colors_.begin(), colors_.end(), font->Info().Color) == colors_.end()) {
      colors_.push_back(font->Info().Color);
    }
  }
}

std::int32_t TRTFStreamWriter::NumberOfName(const TFontStyle& font) const {
  for (const TFontEntry& entry : fonts_) {
    if (entry.Font->Info().Name == font.Info().Name) return entry.Number;
  }
  return -1;
}

void TRTFStreamWriter::WriteHeader() {
  Write("{\\rtf96\\ansi\\deff0{\\fonttbl");
  Write(kLineEnd);
  std::vector<std::string_view> written;
  for (const TFontEntry& entry : fonts_) {
    const std::string& name = entry.Font->Info().Name;
    if (std::find(written.begin(), written.end(), name) != written.end()) continue;
    written.push_back(name);
    Write(fmt::format("{{\\f{}\\fnil{} {};}}", entry.Number, UpStr(name) == kSymbolFace ? "\\fcharset2" : "", name));
  }
  Write("}");
  Write(kLineEnd);
  Write("{\\colortbl ");
  for (const TColor color : colors_) {
    Write(fmt::format("\\red{}\\green{}\\blue{};", RedOf(color), GreenOf(color), BlueOf(color)));
  }
  Write("}");
  Write(fmt::format("\\paperw{}\\margl0\\margr0", UnitsToTwips(text_.Width, text_.Resolution)));
  Write(kLineEnd);
  Write("\\pard\\sl000");
  Write(kLineEnd);
}

void TRTFStreamWriter::WriteBody() {
  for (const auto& paragraph : text_) {
    Write("{");
    Write(ParagraphWords(*paragraph->Style));
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        Write("{\\plain");
        Write(BlockWords(*block->Font));
        Write(" ");
        WriteEscaped(block->View());
        Write("}");
      }
    }
    Write("\\par}");
    Write(kLineEnd);
  }
  Write("}");
  Write(kLineEnd);
}

std::string TRTFStreamWriter::ParagraphWords(const TParStyle& style) const {
  const TParFormat& format = style.Format();
  std::string words = "\\pard";
  if (format.Justification == kJustifyRight) words += "\\qr";
  if (format.Justification == kJustifyCentre) words += "\\qc";
  if (format.Justification == kJustifyBoth) words += "\\qj";
  const auto length = [&](std::string_view word, std::int32_t value) {
    if (value != 0) words += fmt::format("\\{}{}", word, UnitsToTwips(value, text_.Resolution));
  };
  length("fi", format.FirstLineIndent);
  length("li", format.LeftIndent);
  length("ri", format.RightIndent);
  length("sb", format.SpaceBefore);
  length("sa", format.SpaceAfter);
  return words;
}

std::string TRTFStreamWriter::BlockWords(const TFontStyle& font) const {
  const TGrFontInfo& info = font.Info();
  std::string words = fmt::format("\\f{}\\fs{}", NumberOfName(font), info.Size);
  if (info.Style & kFontBold) words += "\\b";
  if (info.Style & kFontItalic) words += "\\i";
  if (info.Style & kFontStrikeOut) words += "\\strike";
  if (info.Style & kFontUnderline) words += "\\ul";
  if ((info.Style & kFontScriptMixed) == kFontSuperscript) words += "\\super";
  if ((info.Style & kFontScriptMixed) == kFontSubscript) words += "\\sub";
  if (info.Color != 0) {
    const auto at = std::find(colors_.begin(), colors_.end(), info.Color);
    if (at != colors_.end()) words += fmt::format("\\cf{}", at - colors_.begin());
  }
  return words;
}

void TRTFStreamWriter::WriteEscaped(std::string_view chars) {
  std::string escaped;
  escaped.reserve(chars.size());
  for (const char c : chars) {
    if (c == '\t') {
      escaped += "\\tab ";
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') escaped += '\\';
    escaped += c;
  }
  Write(escaped);
}

std::string FormatTextToRtf(const TFormatText* text) {
  if (!text) return {};
  TMemStream stream;
  TRTFStreamWriter writer(text, stream);
  return stream.ToString();
}

}  // namespace ventrolo
