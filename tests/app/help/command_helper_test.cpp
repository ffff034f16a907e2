#include "app/help/command_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "base/exceptions.h"
#include "owl/help_routing.h"

namespace ventrolo {
namespace {

std::string Word(std::uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string Text(std::string_view text) { return std::string(text) + '\0'; }
std::string Command(std::uint16_t id, std::uint16_t context, std::string_view text) {
  return Word(id) + Word(context) + Text(text);
}
std::string MenuRecord(std::string_view caption, std::uint16_t context, std::string_view text) {
  return Text(caption) + Word(context) + Text(text);
}

TEST(CommandHelperTest, ReadsCommandsAndMenuSectionFromResourceData) {
  const std::string data = Command(300, 31, "Save") + Command(100, 11, "New") + Word(0xFFFE) +
                           MenuRecord("&File", 501, "File menu") + MenuRecord("Edit", 502, "") + Text("");
  const auto helper = TCommandHelper::FromData(data);
  ASSERT_EQ(helper->Count(), 2);
  EXPECT_EQ(helper->At(0)->Id, 100);
  EXPECT_EQ(helper->At(1)->Id, 300);
  EXPECT_EQ(helper->At(1)->Text, "Save");
  ASSERT_NE(helper->MenuHelper(), nullptr);
  EXPECT_EQ(helper->MenuHelper()->Count(), 2);

  EXPECT_TRUE(helper->ShowCommandHelp(300));
  EXPECT_EQ(GetHelpContext(), 31);
  EXPECT_TRUE(helper->ShowMenuHelp("fi&le"));
  EXPECT_EQ(GetHelpContext(), 501);
}

TEST(CommandHelperTest, EndMarkerAloneAndCutRecordsGiveWhatIsWhole) {
  EXPECT_EQ(TCommandHelper::FromData(Word(0xFFFF))->Count(), 0);
  EXPECT_EQ(TCommandHelper::FromData(Word(0xFFFF))->MenuHelper(), nullptr);
  // A record whose text has no zero and a lone byte end the list without a fault.
  const std::string cut = Command(5, 6, "ok") + Word(7) + Word(8) + "unterminated";
  EXPECT_EQ(TCommandHelper::FromData(cut)->Count(), 1);
  EXPECT_EQ(TCommandHelper::FromData(std::string(1, '\x01'))->Count(), 0);
  const std::string longText(400, 'x');
  const auto helper = TCommandHelper::FromData(Command(9, 1, longText));
  EXPECT_EQ(helper->At(0)->Text->size(), kMaxHelpTextLength);
}

TEST(CommandHelperTest, MissingResourceRaises) { EXPECT_THROW(TCommandHelper(65000), EFail); }

TEST(CommandHelperTest, RangesAndTheOffsetOfAcceleratorCopies) {
  TCommandHelper helper;
  helper.AddRange(3400, 3499, 1018);
  helper.AddCommand(1214, 77);
  SetHelpContext(5);
  EXPECT_TRUE(helper.ShowCommandHelp(3450));
  EXPECT_EQ(GetHelpContext(), 1018);
  EXPECT_TRUE(helper.ShowCommandHelp(3499));
  EXPECT_FALSE(helper.ShowCommandHelp(3500));
  EXPECT_EQ(GetHelpContext(), 0);
  EXPECT_TRUE(helper.ShowCommandHelp(11214));
  EXPECT_EQ(GetHelpContext(), 77);
  SetHelpContext(5);
  EXPECT_TRUE(helper.ShowCommandHelp(0));
  EXPECT_EQ(GetHelpContext(), 0);
}

TEST(CommandHelperTest, AddCommandReplacesContextAndAddRangeKeepsExisting) {
  TCommandHelper helper;
  helper.AddCommand(10, 1, TextOrResId("first"));
  helper.AddCommand(10, 2, TextOrResId("second"));
  ASSERT_EQ(helper.Count(), 1);
  EXPECT_EQ(helper.At(0)->HelpContext, 2);
  EXPECT_EQ(helper.At(0)->Text, "first");
  helper.AddRange(10, 20, 9);
  EXPECT_EQ(helper.Count(), 1);
  EXPECT_FALSE(helper.At(0)->IsRange());
}

TEST(CommandHelperTest, ChainFindsLaterHelpersAndRemoveRelinks) {
  TCommandHelper main;
  auto a = std::make_unique<TCommandHelper>();
  a->AddCommand(1, 10);
  auto b = std::make_unique<TCommandHelper>();
  b->AddCommand(2, 20);
  TCommandHelper* rawA = a.get();
  TCommandHelper* rawB = b.get();
  a->AddHelper(std::move(b));
  main.AddHelper(std::move(a));

  EXPECT_TRUE(main.ShowCommandHelp(2));
  EXPECT_EQ(GetHelpContext(), 20);
  EXPECT_TRUE(main.RemoveHelper(rawA));
  EXPECT_EQ(main.Next(), rawB);
  EXPECT_TRUE(main.ShowCommandHelp(2));
  EXPECT_FALSE(main.ShowCommandHelp(1));
  EXPECT_TRUE(main.RemoveHelper(nullptr));
  TCommandHelper stranger;
  EXPECT_FALSE(main.RemoveHelper(&stranger));
}

TEST(CommandHelperTest, SharedHelperIsUsedButNeverFreedByTheChain) {
  TCommandHelper shared;
  shared.AddCommand(42, 4200);
  {
    TCommandHelper head;
    head.AddSharedHelper(shared);
    EXPECT_TRUE(head.ShowCommandHelp(42));
    EXPECT_EQ(head.DetachNext(), nullptr);
    EXPECT_EQ(head.Next(), nullptr);
    head.AddSharedHelper(shared);
  }
  EXPECT_TRUE(shared.ShowCommandHelp(42));
}

TEST(CommandHelperTest, MenuHelpFallsBackOnChainThenDefaultContext) {
  TCommandHelper main;
  auto tool = TCommandHelper::FromData(Word(0xFFFE) + MenuRecord("&Structure", 700, "") + Text(""));
  main.AddHelper(std::move(tool));
  EXPECT_TRUE(main.ShowMenuHelp("STRUCTURE"));
  EXPECT_EQ(GetHelpContext(), 700);
  EXPECT_FALSE(main.ShowMenuHelp("&Pages"));
  main.DefaultContext = 900;
  EXPECT_TRUE(main.ShowMenuHelp("&Pages"));
  EXPECT_EQ(GetHelpContext(), 900);
}

TEST(CommandHelperTest, StripHotkeyKeepsDoubledMarks) {
  EXPECT_EQ(StripHotkey("&File"), "File");
  EXPECT_EQ(StripHotkey("Save && E&xit"), "Save & Exit");
  EXPECT_EQ(StripHotkey("trailing&"), "trailing");
}

}  // namespace
}  // namespace ventrolo
