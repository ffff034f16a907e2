#include "spectra/oned/delta_items.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "metrics_port.h"

namespace ventrolo::test {
namespace {

TEST(DeltaItemsTest, AVerticalDeltaTakesTicksAndAnItemOutsideThePlotIsNotPainted) {
  TDeltaGraphItems list;
  list.Items.push_back({.Text = "0.5", .X1 = 50, .X2 = 50, .Y1 = 20, .Y2 = 20});   // same point: vertical form
  list.Items.push_back({.Text = "1.0", .X1 = 10, .X2 = 30, .Y1 = 40, .Y2 = 40});   // horizontal
  list.Items.push_back({.Text = "far", .X1 = 10, .X2 = 130, .Y1 = 40, .Y2 = 40});  // ends right of the plot
  list.Layout({0, 0, 1000, 1000});
  TMetricsPort port;
  port.Font().SetName("Arial");
  list.Paint(port);
  ASSERT_EQ(port.Shapes.size(), 6u);
  EXPECT_EQ(port.Shapes[1].Points, (std::vector<TPoint>{{495, 200}, {505, 200}}));
  EXPECT_EQ(port.Shapes[4].Points, (std::vector<TPoint>{{100, 395}, {100, 405}}));
  ASSERT_EQ(port.Texts.size(), 4u);
  EXPECT_EQ(port.Texts[0].At.X, 505);
  EXPECT_EQ(port.Texts[1].Text, "0.5");
  EXPECT_EQ(port.Texts[0].Face, "Symbol");
  EXPECT_EQ(port.Texts[1].Face, "Arial");
  EXPECT_EQ(port.Font().Info().Name, "Arial");
}

TEST(DeltaItemsTest, ReadingSkipsWhatALaterWriterAddedAndRefusesADamagedCount) {
  TMemStream stream;
  stream.BeginWriteValueBlock(nullptr, 0);
  stream.WriteLong(2);
  for (const char* text : {"first", "second"}) {
    stream.BeginWriteValueBlock(nullptr, 0);
    for (const double value : {1.0, 2.0, 3.0, 4.0}) stream.WriteExtended(value);
    stream.WriteStr(text);
    stream.WriteLong(77);  // a field this reader does not know
    stream.EndWriteValueBlock();
  }
  stream.WriteLong(88);
  stream.EndWriteValueBlock();
  stream.WriteByte(0x5A);
  stream.SeekTo(0);
  const std::unique_ptr<TDeltaGraphItems> read = TDeltaGraphItems::Load(stream);
  ASSERT_EQ(read->Items.size(), 2u);
  EXPECT_EQ(read->Items[1].Text, "second");
  EXPECT_EQ(read->Items[1].Y2, 4.0);
  EXPECT_EQ(stream.ReadByte(), 0x5A);

  TDeltaGraphItems empty;
  TMemStream none;
  empty.Store(none);
  none.SeekTo(0);
  EXPECT_TRUE(TDeltaGraphItems::Load(none)->Items.empty());

  const auto memory = stream.GetMemory();
  std::string bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
  for (std::size_t cut = 0; cut + 1 < bytes.size(); ++cut) {
    TFixedMemStream part(std::string_view(bytes.data(), cut));
    EXPECT_THROW(TDeltaGraphItems::Load(part), EFail) << cut;
  }
}

}  // namespace
}  // namespace ventrolo::test
