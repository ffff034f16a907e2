#include "base/settings_values.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kKey = "Common Settings\\Dialogs\\Find";

TEST(SettingsValues, PointsAndRectanglesAreTextOfIntegers) {
  ASSERT_TRUE(UserRegWriteRect(kKey, "Bounds", TRect{10, -20, 300, 400}));
  std::string text;
  ASSERT_TRUE(UserRegReadStr(kKey, "Bounds", text));
  EXPECT_EQ(text, "10 -20 300 400");
  TRect rect;
  ASSERT_TRUE(UserRegReadRect(kKey, "Bounds", rect));
  EXPECT_EQ(rect, (TRect{10, -20, 300, 400}));
  ASSERT_TRUE(UserRegWritePoint(kKey, "Origin", TPoint{5, 6}));
  EXPECT_EQ(UserRegReadPointDef(kKey, "Origin", {}), (TPoint{5, 6}));
  for (const char* bad : {"1 2 3", "1 2 3 4 5", "1 2 x 4", ""}) {
    UserRegWriteStr(kKey, "Bad", bad);
    TRect untouched{1, 1, 1, 1};
    EXPECT_FALSE(UserRegReadRect(kKey, "Bad", untouched)) << bad;
    EXPECT_EQ(untouched, (TRect{1, 1, 1, 1}));
  }
  EXPECT_EQ(UserRegReadPointDef(kKey, "Missing", TPoint{3, 4}), (TPoint{3, 4}));
}

TEST(SettingsValues, ProtectedStringsRoundTripInPartsAndRefuseDamage) {
  const std::string key = "Common Settings\\UserHistory";
  std::string bytes;
  for (std::size_t i = 0; i < 2 * kProtectedPartSize + 100; ++i) bytes += static_cast<char>(i * 7);
  TMemStream out;
  out.Write("skip", 4);
  out.Write(bytes.data(), bytes.size());
  out.SeekTo(4);
  ASSERT_TRUE(UserRegWriteStrings(key, "History", out));
  EXPECT_EQ(UserRegValueNames(key), (std::vector<std::string>{"History", "History_1", "History_2", "History_hdr"}));
  TMemStream in;
  ASSERT_TRUE(UserRegReadStrings(key, "History", in));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.GetMemory().data()), in.GetMemory().size()), bytes);

  // A shorter value leaves no part of the longer one behind.
  TMemStream small;
  small.Write("abc", 3);
  small.SeekTo(0);
  ASSERT_TRUE(UserRegWriteStrings(key, "History", small));
  EXPECT_EQ(UserRegValueNames(key).size(), 2u);

  std::string part;
  ASSERT_TRUE(UserRegReadBinary(key, "History", part));
  UserRegWriteBinary(key, "History", "abd");
  TMemStream damaged;
  EXPECT_FALSE(UserRegReadStrings(key, "History", damaged));
  EXPECT_EQ(damaged.GetSize(), 0);
  UserRegDeleteValue(key, "History_hdr");
  EXPECT_FALSE(UserRegReadStrings(key, "History", damaged));
  EXPECT_FALSE(UserRegReadStrings(key, "Missing", damaged));
}

}  // namespace
}  // namespace ventrolo
