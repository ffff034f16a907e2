#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "spectra/twod_view/d2_label_handler.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TD2LabelHandler> Reloaded(const TD2LabelHandler& handler, TMemStream& stream) {
  handler.Store(stream);
  stream.SeekTo(0);
  return TD2LabelHandler::Load(stream);
}

TEST(D2LabelHandlerTest, StoresEverySetAndTakesSetZeroFromTheOlderLayout) {
  TD2LabelHandler handler;
  handler.SetFirstSetView(true, {0.5f, 1.5f, 100.25f, 200}, 0.5f, 2, 3);
  handler.SetAt(0).Grid = std::make_unique<TD2Grid>();
  handler.SetAt(0).Params.AnnotationColor = 0x123456;
  handler.AddSet().Params.FactorA = 7;
  handler.AddSet().Params.SetRect = {1, 2, 3, 4};
  TMemStream stream;
  auto copy = Reloaded(handler, stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.Remaining(), 0);
  ASSERT_EQ(copy->SetCount(), 3);
  const TD2OneSetLabelParams& first = copy->SetAt(0).Params;
  EXPECT_TRUE(first.Swapped);
  EXPECT_FLOAT_EQ(first.SetRect.Right, 100.25f);  // the window of the newer block, not the 16-bit one
  EXPECT_EQ(first.AnnotationColor, 0x123456u);
  EXPECT_FLOAT_EQ(first.FactorA, 3);
  EXPECT_TRUE(copy->SetAt(0).Grid);
  EXPECT_FLOAT_EQ(copy->SetAt(1).Params.FactorA, 7);
  EXPECT_FLOAT_EQ(copy->SetAt(2).Params.SetRect.Bottom, 4);
  EXPECT_EQ(copy->Clone()->SetCount(), 3);
}

TEST(D2LabelHandlerTest, NoSpectraLeaveOneEmptySet) {
  TD2LabelHandler handler;
  handler.AddSet();
  handler.SetFromSpectra({});
  ASSERT_EQ(handler.SetCount(), 1);
  EXPECT_FALSE(handler.SetAt(0).PeakList);
  EXPECT_EQ(&handler.SetAt(5), &handler.SetAt(0));
  TMemStream stream;
  EXPECT_EQ(Reloaded(handler, stream)->SetCount(), 1);
  EXPECT_TRUE(stream.IsOK());
}

TEST(D2LabelHandlerTest, ADamagedFormIsReportedAndKeepsSetZero) {
  TD2LabelHandler handler;
  handler.AddSet();
  TMemStream stream;
  handler.Store(stream);
  const std::string bytes = stream.ToString();
  for (std::size_t cut = 0; cut < bytes.size(); cut += 37) {
    TMemStream in;
    in.Write(bytes.data(), cut);
    in.SeekTo(0);
    auto copy = TD2LabelHandler::Load(in);
    EXPECT_FALSE(in.IsOK()) << cut;
    EXPECT_GE(copy->SetCount(), 1);
  }
}

}  // namespace
}  // namespace ventrolo::test
