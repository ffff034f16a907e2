// A report page template turns a few texts and a list of name-value entries into text and frame objects
// on a picture: a centred title, a row of header texts, a footer, and the entries flowing across the page
// in cells of a name column and a value column. It holds the fonts and spacing of these parts and a cache
// of the styles it makes, so that equal styles are made once per page. A template lives only while a page
// is built; it is neither stored nor kept in the settings. Table cells use its text maker to turn a cell's
// string into a text object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"
#include "base/geometry.h"
#include "document/styles/par_format.h"
#include "graphics/device_font.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TDrawText;
class TFontStyle;
class TGraphStyle;
class TParStyle;
class TPenStyle;
class TBrushStyle;
class TPicture;

struct TRpPageData {
  std::optional<std::string> Name;
  std::optional<std::string> Value;
};

/// One section of entries.
struct TRpPageDataList {
  void Add(std::optional<std::string> name, std::optional<std::string> value) {
    Entries.push_back({std::move(name), std::move(value)});
  }
  std::vector<TRpPageData> Entries;
  /// The section's entries start on a new line.
  bool NewLine = false;
};

struct TRpHeaderItem {
  std::string Text;
  /// Stacked on the right; otherwise on the left.
  bool Right = false;
};

class TRpPageTemplate {
 public:
  /// The fonts from the description when one is given, else from the program's default font record.
  explicit TRpPageTemplate(const TFontRequest* logFont = nullptr);
  ~TRpPageTemplate();
  TRpPageTemplate(const TRpPageTemplate&) = delete;
  TRpPageTemplate& operator=(const TRpPageTemplate&) = delete;

  void AddSection() { Sections.emplace_back(); }
  /// Appends to the last section.
  void AddEntry(std::optional<std::string> name, std::optional<std::string> value);

  const TGrFontInfo& GetBodyFont() const { return BodyFont; }
  const TGrFontInfo& GetTitleFont() const { return TitleFont; }
  const TGrFontInfo& GetNameFont() const { return NameFont; }
  const TGrFontInfo& GetValueFont() const { return ValueFont; }

  /// A text object made from the text (RTF when it begins "{\rtf", else plain text split into paragraphs at
  /// carriage returns, read as label markup when asked), inserted into the picture; null for an empty text.
  TDrawText* MakeText(TPicture& picture, const TGrFontInfo& font, bool markup, std::string_view text,
                      const TParFormat& format);
  /// Lays the template out in the area of the picture and moves the area's top and bottom past what it
  /// placed.
  void BuildPage(TRect& area, TPicture& picture);

  // The style cache: an equal style made before is answered in place of the new one.
  TFontStyle* CacheFontStyle(const TGrFontInfo& font, std::int32_t resolution);
  TParStyle* CacheParStyle(const TParFormat& format);
  TPenStyle* CachePenStyle();
  /// The default brush record with no fill.
  TBrushStyle* CacheBrushStyle();

  std::optional<std::string> Title;
  std::optional<std::string> Footer;
  std::vector<TRpHeaderItem> HeaderItems;
  std::vector<TRpPageDataList> Sections;
  /// A rectangle around every entry.
  bool DrawFrames = true;
  /// Every entry on a line of its own.
  bool EntryPerLine = false;
  /// Entry names shown in a name column.
  bool ShowNames = true;
  TGrFontInfo BodyFont;
  TGrFontInfo TitleFont;
  /// Set at creation; the page builder does not use it.
  TGrFontInfo SubtitleFont;
  TGrFontInfo NameFont;
  TGrFontInfo ValueFont;

 private:
  template <typename S>
  S* Cache(std::unique_ptr<S> style);
  void PlaceTitle(TRect& area, TPicture& picture, const TRRect& existing);
  void PlaceHeaderItems(TRect& area, TPicture& picture);
  void PlaceFooter(TRect& area, TPicture& picture);
  void LayoutSection(const TRpPageDataList& section, TRect& area, TPicture& picture);

  TColl<TGraphStyle> styleCache_{10, 10};
};

/// The text maker of a template for one text: what table cells use.
TDrawText* MakeTemplateText(TRpPageTemplate& pageTemplate, TPicture* picture, const TGrFontInfo& font, bool markup,
                            std::string_view text, const TParFormat& format);

}  // namespace ventrolo
