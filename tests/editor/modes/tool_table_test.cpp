#include "editor/modes/tool_table.h"

#include <gtest/gtest.h>

#include <set>

namespace ventrolo {
namespace {

TEST(ToolTable, EveryIdNamesOneToolAndEveryOfferedToolHasAModeAndAHelpLine) {
  std::set<std::int32_t> ids;
  for (const TToolInfo& tool : StructureTools()) {
    SCOPED_TRACE(tool.Id);
    EXPECT_TRUE(ids.insert(tool.Id).second) << "the id names two tools";
    if (!tool.Offered()) continue;
    EXPECT_NE(tool.Make, nullptr);
    EXPECT_FALSE(tool.Help.empty());
    EXPECT_NE(tool.HelpContext, 0);
    EXPECT_EQ(tool.Bar == TToolBar::None, tool.Icon == 0);
  }
  EXPECT_EQ(FindStructureTool(0), nullptr);
}

TEST(ToolTable, TheHandlerAsksEachToolForItsOwnRules) {
  struct Case {
    std::int32_t id;
    TToolFusing fusing;
    bool highlights;
  };
  for (const Case& c :
       {Case{tool::kSelect, TToolFusing::Never, true}, Case{tool::kRotate3D, TToolFusing::Never, false},
        Case{tool::kDelete, TToolFusing::Never, true}, Case{tool::kFreeBond, TToolFusing::OwnMolecule, true},
        Case{tool::kTurnAboutBond, TToolFusing::OwnMolecule, true},
        Case{tool::kSingleBond, TToolFusing::AnyMolecule, true}, Case{tool::kLasso, TToolFusing::AnyMolecule, true}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ToolTraitsOf(c.id).Fusing, c.fusing);
    EXPECT_EQ(ToolTraitsOf(c.id).HighlightsHotObject, c.highlights);
  }
  EXPECT_TRUE(ToolTraitsOf(tool::kFreeBond).FreeBondLength);
  EXPECT_FALSE(ToolTraitsOf(tool::kSingleBond).FreeBondLength);
  EXPECT_TRUE(ToolTraitsOf(tool::kFlip).HighlightedDragOutline);
  EXPECT_TRUE(ToolTraitsOf(tool::kSelect).PlainMoveOutline);
  EXPECT_TRUE(ToolTraitsOf(tool::kChain).GrowsChains);
  for (const std::int32_t id : {tool::kElement, tool::kElementN, tool::kElementH})
    EXPECT_TRUE(ToolTraitsOf(id).ReplacesElement) << id;
  EXPECT_FALSE(ToolTraitsOf(tool::kSingleBond).ReplacesElement);
  // An id that no entry names gets the defaults.
  EXPECT_EQ(ToolTraitsOf(9999).Fusing, TToolFusing::AnyMolecule);
}

}  // namespace
}  // namespace ventrolo
