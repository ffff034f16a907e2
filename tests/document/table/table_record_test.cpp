#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "support/reader_fuzz.h"
#include "table_fixture.h"

namespace ventrolo::test {
namespace {

class TableRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTableTestKinds(); }

  static std::string Record(const TGraphObject& object) {
    TMemStream stream;
    EXPECT_TRUE(WriteGraphObject(stream, &object));
    return stream.ToString();
  }

  static std::string StyleRecord(const TGraphStyle& style) {
    TMemStream stream;
    WriteGraphStyle(stream, &style);
    return stream.ToString();
  }
};

TEST_F(TableRecordTest, StylesMakeTheRoundTripAndSortByTheirBytes) {
  const TTableStyle table({.UseHeader = 1, .Protect = 1, .Move2Right = 0, .Move2Next = 1, .RowsAlign = 1});
  const TCellStyle cell({.Align = 0x21, .Fit = kCellFitContents});
  for (const TGraphStyle* style : std::initializer_list<const TGraphStyle*>{&table, &cell}) {
    TMemStream stream(StyleRecord(*style));
    const auto loaded = ReadGraphStyle(stream);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->IsEqual(*style));
    EXPECT_EQ(loaded->Compare(*style), 0);
  }
  EXPECT_TRUE(static_cast<const TTableStyle&>(table).IsProtected());
  EXPECT_FALSE(TTableStyle({.Protect = 2}).IsProtected()) << "only 1 protects";

  TTableStyle unbalanced = table;
  unbalanced.Data.RowsAlign = 0;
  EXPECT_FALSE(unbalanced.IsEqual(table));
  EXPECT_EQ(unbalanced.Compare(table), -1);
  EXPECT_EQ(TCellStyle({.Align = 0x13}).Compare(TCellStyle({.Align = 0x31})), -1);
}

TEST_F(TableRecordTest, ATableRecordWithoutRowsAlignReadsItAsZero) {
  TMemStream stream;
  stream.BeginWriteValueBlock(std::array<std::uint8_t, 1>{0}.data(), 1);
  for (std::uint8_t byte : {1, 0, 1, 1}) stream.WriteByte(byte);
  stream.WriteByte(1);  // a byte that a later format may add: skipped
  stream.EndWriteValueBlock();
  stream.SeekTo(0);
  TTableStyleData data{.RowsAlign = 7};
  ReadTableStyleData(stream, data);
  EXPECT_EQ(data, (TTableStyleData{.UseHeader = 1, .Protect = 0, .Move2Right = 1, .Move2Next = 1, .RowsAlign = 0}));
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
}

TEST_F(TableRecordTest, MergingMarksTheFieldsThatDifferAndApplyingSkipsThem) {
  TCellStyleData acc{.Align = 0x33, .Fit = 1};
  MergeCellStyleData(acc, {.Align = 0x33, .Fit = 1});
  MergeCellStyleData(acc, {.Align = 0x11, .Fit = 1});
  EXPECT_EQ(acc.Align, kMixedTableField);
  EXPECT_EQ(acc.Fit, 1);
  acc.Fit = 2;
  TCellStyleData fourth{.Align = 0x22, .Fit = 0};
  ApplyCellStyleData(fourth, acc);
  EXPECT_EQ(fourth, (TCellStyleData{.Align = 0x22, .Fit = 2}));
  // Cells that share only their vertical alignment keep it; the horizontal one alone changes.
  TCellStyleData across{.Align = 0x13, .Fit = 1};
  MergeCellStyleData(across, {.Align = 0x11, .Fit = 1});
  EXPECT_EQ(across.Align, 0x1F);
  TCellStyleData cell{.Align = 0x23, .Fit = 0};
  ApplyCellStyleData(cell, {.Align = kMixedAlignDown | 0x02, .Fit = kMixedTableField});
  EXPECT_EQ(cell, (TCellStyleData{.Align = 0x22, .Fit = 0}));
}

TEST_F(TableRecordTest, ATableKeepsItsPartsRowsAndStyleThroughItsRecord) {
  auto document = TGraphDocument::Create(1);
  TPicture& picture = *document->GetPagePicture(0);
  TTableSetup setup;
  setup.size = {3, 5};
  TTableObject& table = AddTable(picture, setup);
  table.PartNumber = 4;
  table.RowAt(2)->HeaderCopy = true;
  // A free-standing picture (clipboard data): no layout runs as it loads, so the header copy stays.
  TPicture clipboard(nullptr, 300);
  clipboard.AddPicture(picture);
  TMemStream first;
  clipboard.Store(first);
  ASSERT_TRUE(first.IsOK());
  first.SeekTo(0);
  const auto loaded = TPicture::Load(nullptr, first);
  ASSERT_TRUE(loaded);
  TPicture& again = *loaded;
  ASSERT_EQ(again.ObjectCount(), 1);
  const auto& copy = static_cast<const TTableObject&>(*again.GetObject(0));
  EXPECT_EQ(copy.TableId, table.TableId);
  EXPECT_EQ(copy.PartNumber, 4);
  EXPECT_EQ(copy.Rect, table.Rect);
  ASSERT_EQ(copy.RowCount(), 5);
  EXPECT_TRUE(copy.RowAt(2)->HeaderCopy);
  EXPECT_EQ(TagOf(*copy.RowAt(3)), 3);
  EXPECT_EQ(copy.RowAt(4)->CellAt(2)->CellRect, table.RowAt(4)->CellAt(2)->CellRect);
  ASSERT_TRUE(copy.TableStyle());
  EXPECT_EQ(copy.TableStyle()->Data, table.TableStyle()->Data);
  ASSERT_TRUE(copy.RowAt(0)->CellAt(0)->CellStyle());
  EXPECT_EQ(copy.RowAt(0)->CellAt(0)->CellStyle(), copy.RowAt(3)->CellAt(1)->CellStyle()) << "shared";
  EXPECT_EQ(copy.RowAt(0)->CellAt(0)->CellStyle()->Data, setup.cell);
  ASSERT_TRUE(copy.RowAt(1)->CellAt(2)->PenStyle());
  EXPECT_EQ(copy.RowAt(1)->CellAt(2)->PenStyle()->Info.Width, 2);
  TMemStream second;
  loaded->Store(second);
  EXPECT_EQ(second.ToString(), first.ToString());
}

TEST_F(TableRecordTest, AStyleReferenceToNothingTakesTheStyleFromTheRecordBlock) {
  TPicture picture(nullptr, 300);
  const TTableStyle style({.UseHeader = 0, .Protect = 1, .Move2Right = 1, .Move2Next = 0, .RowsAlign = 0});
  TTableObject table(&picture, nullptr, nullptr, nullptr, &style, {2, 2}, {0, 0, 200, 100});
  // The style reference is written by the picture's index; read into another picture it resolves to nothing.
  const std::string record = Record(table);
  TPicture other(nullptr, 300);
  TMemStream stream(record);
  const auto loaded = ReadGraphObject(stream, other);
  ASSERT_TRUE(loaded);
  const auto& copy = static_cast<const TTableObject&>(*loaded);
  ASSERT_TRUE(copy.TableStyle());
  EXPECT_EQ(copy.TableStyle()->Data, style.Data);
}

TEST_F(TableRecordTest, CellsWithoutAStyleOrWithFlatContentsStayWhole) {
  TPicture picture(nullptr, 300);
  TTableRow bare(&picture, nullptr, nullptr, nullptr, 1, {0, 0, 100, 100});
  TTableCell& plain = *bare.CellAt(0);
  plain.AddObject(std::make_unique<TTagBox>(picture, TRRect{40, 40, 60, 60}, 1));
  EXPECT_EQ(plain.FirstObject()->GetBounds(), (TRRect{kCellMargin, kCellMargin, kCellMargin + 20, kCellMargin + 20}))
      << "no cell style: placed at the corner, neither fitted nor aligned";

  const TCellStyle fit({.Align = 0x11, .Fit = kCellFitContents});
  TTableRow row(&picture, &fit, nullptr, nullptr, 1, {0, 0, 300, 300});
  TTableCell& cell = *row.CellAt(0);
  cell.AddObject(std::make_unique<TTagBox>(picture, TRRect{0, 0, 50, 0}, 2));  // a horizontal line
  const TRRect b = cell.FirstObject()->GetBounds();
  EXPECT_FLOAT_EQ(b.Width(), 300 - kCellMargin) << "the line is stretched to the cell's width";
  EXPECT_FLOAT_EQ(b.Height(), 0);
  EXPECT_FALSE(std::isnan(b.Top));

  TTableRow exact(&picture, &fit, nullptr, nullptr, 1, {0, 0, 100 + kCellMargin, 50 + kCellMargin});
  exact.CellAt(0)->AddObject(std::make_unique<TTagBox>(picture, TRRect{0, 0, 100, 50}, 3));
  EXPECT_FLOAT_EQ(exact.CellAt(0)->FirstObject()->GetBounds().Width(), 100) << "s = 1 leaves it unscaled";
}

TEST_F(TableRecordTest, DamagedTableRecordsLoadOrFailCleanly) {
  auto document = TGraphDocument::Create(1);
  TPicture& picture = *document->GetPagePicture(0);
  TTableSetup setup;
  setup.size = {3, 4};
  TTableObject& table = AddTable(picture, setup);
  // A table in a cell of the table, so that nesting is exercised too.
  TTableObject inner(&picture, nullptr, nullptr, nullptr, table.TableStyle(), {2, 2}, {0, 0, 80, 40});
  table.RowAt(1)->CellAt(1)->AddObject(inner.Clone(picture));
  const std::string record = Record(table);
  const FuzzReport report = FuzzStreamReader(record, [&](TBaseStream& stream) {
    TPicture target(nullptr, 300);
    if (auto object = ReadGraphObject(stream, target)) object->GetBounds();
  });
  EXPECT_GT(report.cases, 100);
}

TEST_F(TableRecordTest, DeeplyNestedCellsAreRefused) {
  TPicture picture(nullptr, 300);
  std::unique_ptr<TGraphObject> nested = std::make_unique<TTagBox>(picture, TRRect{0, 0, 10, 10}, 0);
  for (std::int32_t depth = 0; depth < 2 * kMaxGroupDepth; ++depth) {
    auto table = std::make_unique<TTableObject>(&picture, nullptr, nullptr, nullptr, nullptr, TTableSize{1, 1},
                                                TRRect{0, 0, 100, 100});
    table->RowAt(0)->CellAt(0)->AddObject(std::move(nested));
    nested = std::move(table);
  }
  TMemStream stream(Record(*nested));
  EXPECT_FALSE(ReadGraphObject(stream, picture)) << "deeper than cells may nest";
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(TableStyleSharing, AssigningStyleDataChangesEveryTableThatSharesTheStyle) {
  RegisterTableTestKinds();
  TPicture picture(nullptr, 300);
  const TTableStyle plain({.UseHeader = 1});
  const TTableStyle other({.UseHeader = 0, .Protect = 1});
  auto* a = static_cast<TTableObject*>(picture.Insert(std::make_unique<TTableObject>(
      &picture, nullptr, nullptr, nullptr, &plain, TTableSize{1, 1}, TRRect{0, 0, 10, 10})));
  auto* b = static_cast<TTableObject*>(picture.Insert(std::make_unique<TTableObject>(
      &picture, nullptr, nullptr, nullptr, &plain, TTableSize{1, 1}, TRRect{0, 20, 10, 30})));
  const TTableObject source(&picture, nullptr, nullptr, nullptr, &other, {1, 1}, {5, 5, 50, 50});
  ASSERT_EQ(a->TableStyle(), b->TableStyle());
  a->AssignFrameAndStyleData(source);
  EXPECT_EQ(a->Rect, source.Rect);
  EXPECT_EQ(b->Rect, (TRRect{0, 20, 10, 30}));
  EXPECT_TRUE(a->IsProtected());
  EXPECT_TRUE(b->IsProtected());
  EXPECT_EQ(a->TableStyle(), source.TableStyle()) << "equal styles stay one";
}

}  // namespace
}  // namespace ventrolo::test
