// The default draw styles: read from the user's settings when the page handler is made, written back when
// it goes.

#include "editor/graphic/draw_defaults.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "graphic_fixture.h"

namespace ventrolo::test {

TEST(DrawDefaults, MissingKeysGiveTheBuiltInStyles) {
  UserRegDeleteKeyTree("Common Settings\\DrawStyle");
  TDrawDefaults defaults;
  defaults.Load(300);
  ASSERT_NE(defaults.pen, nullptr);
  EXPECT_EQ(defaults.pen->Info.Style, kPenSolid);
  EXPECT_EQ(defaults.pen->Info.Width, 2);
  EXPECT_EQ(defaults.pen->Info.Color, 0u);
  ASSERT_NE(defaults.brush, nullptr);
  EXPECT_EQ(defaults.brush->Info.Color, 0xFFFFFFu);
  ASSERT_NE(defaults.font, nullptr);
  EXPECT_EQ(defaults.font->Info().Name, "Arial");
  EXPECT_EQ(defaults.font->Info().Size, 24);
  ASSERT_NE(defaults.savedArrow, nullptr);
  EXPECT_TRUE(defaults.savedArrow->HasHeads());
  ASSERT_NE(defaults.plainArrow, nullptr);
  EXPECT_FALSE(defaults.plainArrow->HasHeads());
  for (const bool present : {defaults.cell != nullptr, defaults.table != nullptr, defaults.par != nullptr})
    EXPECT_TRUE(present);
}

TEST(DrawDefaults, TheHandlerKeepsWhatItWasGivenAcrossRuns) {
  UserRegDeleteKeyTree("Common Settings\\DrawStyle");
  UserRegWriteInt(kArrowDefaultsKey, "HEADS0", 0);
  UserRegWriteInt(kArrowDefaultsKey, "HEADS1", 17);
  RegisterElementsAndDrawingKinds();
  {
    TGraphicBaseHandler base;
    auto handler = std::make_unique<TDrawLocalHandler>(base);
    handler->Defaults().pen->Info.Color = 0x123456;
    handler->Defaults().pen->Info.Width = 7;
    EXPECT_FALSE(handler->ArrowInUse()->HasHeads()) << "new lines start plain";
  }
  TDrawDefaults again;
  again.Load(300);
  EXPECT_EQ(again.pen->Info.Color, 0x123456u);
  EXPECT_EQ(again.pen->Info.Width, 7);
  EXPECT_EQ(again.savedArrow->Heads.StartHead, 17) << "the arrow key keeps what was read, not the plain arrow";
}

TEST(DrawDefaults, TheDefaultPenKeepsItsWidthInAByte) {
  UserRegDeleteKeyTree("Common Settings\\DrawStyle");
  UserRegWriteInt(kPenDefaultsKey, "Width", 300);
  TDrawDefaults defaults;
  defaults.Load(300);
  ASSERT_NE(defaults.pen, nullptr);
  EXPECT_EQ(defaults.pen->Info.Width, 44);
  UserRegDeleteKeyTree("Common Settings\\DrawStyle");
}

}  // namespace ventrolo::test
