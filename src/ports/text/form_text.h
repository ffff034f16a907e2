// Formatted text of a drawing port: text written in several fonts, collected into paragraphs, broken into
// lines within a width, aligned, then drawn or measured. A paragraph is a list of lines, a line a list of
// character cells that point to shared font styles; for drawing a line is cut into runs of one style.
// Positions and widths are integers in the port's units, from the port font's width table. Line and
// paragraph bounds include their right and bottom edges: a line of width W spans Left .. Left + W - 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TDib;
class TPortFont;
class TLayoutParagraph;
class TFormText;

/// One distinct font of the text, with its measures as the port font gave them when the style was made.
class TSubStrStyle : public TBaseObject {
 public:
  explicit TSubStrStyle(TPortFont& font);
  ~TSubStrStyle() override;

  TGrFontInfo FontInfo;
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  std::int32_t Height = 0;
  std::int32_t PixelHeight = 0;
  /// A style with a picture makes its run an inline picture.
  std::unique_ptr<TDib> Picture;
};

struct TLayoutChar {
  char Ch = 0;
  std::int32_t NaturalWidth = 0;
  /// The width drawn: the natural one, except for the stretched spaces of justified lines.
  std::int32_t PlacedWidth = 0;
  const TSubStrStyle* Style = nullptr;
};

/// A run handed to the drawing code: characters of one style with their placed widths.
class TSubString {
 public:
  TGrFontInfo FontInfo;
  const TDib* Picture = nullptr;
  std::string Text;
  std::vector<std::int32_t> Widths;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  std::int32_t Count() const { return static_cast<std::int32_t>(Text.size()); }
};

class TParLine : public TBaseObject {
 public:
  TParLine(TLayoutParagraph* owner, const TSubStrStyle* style) : Owner(owner), Style(style) {}

  void AppendChars(std::string_view text, std::span<const std::int32_t> widths, const TSubStrStyle* style);
  void Measure(std::int32_t x, std::int32_t y);
  /// The natural widths without the trailing spaces.
  std::int32_t ContentWidth() const;
  bool IsLastLine() const;
  void Align(std::uint8_t alignment, std::int32_t width);
  std::int32_t RunCount() const;
  std::unique_ptr<TSubString> MakeRun(std::int32_t index) const;

  std::vector<TLayoutChar> Chars;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  TRect Bounds;
  TLayoutParagraph* Owner;
  /// The style the line was started with; it gives an empty line its height.
  const TSubStrStyle* Style;
};

class TLayoutParagraph : public TBaseObject {
 public:
  TLayoutParagraph(TFormText* owner, const TSubStrStyle* style);

  void AddString(std::string_view text, std::span<const std::int32_t> widths, const TSubStrStyle* style);
  /// Lays the lines out from the point, which moves down by their heights.
  void Measure(TPoint& point, std::vector<TParLine*>& all_lines);
  /// Rebuilds the lines so that none is wider than width, breaking after the characters of break_set.
  void Wrap(std::int32_t width, std::string_view break_set);
  void Align(std::uint8_t alignment, std::int32_t width);

  std::vector<std::unique_ptr<TParLine>> Lines;
  TFormText* Owner;
  TRect Bounds;
  std::int32_t MaxLineWidth = 0;
  std::int32_t Height = 0;
};

/// What GetLineInfo answers of a line.
struct TLineInfo {
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
};

class TFormText : public TBaseObject {
 public:
  TFormText() = default;
  ~TFormText() override;

  void Clear();
  /// Text written in the port font; ignored when empty or when not collecting.
  void AddRun(std::string_view text, TPortFont& font);
  /// Ends the current paragraph.
  void AddParagraph(TPortFont& font);
  /// Ends collecting and lays the text out.
  void Finish();
  void Layout();
  /// Wraps every paragraph to width, lays the text out again and aligns every line; ignored while collecting.
  void Format(std::uint8_t alignment, std::int32_t width, std::string_view break_chars);

  bool Collecting() const { return collecting_; }
  /// (0, 0, TextWidth - 1, TextHeight - 1); (0, 0, 0, 0) while collecting.
  void GetExtent(TRect& rect) const;
  std::int32_t LineCount() const;
  const TParLine* LineAt(std::int32_t index) const;
  void GetLineRect(std::int32_t index, TRect& rect) const;
  void GetLineInfo(std::int32_t index, TLineInfo& info) const;
  std::int32_t RunCount(std::int32_t line) const;
  std::unique_ptr<TSubString> MakeRun(std::int32_t line, std::int32_t run) const;

  const std::vector<std::unique_ptr<TLayoutParagraph>>& Paragraphs() const { return paragraphs_; }
  std::int32_t TextHeight() const { return text_height_; }
  std::int32_t TextWidth() const { return text_width_; }
  std::size_t StyleCount() const { return styles_.size(); }

 private:
  const TSubStrStyle* StyleFor(TPortFont& font);
  TLayoutParagraph& CurrentParagraph(const TSubStrStyle* style);

  std::vector<std::unique_ptr<TLayoutParagraph>> paragraphs_;
  bool collecting_ = true;
  TLayoutParagraph* cur_paragraph_ = nullptr;
  std::int32_t text_height_ = 0;
  std::int32_t text_width_ = 0;
  std::vector<std::unique_ptr<TSubStrStyle>> styles_;
  std::vector<TParLine*> lines_;
};

}  // namespace ventrolo
