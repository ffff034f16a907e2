#include "system/settings_tree.h"

#include <gtest/gtest.h>

namespace ventrolo::sys {
namespace {

constexpr std::string_view kKey = "Software\\Zovuvov (QOR)\\Common Settings";

SettingsTree ReadBack(const SettingsTree& tree) {
  std::vector<std::string> problems;
  auto copy = SettingsTree::FromText(tree.ToText(), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return copy;
}

TEST(SettingsTree, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
  SettingsTree tree;
  tree.SetValue(kKey, "ExceptionSilenceInterval", SettingsValue::DWord(30));
  tree.SetValue("software\\ZOVUVOV (qor)\\common settings", "EXCEPTIONSILENCEINTERVAL", SettingsValue::DWord(40));
  const SettingsKey* key = tree.FindKey(kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->Values().size(), 1u);
  EXPECT_EQ(key->Values()[0].first, "ExceptionSilenceInterval");
  EXPECT_EQ(key->Values()[0].second.AsDWord(), 40u);
  EXPECT_NE(tree.FindKey("\\Software\\\\Zovuvov (QOR)\\"), nullptr);
}

TEST(SettingsTree, EveryKindAndAwkwardTextSurvivesTheTextForm) {
  SettingsTree tree;
  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  tree.SetValue(kKey, "Rect", SettingsValue::Text("10 20 300 400"));
  tree.SetValue(kKey, "quote \" and \\ and = in a name", SettingsValue::Text("line\r\nnext\ttab"));
  tree.SetValue(kKey, "every byte", SettingsValue::Text(everyByte));
  tree.SetValue(kKey, "", SettingsValue::Text("the key's default value"));
  tree.SetValue(kKey, "zero", SettingsValue::DWord(0));
  tree.SetValue(kKey, "max", SettingsValue::DWord(0xFFFFFFFF));
  tree.SetValue(kKey, "blob", SettingsValue::Binary(std::string("\0\x01\xFF", 3)));
  tree.SetValue(kKey, "empty blob", SettingsValue::Binary(""));
  tree.CreateKey("Software\\Zovuvov (QOR)\\Programs\\Empty key [1]");
  tree.SetValue("", "at the root", SettingsValue::Text("r"));
  tree.SetValue("Software\\Caf\xE9", "name", SettingsValue::Text("caf\xE9 \x80"));

  const auto copy = ReadBack(tree);
  EXPECT_EQ(copy.ToText(), tree.ToText());
  EXPECT_EQ(copy.FindValue(kKey, "every byte")->data, everyByte);
  EXPECT_EQ(copy.FindValue(kKey, "blob")->data, std::string("\0\x01\xFF", 3));
  EXPECT_EQ(copy.FindValue(kKey, "max")->AsDWord(), 0xFFFFFFFFu);
  EXPECT_NE(copy.FindKey("Software\\Zovuvov (QOR)\\Programs\\Empty key [1]"), nullptr);
  EXPECT_EQ(copy.FindValue("Software\\CAF\xC9", "name")->data, "caf\xE9 \x80");
  // The file itself is UTF-8 that a person can read.
  EXPECT_NE(tree.ToText().find("[Software\\Café]"), std::string::npos);
  EXPECT_NE(tree.ToText().find("\"Rect\"=\"10 20 300 400\""), std::string::npos);
}

TEST(SettingsTree, DamagedLinesAreReportedAndTheRestIsKept) {
  std::vector<std::string> problems;
  const auto tree = SettingsTree::FromText(
      "; Ventrolo settings, version 1\r\n"
      "\"orphan\"=dword:1\r\n"
      "[Software\\A]\r\n"
      "\"good\" = dword:0000002a\r\n"
      "\"bad number\"=dword:xyz\r\n"
      "\"unterminated=\"x\r\n"
      "\"bad blob\"=hex:0g\r\n"
      "[Software\\B\r\n"
      "\"after\"=\"kept\"\r\n",
      problems);
  EXPECT_EQ(problems.size(), 6u);
  EXPECT_EQ(tree.FindValue("Software\\A", "good")->AsDWord(), 42u);
  EXPECT_EQ(tree.FindValue("Software\\A", "after"), nullptr);
  EXPECT_EQ(tree.FindKey("Software\\B"), nullptr);
}

TEST(SettingsTree, DeletingAKeyTakesItsSubkeys) {
  SettingsTree tree;
  tree.SetValue("A\\B\\C", "v", SettingsValue::DWord(1));
  tree.SetValue("A", "w", SettingsValue::DWord(2));
  EXPECT_TRUE(tree.DeleteKey("a\\b"));
  EXPECT_EQ(tree.FindKey("A\\B\\C"), nullptr);
  EXPECT_NE(tree.FindValue("A", "w"), nullptr);
  EXPECT_FALSE(tree.DeleteKey("A\\B"));
  EXPECT_FALSE(tree.DeleteValue("A", "nothing"));
  EXPECT_THROW(tree.CreateKey("A\\bad\nname"), std::invalid_argument);
}

}  // namespace
}  // namespace ventrolo::sys
