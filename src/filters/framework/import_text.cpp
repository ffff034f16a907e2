#include "filters/framework/import_text.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "document/shapes/geom_shape.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/label/label_pieces.h"
#include "document/text/macro_editor.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSymbolFace = "Symbol";
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
/// Tangents shorter than this are no direction.
constexpr float kTangentTolerance = 1e-4f;
/// Text objects are laid out this wide before they fit their longest line.
constexpr float kUnboundedWidth = 32767.0f;

TFontStyle* StyledFont(TMarkupStyle style, TFontStyle& normal, TMarkupFonts& fonts) {
  std::unique_ptr<TFontStyle>* slot = nullptr;
  TGrFontInfo info = normal.Info();
  switch (style) {
    case TMarkupStyle::Superscript:
      slot = &fonts.Super;
      info.Style = kFontSuperscript;
      break;
    case TMarkupStyle::Subscript:
      slot = &fonts.Sub;
      info.Style = kFontSubscript;
      break;
    case TMarkupStyle::Symbol:
      slot = &fonts.Symbol;
      info.Name = std::string(kSymbolFace);
      break;
    default:
      return &normal;
  }
  if (!*slot) {
    try {
      *slot = std::make_unique<TFontStyle>(info, normal.Resolution());
    } catch (const EFail&) {
      return &normal;
    }
  }
  return slot->get();
}

TRPoint Tangent(TRPoint previous, TRPoint point, TRPoint next, float divisor) {
  const TRPoint a{(point.X - previous.X) / divisor, (point.Y - previous.Y) / divisor};
  const TRPoint b{(next.X - point.X) / divisor, (next.Y - point.Y) / divisor};
  const float sumLength = std::hypot(a.X + b.X, a.Y + b.Y);
  if (sumLength < kTangentTolerance) return {0, 0};
  const float scale = std::hypot(b.X, b.Y) / sumLength;
  return {(a.X + b.X) * scale, (a.Y + b.Y) * scale};
}

/// The lines of a text, split at CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != kCarriageReturn && text[i] != kLineFeed) continue;
    lines.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == kCarriageReturn && text[i + 1] == kLineFeed) ++i;
    start = i + 1;
  }
  return lines;
}

}  // namespace

TMarkupFonts::TMarkupFonts() = default;
TMarkupFonts::~TMarkupFonts() = default;

std::optional<char> NextMarkupChar(std::string_view text, std::size_t& pos, TMarkupStyle& style) {
  for (; pos < text.size(); ++pos) {
    switch (text[pos]) {
      case '}':
        style = TMarkupStyle::Normal;
        break;
      case '^':
        style = TMarkupStyle::Superscript;
        break;
      case '_':
        style = TMarkupStyle::Subscript;
        break;
      case '$':
        style = TMarkupStyle::Symbol;
        break;
      case '{':
        break;
      default:
        return text[pos++];
    }
  }
  style = TMarkupStyle::End;
  return std::nullopt;
}

void InsertMarkupText(TMacroEditor& editor, std::string_view text, bool newParagraph, TFontStyle& normalFont,
                      TMarkupFonts& fonts) {
  if (newParagraph) editor.NewParagraph();
  TMarkupStyle style = TMarkupStyle::Normal;
  std::optional<TMarkupStyle> previous;
  std::size_t pos = 0;
  while (const std::optional<char> c = NextMarkupChar(text, pos, style)) {
    if (style != previous) editor.SetInsertFont(StyledFont(style, normalFont, fonts));
    previous = style;
    editor.InsertString(std::string_view(&*c, 1));
  }
}

void InsertTextRange(TFormatText& text, std::string_view chars, std::size_t from, std::size_t to, TFontStyle* font,
                     const std::vector<std::size_t>* lineStarts) {
  if (chars.empty() || from > to || from >= chars.size()) return;
  to = std::min(to, chars.size() - 1);
  std::vector<std::size_t>::const_iterator nextStart;
  if (lineStarts) nextStart = std::lower_bound(lineStarts->begin(), lineStarts->end(), from);
  std::size_t pieceFrom = from;
  const auto flushPiece = [&](std::size_t end) {
    if (end > pieceFrom) text.InsertText(chars.substr(pieceFrom, end - pieceFrom), font);
  };
  for (std::size_t i = from; i <= to; ++i) {
    if (lineStarts && nextStart != lineStarts->end() && *nextStart == i) {
      flushPiece(i);
      text.InsertParagraphBreak(nullptr, font);
      pieceFrom = i;
      while (nextStart != lineStarts->end() && *nextStart == i) ++nextStart;
    }
    if (chars[i] != kCarriageReturn) continue;
    flushPiece(i);
    if (!lineStarts) text.InsertParagraphBreak(nullptr, font);
    pieceFrom = i + 1;
  }
  flushPiece(to + 1);
}

bool InsertFormattedText(TStyledText* text, TDrawText* owner, TMacroEditor* editor) {
  if (!text || !text->Text || !owner || !owner->Owner || !editor) return false;
  editor->InsertFormatText(*text->Text, false);
  // The inserted blocks still name the text's own styles, which live until the object shares its styles.
  owner->AdoptTextStyles();
  owner->Update();
  text->Text.reset();
  text->Styles.clear();
  return true;
}

std::unique_ptr<TGeomShape> BuildCurveShape(std::span<const TPoint> points, bool smooth, bool closed, float divisor) {
  if (points.empty() || divisor == 0) return nullptr;
  auto shape = std::make_unique<TGeomShape>();
  if (points.size() == 2 || !smooth) {
    for (const TPoint& p : points) shape->AddPoint(static_cast<float>(p.X), static_cast<float>(p.Y));
    if (closed && points.size() > 2) shape->Close();
    return shape;
  }
  const std::size_t n = points.size();
  const auto tangentAt = [&](std::size_t i) -> TRPoint {
    const bool first = i == 0;
    const bool last = i + 1 == n;
    if (!closed && (first || last)) return {0, 0};
    return Tangent(PointToRPoint(points[first ? n - 1 : i - 1]), PointToRPoint(points[i]),
                   PointToRPoint(points[last ? 0 : i + 1]), divisor);
  };
  shape->AddPoint(static_cast<float>(points[0].X), static_cast<float>(points[0].Y));
  const TRPoint firstTangent = tangentAt(0);
  TRPoint previous = firstTangent;
  for (std::size_t i = 1; i < n; ++i) {
    const TRPoint own = tangentAt(i);
    shape->AddBezierPoint(static_cast<float>(points[i].X), static_cast<float>(points[i].Y), previous.X, previous.Y,
                          own.X, own.Y);
    previous = own;
  }
  if (closed) shape->CloseBezier(previous.X, previous.Y, firstTangent.X, firstTangent.Y);
  return shape;
}

std::unique_ptr<TDrawText> CreateTextObject(std::span<const std::string> lines, TPicture& picture, const TRRect& rect,
                                            const TParFormat& paragraph, const TGrFontInfo& font) {
  if (lines.empty()) return nullptr;
  try {
    TParStyle parStyle(paragraph);
    TFontStyle fontStyle(font, picture.Resolution());
    TFormatText text(&parStyle, static_cast<std::int32_t>(kUnboundedWidth), &fontStyle);
    text.Resolution = picture.Resolution();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text.InsertParagraphBreak(&parStyle, &fontStyle);
      if (!lines[i].empty()) text.InsertText(lines[i], &fontStyle);
    }
    std::unique_ptr<TDrawText> object = TDrawText::CreateWithText(picture, false, text, rect);
    object->Update();
    return object;
  } catch (const EFail&) {
    return nullptr;
  }
}

std::unique_ptr<TDrawText> CreateTextObjectFromString(TPicture& owner, std::string_view text, const TRRect& rect,
                                                      const TGrFontInfo& font, bool markup,
                                                      const TParFormat* paragraph) {
  if (text.empty()) return nullptr;
  try {
    TParStyle parStyle(paragraph ? *paragraph : DefaultParRecord());
    TFontStyle fontStyle(font, owner.Resolution());
    TFormatText formatted(&parStyle, static_cast<std::int32_t>(rect.Right - rect.Left), &fontStyle);
    formatted.Resolution = owner.Resolution();
    std::vector<std::unique_ptr<TFontStyle>> pieceFonts;
    const std::vector<std::string_view> lines = SplitLines(text);
    // A colour code is a piece of its own: the colour holds for what follows, over line ends too, while
    // every other change of the font ends with its piece.
    TColor color = font.Color;
    const auto pieceStart = [&font, &color] {
      TGrFontInfo info = font;
      info.Color = color;
      return info;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) formatted.InsertParagraphBreak(&parStyle, &fontStyle);
      if (!markup) {
        if (!lines[i].empty()) formatted.InsertText(lines[i], &fontStyle);
        continue;
      }
      std::size_t pos = 0;
      std::string piece;
      for (TGrFontInfo info = pieceStart(); NextMarkupPiece(lines[i], pos, piece, info); info = pieceStart()) {
        color = info.Color;
        if (piece.empty()) continue;
        pieceFonts.push_back(std::make_unique<TFontStyle>(info, owner.Resolution()));
        formatted.InsertText(piece, pieceFonts.back().get());
      }
    }
    std::unique_ptr<TDrawText> object = TDrawText::CreateWithText(owner, false, formatted, rect);
    object->FitWidthToLines(rect.Right - rect.Left);
    return object;
  } catch (const EFail&) {
    return nullptr;
  }
}

}  // namespace ventrolo
