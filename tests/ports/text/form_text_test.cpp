#include <gtest/gtest.h>

#include "ports/port/dc_port.h"
#include "ports/text/form_text.h"

namespace ventrolo {
namespace {

// A laid-out text built from characters of given widths, so that line breaks can be worked out by hand.
class FormTextTest : public testing::Test {
 protected:
  FormTextTest() { port_.Font().Define("Arial", 20, 0, 0); }

  /// A paragraph of the text, every character of the given width.
  void AddParagraph(std::string_view text, std::span<const std::int32_t> widths) {
    auto probe = std::make_unique<TFormText>();
    probe->AddRun("x", port_.Font());
    const TSubStrStyle* style = StyleOf(*probe);
    paragraphs_.push_back(std::make_unique<TLayoutParagraph>(nullptr, style));
    paragraphs_.back()->AddString(text, widths, style);
    probes_.push_back(std::move(probe));
  }

  static const TSubStrStyle* StyleOf(const TFormText& text) {
    return text.Paragraphs().front()->Lines.front()->Chars.front().Style;
  }

  TPrnPort port_{300};
  std::vector<std::unique_ptr<TFormText>> probes_;  // they own the styles
  std::vector<std::unique_ptr<TLayoutParagraph>> paragraphs_;
};

TEST_F(FormTextTest, WordsWrapAtTheWidthAndTrailingSpacesStay) {
  // A word of 45, a space of 15 and a word of 50 in a width of 100.
  const std::vector<std::int32_t> widths = {15, 15, 15, 15, 25, 25};
  AddParagraph("abc de", widths);
  TLayoutParagraph& paragraph = *paragraphs_.back();
  paragraph.Wrap(100, " ");
  ASSERT_EQ(paragraph.Lines.size(), 2u);
  TPoint point{0, 0};
  std::vector<TParLine*> lines;
  paragraph.Measure(point, lines);
  EXPECT_EQ(lines[0]->Width, 60);
  paragraph.Align(kParagraphRight, 100);
  EXPECT_EQ(lines[0]->Bounds.Left, 55);
  EXPECT_EQ(lines[1]->Bounds.Left, 50);
}

TEST_F(FormTextTest, AWordWiderThanTheWidthStandsAlone) {
  const std::vector<std::int32_t> widths(12, 20);
  AddParagraph("ab verylongw", widths);
  TLayoutParagraph& paragraph = *paragraphs_.back();
  paragraph.Wrap(100, " ");
  ASSERT_EQ(paragraph.Lines.size(), 2u);
  EXPECT_EQ(paragraph.Lines[1]->Chars.size(), 9u);
}

TEST_F(FormTextTest, JustifiedLinesEndAtTheWidthExceptTheLast) {
  const std::vector<std::int32_t> widths(17, 10);
  AddParagraph("aa bb cc dd ee ff", widths);
  TLayoutParagraph& paragraph = *paragraphs_.back();
  paragraph.Wrap(75, " ");
  TPoint point{0, 0};
  std::vector<TParLine*> lines;
  paragraph.Measure(point, lines);
  paragraph.Align(kParagraphJustified, 75);
  ASSERT_EQ(lines.size(), 3u);
  for (TParLine* line : {lines[0], lines[1]}) {
    std::int32_t placed = 0;
    for (std::size_t i = 0; i + 1 < line->Chars.size(); ++i) placed += line->Chars[i].PlacedWidth;
    EXPECT_EQ(placed, 75);  // the content, trailing space left out, fills the width
    EXPECT_EQ(line->Bounds.Right, 75);
  }
  for (const TLayoutChar& c : lines[2]->Chars) EXPECT_EQ(c.PlacedWidth, c.NaturalWidth);
}

TEST_F(FormTextTest, CentringAnOverfullLineTruncatesTowardZero) {
  const std::vector<std::int32_t> widths = {53};
  AddParagraph("w", widths);
  TLayoutParagraph& paragraph = *paragraphs_.back();
  TPoint point{0, 0};
  std::vector<TParLine*> lines;
  paragraph.Measure(point, lines);
  paragraph.Align(kParagraphCentre, 50);
  EXPECT_EQ(lines[0]->Bounds.Left, -1);
}

TEST(FormText, CollectedTextIsOneLinePerParagraphUntilFormatted) {
  TPrnPort port(300);
  port.Font().Define("Arial", 20, 0, 0);
  port.BeginFormText();
  port.NewLine();
  port.NewLine();
  std::string words;
  for (int i = 0; i < 100; ++i) words += "ab ";
  port.WriteText(words);
  port.Font().AddStyle(kFontBold);
  port.WriteText(" bold");
  port.EndFormText();
  const TFormText& text = *port.FormText();
  ASSERT_EQ(text.Paragraphs().size(), 3u);
  EXPECT_EQ(text.LineCount(), 4);  // two empty lines, then 255 + 45 characters and the bold run
  const TParLine& empty = *text.LineAt(0);
  EXPECT_EQ(empty.Width, 0);
  EXPECT_EQ(empty.Height, port.Font().Height() + 1);
  EXPECT_EQ(text.RunCount(3), 2);
  const auto bold = text.MakeRun(3, 1);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->Text, " bold");
  EXPECT_EQ(bold->FontInfo.Style, kFontBold);
  EXPECT_EQ(port.Font().Info().Style, 0);  // the font before collecting came back

  port.LayoutText(kParagraphLeft, 400, "");
  TRect extent;
  port.GetFormTextExtent(extent);
  EXPECT_LE(extent.Right, 399);
  EXPECT_GT(text.LineCount(), 4);
}

TEST(FormText, EmptyAndCollectingTexts) {
  TFormText text;
  TRect extent{1, 1, 1, 1};
  text.GetExtent(extent);
  EXPECT_EQ(extent, (TRect{0, 0, 0, 0}));
  EXPECT_EQ(text.LineCount(), 0);
  EXPECT_EQ(text.MakeRun(0, 0), nullptr);
  text.Finish();
  text.GetExtent(extent);
  EXPECT_EQ(extent, (TRect{0, 0, -1, -1}));
}

}  // namespace
}  // namespace ventrolo
