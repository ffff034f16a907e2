#include "spectra/int_label_places.h"

#include <gtest/gtest.h>

namespace ventrolo::test {
namespace {

/// A list of labels of the widths, each centred on its integral.
struct TLabel {
  std::int32_t centre;
  std::int32_t width;
  float value = 1;
};

std::unique_ptr<TIntLabelsList> Places(std::initializer_list<TLabel> labels) {
  auto list = std::make_unique<TIntLabelsList>();
  for (const TLabel& label : labels) {
    auto place = std::make_unique<TIntLabelPlace>();
    place->Centre = label.centre;
    place->Value = label.value;
    const std::int32_t left = label.centre - label.width / 2;
    place->NaturalRect = {left, 0, left + label.width, 10};
    place->ArrangedRect = place->NaturalRect;
    list->Insert(std::move(place));
  }
  return list;
}

std::vector<std::int32_t> Lefts(const TIntLabelsList& list) {
  std::vector<std::int32_t> lefts;
  for (const TIntLabelPlace* place : list) lefts.push_back(place->ArrangedRect.Left);
  return lefts;
}

TEST(IntLabelPlacesTest, OverlappingLabelsStandSideBySide) {
  // Three labels 10 wide spread over 34 with gaps of 2, the middle one on its own integral.
  auto three = Places({{100, 10}, {104, 10}, {108, 10}});
  three->Arrange({0, 0, 1000, 0}, 2);
  EXPECT_EQ(Lefts(*three), (std::vector<std::int32_t>{87, 99, 111}));
  EXPECT_EQ(three->At(1)->ArrangedRect.Left, three->At(1)->NaturalRect.Left);
  EXPECT_TRUE(three->At(0)->IsMoved());

  // Two are centred on the middle of their natural extent, 95 .. 113; the halves round to even. The second
  // label's own place would touch the first, with no gap to tell the numbers apart, so it stays a gap away.
  auto two = Places({{100, 10}, {108, 10}});
  const auto groups = TIntLabelIntersectGroups::Build(*two);
  groups->At(0)->Arrange(*two, {0, 0, 1000, 0}, 1);
  EXPECT_EQ(Lefts(*two), (std::vector<std::int32_t>{93, 104}));
  two->Arrange({0, 0, 1000, 0}, 1);
  EXPECT_EQ(Lefts(*two), (std::vector<std::int32_t>{93, 104}));

  // Labels apart but closer than the gap form a group as overlapping ones do.
  auto close = Places({{100, 10}, {112, 10}});
  close->Arrange({0, 0, 1000, 0}, 4);
  EXPECT_EQ(close->At(1)->ArrangedRect.Left - close->At(0)->ArrangedRect.Right, 4);
}

TEST(IntLabelPlacesTest, BoundsDropAndPushLabels) {
  // Room for two of three slots of 12: the smallest value goes.
  auto crowded = Places({{10, 10, 5}, {30, 10, -0.5f}, {50, 10, 3}});
  crowded->Arrange({0, 0, 30, 0}, 2);
  ASSERT_EQ(crowded->Count(), 2);
  EXPECT_EQ(crowded->At(0)->Value, 5);
  EXPECT_EQ(crowded->At(1)->Value, 3);

  // A group at the edge is pushed inside the bounds.
  auto edge = Places({{95, 10}, {97, 10}});
  edge->Arrange({0, 0, 100, 0}, 2);
  EXPECT_EQ(edge->At(1)->ArrangedRect.Right, 100);
  EXPECT_EQ(edge->At(0)->ArrangedRect.Right + 2, edge->At(1)->ArrangedRect.Left);

  // Inverted bounds leave no room: every label goes, and nothing runs on past the empty list.
  auto inverted = Places({{10, 10}, {30, 10}});
  inverted->Arrange({100, 0, 0, 0}, 2);
  EXPECT_EQ(inverted->Count(), 0);
}

TEST(IntLabelPlacesTest, ALabelWhosePlaceIsFreeGoesBack) {
  // The first two overlap and move apart; the third is alone and stays where it belongs.
  auto list = Places({{100, 10}, {103, 10}, {200, 10}});
  list->Arrange({0, 0, 1000, 0}, 2);
  EXPECT_FALSE(list->At(2)->IsMoved());
  EXPECT_TRUE(list->At(0)->IsMoved());
  list->ResetPlaces();
  EXPECT_FALSE(list->At(0)->IsMoved());
  EXPECT_EQ(list->FindPlace(nullptr), list->At(0));
}

TEST(IntLabelPlacesTest, GroupsFollowChainsOfOverlaps) {
  const auto list = Places({{0, 10}, {8, 10}, {16, 10}, {100, 10}});
  const auto groups = TIntLabelIntersectGroups::Build(*list);
  ASSERT_EQ(groups->Count(), 2);
  EXPECT_EQ(groups->At(0)->Members, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(groups->At(1)->Members, (std::vector<std::int32_t>{3}));
}

}  // namespace
}  // namespace ventrolo::test
