#include "base/settings.h"

#include <gtest/gtest.h>

#include "system/settings_store.h"

namespace ventrolo {
namespace {

constexpr std::string_view kKey = "Common Settings\\Test";

TEST(UserSettings, ValuesLiveBelowTheMakersBranch) {
  ASSERT_TRUE(UserRegWriteStr(kKey, "Text", "caf\xE9"));
  std::string text;
  EXPECT_TRUE(UserRegReadStr(kKey, "text", text));
  EXPECT_EQ(text, "caf\xE9");
  EXPECT_EQ(sys::SettingsStore::User().ReadValue("Software\\Zovuvov (QOR)\\Common Settings\\Test", "Text"),
            sys::SettingsValue::Text("caf\xE9"));
  EXPECT_EQ(MakeMakerRegPath("Programs\\"), "Software\\Zovuvov (QOR)\\Programs\\");
  EXPECT_EQ(JoinRegPath("A\\", "\\B"), "A\\B");
}

TEST(UserSettings, ReadersLeaveTheVariableAloneWhenTheValueIsMissingOrOfAnotherKind) {
  ASSERT_TRUE(UserRegWriteStr(kKey, "NotANumber", "12"));
  ASSERT_TRUE(UserRegWriteInt(kKey, "Negative", -5));
  std::int32_t number = 99;
  EXPECT_FALSE(UserRegReadInt(kKey, "NotANumber", number));
  EXPECT_FALSE(UserRegReadInt(kKey, "Missing", number));
  EXPECT_EQ(number, 99);
  std::string text = "kept";
  EXPECT_FALSE(UserRegReadStr(kKey, "Negative", text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(UserRegReadIntDef(kKey, "Negative", 0), -5);
  EXPECT_EQ(UserRegReadDWordDef(kKey, "Negative", 0), 0xFFFFFFFBu);
  EXPECT_EQ(UserRegReadDWordDef(kKey, "Missing", 7), 7u);
  EXPECT_EQ(UserRegReadStrDef(kKey, "Missing", "default"), "default");
  ASSERT_TRUE(UserRegWriteBool(kKey, "Flag", true));
  EXPECT_TRUE(UserRegReadBoolDef(kKey, "Flag", false));
  EXPECT_FALSE(UserRegReadBoolDef(kKey, "Missing", false));
}

TEST(UserSettings, DeletingAProtectedValueTakesItsCompanions) {
  const std::string key = "Common Settings\\Protected";
  for (const char* name : {"History", "History_hdr", "History_1", "History_12", "History_x", "HistoryMore"}) {
    UserRegWriteStr(key, name, "v");
  }
  EXPECT_TRUE(UserRegDeleteValue(key, "history"));
  EXPECT_EQ(UserRegValueNames(key), (std::vector<std::string>{"History_x", "HistoryMore"}));
  EXPECT_FALSE(UserRegDeleteValue(key, "History"));
  EXPECT_FALSE(UserRegDeleteValue("Common Settings\\No such key", "History"));
}

TEST(UserSettings, KeysCanBeCountedSearchedAndDeleted) {
  const std::string key = "Common Settings\\Counted";
  UserRegWriteDWord(key, "a", 1);
  UserRegWriteDWord(key, "b", 2);
  UserRegCreateKey(key + "\\Sub");
  std::size_t subkeys = 0;
  std::size_t values = 0;
  ASSERT_TRUE(UserRegOpenKeyRead(key, &subkeys, &values));
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(values, 2u);
  // The test may delete what it is shown.
  const auto found = UserRegFindValue(key, [&](const RegValueView& value) {
    UserRegDeleteValue(key, value.name);
    return value.kind == RegValueKind::DWord && value.data == std::string("\x02\0\0\0", 4);
  });
  EXPECT_EQ(found, "b");
  EXPECT_TRUE(UserRegValueNames(key).empty());
  EXPECT_TRUE(UserRegDeleteKeyTree(key));
  EXPECT_FALSE(UserRegOpenKeyRead(key, nullptr, nullptr));
}

TEST(UserSettings, CompactIntegersRoundTripAndDamageReadsAsAbsent) {
  for (const std::uint32_t value : {0u, 1u, 255u, 256u, 0x12345678u, 0xFFFFFFFFu}) {
    ASSERT_TRUE(UserRegWriteCompact(kKey, "Compact", value));
    std::uint32_t back = 1;
    ASSERT_TRUE(UserRegReadCompact(kKey, "Compact", back));
    EXPECT_EQ(back, value);
  }
  std::string bytes;
  ASSERT_TRUE(UserRegReadBinary(kKey, "Compact", bytes));
  EXPECT_EQ(bytes, "\x04\xFF\xFF\xFF\xFF");
  UserRegWriteBinary(kKey, "Compact", std::string("\x05\x01\x01\x01\x01\x01", 6));
  std::uint32_t untouched = 3;
  EXPECT_FALSE(UserRegReadCompact(kKey, "Compact", untouched));
  EXPECT_EQ(untouched, 3u);
  EXPECT_TRUE(FlushSettings());
}

}  // namespace
}  // namespace ventrolo
