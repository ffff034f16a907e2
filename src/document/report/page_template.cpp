#include "document/report/page_template.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/label/label_pieces.h"
#include "document/text/rtf/rtf_conversions.h"
#include "ports/port/font_records.h"

namespace ventrolo {
namespace {

constexpr std::string_view kRtfStart = "{\\rtf";
constexpr float kPointsPerInch = 72.0f;
/// Texts are made in a frame this many inches square, then sized to where they go.
constexpr std::int32_t kMakingFrameInches = 10;

// Font sizes in half-points and style words of the parts of a page.
constexpr std::int32_t kBodySize = 16;
constexpr std::int32_t kTitleSize = 32;
constexpr std::int32_t kSubtitleSize = 24;
constexpr std::uint16_t kNameStyle = kFontBold | kFontItalic;
constexpr std::uint16_t kTitleStyle = kFontBold;

/// The value column is this much wider than the mean value.
constexpr float kValueColumnFactor = 1.2f;

std::string LinesWithCarriageReturns(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      lines += '\r';
      ++i;
    } else {
      lines += text[i] == '\n' ? '\r' : text[i];
    }
  }
  return lines;
}

float Points(const TPicture& picture, float points) {
  return static_cast<float>(picture.Resolution()) / kPointsPerInch * points;
}

/// Sizes a text to the width (its height following its lines) and puts its top-left corner at the point.
void PlaceText(TDrawText& text, float left, float top, float width, float height) {
  text.SetFrameSize(width, height);
  text.Update();
  const TRRect b = text.GetBounds();
  text.Move(left - b.Left, top - b.Top);
}

}  // namespace

TRpPageTemplate::TRpPageTemplate(const TFontRequest* logFont) {
  TGrFontInfo base = DefaultFontInfo();
  if (logFont) FontRecFromLogFont(base, LogFontOf(*logFont));
  BodyFont = base;
  BodyFont.Size = kBodySize;
  NameFont = BodyFont;
  NameFont.Style = kNameStyle;
  ValueFont = BodyFont;
  TitleFont = BodyFont;
  TitleFont.Size = kTitleSize;
  TitleFont.Style = kTitleStyle;
  SubtitleFont = BodyFont;
  SubtitleFont.Size = kSubtitleSize;
  SubtitleFont.Style = kTitleStyle;
  AddSection();
}

TRpPageTemplate::~TRpPageTemplate() = default;

void TRpPageTemplate::AddEntry(std::optional<std::string> name, std::optional<std::string> value) {
  if (Sections.empty()) AddSection();
  Sections.back().Add(std::move(name), std::move(value));
}

template <typename S>
S* TRpPageTemplate::Cache(std::unique_ptr<S> style) {
  for (TGraphStyle* cached : styleCache_) {
    if (cached->IsEqual(*style)) return static_cast<S*>(cached);
  }
  S* kept = style.get();
  styleCache_.Insert(std::move(style));
  return kept;
}

TFontStyle* TRpPageTemplate::CacheFontStyle(const TGrFontInfo& font, std::int32_t resolution) {
  return Cache(std::make_unique<TFontStyle>(font, resolution));
}

TParStyle* TRpPageTemplate::CacheParStyle(const TParFormat& format) {
  return Cache(std::make_unique<TParStyle>(format));
}

TPenStyle* TRpPageTemplate::CachePenStyle() { return Cache(std::make_unique<TPenStyle>(DefaultPenInfo())); }

TBrushStyle* TRpPageTemplate::CacheBrushStyle() {
  TGrBrushInfo brush = DefaultBrushInfo();
  brush.Kind = kBrushNone;
  return Cache(std::make_unique<TBrushStyle>(brush));
}

TDrawText* TRpPageTemplate::MakeText(TPicture& picture, const TGrFontInfo& font, bool markup, std::string_view text,
                                     const TParFormat& format) {
  if (text.empty()) return nullptr;
  const std::int32_t size = kMakingFrameInches * picture.Resolution();
  if (text.starts_with(kRtfStart)) {
    TRect rect{0, 0, size, size};
    return CreateDrawTextFromRtf(text, 0, static_cast<std::int32_t>(text.size()), rect, &picture, size);
  }
  TParStyle* parStyle = CacheParStyle(format);
  TFontStyle* fontStyle = CacheFontStyle(font, picture.Resolution());
  TFormatText formatted(parStyle, size, fontStyle);
  formatted.Resolution = picture.Resolution();
  const std::string lines = LinesWithCarriageReturns(text);
  std::size_t start = 0;
  while (start <= lines.size()) {
    const std::size_t end = std::min(lines.find('\r', start), lines.size());
    const std::string_view line = std::string_view(lines).substr(start, end - start);
    if (markup) {
      std::size_t pos = 0;
      std::string piece;
      for (TGrFontInfo info = font; NextMarkupPiece(line, pos, piece, info); info = font) {
        if (!piece.empty()) formatted.InsertText(piece, CacheFontStyle(info, picture.Resolution()));
      }
    } else if (!line.empty()) {
      formatted.InsertText(line, fontStyle);
    }
    if (end >= lines.size()) break;
    formatted.InsertParagraphBreak(parStyle, fontStyle);
    start = end + 1;
  }
  const TRRect rect{0, 0, static_cast<float>(size), static_cast<float>(size)};
  return static_cast<TDrawText*>(picture.Insert(TDrawText::CreateWithText(picture, false, formatted, rect)));
}

TDrawText* MakeTemplateText(TRpPageTemplate& pageTemplate, TPicture* picture, const TGrFontInfo& font, bool markup,
                            std::string_view text, const TParFormat& format) {
  return picture ? pageTemplate.MakeText(*picture, font, markup, text, format) : nullptr;
}

void TRpPageTemplate::PlaceTitle(TRect& area, TPicture& picture, const TRRect& existing) {
  if (!Title || Title->empty()) return;
  TParFormat format = DefaultParRecord();
  format.Justification = kJustifyCentre;
  format.SpaceAfter = TrueRound(Points(picture, 4));
  TDrawText* title = MakeText(picture, TitleFont, false, *Title, format);
  if (!title) return;
  float left = static_cast<float>(area.Left);
  float top = static_cast<float>(area.Top);
  if (static_cast<float>(area.Left) + static_cast<float>(area.Width()) / 2 < existing.Right) {
    top = std::max(top, existing.Bottom);
  } else {
    left = std::max(left, existing.Right);
  }
  PlaceText(*title, left, top, static_cast<float>(area.Right) - left, static_cast<float>(area.Height()));
  area.Top = RoundSingleClamped(title->GetBounds().Bottom);
}

void TRpPageTemplate::PlaceHeaderItems(TRect& area, TPicture& picture) {
  if (HeaderItems.empty()) return;
  std::vector<TDrawText*> columns[2];
  for (const TRpHeaderItem& item : HeaderItems) {
    TDrawText* text = MakeText(picture, BodyFont, false, item.Text, DefaultParRecord());
    if (!text) continue;
    text->SetFrameSize(static_cast<float>(area.Width()), static_cast<float>(area.Height()));
    text->Update();
    columns[item.Right ? 1 : 0].push_back(text);
  }
  float bottom = static_cast<float>(area.Top);
  for (int side = 0; side < 2; ++side) {
    float width = 0;
    for (const TDrawText* text : columns[side])
      width = std::max(width, static_cast<float>(text->Text->MaxLineWidth()) + 1);
    const float left = side == 0 ? static_cast<float>(area.Left) : static_cast<float>(area.Right) - width;
    float y = static_cast<float>(area.Top);
    for (TDrawText* text : columns[side]) {
      PlaceText(*text, left, y, width, static_cast<float>(area.Height()));
      y = text->GetBounds().Bottom;
    }
    bottom = std::max(bottom, y);
  }
  area.Top = RoundSingleClamped(bottom);
}

void TRpPageTemplate::PlaceFooter(TRect& area, TPicture& picture) {
  if (!Footer || Footer->empty()) return;
  TDrawText* footer = MakeText(picture, BodyFont, false, *Footer, DefaultParRecord());
  if (!footer) return;
  footer->SetFrameSize(static_cast<float>(area.Width()), static_cast<float>(area.Height()));
  footer->Update();
  const TRRect b = footer->GetBounds();
  footer->Move(static_cast<float>(area.Left) - b.Left, static_cast<float>(area.Bottom) - b.Bottom);
  area.Bottom = RoundSingleClamped(static_cast<float>(area.Bottom) - b.Height() - Points(picture, 8));
}

void TRpPageTemplate::LayoutSection(const TRpPageDataList& section, TRect& area, TPicture& picture) {
  struct TEntry {
    TDrawText* name = nullptr;
    TDrawText* value = nullptr;
  };
  TParFormat format = DefaultParRecord();
  format.SpaceBefore = TrueRound(Points(picture, 2));
  std::vector<TEntry> entries;
  for (const TRpPageData& data : section.Entries) {
    if (!data.Name || !data.Value) continue;
    TEntry entry;
    entry.value = MakeText(picture, ValueFont, true, *data.Value, format);
    if (!entry.value) continue;
    if (ShowNames) entry.name = MakeText(picture, NameFont, true, *data.Name, format);
    for (TDrawText* text : {entry.name, entry.value}) {
      if (!text) continue;
      text->SetFrameSize(static_cast<float>(area.Width()), static_cast<float>(area.Height()));
      text->Update();
    }
    entries.push_back(entry);
  }
  if (entries.empty()) return;

  const float pt = Points(picture, 1);
  float widestName = 0;
  float valueSum = 0;
  for (const TEntry& entry : entries) {
    if (entry.name) widestName = std::max(widestName, static_cast<float>(entry.name->Text->MaxLineWidth()));
    valueSum += static_cast<float>(entry.value->Text->MaxLineWidth());
  }
  const float nameColumn = ShowNames ? widestName + 8 * pt : 4 * pt;
  const float valueColumn = kValueColumnFactor * (valueSum / static_cast<float>(entries.size())) + 4 * pt;
  const float cell = nameColumn + valueColumn;
  const float areaLeft = static_cast<float>(area.Left);
  const float areaRight = static_cast<float>(area.Right);
  float x = areaLeft;
  float y = static_cast<float>(area.Top);
  float h = 0;
  std::vector<TRRect> frames;
  for (TEntry& entry : entries) {
    float w = static_cast<float>(entry.value->Text->MaxLineWidth()) + 2;
    if ((x > areaLeft && x + nameColumn + w > areaRight) || section.NewLine) {
      x = areaLeft;
      y += h;
      h = 0;
    }
    if (x + nameColumn + w + 4 * pt > areaRight) {
      w = std::max(areaRight - x - nameColumn - 4 * pt, static_cast<float>(picture.Resolution()) / 2);
    }
    if (entry.name)
      PlaceText(*entry.name, x + 4 * pt, y, static_cast<float>(entry.name->Text->MaxLineWidth()) + 2,
                static_cast<float>(area.Height()));
    PlaceText(*entry.value, x + nameColumn, y, w, static_cast<float>(area.Height()));
    for (const TDrawText* text : {entry.name, entry.value}) {
      if (text) h = std::max(h, text->GetBounds().Height());
    }
    const float left = x;
    const float valueWidth = static_cast<float>(entry.value->Text->MaxLineWidth());
    const float reach = x + nameColumn + std::max(valueWidth + 4 * pt, valueColumn);
    x = areaLeft + cell * static_cast<float>(TrueRound((reach - areaLeft + cell / 2 - 1) / cell));
    float right = x;
    const bool rowEnds = x + cell > areaRight || EntryPerLine;
    if (rowEnds) right = areaRight;
    if (DrawFrames) {
      const TRRect frame{left, y, right, y + h};
      for (TRRect& earlier : frames) {
        if (RoundSingleClamped(earlier.Top) == RoundSingleClamped(y) && earlier.Bottom < frame.Bottom) {
          earlier.Bottom = frame.Bottom;
        }
      }
      frames.push_back(frame);
    }
    if (rowEnds) {
      x = areaLeft;
      y += h;
      h = 0;
    }
  }
  if (DrawFrames) {
    const TPenStyle* pen = CachePenStyle();
    const TBrushStyle* brush = CacheBrushStyle();
    for (const TRRect& frame : frames) {
      try {
        picture.Insert(
            std::make_unique<TDrawRect>(&picture, frame.Left, frame.Top, frame.Right, frame.Bottom, pen, brush));
      } catch (const EFail&) {
        // A frame that cannot be made is left out.
      }
    }
  }
  area.Top = RoundSingleClamped(y + h + 4 * pt);
}

void TRpPageTemplate::BuildPage(TRect& area, TPicture& picture) {
  const TRRect existing = picture.GetBounds();
  PlaceTitle(area, picture, existing);
  PlaceHeaderItems(area, picture);
  area.Top = RoundSingleClamped(std::max(static_cast<float>(area.Top), existing.Bottom + Points(picture, 4)));
  PlaceFooter(area, picture);
  for (const TRpPageDataList& section : Sections) LayoutSection(section, area, picture);
  styleCache_.FreeAll();
}

}  // namespace ventrolo
