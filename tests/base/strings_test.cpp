#include "base/strings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "base/text_words.h"

namespace ventrolo {
namespace {

TEST(Strings, TrimmingTakesEveryCharacterUpToTheBlank) {
  EXPECT_EQ(TrimStr(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimTrailing("  x\x01 "), "  x");
  EXPECT_EQ(TrimLeading("\t x "), "x ");
  EXPECT_EQ(TrimSet("--a-b--", "-"), "a-b");
  EXPECT_EQ(TrimLeftSet("00120", "0"), "120");
  EXPECT_TRUE(IsBlankStr(" \t"));
  EXPECT_TRUE(IsBlankStr(""));
  EXPECT_FALSE(IsBlankStr(" a"));
}

TEST(Strings, PaddingAndRanges) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcde", 4), "abcde");
  EXPECT_EQ(PadLeftChar("7", '0', 3), "007");
  EXPECT_EQ(DupChar('*', 3), "***");
  EXPECT_EQ(CopyRange("abcdef", 2, 99), "cdef");
  EXPECT_EQ(CopyRange("abcdef", 4, 2), "");
  EXPECT_EQ(DefaultStr("", "x"), "x");
}

TEST(Strings, CaseFollowsTheCodePageExceptWhereAToZOnly) {
  EXPECT_EQ(UpStr("abc\xE9\xFF\x9A\xDF"), "ABC\xC9\x9F\x8A\xDF");   // é ÿ š ß
  EXPECT_EQ(LowStr("ABC\xC9\x9F\x8A\xD7"), "abc\xE9\xFF\x9A\xD7");  // É Ÿ Š ×
  EXPECT_EQ(LowerChar('\xC9'), '\xC9');
  EXPECT_EQ(LowerChar('Q'), 'q');
  EXPECT_EQ(CompareText3("\xE9t\xE9", "\xC9T\xC9"), 1);
  EXPECT_EQ(CompareText3("abc", "ABD"), 0);
  EXPECT_EQ(CompareText3("b", "A"), 2);
  EXPECT_EQ(CompareStr3("a", "B"), 2);     // ordinal: lower case after upper
  EXPECT_EQ(CompareStrs("\xE9", "z"), 1);  // bytes compare unsigned
  EXPECT_TRUE(SameText("Mg", "MG"));
}

TEST(Strings, SearchAndReplace) {
  EXPECT_EQ(LastPos("ab", "abcab"), 3u);
  EXPECT_EQ(LastPos("x", "abc"), std::string_view::npos);
  EXPECT_EQ(PosText("CL", "NaCl"), 2u);
  EXPECT_EQ(ReplaceText("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(ReplaceText("ab ab", "ab", "abc"), "abc ab");  // replacement holds the pattern: once
  EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
  const std::array<StringPair, 3> pairs = {{{"<", "&lt;"}, {"&", "&amp;"}, {"<<", "X"}}};
  EXPECT_EQ(ReplaceStrPairs("a<b&c<<", pairs), "a&lt;b&amp;c&lt;&lt;");
  EXPECT_EQ(ReplaceStrPairs("&lt;", pairs), "&amp;lt;");
  EXPECT_EQ(RemoveBlanks(" C H\t3 "), "CH3");
  EXPECT_EQ(KeepNumberChars("a-12b+3."), "-12+3");
  const std::array<std::string_view, 3> table = {"mm", "cm", "pt"};
  EXPECT_EQ(IndexOfStrInArray("CM", table, Case::Ignore), 1);
  EXPECT_EQ(IndexOfStrInArray("CM", table), -1);
}

TEST(Strings, AcceleratorsTemplatesAndPaths) {
  std::string before, after;
  char accel = 0;
  ASSERT_TRUE(SplitAccel("Save &&Close &All", before, accel, after));
  EXPECT_EQ(before, "Save &Close ");
  EXPECT_EQ(accel, 'A');
  EXPECT_EQ(after, "ll");
  EXPECT_FALSE(SplitAccel("No && accel&", before, accel, after));

  const std::vector<std::string> args = {"x", "y"};
  EXPECT_EQ(FormatVarArgs("Invalid value \"%1\" (%2, %3, 100%)", args), "Invalid value \"x\" (y, %3, 100%)");

  std::string path = "/home/chemist/projects/synthesis/2024/route.vt2";
  ShortenPathVar(path, 30);
  EXPECT_EQ(path, "/home/chemist/pro.../route.vt2");
  EXPECT_EQ(path.size(), 30u);
  std::string shortPath = "/a/b.vt2";
  ShortenPathVar(shortPath, 30);
  EXPECT_EQ(shortPath, "/a/b.vt2");
}

TEST(Words, WordsAreSeparatedByRunsOfDelimiters) {
  EXPECT_EQ(WordCount("  C, N;; O ", " ,;"), 3u);
  EXPECT_EQ(ExtractWord(2, "  C, N;; O ", " ,;"), "N");
  EXPECT_EQ(ExtractWord(4, "  C, N;; O ", " ,;"), "");
  EXPECT_EQ(ExtractWord(0, "C", " "), "");
  EXPECT_EQ(LastWord("a b c  ", " "), "c");
  EXPECT_EQ(WordPosition(1, "key  = value", " ", true), " = value");
  EXPECT_EQ(WordPosition(1, "key  = value", " ", false), "  = value");
  EXPECT_EQ(WordPosition(3, "a b", " ", false), "");
}

TEST(Words, TokensSkipDelimitersAndFieldsDoNot) {
  std::vector<std::string> tokens;
  std::string token;
  std::size_t position = 0;
  while (NextToken(",a,,b c,", position, ", ", token)) tokens.push_back(token);
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));

  std::vector<std::string> fields;
  position = 0;
  while (NextTokenEx("a,,b,", position, ",", token)) fields.push_back(token);
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b", ""}));
  position = 0;
  EXPECT_FALSE(NextTokenEx("", position, ",", token));
  EXPECT_EQ(SplitFields("a,,b,", ","), fields);
  EXPECT_EQ(SplitFields("", ","), (std::vector<std::string>{""}));

  std::vector<std::string> words;
  position = 0;
  while (NextWord("M  END\r\n  x", position, token)) words.push_back(token);
  EXPECT_EQ(words, (std::vector<std::string>{"M", "END", "x"}));
}

TEST(Words, ExtractTokenTellsTheLastField) {
  const struct {
    std::string_view text;
    std::vector<std::tuple<std::string, std::size_t, bool>> fields;  // token, position after, at end
  } cases[] = {
      {"a;;b", {{"a", 2, false}, {"", 3, false}, {"b", 4, true}}},
      {"a;", {{"a", 2, false}, {"", 2, true}}},
      {"", {{"", 0, true}}},
  };
  for (const auto& c : cases) {
    std::size_t position = 0;
    for (const auto& [token, after, atEnd] : c.fields) {
      std::string field = "stale";
      EXPECT_EQ(ExtractToken(position, c.text, ";", field), atEnd) << c.text;
      EXPECT_EQ(field, token) << c.text;
      EXPECT_EQ(position, after) << c.text;
    }
  }
  // A position beyond the end gives an empty field and the end.
  std::size_t position = 9;
  std::string field;
  EXPECT_TRUE(ExtractToken(position, "ab", ";", field));
  EXPECT_EQ(field, "");
}

TEST(Words, QuotedPartsKeepTheirBlanks) {
  EXPECT_EQ(SplitQuotedText(R"(convert  "my file.mol" -o "say ""hi""" "")"),
            (std::vector<std::string>{"convert", "my file.mol", "-o", "say \"hi\""}));
  EXPECT_EQ(SplitQuotedText("   "), std::vector<std::string>{});
}

}  // namespace
}  // namespace ventrolo
