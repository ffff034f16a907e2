#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/rtf/rtf_writer.h"
#include "support/reader_fuzz.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

using Strings = std::vector<std::string>;

/// What another word processor writes: a generator group, an info group, a style sheet, font entries with
/// families and character sets, a colour table with an empty first entry, Unicode escapes with their
/// fallbacks, hexadecimal escapes and words this reader does not know.
constexpr std::string_view kForeignRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}"
    "{\\f2\\ftech\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041;}{\\info{\\title A note}{\\author someone}}"
    "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 Ethyl acetate, \\b bold\\b0 , \\i italic\\i0 , \\ul under\\ulnone "
    ".\\par\r\n"
    "\\pard\\qc\\f1\\fs24 H\\sub 2\\nosupersub O and Ca\\super 2+\\nosupersub  in \\cf1 red\\cf0 .\\par\r\n"
    "\\pard\\li720\\fi-360 caf\\'e9 \\u233\\'e9 na\\u239?ve\\tab {\\f2 p}\\line next\\par\r\n"
    "}\r\n";

class RtfRead : public TextFixture {
 protected:
  TStyledText Read(std::string_view rtf, bool strict = true, std::int32_t width = 0) {
    TFixedMemStream stream(rtf);
    return processor_.Parse(stream, kResolution, strict, width);
  }
  static std::vector<std::string> Paragraphs(const TFormatText& text) {
    std::vector<std::string> paragraphs;
    for (const auto& paragraph : text) {
      std::string chars;
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) chars += block->View();
      }
      paragraphs.push_back(chars);
    }
    return paragraphs;
  }
  /// The font of the first block that holds the characters.
  static const TFontStyle* FontOf(const TFormatText& text, std::string_view chars) {
    for (const auto& paragraph : text) {
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) {
          if (block->View().find(chars) != std::string_view::npos) return block->Font;
        }
      }
    }
    return nullptr;
  }

  TRTFProcessor processor_;
};

TEST_F(RtfRead, ReadsTextParagraphsAndFontTable) {
  TStyledText hello = Read("{\\rtf1 Hello}");
  ASSERT_TRUE(hello);
  EXPECT_EQ(Paragraphs(*hello.Text), (Strings{"Hello"}));
  EXPECT_TRUE(SameFontInfo(hello.Text->FirstItem()->FirstItem()->FirstItem()->Font->Info(), DefaultFontInfo()));
  EXPECT_EQ(Paragraphs(*Read("{Hello}").Text), (Strings{"Hello"})) << "the header word is not needed";

  TStyledText symbol = Read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\f1\\fs40 a\\par b}");
  ASSERT_TRUE(symbol);
  EXPECT_EQ(Paragraphs(*symbol.Text), (Strings{"a", "b"}));
  const TGrFontInfo& info = FontOf(*symbol.Text, "b")->Info();
  EXPECT_EQ(info.Name, "Symbol");
  EXPECT_EQ(info.Size, 40);
}

TEST_F(RtfRead, CharacterPropertiesFollowTheirWords) {
  const struct {
    std::string_view rtf;
    std::string_view chars;
    std::uint16_t style;
  } cases[] = {
      {"{\\b x\\b0 y}", "x", kFontBold},  {"{\\b x\\b0 y}", "y", 0},
      {"{\\ul x\\ulnone5 y}", "y", 0},    {"{\\i\\strike x}", "x", kFontItalic | kFontStrikeOut},
      {"{\\sub x}", "x", kFontSubscript}, {"{\\super x\\sub0 y}", "y", 0},
      {"{\\sub x\\super0 y}", "y", 0},    {"{\\b{\\i x}y}", "y", kFontBold},
  };
  for (const auto& each : cases) {
    TStyledText text = Read(each.rtf);
    ASSERT_TRUE(text) << each.rtf;
    ASSERT_NE(FontOf(*text.Text, each.chars), nullptr) << each.rtf;
    EXPECT_EQ(FontOf(*text.Text, each.chars)->Info().Style, each.style) << each.rtf;
  }
}

TEST_F(RtfRead, EscapesDestinationsAndBinaryData) {
  EXPECT_EQ(Paragraphs(*Read("{\\'e9\\'E9}").Text), (Strings{"\xE9\xE9"}));
  EXPECT_EQ(Paragraphs(*Read("{a{\\*\\unknownword stuff}b}").Text), (Strings{"ab"}));
  EXPECT_EQ(Paragraphs(*Read("{a{\\unknownword stuff}b}").Text), (Strings{"astuffb"}));
  EXPECT_EQ(Paragraphs(*Read("{\\bin3 xyz!}").Text), (Strings{"xyz!"}));
  EXPECT_EQ(Paragraphs(*Read("{a{\\pict\\bin3 xyz}b}").Text), (Strings{"ab"}));
  EXPECT_EQ(Paragraphs(*Read("{x\\u8364?y}").Text), (Strings{"x?y"}));
  EXPECT_EQ(Paragraphs(*Read("{\\{\\}\\\\\\tab\\ldblquote q\\rdblquote}").Text), (Strings{"{}\\\t\"q\""}));
  EXPECT_EQ(Paragraphs(*Read("{a\\'00b}").Text), (Strings{"ab"})) << "a 0 never goes into the text";
}

TEST_F(RtfRead, ZeroAndEndOfFileBytesInsideBinaryDataAreData) {
  constexpr char kBytes[] = "{a{\\pict\\bin4 \x00\x1A\x00\x1A}b\\bin2 \x1Az}";
  const std::string_view rtf(kBytes, sizeof(kBytes) - 1);
  TStyledText text = Read(rtf);
  ASSERT_TRUE(text);
  EXPECT_EQ(Paragraphs(*text.Text), (Strings{"ab\x1Az"}));
  EXPECT_EQ(Paragraphs(*Read(std::string("{ab}\0{cd}", 9), false).Text), (Strings{"ab"})) << "outside data a 0 ends";
}

TEST_F(RtfRead, BrokenInputFailsAndTheNextReadingStartsClean) {
  EXPECT_FALSE(Read("{a}}"));
  EXPECT_EQ(processor_.Error(), TRtfError::StackUnderflow);
  EXPECT_FALSE(Read("{a"));
  EXPECT_EQ(processor_.Error(), TRtfError::UnclosedGroup);
  EXPECT_TRUE(Read("{a", false)) << "tolerated outside strict mode";
  EXPECT_FALSE(Read("{\\'zz}"));
  EXPECT_FALSE(Read("{a\\"));
  // A reading that fails inside a skipped group, in bold and centred.
  EXPECT_FALSE(Read("{\\b\\qc{\\*\\unknown{\\pict skipped \\'qq}}"));
  TStyledText next = Read("{\\rtf1 Hello\\par}");
  ASSERT_TRUE(next);
  EXPECT_EQ(Paragraphs(*next.Text), (Strings{"Hello"}));
  EXPECT_EQ(next.Text->FirstItem()->FirstItem()->FirstItem()->Font->Info().Style, 0);
  EXPECT_EQ(next.Text->FirstItem()->Style->Format().Justification, kJustifyLeft);
}

TEST_F(RtfRead, ParagraphFormatTakesEffectAtTheParagraphEnd) {
  TStyledText text = Read("{\\pard\\qc centred\\par\\pard\\qj\\li1440\\ri720\\fi-720\\sb240 block\\par plain}");
  ASSERT_TRUE(text);
  ASSERT_EQ(text.Text->Count(), 3);
  EXPECT_EQ(text.Text->At(0)->Style->Format().Justification, kJustifyCentre);
  const TParFormat& block = text.Text->At(1)->Style->Format();
  EXPECT_EQ(block.Justification, kJustifyBoth);
  EXPECT_EQ(block.LeftIndent, 300);
  EXPECT_EQ(block.RightIndent, 150);
  EXPECT_EQ(block.FirstLineIndent, -150);
  EXPECT_EQ(block.SpaceBefore, 50);
  EXPECT_EQ(text.Text->At(2)->Style, text.Text->At(1)->Style) << "a new paragraph starts with the style before";
}

TEST_F(RtfRead, ReadsWhatAnotherWriterWrites) {
  TStyledText text = Read(kForeignRtf);
  ASSERT_TRUE(text);
  EXPECT_EQ(Paragraphs(*text.Text),
            (Strings{"Ethyl acetate, bold, italic, under.", "H2O and Ca2+ in red.", "caf\xE9 \xE9 na?ve\tp", "next"}));
  EXPECT_EQ(FontOf(*text.Text, "bold")->Info().Style, kFontBold);
  EXPECT_EQ(FontOf(*text.Text, "italic")->Info().Style, kFontItalic);
  EXPECT_EQ(FontOf(*text.Text, "under")->Info().Style, kFontUnderline);
  EXPECT_EQ(FontOf(*text.Text, "Ethyl")->Info().Size, 22);
  EXPECT_EQ(FontOf(*text.Text, "Ethyl")->Info().Name, "Arial");
  EXPECT_EQ(FontOf(*text.Text, "2")->Info().Style, kFontSubscript);
  EXPECT_EQ(FontOf(*text.Text, "2+")->Info().Style, kFontSuperscript);
  EXPECT_EQ(FontOf(*text.Text, "red")->Info().Color, RGBColor(255, 0, 0));
  EXPECT_EQ(FontOf(*text.Text, "H")->Info().Name, "Times New Roman");
  EXPECT_EQ(FontOf(*text.Text, "p")->Info().Name, "Symbol");
  EXPECT_EQ(text.Text->At(1)->Style->Format().Justification, kJustifyCentre);
  EXPECT_EQ(text.Text->At(2)->Style->Format().LeftIndent, 150);
  // Every style the text holds is one it uses.
  EXPECT_EQ(text.Styles.size(), text.Text->UsedFonts().size() + text.Text->UsedParStyles().size());
}

TEST_F(RtfRead, TheCharacterLimitDropsTheRest) {
  TRTFProcessor limited(3);
  TFixedMemStream stream(std::string_view("{abcdefg}"));
  TStyledText text = limited.Parse(stream, kResolution, true, 0);
  ASSERT_TRUE(text);
  EXPECT_EQ(Paragraphs(*text.Text), (Strings{"abcd"}));
}

TEST_F(RtfRead, PlainReadingEndsParagraphsWithCrLf) {
  std::string plain;
  TFixedMemStream stream(kForeignRtf);
  ASSERT_TRUE(processor_.ParsePlain(stream, false, plain));
  EXPECT_EQ(plain, "Ethyl acetate, bold, italic, under.\r\nH2O and Ca2+ in red.\r\ncaf\xE9 \xE9 na?ve\tp\r\nnext");
}

TEST_F(RtfRead, DamagedInputNeverCrashesOrHangs) {
  const FuzzReport report = FuzzReader(kForeignRtf, [](std::string_view bytes) {
    TFixedMemStream stream(bytes);
    TRTFProcessor processor;
    TStyledText text = processor.Parse(stream, 300, false, 0);
    if (text) FormatTextToRtf(text.Text.get());
  });
  EXPECT_GT(report.cases, 100);
}

class RtfWrite : public TextFixture {};

TEST_F(RtfWrite, WritesTheFixedDialectByteForByte) {
  auto text = std::make_unique<TFormatText>(Par(kJustifyLeft), 1800, Font(20, 0, "Arial"));
  text->InsertString("Hi", nullptr);
  EXPECT_EQ(FormatTextToRtf(text.get()),
            "{\\rtf96\\ansi\\deff0{\\fonttbl\r\n{\\f0\\fnil Arial;}}\r\n"
            "{\\colortbl \\red0\\green0\\blue0;}\\paperw8640\\margl0\\margr0\r\n"
            "\\pard\\sl000\r\n{\\pard{\\plain\\f0\\fs20 Hi}\\par}\r\n}\r\n");
  EXPECT_EQ(FormatTextToRtf(nullptr), "");
}

TEST_F(RtfWrite, SharesFaceNumbersAndWritesStylesColoursAndEscapes) {
  auto text = std::make_unique<TFormatText>(Par(kJustifyNone), 3000, Font(20, 0, "Arial"));
  text->InsertString("a", Font(28, 0, "Arial"));
  text->InsertString("{b}", Font(20, kFontBold, "Arial", RGBColor(255, 0, 0)));
  text->InsertString("\tc", Font(20, 0, "symbol"));
  const std::string rtf = FormatTextToRtf(text.get());
  EXPECT_NE(rtf.find("{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 symbol;}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\plain\\f0\\fs28 a}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\plain\\f0\\fs20\\b\\cf1 \\{b\\}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\plain\\f1\\fs20 \\tab c}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\pard{"), std::string::npos) << "justification none is written as left";
}

TEST_F(RtfWrite, WhatIsWrittenReadsBackTheSame) {
  TParFormat indented = DefaultParRecord();
  indented.Justification = kJustifyBoth;
  indented.LeftIndent = 60;
  indented.FirstLineIndent = -30;
  indented.SpaceAfter = 25;
  auto text = std::make_unique<TFormatText>(Par(kJustifyCentre), 1500, Font(20, 0, "Arial"));
  text->InsertString("Mixed ", nullptr);
  text->InsertString("bold ", Font(24, kFontBold | kFontItalic, "Times New Roman", RGBColor(0, 0, 255)));
  text->InsertString("ab", Font(20, 0, "Symbol"));
  text->InsertString("2", Font(20, kFontSubscript, "Arial"));
  text->InsertParagraphBreak(Par(indented), nullptr);
  text->InsertString("caf\xE9 \\ {x}\tend of a longer paragraph that wraps over lines",
                     Font(20, kFontUnderline, "Arial"));
  const std::string rtf = FormatTextToRtf(text.get());
  TFixedMemStream stream(rtf);
  TRTFProcessor processor;
  TStyledText read = processor.Parse(stream, kResolution, true, 0);
  ASSERT_TRUE(read) << rtf;
  EXPECT_EQ(Lines(*read.Text), Lines(*text));
  EXPECT_EQ(read.Text->Width, text->Width);
  ASSERT_EQ(read.Text->Count(), 2);
  // The dialect carries no tab step: the reader takes the format's default of half an inch.
  for (std::int32_t p = 0; p < 2; ++p) {
    TParFormat format = read.Text->At(p)->Style->Format();
    EXPECT_EQ(format.TabStep, 150);
    format.TabStep = text->At(p)->Style->Format().TabStep;
    EXPECT_EQ(format, text->At(p)->Style->Format()) << p;
  }
  EXPECT_EQ(FormatTextToRtf(read.Text.get()), rtf);
}

}  // namespace
}  // namespace ventrolo::test
