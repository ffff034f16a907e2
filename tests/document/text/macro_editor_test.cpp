#include <gtest/gtest.h>

#include <random>

#include "document/text/macro_editor.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

using Strings = std::vector<std::string>;

class CountingHandler : public TEditHandler {
 public:
  void TextChanged(const TTextPos& range, std::int32_t) override {
    ++changes;
    last = range;
  }
  void LayoutChanged(const TTextPos& range) override {
    ++layouts;
    last = range;
  }
  int changes = 0;
  int layouts = 0;
  TTextPos last;
};

class Editor : public TextFixture {
 protected:
  std::unique_ptr<TFormatText> text_ = Text(10);
  CountingHandler handler_;
  TMacroEditor editor_{text_.get(), &handler_};
};

TEST_F(Editor, IndexesCountParagraphEndsButNotSoftLineEnds) {
  editor_.InsertLines("ab\r\ncd");
  editor_.TextHome(false);
  EXPECT_EQ(editor_.MoveRight(10, false), 5);
  editor_.GoToIndex(3);
  EXPECT_EQ(editor_.CharAtCursor(), 'c');
  TTextPos pos;
  ASSERT_TRUE(editor_.PositionOfIndex(3, pos));
  EXPECT_EQ(pos.Paragraph, text_->LastItem());
  EXPECT_FALSE(editor_.PositionOfIndex(6, pos));

  editor_.TextEnd(false);
  editor_.NewParagraph();
  editor_.InsertString("one two three");
  EXPECT_EQ(Lines(*text_), (Strings{"ab|", "cd|", "one two ", "three|"}));
  editor_.GoToIndex(14);
  EXPECT_EQ(editor_.CharAtCursor(), 't') << "the soft end and the next line's start are one index";
  EXPECT_EQ(editor_.CaretIndex(), 14);
}

TEST_F(Editor, InsertLinesTakesOneLineEndWithAnother) {
  const struct {
    std::string_view input;
    std::int32_t paragraphs;
  } cases[] = {{"x\r\ny", 2}, {"x\n\ny", 2}, {"x\r\n\r\ny", 3}, {"x\r\ry", 2}, {"x\ny\n", 3}};
  for (const auto& each : cases) {
    auto text = Text(20);
    TMacroEditor editor(text.get(), nullptr);
    editor.InsertLines(each.input);
    EXPECT_EQ(text->Count(), each.paragraphs) << each.input;
  }
  auto text = Text(20);
  TMacroEditor editor(text.get(), nullptr);
  editor.InsertLines(PlatformLinesToModel("x\n\ny"));
  EXPECT_EQ(Lines(*text), (Strings{"x|", "|", "y|"})) << "an empty line from this platform stays";
  EXPECT_EQ(PlatformLinesToModel("a\r\nb\nc"), "a\r\nb\r\nc");
}

TEST_F(Editor, DeletesCharactersJoinsParagraphsAndSelections) {
  editor_.InsertLines("ab\r\ncd");
  editor_.TextHome(false);
  EXPECT_EQ(editor_.DeleteChars(-1), 0);
  editor_.GoToIndex(2);
  EXPECT_EQ(editor_.DeleteChars(1), 1) << "at a paragraph end the next paragraph joins";
  EXPECT_EQ(Lines(*text_), (Strings{"abcd|"}));
  editor_.GoToIndex(3);
  editor_.MoveLeft(2, true);
  ASSERT_TRUE(editor_.HasSelection());
  editor_.InsertString("XY");
  EXPECT_EQ(Lines(*text_), (Strings{"aXYd|"}));
  EXPECT_EQ(editor_.Caret(), 3);
  EXPECT_FALSE(editor_.SetSelection(0, kMaxEditIndex + 1));
}

TEST_F(Editor, VerticalMovesKeepTheirColumn) {
  editor_.InsertString("abcdefgh abcd abcdefgh");
  ASSERT_EQ(Lines(*text_), (Strings{"abcdefgh ", "abcd ", "abcdefgh|"}));
  editor_.TextHome(false);
  editor_.MoveRight(7, false);
  ASSERT_TRUE(editor_.LineDown(false));
  EXPECT_EQ(editor_.CaretIndex(), 9 + 4) << "column 4: the last position before the soft end";
  ASSERT_TRUE(editor_.LineDown(false));
  EXPECT_EQ(editor_.CaretIndex(), 14 + 7);
  EXPECT_FALSE(editor_.LineDown(false));
  ASSERT_TRUE(editor_.LineUp(false));
  ASSERT_TRUE(editor_.LineUp(false));
  EXPECT_EQ(editor_.CaretIndex(), 7);
  EXPECT_FALSE(editor_.LineUp(false));
}

TEST_F(Editor, WordMovesStopOnWordStarts) {
  editor_.InsertString("ab, cd");
  editor_.TextHome(false);
  editor_.WordRight(false);
  EXPECT_EQ(editor_.CharAtCursor(), 'c');
  editor_.TextEnd(false);
  editor_.MoveLeft(1, false);
  editor_.WordLeft(false);
  EXPECT_EQ(editor_.CaretIndex(), 4);
  editor_.WordLeft(false);
  EXPECT_EQ(editor_.CaretIndex(), 0);

  // From an empty paragraph the move goes on to the start of the last word before it.
  editor_.TextEnd(false);
  editor_.NewParagraph();
  ASSERT_EQ(editor_.CaretIndex(), 7);
  EXPECT_TRUE(editor_.WordLeft(false));
  EXPECT_EQ(editor_.CaretIndex(), 4);
}

TEST_F(Editor, CopyAndInsertFormatTextKeepFontsAndParagraphs) {
  TFontStyle* bold = Font(20, kFontBold);
  editor_.InsertString("ab");
  editor_.SetInsertFont(bold);
  editor_.InsertString("cd");
  editor_.NewParagraph();
  editor_.InsertString("ef");
  editor_.SetSelection(1, 1);
  editor_.GoToIndex(1);
  editor_.MoveRight(6, true);
  std::unique_ptr<TFormatText> copy = editor_.CopySelection();
  EXPECT_EQ(Lines(*copy), (Strings{"bcd|", "ef|"}));
  EXPECT_EQ(copy->FirstItem()->FirstItem()->LastItem()->Font, bold);

  auto target = Text(20);
  CountingHandler handler;
  TMacroEditor other(target.get(), &handler);
  other.InsertString("1234");
  other.GoToIndex(3);
  other.MoveLeft(2, true);  // a backward selection of "23"
  handler = CountingHandler();
  other.InsertFormatText(*copy, true);
  EXPECT_EQ(Lines(*target), (Strings{"1bcd|", "ef4|"}));
  EXPECT_EQ(other.Caret(), 1) << "the caret stands at the start of the inserted text";
  EXPECT_EQ(other.Anchor(), 7);
  EXPECT_EQ(handler.changes + handler.layouts, 1) << "one notification for the whole operation";
}

TEST_F(Editor, SetWidthKeepsTheSelectionOnItsCharacters) {
  editor_.InsertString("one two three four");
  editor_.GoToIndex(8);
  editor_.MoveRight(5, true);
  editor_.SetWidth(40 * CharWidth());
  EXPECT_EQ(Lines(*text_), (Strings{"one two three four|"}));
  EXPECT_EQ(editor_.Anchor(), 8);
  EXPECT_EQ(editor_.Caret(), 13);
}

/// The same edits on the text and on a string, where "\n" stands for a paragraph end.
TEST_F(Editor, ALongRandomRunOfEditsMatchesAPlainString) {
  std::mt19937 random(20240611);
  std::string model;
  TFontStyle* fonts[] = {mono_, Font(24, kFontBold), Font(16, kFontSubscript, "Arial"), Font(20, 0, "Symbol")};
  const auto pick = [&](int limit) { return std::uniform_int_distribution<int>(0, limit)(random); };
  const char alphabet[] = "abc de\tfgh ij k";
  for (int step = 0; step < 3000; ++step) {
    const int at = pick(static_cast<int>(model.size()));
    editor_.SetSelection(editor_.Caret(), editor_.Caret());
    editor_.GoToIndex(at);
    ASSERT_EQ(editor_.CaretIndex(), at) << step;
    switch (pick(5)) {
      case 0:
      case 1: {
        std::string chars;
        for (int n = pick(12); n >= 0; --n) chars += alphabet[pick(sizeof(alphabet) - 2)];
        editor_.SetInsertFont(fonts[pick(3)]);
        editor_.InsertString(chars);
        model.insert(static_cast<std::size_t>(at), chars);
        break;
      }
      case 2:
        editor_.NewParagraph();
        model.insert(static_cast<std::size_t>(at), "\n");
        break;
      case 3: {
        const int count = std::min(pick(8), static_cast<int>(model.size()) - at);
        editor_.MoveRight(count, true);
        editor_.DeleteSelection();
        model.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
        break;
      }
      case 4: {
        const bool backwards = at > 0 && pick(1) == 1;
        if (editor_.DeleteChars(backwards ? -1 : 1) == 1)
          model.erase(static_cast<std::size_t>(backwards ? at - 1 : at), 1);
        break;
      }
      case 5:
        editor_.SetWidth((4 + pick(20)) * CharWidth());
        break;
    }
    std::string plain = text_->PlainText();
    std::erase(plain, '\r');
    ASSERT_EQ(plain, model) << "step " << step;
  }
  // Every line of every paragraph keeps a block, and no line but a paragraph's only one is empty.
  for (const auto& paragraph : *text_) {
    ASSERT_GT(paragraph->Count(), 0);
    for (const auto& line : *paragraph) {
      ASSERT_GT(line->Count(), 0);
      if (paragraph->Count() > 1) {
        EXPECT_GT(line->GetLength(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace ventrolo::test
