#include "system/code_page.h"

#include <gtest/gtest.h>

namespace ventrolo::sys {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(CodePage, EveryByteSurvivesUtf8AndUtf16) {
  const auto bytes = AllBytes();
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
  EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(bytes)), bytes);
}

TEST(CodePage, TableAgreesWithWindows) {
  struct Case {
    unsigned char byte;
    char32_t unicode;
  };
  for (const auto [byte, unicode] :
       {Case{0x41, U'A'}, Case{0x80, U'€'}, Case{0x81, 0x81}, Case{0x8A, U'Š'}, Case{0x8D, 0x8D}, Case{0x8F, 0x8F},
        Case{0x90, 0x90}, Case{0x96, U'–'}, Case{0x99, U'™'}, Case{0x9D, 0x9D}, Case{0x9F, U'Ÿ'}, Case{0xA0, 0xA0},
        Case{0xB7, U'·'}, Case{0xE9, U'é'}, Case{0xFF, U'ÿ'}}) {
    EXPECT_EQ(Cp1252ToUnicode(static_cast<char>(byte)), unicode) << int(byte);
    char back = 0;
    ASSERT_TRUE(UnicodeToCp1252(unicode, back));
    EXPECT_EQ(static_cast<unsigned char>(back), byte);
  }
  EXPECT_EQ(Cp1252ToUtf8("\x80 5"), "€ 5");
}

TEST(CodePage, WhatTheCodePageLacksBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToCp1252("α→é"), "??\xE9");
  EXPECT_EQ(Utf8ToCp1252("😀"), "?");
  // Malformed UTF-8: a stray trail byte, a cut sequence, an overlong slash and an encoded surrogate.
  EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");
  EXPECT_EQ(Utf8ToCp1252("a\xE2\x82"), "a??");
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");
  EXPECT_EQ(Utf16ToCp1252(u"\xD83D\xDE00x"), "?x");
  EXPECT_EQ(Utf16ToCp1252(std::u16string(1, char16_t(0xDC00)) + u"x"), "?x");
}

TEST(CodePage, FoldingMatchesLettersOfBothCases) {
  EXPECT_EQ(FoldCp1252("Common Settings"), FoldCp1252("COMMON settings"));
  EXPECT_EQ(FoldCp1252("\xE9t\xE9 \x9A\xFF"), "\xC9T\xC9 \x8A\x9F");
  EXPECT_EQ(FoldCp1252("\xF7"), "\xF7");
}

}  // namespace
}  // namespace ventrolo::sys
