#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "document/text/text_iterators.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

using Strings = std::vector<std::string>;

class FormatText : public TextFixture {};

TEST_F(FormatText, ANewTextIsOneEmptyBlockWithTheCursorOnIt) {
  auto text = Text(10);
  EXPECT_EQ(text->CountChars(), 0);
  ASSERT_EQ(text->Count(), 1);
  ASSERT_EQ(text->FirstItem()->Count(), 1);
  ASSERT_EQ(text->FirstItem()->FirstItem()->Count(), 1);
  EXPECT_EQ(text->CurrentBlock(), text->FirstItem()->FirstItem()->FirstItem());
  EXPECT_EQ(text->Resolution, kResolution);
  EXPECT_THROW(TFormatText(Par(), 100, nullptr), EFail);
}

TEST_F(FormatText, BreaksAtTheLastBlankThatFitsAndKeepsTheSpaceOnTheLine) {
  auto text = Text(6);
  text->InsertString("hello world", mono_);
  EXPECT_EQ(Lines(*text), (Strings{"hello ", "world|"}));

  auto words = Text(6);
  words->InsertString("aaaa bbbbbbbb", mono_);
  EXPECT_EQ(Lines(*words), (Strings{"aaaa ", "bbbbbb", "bb|"}));

  auto wrapped = Text(6);
  wrapped->CharWrap = 1;
  wrapped->InsertString("aaaa bbbbbbbb", mono_);
  EXPECT_EQ(Lines(*wrapped), (Strings{"aaaa b", "bbbbbb", "b|"}));
}

TEST_F(FormatText, ALineExactlyAsWideAsTheWidthBreaksOnlyAtABlank) {
  auto blank = Text(5);
  blank->InsertString("ab cd", mono_);
  EXPECT_EQ(Lines(*blank), (Strings{"ab ", "cd|"}));
  auto whole = Text(5);
  whole->InsertString("abcde", mono_);
  EXPECT_EQ(Lines(*whole), (Strings{"abcde|"}));
  auto narrow = std::make_unique<TFormatText>(Par(), 1, mono_);
  narrow->InsertString("xy", mono_);
  EXPECT_EQ(Lines(*narrow), (Strings{"x", "y|"})) << "a character wider than the width stays alone";
}

TEST_F(FormatText, TypingInTheMiddleReflowsTheFollowingLinesAndKeepsTheCaret) {
  auto text = Text(10);
  text->InsertString("one two three four five six", mono_);
  EXPECT_EQ(Lines(*text), (Strings{"one two ", "three four ", "five six|"})) << "a line's spaces stay on it";
  TParagraph* paragraph = text->FirstItem();
  paragraph->PlaceCursorFromEnd(text->CountChars() - 3);  // after "one"
  text->InsertString("XXXX", mono_);
  EXPECT_EQ(Lines(*text), (Strings{"oneXXXX ", "two three ", "four five ", "six|"}));
  EXPECT_EQ(paragraph->CharsToEnd(), 24) << "the caret stands after the inserted characters";
  text->InsertString("!", Font(20, kFontBold));
  EXPECT_EQ(paragraph->CharsToEnd(), 24);
  EXPECT_EQ(text->FirstItem()->FirstItem()->Count(), 3) << "a new font splits the block";
}

TEST_F(FormatText, LineEndsOfEveryKindMakeOneBreak) {
  auto text = Text(20);
  text->InsertMultilineText("a\r\nb\n\nc", mono_);
  EXPECT_EQ(Lines(*text), (Strings{"a|", "b|", "c|"}));
}

TEST_F(FormatText, ParagraphBreaksSplitAndJoinsMergeBack) {
  auto text = Text(20);
  text->InsertString("abcdef", mono_);
  text->FirstItem()->PlaceCursorFromEnd(3);
  text->InsertParagraphBreak(Par(kJustifyCentre), mono_);
  EXPECT_EQ(Lines(*text), (Strings{"abc|", "def|"}));
  EXPECT_EQ(text->GetCurrentParStyle()->Format().Justification, kJustifyCentre);
  EXPECT_EQ(text->UpdateLevel, kUpdateLayout);
  EXPECT_FALSE(text->JoinNextParagraph(true)) << "only at a paragraph end";
  text->SetCursorIndex(0);
  text->Current()->LastChar();
  EXPECT_TRUE(text->JoinNextParagraph(true));
  EXPECT_EQ(Lines(*text), (Strings{"abcdef|"}));
  EXPECT_EQ(text->Current()->CharsToEnd(), 3) << "the cursor stays at the join";
  text->Last();
  EXPECT_FALSE(text->JoinNextParagraph(true)) << "no next paragraph";
  EXPECT_FALSE(text->DeleteChar(true)) << "at a paragraph end the caller joins";
}

TEST_F(FormatText, ABreakAtTheStartOfAParagraphLeavesAnEmptyParagraphBefore) {
  auto text = Text(20);
  text->InsertString("abc", mono_);
  text->First();
  text->InsertParagraphBreak(nullptr, nullptr);
  EXPECT_EQ(Lines(*text), (Strings{"|", "abc|"}));
  EXPECT_EQ(text->FirstItem()->Count(), 1);
  EXPECT_EQ(text->FirstItem()->FirstItem()->Count(), 1) << "the empty paragraph keeps one block";
}

TEST_F(FormatText, SetWidthRebreaksAndKeepsTheCursorBeforeTheSameCharacter) {
  auto text = Text(40);
  text->InsertString("one two three four five six", mono_);
  text->FirstItem()->PlaceCursorFromEnd(8);  // before "five"
  text->SetWidth(10 * CharWidth());
  EXPECT_EQ(Lines(*text), (Strings{"one two ", "three four ", "five six|"}));
  EXPECT_EQ(text->CurrentChar(), 'f');
  EXPECT_EQ(text->FirstItem()->CharsToEnd(), 8);
  text->SetWidth(40 * CharWidth());
  EXPECT_EQ(Lines(*text), (Strings{"one two three four five six|"}));
}

TEST_F(FormatText, RemoveTrailingEmptyParagraphsLeavesTheTextWithTheCursorAtItsStart) {
  auto text = Text(20);
  text->InsertString("x", mono_);
  text->InsertParagraphBreak(nullptr, nullptr);
  text->InsertParagraphBreak(nullptr, nullptr);
  ASSERT_EQ(text->Count(), 3);
  text->RemoveTrailingEmptyParagraphs();
  EXPECT_EQ(Lines(*text), (Strings{"x|"}));
  EXPECT_EQ(text->CurrentChar(), 'x');
}

TEST_F(FormatText, TheWalkerStepsWithinEachLevelStopsAtItsEndsAndStartsTheLevelsBelowOver) {
  auto text = Text(10);
  text->InsertString("one two three", mono_);
  text->InsertParagraphBreak(nullptr, nullptr);
  text->InsertString("x", mono_);
  text->InsertString("y", Font(30));
  ASSERT_EQ(Lines(*text), (Strings{"one two ", "three|", "xy|"}));
  TParagraph* first = text->At(0);
  TFormatLine* mixed = text->At(1)->At(0);
  ASSERT_EQ(mixed->Count(), 2);

  TTextIterator walker(text.get());
  EXPECT_EQ(walker.FirstParagraph(), first);
  EXPECT_EQ(walker.PrevParagraph(), nullptr);
  EXPECT_EQ(walker.LastLine(), first->At(1));
  EXPECT_EQ(walker.NextLine(), nullptr);
  EXPECT_EQ(walker.LineIndex(), 1) << "a failed step stays where it was";
  EXPECT_EQ(walker.PrevLine(), first->At(0));
  EXPECT_EQ(walker.PrevLine(), nullptr);
  EXPECT_EQ(walker.NextLine(), first->At(1));
  EXPECT_EQ(walker.LastParagraph(), text->At(1));
  EXPECT_EQ(walker.LineIndex(), 0) << "a step of the paragraph starts its lines over";
  EXPECT_EQ(walker.NextParagraph(), nullptr);
  EXPECT_EQ(walker.LastBlock(), mixed->At(1));
  EXPECT_EQ(walker.NextBlock(), nullptr);
  EXPECT_EQ(walker.CurrentChar(), 'y');
  EXPECT_EQ(walker.PrevBlock(), mixed->At(0));
  EXPECT_EQ(walker.NextBlock(), mixed->At(1));
  EXPECT_EQ(walker.FirstBlock(), mixed->At(0));
  EXPECT_EQ(walker.PrevBlock(), nullptr);
  EXPECT_EQ(walker.PrevParagraph(), first);
  EXPECT_EQ(walker.LineIndex(), 0);
  EXPECT_EQ(walker.CurrentChar(), 'o');
}

TEST_F(FormatText, FirstNonBlankCharSkipsSpacesAndTabs) {
  char c = 0;
  auto text = Text(20);
  text->InsertString(" x\t", mono_);
  EXPECT_TRUE(text->GetFirstNonBlankChar(c));
  EXPECT_EQ(c, 'x');
  auto blank = Text(20);
  blank->InsertString(" \t ", mono_);
  EXPECT_FALSE(blank->GetFirstNonBlankChar(c));
}

TEST_F(FormatText, GetFormatAtAnswersCopiesOfTheStylesAtAnOffset) {
  auto text = Text(20);
  TFontStyle* bold = Font(24, kFontBold);
  text->InsertString("ab", mono_);
  text->InsertString("cd", bold);
  std::unique_ptr<TParStyle> style;
  std::unique_ptr<TFontStyle> font;
  ASSERT_TRUE(text->GetFormatAt(2, style, font));
  EXPECT_TRUE(font->IsEqual(*bold));
  EXPECT_NE(font.get(), bold);
  EXPECT_FALSE(text->GetFormatAt(4, style, font));
  EXPECT_EQ(font, nullptr);
}

class TextMetrics : public TextFixture {
 protected:
  /// A one-paragraph text of the width in characters holding the characters.
  std::unique_ptr<TFormatText> Laid(std::int32_t widthInChars, const TParFormat& format, std::string_view chars) {
    auto text = Text(widthInChars, Par(format));
    text->InsertString(chars, mono_);
    return text;
  }
  static TParFormat Format(std::uint8_t justification, std::int32_t left = 0) {
    TParFormat format = DefaultParRecord();
    format.Justification = justification;
    format.LeftIndent = left;
    format.RightIndent = 0;
    format.FirstLineIndent = 0;
    return format;
  }
};

TEST_F(TextMetrics, NegativeStoredIndentsAndTheWidestFrameKeepTheWidthInRange) {
  // A stored style reads back as it stands, negative indents too (the layout, not the style, copes).
  TMemStream stream;
  TParStyle(DefaultParRecord()).Store(stream);
  for (const std::int64_t at : {2, 4}) {  // the left and the right indent
    stream.SeekTo(at);
    stream.WriteSmallInt(-1);
  }
  stream.SeekTo(0);
  pars_.push_back(std::make_unique<TParStyle>(stream));
  constexpr std::int32_t kWidest = std::numeric_limits<std::int32_t>::max();
  auto text = std::make_unique<TFormatText>(pars_.back().get(), kWidest, mono_);
  text->InsertString("x", mono_);
  text->SetWidth(kWidest);
  EXPECT_EQ(text->FirstItem()->Width, kMaxLayoutWidth) << "held where the layout's sums stay in range";
  EXPECT_GT(text->FirstItem()->GetWidth(), 0);
}

TEST_F(TextMetrics, LineHeightFollowsTheSpacingModeOnlyInAFormattedParagraph) {
  const std::int32_t natural = mono_->GetHeight();
  const std::int32_t oneAndHalf = static_cast<std::int32_t>(std::lround(natural * 1.5));
  struct Case {
    std::uint8_t justification;
    std::uint8_t mode;
    std::int32_t at;
    std::int32_t height;
  };
  const Case cases[] = {
      {kJustifyLeft, kSpacingSingle, 0, natural},        {kJustifyLeft, kSpacingOneAndHalf, 0, oneAndHalf},
      {kJustifyLeft, kSpacingDouble, 0, 2 * natural},    {kJustifyLeft, kSpacingAtLeast, 1, natural},
      {kJustifyLeft, kSpacingAtLeast, 500, 500},         {kJustifyLeft, kSpacingExactly, 7, 7},
      {kJustifyLeft, kSpacingMultiple, 150, oneAndHalf}, {kJustifyNone, kSpacingExactly, 7, natural},
  };
  for (const Case& c : cases) {
    TParFormat format = Format(c.justification);
    format.LineSpacingMode = c.mode;
    format.LineSpacingAt = c.at;
    format.SpaceBefore = 3;
    format.SpaceAfter = 4;
    auto text = Laid(10, format, "x");
    EXPECT_EQ(text->FirstItem()->FirstItem()->GetHeight(), c.height) << int(c.mode) << " at " << c.at;
    const std::int32_t spacing = c.justification == kJustifyNone ? 0 : 7;
    EXPECT_EQ(text->FirstItem()->GetHeight(), c.height + spacing) << "spacing only in a formatted paragraph";
  }
}

TEST_F(TextMetrics, LineStartsFollowTheJustificationAndTabStopsCountFromTheLeftEdge) {
  const std::int32_t w = CharWidth();
  struct Case {
    std::uint8_t justification;
    std::int32_t indent;
  };
  // A line of four characters in a paragraph 20 characters wide with a left indent of two.
  const Case cases[] = {{kJustifyNone, 0}, {kJustifyLeft, 2 * w}, {kJustifyRight, 16 * w}, {kJustifyCentre, 9 * w}};
  for (const Case& c : cases) {
    auto text = Laid(20, Format(c.justification, 2 * w), "abcd");
    EXPECT_EQ(text->FirstItem()->FirstItem()->GetIndent(), c.indent) << int(c.justification);
  }

  for (const std::uint8_t justification : {kJustifyLeft, kJustifyNone}) {
    TParFormat format = Format(justification, 2 * w);
    format.TabStep = 5 * w;
    auto text = Laid(20, format, "a\tb");
    const std::int32_t stop = justification == kJustifyNone ? 5 * w : 3 * w;
    EXPECT_EQ(text->FirstItem()->FirstItem()->GetWidth(TLineWidth::All), stop + w) << int(justification);
  }
}

TEST_F(TextMetrics, AJustifiedLineStretchesItsInnerSpacesOnlyAndTheLastLineNone) {
  const std::int32_t w = CharWidth();
  auto text = Laid(10, Format(kJustifyBoth), "aa bb cc dd ee ff");
  ASSERT_EQ(Lines(*text), (Strings{"aa bb cc ", "dd ee ff|"}));
  TFormatLine* first = text->FirstItem()->FirstItem();
  ASSERT_TRUE(first->ComputeJustification());
  EXPECT_EQ(first->StretchCount, 2) << "the trailing space does not stretch";
  EXPECT_EQ(first->ExtraPerSpace, 2 * w);
  std::string chars;
  std::vector<std::int32_t> widths;
  first->FirstItem()->GetCharWidths(chars, widths);
  EXPECT_EQ(widths[2], 2 * w);
  EXPECT_EQ(widths.back(), w) << "the trailing space keeps its own width";
  TFormatLine* last = text->FirstItem()->LastItem();
  EXPECT_FALSE(last->ComputeJustification());
  EXPECT_EQ(last->StretchCount, -1);
}

class AftForm : public TextFixture {
 protected:
  std::string Stored(const TFormatText& text) {
    TMemStream stream;
    text.Store(stream, Table());
    return stream.ToString();
  }
  std::unique_ptr<TFormatText> Loaded(std::string_view bytes) {
    TMemStream stream(bytes);
    return TFormatText::Load(stream, Table());
  }
  TTextStyleTable Table() { return {mono_, bold_, serif_, left_, centre_}; }

  TFontStyle* bold_ = Font(24, kFontBold);
  TFontStyle* serif_ = Font(20, 0, "Times New Roman");
  TParStyle* left_ = Par(kJustifyLeft);
  TParStyle* centre_ = Par(kJustifyCentre);
};

TEST_F(AftForm, StoreThenLoadGivesBackCharactersBlocksStylesAndWidth) {
  auto text = Text(12, left_);
  text->InsertString("plain ", mono_);
  text->InsertString("bold ", bold_);
  text->InsertString("serif text that wraps", serif_);
  text->InsertParagraphBreak(centre_, mono_);
  text->InsertString("second", mono_);
  const std::string bytes = Stored(*text);
  auto loaded = Loaded(bytes);
  EXPECT_EQ(Lines(*loaded), Lines(*text));
  EXPECT_EQ(loaded->Width, text->Width);
  EXPECT_EQ(loaded->FirstItem()->Style, left_);
  EXPECT_EQ(loaded->LastItem()->Style, centre_);
  EXPECT_EQ(loaded->FirstItem()->FirstItem()->At(1)->Font, bold_);
  EXPECT_EQ(Stored(*loaded), bytes);
}

TEST_F(AftForm, DamagedRecordsRaiseInsteadOfLeavingAHalfText) {
  auto text = Text(12, left_);
  text->InsertString("abc", mono_);
  const std::string good = Stored(*text);
  // tag(3) paragraphs(4) width(2) wrap(2) | kind(2) lines(4) style(2) | kind(2) blocks(4) stretch(4) extra(2)
  // | kind(2) length(4) font(2) chars
  constexpr std::size_t kParagraphs = 3, kParStyle = 17, kLines = 13, kBlocks = 21, kFont = 37, kKind = 11;
  const auto patched = [&](std::size_t at, std::string_view bytes) {
    std::string damaged = good;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"wrong tag", patched(0, "AFX")},
      {"no paragraphs", patched(kParagraphs, std::string("\0\0\0\0", 4))},
      {"paragraph without lines", patched(kLines, std::string("\0\0\0\0", 4))},
      {"line without blocks", patched(kBlocks, std::string("\0\0\0\0", 4))},
      {"missing style", patched(kParStyle, "\x09\x00")},
      {"paragraph style of the wrong kind", patched(kParStyle, std::string("\0\0", 2))},
      {"font of the wrong kind", patched(kFont, "\x03\x00")},
      {"wrong kind word", patched(kKind, "\x02\x00")},
      {"truncated", good.substr(0, good.size() - 2)},
  };
  for (const auto& [name, bytes] : cases) EXPECT_THROW(Loaded(bytes), EFail) << name;
  EXPECT_NO_THROW(Loaded(good));
}

}  // namespace
}  // namespace ventrolo::test
