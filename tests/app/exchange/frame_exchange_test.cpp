#include "app/exchange/frame_exchange.h"

#include <gtest/gtest.h>

#include <set>

#include "app/host/com_stream.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "support/drawing_kinds.h"

namespace ventrolo {
namespace {

TEST(FrameExchangeTest, ObjectTypeNumbers) {
  const std::pair<std::uint8_t, std::int32_t> cases[] = {
      {kGraphEdMol, 1}, {kGraphLine, 2}, {kGraphText, 9},    {kGraphGroup, 12},
      {200, 13},        {211, 14},       {212, 15},          {213, 15},
      {220, 16},        {255, 17},       {kGraphBitmap, 18}, {kGraphOneBracket, 19},
      {0, 0},           {254, 0},        {kGraphTable, 0},
  };
  for (const auto& [kind, number] : cases) EXPECT_EQ(GetObjectTypeNumber(kind), number) << int(kind);
}

TEST(FrameExchangeTest, BondTypeCodesRoundTripAndOrderEndAtoms) {
  test::RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  TEdAtom* first = AddEdAtom(picture, carbon, nullptr, 100, 100, 0, 1);
  TEdAtom* second = AddEdAtom(picture, carbon, first->Owner, 200, 100, 0, 1);
  TEdBond* bond = AddEdSingleBond(first, second, 1);
  ASSERT_NE(bond, nullptr);
  for (std::int32_t code = 1; code <= kLastBondTypeCode; ++code) {
    SetBondTypeCode(*bond, code);
    EXPECT_EQ(GetBondTypeCode(bond), code) << code;
  }
  // Code 5 wants the ends descending: an ascending bond has its ends exchanged, a descending one keeps them.
  bond->Atom1 = first;
  bond->Atom2 = second;
  SetBondTypeCode(*bond, 5);
  EXPECT_EQ(bond->Atom1, second);
  SetBondTypeCode(*bond, 5);
  EXPECT_EQ(bond->Atom1, second);
  SetBondTypeCode(*bond, 0);
  SetBondTypeCode(*bond, 14);
  EXPECT_EQ(GetBondTypeCode(bond), 5);
  EXPECT_EQ(GetBondTypeCode(nullptr), 0);
}

TEST(FrameExchangeTest, PictureTravelsThroughTheCallStream) {
  test::RegisterElementsAndDrawingKinds();
  TPicture empty(nullptr, 300);
  const std::unique_ptr<IComStream> emptyStream = PictureToComStream(&empty);
  ASSERT_NE(emptyStream, nullptr);
  TPicture target(nullptr, 300);
  EXPECT_TRUE(ComStreamToPicture(emptyStream.get(), target));
  EXPECT_EQ(target.ObjectCount(), 0);

  TPicture source(nullptr, 300);
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  TEdAtom* first = AddEdAtom(source, carbon, nullptr, 100, 100, 0, 1);
  AddEdSingleBond(first, AddEdAtom(source, carbon, first->Owner, 200, 100, 0, 1), 1);
  const std::unique_ptr<IComStream> stream = PictureToComStream(&source);
  EXPECT_TRUE(ComStreamToPicture(stream.get(), target));
  ASSERT_EQ(target.ObjectCount(), 1);
  EXPECT_EQ(target.GetObject(0)->Kind, kGraphEdMol);

  EXPECT_EQ(PictureToComStream(nullptr), nullptr);
  EXPECT_FALSE(ComStreamToPicture(nullptr, target));
  TMemComStream unmarked(std::vector<std::uint8_t>{1, 2});
  EXPECT_FALSE(ComStreamToPicture(&unmarked, target));
  // A marker that promises more than the stream holds.
  TMemComStream cut(std::vector<std::uint8_t>{50, 0, 0, 0, 1, 2, 3});
  EXPECT_FALSE(ComStreamToPicture(&cut, target));
}

TEST(FrameExchangeTest, NewObjectIdsArePositiveAndAssignedOnlyWhereMissing) {
  test::RegisterElementsAndDrawingKinds();
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t id = NewObjectId();
    EXPECT_GT(id, 0);
    seen.insert(id);
  }
  EXPECT_GT(seen.size(), 1990u);

  TPicture picture(nullptr, 300);
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  AddEdAtom(picture, carbon, nullptr, 100, 100, 0, 1);
  AddEdAtom(picture, carbon, nullptr, 300, 100, 0, 1);
  picture.GetObject(1)->Id = 77;
  AssignObjectIds(picture);
  EXPECT_GT(picture.GetObject(0)->Id, 0);
  EXPECT_EQ(picture.GetObject(1)->Id, 77);
}

TEST(FrameExchangeTest, ProgramKindsAndRecords) {
  EXPECT_EQ(ProgramKindFromInt(2), ProgramKind::AddOn);
  EXPECT_FALSE(ProgramKindFromInt(4));
  EXPECT_FALSE(ProgramKindFromInt(-1));
  EXPECT_EQ(ProgramKindName(ProgramKind::Server), "Server");
  const TProgramRecord record = MakeProgramRecord(ProgramKind::Database, 0x1122334455667788ull, -5);
  EXPECT_EQ(record.ValueLow, 0x55667788u);
  EXPECT_EQ(record.ValueHigh, 0x11223344u);
  EXPECT_EQ(record.Kind, ProgramKind::Database);
  EXPECT_EQ(record.Value, -5);
}

TEST(FrameExchangeTest, NoDrawingServerWithoutHost) { EXPECT_EQ(GetDrawingServer(), nullptr); }

}  // namespace
}  // namespace ventrolo
