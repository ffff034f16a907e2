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
  block.Item(0x50010000, 10, 20, 40, 12, 1).Ordinal(0x80).Ordinal(77).Word(6).Word(0xABCD).Word(0x1234);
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
  oddCount.Item(0, 0, 0, 1, 1, 1).Ordinal(0x80).Text("x").Word(1).Word(0);
  EXPECT_FALSE(TDialogResourceReader::FromBlock(oddCount.View())->Loaded());
  TemplateBlock tooMany;
  tooMany.Header(0, 60000, 0, 0, 10, 10).Ordinal(0).Ordinal(0).Text("");
  EXPECT_FALSE(TDialogResourceReader::FromBlock(tooMany.View())->Loaded());
  EXPECT_FALSE(TDialogResourceReader(TResId::Named("NO_SUCH_TEMPLATE")).Loaded());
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
