#include "store/lmdoc/macro_command.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

struct DescriptionCase {
  std::string_view description;
  MacroParamType type;
  std::string_view defaultText;
  std::int32_t mask;
  std::int32_t group;
  bool markedDefault;
};

TEST(MacroParamDescription, ReadsTypeFieldsConditionAndDefaultMark) {
  const DescriptionCase cases[] = {
      {"FileName;FileName;FILENAME", MacroParamType::FileName, "", 0, kNoConditionGroup, false},
      // Keywords are case-sensitive: "int" is no type, so its fields are read as mask and group.
      {"n;n;int;1;2;3", MacroParamType::None, "", 1, 2, false},
      // The mark stands after an empty mask field, or after mask and group.
      {"x;x;STRING;abc;DEFAULT", MacroParamType::String, "abc", 0, kNoConditionGroup, false},
      {"x;x;STRING;abc;;DEFAULT", MacroParamType::String, "abc", 0, kNoConditionGroup, true},
      {"x;x;STRING;abc;0;0;DEFAULT", MacroParamType::String, "abc", 0, kNoConditionGroup, true},
      {"x;x;STRING;abc;;default", MacroParamType::String, "abc", 0, kNoConditionGroup, true},
      // -1 selects only on a list.
      {"r;r;REAL;0;1;0.5;-1;4", MacroParamType::Real, "0.5", 0, kNoConditionGroup, false},
      {"t;t;REAL;0;1;0.01;$2;4", MacroParamType::Real, "0.01", 2, 4, false},
      {"m;m;LIST;A;B", MacroParamType::List, "A", 0, kNoConditionGroup, false},
      {"o;o;OFFRANGE;1;9;5", MacroParamType::OffRange, "5", 0, kNoConditionGroup, false},
      {"f;f;FILLSTRING;--", MacroParamType::FillString, "--", 0, kNoConditionGroup, false},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.description);
    TMacroParamInfo param;
    ASSERT_TRUE(ParseMacroParamDefault(param, c.description));
    EXPECT_EQ(param.Type(), c.type);
    EXPECT_EQ(param.DefaultText(), c.defaultText);
    EXPECT_EQ(param.ConditionMask(), c.mask);
    EXPECT_EQ(param.ConditionGroup(), c.group);
    EXPECT_EQ(param.MarkedDefault(), c.markedDefault);
    EXPECT_EQ(param.DefaultSet(), c.type != MacroParamType::None);
  }
}

TEST(MacroParamDescription, KeepsLimitsAndListsAsWrittenAndRefusesAnEmptyList) {
  TMacroParamInfo range;
  ASSERT_TRUE(ParseMacroParamDefault(range, "Size;Size of it;LONGRANGE;9;1;x"));
  EXPECT_EQ(range.Name(), "Size");
  EXPECT_EQ(range.Caption(), "Size of it");
  EXPECT_EQ(range.MinText(), "9");
  EXPECT_EQ(range.MaxText(), "1");
  EXPECT_EQ(range.DescribedDefault(), "x");

  TMacroParamInfo list;
  ASSERT_TRUE(ParseMacroParamDefault(list, "Mode;Mode;LIST;Fast;Exact;;-1;4"));
  EXPECT_EQ(list.Values(), (std::vector<std::string>{"Fast", "Exact"}));
  EXPECT_EQ(list.ConditionMask(), kSelectorMask);
  EXPECT_EQ(list.ConditionGroup(), 4);

  TMacroParamInfo untouched("keep");
  EXPECT_FALSE(ParseMacroParamDefault(untouched, ""));
  EXPECT_EQ(untouched.Name(), "keep");
  TMacroParamInfo empty;
  EXPECT_THROW(ParseMacroParamDefault(empty, "e;e;LIST;;A"), EFail);
}

TMacroCommandInfo SelectorCommand() {
  TMacroCommandInfo command("Clean");
  command.AddParam("Mode;Mode;LIST;Fast;Exact;;-1;4");
  command.AddParam("Tolerance;Tolerance;REAL;0;1;0.01;2;4");
  command.AddParam("Steps;Steps;INT;1;9;3;1;4");
  command.AddParam("Other;Other;INT;1;9;3;1;7");
  command.AddParam("FileName;FileName;FILENAME");
  return command;
}

TEST(MacroCommand, SelectorDecidesWhichParametersApply) {
  TMacroCommandInfo fast = SelectorCommand();
  EXPECT_EQ(fast.GetSelectorMask(4), 1u);
  EXPECT_EQ(fast.GetSelectorMask(7), 0u);
  fast.RemoveInapplicableParams();
  EXPECT_EQ(fast.FindParam("tolerance"), nullptr);
  EXPECT_NE(fast.FindParam("steps"), nullptr);
  EXPECT_NE(fast.FindParam("other"), nullptr);  // its group has no selector
  EXPECT_EQ(fast.Params().Count(), 4u);

  TMacroCommandInfo exact = SelectorCommand();
  exact.FindParam("MODE")->SetDefaultText("exact");
  EXPECT_EQ(exact.GetSelectorMask(4), 2u);
  exact.RemoveInapplicableParams();
  EXPECT_NE(exact.FindParam("Tolerance"), nullptr);
  EXPECT_EQ(exact.FindParam("Steps"), nullptr);

  // A value outside the list selects the top bit, which no mask here holds.
  TMacroCommandInfo unknown = SelectorCommand();
  unknown.FindParam("Mode")->SetDefaultText("Slow");
  EXPECT_EQ(unknown.GetSelectorMask(4), 0x80000000u);
  unknown.RemoveInapplicableParams();
  EXPECT_EQ(unknown.Params().Count(), 3u);
  EXPECT_NE(unknown.FindParam("Mode"), nullptr);
}

TEST(MacroCommand, CloneOwnsItsParametersAndDropsTheSourceText) {
  const std::string source = "SaveAs(\"a\")";
  TMacroCommandInfo command = SelectorCommand();
  command.SetSourceText(source);
  command.SetKind(5);
  command.SetData(-7);
  command.SetSecondFlag(true);
  command.FindParam("FileName")->SetDefaultText("/tmp/a b.vt2");
  const std::unique_ptr<TMacroCommandInfo> copy = command.Clone();
  EXPECT_TRUE(copy->SourceText().empty());
  EXPECT_EQ(copy->Kind(), 5);
  EXPECT_EQ(copy->Data(), -7);
  EXPECT_TRUE(copy->SecondFlag());
  EXPECT_FALSE(copy->FirstFlag());
  EXPECT_EQ(copy->Params().Owner(), copy.get());
  for (const auto& param : copy->Params()) EXPECT_EQ(param->Owner(), &copy->Params());
  EXPECT_EQ(copy->ParamText("filename"), "/tmp/a b.vt2");
  copy->FindParam("FileName")->SetDefaultText("other");
  EXPECT_EQ(command.ParamText("FileName"), "/tmp/a b.vt2");
}

}  // namespace
}  // namespace ventrolo
