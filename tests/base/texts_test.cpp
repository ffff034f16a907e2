#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/base64.h"
#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/label_markup.h"
#include "base/pchar.h"
#include "base/strings.h"

namespace ventrolo {
namespace {

/// A few elements, matched without regard to case as the chemistry core's table does.
class FakeElements : public IElementSymbols {
 public:
  std::string FindElementSymbol(std::string_view text) const override {
    for (const char* symbol : {"C", "N", "O", "Cl", "Na", "S"})
      if (SameText(text, symbol)) return symbol;
    return {};
  }
};

/// Plugs the fake table in for one test.
class WithElements {
 public:
  WithElements() { SetElementSymbols(&elements_); }
  ~WithElements() { SetElementSymbols(nullptr); }

 private:
  FakeElements elements_;
};

TEST(AtomLists, ParseIntoSortedKnownSymbols) {
  const WithElements elements;
  std::vector<std::string> list;
  EXPECT_TRUE(ParseAtomList("not [n, cl;C. Xx o,N]", true, list));
  EXPECT_EQ(list, (std::vector<std::string>{"C", "Cl", "N", "O"}));
  list.clear();
  EXPECT_FALSE(ParseAtomList("C,N", true, list));  // strict mode needs brackets
  EXPECT_TRUE(ParseAtomList("C,N", false, list));
  EXPECT_EQ(AtomListText(list, false), "[C,N]");
  EXPECT_EQ(AtomListText(std::vector<std::string>{"Cl ", " S"}, true), "not[Cl,S]");
  EXPECT_TRUE(IsAtomListText("not[C,N]"));
  EXPECT_FALSE(IsAtomListText("[Xx,Yy]"));
  EXPECT_TRUE(HasNotWord("NOT[C,N]"));
  EXPECT_TRUE(HasNotWord("[C,N] not"));
  EXPECT_FALSE(HasNotWord("[C,N] nothing"));
}

TEST(AtomLists, WithoutAnElementTableNothingParses) {
  std::vector<std::string> list;
  EXPECT_FALSE(ParseAtomList("[C,N]", true, list));
  EXPECT_TRUE(list.empty());
}

TEST(AtomLists, AtMostTheWordLimitIsRead) {
  const WithElements elements;
  std::string text = "[";
  for (std::size_t i = 0; i < kMaxAtomListWords; ++i) text += "X,";
  text += "C]";
  std::vector<std::string> list;
  EXPECT_FALSE(ParseAtomList(text, true, list));
}

TEST(GenericAtoms, LettersChargesAndTheH0Query) {
  for (const char* yes : {"A", "Q", "A ", "Q+", "A~"}) EXPECT_TRUE(IsGenericAtomText(yes)) << yes;
  for (const char* no : {"", "a", "AH", "Q  ", "A-", "X"}) EXPECT_FALSE(IsGenericAtomText(no)) << no;
  EXPECT_TRUE(IsGenericAtomPair("Q~"));
  EXPECT_FALSE(IsGenericAtomPair("Q"));
  EXPECT_FALSE(IsGenericAtomPair("A "));
  EXPECT_TRUE(IsH0Text("H0"));
  EXPECT_FALSE(IsH0Text("H0 "));
}

TEST(LabelMarkup, PlainTextDropsTheMarkup) {
  const std::map<std::string, std::string> cases = {
      {"H_{2}O", "H2O"}, {"x^2", "x^2"},    {"^{13}C", "13C"}, {"#{bold}%{it}", "boldit"},
      {"$a", "a"},       {"${ab}c", "abc"}, {"5$$", "5$"},     {"|rABC", "ABC"},
      {"a|x", "a|x"},    {"^{2", "2"},      {"*{R}", "R"},     {"SO_{4}^{2~}", "SO42~"},
      {"", ""},          {"$", ""}};
  for (const auto& [markup, plain] : cases) EXPECT_EQ(LabelPlainText(markup), plain) << markup;
  std::string text = "CH_{3}";
  StripMarkupChars(text);
  EXPECT_EQ(text, "CH3");
}

TEST(LabelMarkup, CaretCodesBecomeBraces) {
  EXPECT_EQ(CaretToBraceMarkup("H^D2^dO"), "H_{2}O");
  EXPECT_EQ(CaretToBraceMarkup("^Bbold^b ^Iit^i ^Uup^u ^Na^n"), "#{bold} %{it} ^{up} ${a}");
  EXPECT_EQ(CaretToBraceMarkup("^Lx^l^(Arial)y^"), "xy");
}

TEST(Base64, DecodesTheStandardAlphabet) {
  const std::map<std::string, std::string> cases = {{"", ""},
                                                    {"Zg==", "f"},
                                                    {"Zm8=", "fo"},
                                                    {"Zm9v", "foo"},
                                                    {"Zm9vYg", "foob"},
                                                    {"Zm9v\r\nYmFy", "foobar"},
                                                    {"+/8=", "\xFB\xFF"}};
  for (const auto& [text, bytes] : cases) {
    const auto decoded = Base64DecodeStr(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes) << text;
  }
  for (const char* bad : {"Zm9v!", "Zg==Zg", "Z", "Zm9vY"}) EXPECT_FALSE(Base64DecodeStr(bad).has_value()) << bad;
}

TEST(PChars, NilIsTheEmptyText) {
  EXPECT_EQ(StrNewMax(""), nullptr);
  EXPECT_EQ(StrNewMax("abc", 0), nullptr);
  const PChar copy = StrNewMax("abcdef", 3);
  EXPECT_STREQ(copy.get(), "abc");
  EXPECT_EQ(NewPStr(""), nullptr);
  EXPECT_EQ(*NewPStr("x"), "x");
  EXPECT_EQ(StrLenNil(nullptr), 0u);
  EXPECT_LT(StrCompNil(nullptr, ""), 0);
  EXPECT_EQ(StrCompNil(nullptr, nullptr), 0);
  EXPECT_EQ(StrICompNil("abc", "ABC"), 0);
  EXPECT_NE(StrICompNil("\xE9", "\xC9"), 0);  // folds a..z only
  EXPECT_EQ(StrLICompNil("abcX", "ABCy", 3), 0);
  EXPECT_GT(StrLCompNil("b", "abc", 2), 0);
  EXPECT_EQ(StrScanNil(nullptr, 'a'), nullptr);
  EXPECT_TRUE(IsBlankPChar(nullptr));
  EXPECT_TRUE(IsBlankPChar(" \t"));

  char buffer[16] = "xx";
  EXPECT_STREQ(StrCopyNil(buffer, nullptr), "");
  StrCatNil(StrCopyNil(buffer, "ab"), "cd");
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(StrECopyNil(buffer, "xyz"), buffer + 3);
  EXPECT_STREQ(StrLCopyNil(buffer, "abcdef", 2), "ab");
  EXPECT_STREQ(StrPLCopyNil(buffer, "abcdef", 4), "abc");
  EXPECT_STREQ(StrPadCopy(buffer, "ab", 4), "ab  ");
  EXPECT_STREQ(StrTrimCopy(buffer, "  ab "), "ab");
  EXPECT_STREQ(StrUpperNil(StrCopyNil(buffer, "na\xE9")), "NA\xC9");
}

TEST(PChars, CopyIntoAFixedBufferRaisesWhenTooLong) {
  char buffer[4];
  EXPECT_STREQ(PCharPCopy(buffer, "abc", sizeof buffer), "abc");
  EXPECT_EQ(PCharPCopy(nullptr, "abcdef", 2), nullptr);
  try {
    PCharPCopy(buffer, "abcd", sizeof buffer);
    FAIL() << "no error";
  } catch (const EPCharError& error) {
    EXPECT_STREQ(error.what(), "String is too long to fit to buffer in PCharPCopy");
  }
}

}  // namespace
}  // namespace ventrolo
