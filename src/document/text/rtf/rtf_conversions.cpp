#include "document/text/rtf/rtf_conversions.h"

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/style_defaults.h"
#include "document/text/draw_text.h"
#include "document/text/macro_editor.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/rtf/rtf_writer.h"

namespace ventrolo {
namespace {

constexpr std::string_view kRtfStart = "{\\rtf";
constexpr std::string_view kBlankLine = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kLabelMinus = '~';
/// The width of a label's text: each run breaks nowhere, the label being one word.
constexpr std::int32_t kLabelTextWidth = 10;
/// Text objects are read at the resolution of pages.
constexpr std::int32_t kPageTextResolution = 300;

enum class TScript : std::uint8_t { Normal = 0, Super = 1, Sub = 2 };

bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDecDigit(c); }

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsPlainText(std::string_view text) {
  const std::string_view trimmed = TrimControls(text);
  return trimmed.empty() || !trimmed.starts_with(kRtfStart);
}

std::string CollapseBlankLines(std::string_view text) {
  std::string result(text);
  for (std::size_t at = result.find(kBlankLine); at != std::string::npos; at = result.find(kBlankLine, at)) {
    result.erase(at, kLineEnd.size());
  }
  return result == kLineEnd ? std::string() : result;
}

std::string RtfToPlainTextCollapsed(std::string_view rtf, bool collapse) {
  if (rtf.empty()) return {};
  TFixedMemStream stream(rtf);
  TRTFProcessor processor;
  std::string text;
  processor.ParsePlain(stream, false, text);
  return collapse ? CollapseBlankLines(text) : text;
}

std::string PlainTextOf(std::string_view text, bool collapse) {
  if (!IsPlainText(text)) return RtfToPlainTextCollapsed(text, collapse);
  return collapse ? CollapseBlankLines(text) : std::string(text);
}

std::string FormatTextToPlain(const TFormatText* text) {
  std::string plain;
  if (!text) return plain;
  for (const auto& paragraph : *text) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        std::string chars(block->View());
        if (block->Font->Info().Style == kFontSuperscript) std::replace(chars.begin(), chars.end(), '-', kLabelMinus);
        plain += chars;
      }
    }
  }
  return plain;
}

std::string RtfToPlainText(std::string_view rtf) {
  TStyledText text = RtfToFormatText(rtf);
  return FormatTextToPlain(text.Text.get());
}

void LayoutFormulaText(TStyledText& target, std::string_view label, const TFontStyle& font) {
  if (label.empty() || !target.Text) return;
  TGrFontInfo scripts[3] = {font.Info(), font.Info(), font.Info()};
  scripts[static_cast<int>(TScript::Super)].Style = kFontSuperscript;
  scripts[static_cast<int>(TScript::Sub)].Style = kFontSubscript;
  TScript state = TScript::Normal;
  std::string run;
  const auto flush = [&](TScript next) {
    if (!run.empty()) {
      TFontStyle* runFont =
          target.Keep(std::make_unique<TFontStyle>(scripts[static_cast<int>(state)], DefaultTextResolution));
      target.Text->InsertString(run, runFont);
      run.clear();
    }
    state = next;
  };
  char previous = '\0';
  for (const char c : label) {
    const bool countDigit = IsDecDigit(c) && (IsLetterOrDigit(previous) || previous == ')' || previous == ']');
    const bool chargeSign = (c == '+' || c == kLabelMinus) && IsLetterOrDigit(previous);
    const char shown = chargeSign && c == kLabelMinus ? '-' : c;
    switch (state) {
      case TScript::Normal:
        if (countDigit && !IsDecDigit(previous)) {
          flush(TScript::Sub);
        } else if (chargeSign) {
          flush(TScript::Super);
        }
        break;
      case TScript::Super:
        if (countDigit) {
          flush(TScript::Sub);
        } else if (!chargeSign) {
          flush(TScript::Normal);
        }
        break;
      case TScript::Sub:
        if (chargeSign) {
          flush(TScript::Super);
        } else if (!countDigit) {
          flush(TScript::Normal);
        }
        break;
    }
    run += shown;
    previous = c;
  }
  flush(TScript::Normal);
  // A leading run of signs and digits (a coefficient, a bare charge) stays normal.
  for (const auto& paragraph : *target.Text) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        if (block->IsEmpty()) continue;
        if (block->View().find_first_not_of("+-0123456789") != std::string_view::npos) return;
        TGrFontInfo info = block->Font->Info();
        info.Style = 0;
        block->Font = target.Keep(std::make_unique<TFontStyle>(info, DefaultTextResolution));
      }
    }
  }
}

std::string TextToRtf(std::string_view label, const TFontStyle* font, const TParStyle* style) {
  TStyledText text;
  const TFontStyle& base =
      font ? *font : *text.Keep(std::make_unique<TFontStyle>(DefaultFontInfo(), DefaultTextResolution));
  TParStyle* parStyle = text.Keep(std::make_unique<TParStyle>(style ? style->Format() : DefaultParRecord()));
  TFontStyle* first = text.Keep(std::make_unique<TFontStyle>(base));
  text.Text = std::make_unique<TFormatText>(parStyle, kLabelTextWidth, first);
  LayoutFormulaText(text, label, base);
  return FormatTextToRtf(text.Text.get());
}

TDrawText* CreateDrawTextFromRtf(std::string_view rtf, std::int32_t start, std::int32_t length, TRect& rect,
                                 TPicture* picture, std::int32_t width) {
  if (rtf.empty() || !picture) return nullptr;
  TFixedMemStream stream(rtf);
  TRTFProcessor processor;
  TStyledText parsed = processor.Parse(stream, kPageTextResolution, false, width);
  if (!parsed) return nullptr;
  try {
    TMacroEditor editor(parsed.Text.get(), nullptr);
    editor.GoToIndex(std::clamp(start, 0, editor.LastIndex()));
    editor.MoveRight(length, true);
    const std::unique_ptr<TFormatText> selection = editor.CopySelection();
    std::unique_ptr<TDrawText> object =
        TDrawText::CreateWithText(*picture, false, *selection,
                                  TRRect{static_cast<float>(rect.Left), static_cast<float>(rect.Top),
                                         static_cast<float>(rect.Right), static_cast<float>(rect.Bottom)});
    object->SetFrameSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
    object->Update();
    object->Move(static_cast<float>(rect.Left) - object->Bounds.Left,
                 static_cast<float>(rect.Top) - object->Bounds.Top);
    object->Update();
    rect.Bottom = RoundSingleClamped(object->Bounds.Bottom);
    return static_cast<TDrawText*>(picture->Insert(std::move(object)));
  } catch (const EFail&) {
    return nullptr;
  }
}

}  // namespace ventrolo
