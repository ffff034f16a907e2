#include <gtest/gtest.h>

#include "controls/small_helpers.h"

namespace ventrolo::test {
namespace {

TEST(SmallHelpers, ZeroBlocksAreZeroAndFreeToNull) {
  TZeroBlock block = AllocZeroMem(64);
  ASSERT_TRUE(block);
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(block[i], std::byte{0});
  FreeMemNil(block);
  EXPECT_FALSE(block);
  FreeMemNil(block);
  TZeroBlock empty = AllocZeroMem(0);
  EXPECT_TRUE(empty);
  FreeMemNil(empty);
  EXPECT_FALSE(empty);
}

TEST(SmallHelpers, StringsFromCountedBuffers) {
  EXPECT_STREQ(StrNewFromBuf("ab", 3).get(), "ab");  // the terminator stops the copy
  EXPECT_STREQ(StrNewFromBuf("abcdef", 3).get(), "abc");
  EXPECT_EQ(StrNewFromBuf("abc", 0), nullptr);
  EXPECT_EQ(StrNewFromBuf("abc", -2), nullptr);
  EXPECT_EQ(StrNewFromBuf(nullptr, 4), nullptr);
  EXPECT_EQ(StrNewFromBuf("", 4), nullptr);
}

TEST(SmallHelpers, TrailingZerosOfDecimals) {
  const std::pair<std::string, std::string> cases[] = {{"12.5000", "12.5"}, {"3.0000", "3"},     {"100", "100"},
                                                       {"0.0000", "0"},     {"-0.5000", "-0.5"}, {"2.0500", "2.05"},
                                                       {"7", "7"},          {"1.50 ", "1.5"},    {"10.", "10"},
                                                       {"1.2.30", "1.2.3"}, {".000", ""}};
  for (const auto& [in, out] : cases) {
    std::string text = in;
    StripTrailingZeros(text);
    EXPECT_EQ(text, out) << in;
  }
}

TEST(SmallHelpers, PathsShortenBetweenTheirFirstFolderAndTheirEnd) {
  EXPECT_EQ(ShortenPath("C:\\Alpha\\Beta\\Gamma\\file.txt", 20), "C:\\...\\Gamma\\file.txt ");
  EXPECT_EQ(ShortenPath("/home/ann/molecules/benzene.vt2", 22), "/.../benzene.vt2 ");
  EXPECT_EQ(ShortenPath("C:\\short.txt", 20), "C:\\short.txt ");
  // Without a separator in the end part the tail is empty.
  EXPECT_EQ(ShortenPath("C:\\averyveryverylongfilename.txt", 10), "C:\\...");
  EXPECT_EQ(ShortenPath("noseparatoratallinthisname", 10), "noseparatoratallinthisname ");
  EXPECT_EQ(ShortenPath("C:\\Alpha\\Beta", 2), "C:\\Alpha\\Beta ");
}

}  // namespace
}  // namespace ventrolo::test
