#include "owl/dialog_template.h"

#include <gtest/gtest.h>

#include "template_block.h"

namespace ventrolo {
namespace {

using test::TemplateBlock;

constexpr std::uint32_t kCaptioned = 0x80C00000 | kDsSetFont;

TemplateBlock TwoItems() {
  TemplateBlock block;
  block.Header(kCaptioned, 2, 0, 0, 200, 100).Ordinal(0).Text("").Text("Caf\xE9").Word(8).Text("MS Sans Serif");
  block.Item(0x50010000, 10, 20, 40, 12, 1).Ordinal(test::kButtonClass).Ordinal(77).Word(6).Word(0xABCD).Word(0x1234);
  block.Item(0x50000000, 5, 5, 30, 10, 100).Text("BorStatic").Text("Name:").Word(0);
  return block;
}

TEST(DialogTemplate, ItemsAreReadWithOrdinalsNamesAndCreationData) {
  const auto reader = TDialogResourceReader::FromBlock(TwoItems().View());
  ASSERT_TRUE(reader->Loaded());
  EXPECT_EQ(reader->Title(), "Caf\xE9");
  EXPECT_EQ(reader->FontName(), "MS Sans Serif");
  EXPECT_EQ(reader->FontSize(), 8);
  ASSERT_EQ(reader->ItemCount(), 2);
  const TDialogItem* button = reader->ItemAt(0);
  EXPECT_EQ(button->WindowClassName(), "Button");
  EXPECT_EQ(button->title, TResId(77));
  EXPECT_EQ(button->TitleName(), nullptr);
  EXPECT_EQ(button->creationData, std::string("\xCD\xAB\x34\x12"));
  const TDialogItem* label = reader->ItemAt(1);
  EXPECT_EQ(label->WindowClassName(), "BorStatic");
  EXPECT_EQ(*label->TitleName(), "Name:");
  EXPECT_EQ(label->header.id, 100);
  EXPECT_TRUE(label->creationData.empty());
  EXPECT_EQ(reader->ItemAt(2), nullptr);
}

TEST(DialogTemplate, AnEmptyClassNameAndAnUnknownOrdinalGiveNoClassName) {
  TemplateBlock block;
  block.Header(0, 2, 0, 0, 10, 10).Ordinal(0).Ordinal(0).Text("");
  block.Item(0, 0, 0, 1, 1, 1).Text("").Text("").Word(0);
  block.Item(0, 0, 0, 1, 1, 2).Ordinal(0x99).Text("").Word(0);
  const auto reader = TDialogResourceReader::FromBlock(block.View());
  ASSERT_TRUE(reader->Loaded());
  EXPECT_TRUE(reader->ItemAt(0)->classId.IsEmpty());
  EXPECT_EQ(reader->ItemAt(0)->WindowClassName(), "");
  EXPECT_EQ(reader->ItemAt(1)->WindowClassName(), "");
}

TEST(DialogTemplate, DamagedBlocksLeaveTheReaderEmpty) {
  const TemplateBlock good = TwoItems();
  for (std::size_t size = 0; size + 2 < good.Size(); ++size) {
    const auto reader = TDialogResourceReader::FromBlock(good.View().substr(0, size));
    EXPECT_FALSE(reader->Loaded()) << size;
    EXPECT_EQ(reader->ItemCount(), 0);
  }
  TemplateBlock oddCount;
  oddCount.Header(0, 1, 0, 0, 10, 10).Ordinal(0).Ordinal(0).Text("");
  oddCount.Item(0, 0, 0, 1, 1, 1).Ordinal(test::kButtonClass).Text("x").Word(1).Word(0);
  EXPECT_FALSE(TDialogResourceReader::FromBlock(oddCount.View())->Loaded());
  TemplateBlock tooMany;
  tooMany.Header(0, 60000, 0, 0, 10, 10).Ordinal(0).Ordinal(0).Text("");
  EXPECT_FALSE(TDialogResourceReader::FromBlock(tooMany.View())->Loaded());
  EXPECT_FALSE(TDialogResourceReader(TResId::Named("NO_SUCH_TEMPLATE")).Loaded());
}

// The frame half of a stored style word: the shared bits mean group and tab stop to a child and the boxes to a
// top-level window, and a title bar is stored as a border and a dialog frame together.
TEST(DialogTemplate, StoredStyleWordsBecomeTypedFrames) {
  using ui::FrameKind;
  using ui::FrameOption;
  using ui::WindowFrame;
  const struct {
    std::uint32_t stored;
    WindowFrame frame;
  } cases[] = {
      {0x50030000, WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::Group, FrameOption::TabStop})},
      {0x00CF0000,
       WindowFrame(FrameKind::TopLevel, {FrameOption::Caption, FrameOption::SystemMenu, FrameOption::SizableFrame,
                                         FrameOption::MinimizeBox, FrameOption::MaximizeBox})},
      {0xC0800000, WindowFrame(FrameKind::Popup, {FrameOption::Border})},
      {0x08400000, WindowFrame(FrameKind::TopLevel, {FrameOption::Disabled, FrameOption::DialogFrame})},
      {0x47300000,
       WindowFrame(FrameKind::Child, {FrameOption::ClipSiblings, FrameOption::ClipChildren, FrameOption::Maximized,
                                      FrameOption::VerticalScrollBar, FrameOption::HorizontalScrollBar})},
      {0x2000FFFF, WindowFrame(FrameKind::TopLevel, {FrameOption::Minimized})},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameOfStoredStyle(c.stored), c.frame) << std::hex << c.stored;
}

// The control half of an item's style word, read by the item's class into typed options.
TEST(DialogTemplate, ItemStylesBecomeTheOptionsOfTheirClass) {
  constexpr std::uint32_t kChildTab = 0x50010000;
  TemplateBlock block;
  block.Header(0, 9, 0, 0, 100, 100).Ordinal(0).Ordinal(0).Text("");
  block.Item(kChildTab | 0x0006, 0, 0, 1, 1, 1).Ordinal(test::kButtonClass).Text("").Word(0);  // auto three-state
  block.Item(kChildTab | 0x8000, 0, 0, 1, 1, 2).Ordinal(test::kButtonClass).Text("").Word(0);  // bitmap push button
  block.Item(kChildTab | 0x0004 | 0x0800 | 0x1000, 0, 0, 1, 1, 3).Ordinal(test::kEditClass).Text("").Word(0);   // memo
  block.Item(kChildTab | 0x0002 | 0x0008 | 0x0100, 0, 0, 1, 1, 4).Ordinal(test::kListClass).Text("").Word(0);   // list
  block.Item(kChildTab | 0x0003 | 0x0100 | 0x2000, 0, 0, 1, 1, 5).Ordinal(test::kComboClass).Text("").Word(0);  // combo
  block.Item(kChildTab | 0x0021, 0, 0, 1, 1, 6).Ordinal(test::kComboClass).Text("").Word(0);  // owner drawn
  block.Item(0x50000000 | 0x0002 | 0x0080, 0, 0, 1, 1, 7)
      .Ordinal(test::kStaticClass)
      .Text("")
      .Word(0);                                                                                 // right, no prefix
  block.Item(0x50000000 | 0x0003, 0, 0, 1, 1, 8).Ordinal(test::kStaticClass).Text("").Word(0);  // icon
  block.Item(0x50000000 | 0xE301, 0, 0, 1, 1, 9).Text("BorShade").Text("").Word(0);             // shaded group
  const auto reader = TDialogResourceReader::FromBlock(block.View());
  ASSERT_TRUE(reader->Loaded());
  using ui::FrameOption;
  const ui::WindowFrame childTab(ui::FrameKind::Child, {FrameOption::Visible, FrameOption::TabStop});
  for (int index = 0; index < 6; ++index) EXPECT_EQ(reader->ItemAt(index)->header.frame, childTab) << index;
  EXPECT_EQ(reader->ItemAt(8)->header.frame, ui::WindowFrame(ui::FrameKind::Child, {FrameOption::Visible}));
  EXPECT_EQ(reader->ItemAt(0)->options.button, ui::ButtonType::AutoThreeState);
  EXPECT_TRUE(reader->ItemAt(1)->bitmapButton);
  EXPECT_EQ(reader->ItemAt(1)->options.button, ui::ButtonType::Push);
  EXPECT_FALSE(reader->ItemAt(0)->bitmapButton);
  EXPECT_EQ(reader->ItemAt(2)->options.edit,
            (ui::EditOptions{.multiLine = true, .readOnly = true, .wantReturn = true}));
  EXPECT_EQ(reader->ItemAt(3)->options.list,
            (ui::ListOptions{.sorted = true, .multipleSelection = true, .integralHeight = false}));
  EXPECT_EQ(reader->ItemAt(4)->options.combo,
            (ui::ComboOptions{.form = ui::ComboStyle::DropDownList, .sorted = true, .charCase = ui::CharCase::Upper}));
  EXPECT_EQ(reader->ItemAt(5)->options.combo.form, ui::ComboStyle::OwnerDrawVariable);
  EXPECT_EQ(reader->ItemAt(6)->options.text,
            (ui::StaticOptions{.alignment = ui::TextAlignment::Right, .noPrefix = true}));
  EXPECT_EQ(reader->ItemAt(6)->picture, StaticPicture::None);
  EXPECT_EQ(reader->ItemAt(7)->picture, StaticPicture::Icon);
  EXPECT_EQ(reader->ItemAt(8)->options.button, ui::ButtonType::GroupBox);
  EXPECT_TRUE(reader->ItemAt(8)->shadeGroup);
}

TEST(DialogTemplate, DialogUnitsTruncateTowardZero) {
  TRect rect{7, 7, 57, 21};
  MapDialogRectUnits(rect, PackBaseUnits(6, 13));
  EXPECT_EQ(rect, (TRect{10, 11, 85, 33}));
  TRect item{10, 20, 50, 32};
  MapDialogRectUnits(item, PackBaseUnits(8, 16));
  EXPECT_EQ(item, (TRect{20, 40, 100, 64}));
  EXPECT_EQ(HorizontalBaseUnit(BaseUnitsFromMetrics(16, 312)), 7);
  EXPECT_EQ(VerticalBaseUnit(BaseUnitsFromMetrics(16, 312)), 16);
}

}  // namespace
}  // namespace ventrolo
