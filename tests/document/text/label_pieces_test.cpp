#include <gtest/gtest.h>

#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"

namespace ventrolo::test {
namespace {

struct Piece {
  std::string text;
  std::uint16_t style;
  std::string name;
  TColor color;
  friend bool operator==(const Piece&, const Piece&) = default;
};

std::vector<Piece> Pieces(std::string_view markup) {
  const TGrFontInfo base{20, kFontBold, RGBColor(0, 0, 0), "Arial"};
  std::vector<Piece> pieces;
  std::size_t pos = 0;
  std::string piece;
  for (TGrFontInfo info = base; NextMarkupPiece(markup, pos, piece, info); info = base) {
    pieces.push_back({piece, info.Style, info.Name, info.Color});
  }
  return pieces;
}

TEST(LabelPieces, BraceMarkupGivesPiecesOfOneFont) {
  const TColor black = RGBColor(0, 0, 0);
  EXPECT_EQ(Pieces("H_{2}O"), (std::vector<Piece>{{"H", kFontBold, "Arial", black},
                                                  {"2", kFontSubscript, "Arial", black},
                                                  {"O", kFontBold, "Arial", black}}));
  EXPECT_EQ(Pieces("x^2"), (std::vector<Piece>{{"x", kFontBold, "Arial", black}, {"^2", kFontBold, "Arial", black}}));
  EXPECT_EQ(Pieces("$a${ab}"),
            (std::vector<Piece>{{"a", kFontBold, "Symbol", black}, {"ab", kFontBold, "Symbol", black}}));
  EXPECT_EQ(Pieces("|rABC"),
            (std::vector<Piece>{{"", kFontBold, "Arial", RGBColor(255, 0, 0)}, {"ABC", kFontBold, "Arial", black}}));
  EXPECT_EQ(Pieces("^{2"), (std::vector<Piece>{{"2", kFontSuperscript, "Arial", black}}));
  EXPECT_EQ(Pieces("5$$a"),
            (std::vector<Piece>{
                {"5", kFontBold, "Arial", black}, {"$", kFontBold, "Arial", black}, {"a", kFontBold, "Arial", black}}))
      << "a doubled dollar sign is drawn as the plain text shows it";
  EXPECT_EQ(Pieces("a|x"),
            (std::vector<Piece>{
                {"a", kFontBold, "Arial", black}, {"|", kFontBold, "Arial", black}, {"x", kFontBold, "Arial", black}}));
}

TEST(LabelPieces, CaretCodesAreStripped) {
  EXPECT_EQ(StripCaretCodes("^BAB^b^(Times New Roman)C"), "ABC");
  EXPECT_EQ(StripCaretCodes("a^qb^(open"), "ab");
}

/// Records what is written and in which style.
class RecordingPort : public TGraphPort {
 public:
  void WriteText(std::string_view text) override { written.emplace_back(std::string(text), Font().Info().Style); }
  std::int32_t TextWidth(std::string_view text) override { return static_cast<std::int32_t>(text.size()) * 10; }
  void NewLine() override { ++newLines; }
  std::vector<std::pair<std::string, std::uint16_t>> written;
  int newLines = 0;
};

TEST(LabelPieces, CaretTextSwitchesStylesAndCaptionsBreakIntoLines) {
  RecordingPort port;
  const TGrFontInfo base{20, 0, 0, "Arial"};
  DrawCaretText(port, base, "a^Bb^bc^Uz^Nd^qe", nullptr);
  EXPECT_EQ(port.written, (std::vector<std::pair<std::string, std::uint16_t>>{
                              {"a", 0}, {"b", kFontBold}, {"c", 0}, {"z", kFontSuperscript}, {"d", 0}, {"e", 0}}));
  std::int32_t width = 0;
  DrawCaretText(port, base, "ab^Bcd", &width);
  EXPECT_EQ(width, 40);
  port.written.clear();
  EXPECT_EQ(DrawCaptionLines(port, base, "one\r\nthree\nx", {.multiLine = true}), 50);
  EXPECT_EQ(port.newLines, 2);
  EXPECT_EQ(CaptionWidth(port, base, "one\r\nthree", {.multiLine = false}), 100);
  const TPoint extent = CaptionExtent(base, 300, "one\r\ntwo");
  EXPECT_GT(extent.X, 0);
  EXPECT_GT(extent.Y, 2 * 300 / 72);
}

}  // namespace
}  // namespace ventrolo::test
