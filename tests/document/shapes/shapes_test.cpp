#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/bitmap_list.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/callout.h"
#include "document/shapes/draw_bitmap.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "ports/bitmap/dib.h"
#include "ports/port/graph_port.h"
#include "shape_sheet.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

constexpr std::uint8_t kHolderKind = 200;

/// Stands in for a drawn molecule: an object whose atoms keep link records.
class TLinkHolder : public TRectGraphObject {
 public:
  TLinkHolder(TPicture& owner, std::set<sys::TGUID> keys)
      : TRectGraphObject(kHolderKind, &owner), Keys(std::move(keys)) {}
  TLinkHolder(const TLinkHolder& source, TPicture* owner) : TRectGraphObject(source, owner), Keys(source.Keys) {}
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override {
    return std::make_unique<TLinkHolder>(*this, &owner);
  }
  bool HoldsLinkKey(const sys::TGUID& key) const override { return Keys.contains(key); }
  void ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to) override {
    if (Keys.erase(from)) Keys.insert(to);
  }
  void RemoveLinkKey(const sys::TGUID& key) override { Keys.erase(key); }
  std::set<sys::TGUID> Keys;
};

/// Notes the count that the transfer protocol gives it.
class TCountingObject : public TRectGraphObject {
 public:
  explicit TCountingObject(TPicture* owner) : TRectGraphObject(kHolderKind, owner) {}
  void EndTransfer(std::int32_t count) override { Count = count; }
  std::int32_t Count = -1;
};

/// Counts the outlines drawn with the selected pen and brush.
class TStrokeCounter : public TGraphPort {
 public:
  void Polyline(std::span<const TPoint> /*points*/) override { ++Shapes; }
  int Shapes = 0;
};

class ShapesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeTestKinds(); }

  static std::unique_ptr<TPicture> Loaded(std::string_view bytes) {
    TMemStream stream(bytes);
    return TPicture::Load(nullptr, stream);
  }

  TPicture picture{nullptr, 300};
  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
};

TEST_F(ShapesTest, TheSheetRoundTripsToTheSameBytes) {
  const auto sheet = MakeShapeSheet();
  const std::string bytes = Stored(*sheet);
  const auto loaded = Loaded(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ObjectCount(), sheet->ObjectCount());
  const std::string again = Stored(*loaded);
  ASSERT_EQ(again.size(), bytes.size());
  const auto differ = std::mismatch(again.begin(), again.end(), bytes.begin());
  EXPECT_TRUE(differ.first == again.end()) << "first difference at " << (differ.first - again.begin());
  for (std::int32_t i = 0; i < sheet->ObjectCount(); ++i) {
    EXPECT_EQ(loaded->GetObject(i)->GetBoundsRect(), sheet->GetObject(i)->GetBoundsRect()) << i;
  }
}

TEST_F(ShapesTest, DamagedSheetsLoadOrFailCleanly) {
  const auto sheet = MakeShapeSheet();
  FuzzOptions options;
  options.maxTruncations = 300;
  options.mutations = 300;
  const FuzzReport report = FuzzStreamReader(
      Stored(*sheet), [](TBaseStream& stream) { TPicture::Load(nullptr, stream); }, options);
  EXPECT_GT(report.cases, 0);
}

/// A picture whose one record is replaced by the stored form of an outline that is too short for it.
std::string WithShortOutline(TPicture& picture, TGraphObject& object, std::int32_t keep) {
  TGeomShape* outline = nullptr;
  if (auto* shape = dynamic_cast<TBaseDrawObject*>(&object)) outline = &shape->Outline();
  if (auto* frame = dynamic_cast<TDrawFrame*>(&object)) outline = &frame->DefiningShape;
  while (outline->Count() > keep) outline->DeleteVertex(outline->Last());
  TMemStream stream;
  picture.Store(stream);
  return stream.ToString();
}

TEST_F(ShapesTest, StoredOutlinesTooShortForTheirKindCostOnlyTheirRecord) {
  struct Case {
    std::uint8_t kind;
    std::int32_t keep;
  };
  for (const Case c :
       {Case{kGraphRoundRect, 4}, Case{kGraphBrackets, 3}, Case{kGraphOneBracket, 3}, Case{kGraphCallout, 4}}) {
    TPicture p(nullptr, 300);
    p.Insert(std::make_unique<TDrawRect>(&p, 0, 0, 10, 10, &pen, &brush));
    TGraphObject* victim = nullptr;
    switch (c.kind) {
      case kGraphRoundRect:
        victim = p.Insert(std::make_unique<TDrawRoundRect>(&p, 0, 0, 100, 50, 0.2f, &pen, &brush));
        break;
      case kGraphBrackets:
        victim = p.Insert(std::make_unique<TDrawBrackets>(kBracketRound, &p, &pen, &brush));
        break;
      case kGraphOneBracket:
        victim = p.Insert(std::make_unique<TDrawOneBracket>(kBracketRoundOne, &p, &pen, &brush, true));
        break;
      default:
        victim = p.Insert(std::make_unique<TDrawCallout>(kCalloutOval, &p, &pen, &brush));
        break;
    }
    p.Insert(std::make_unique<TDrawEllipse>(&p, 0, 0, 10, 10, &pen, &brush));
    const auto loaded = Loaded(WithShortOutline(p, *victim, c.keep));
    ASSERT_TRUE(loaded) << int{c.kind};
    ASSERT_EQ(loaded->ObjectCount(), 2) << int{c.kind};
    EXPECT_EQ(loaded->GetObject(1)->GetKind(), kGraphEllipse);
  }
}

TEST_F(ShapesTest, PayloadWithoutOptionalPartsTakesDefaults) {
  TMemStream stream;
  stream.WriteByte(kGraphRect);
  TMemStream payload;
  payload.WriteByte(0);  // format byte: neither shadow nor draw mode stored
  for (int i = 0; i < 3; ++i) payload.WriteSmallInt(-1);
  TGeomShape outline;
  outline.SetRect(0, 0, 50, 50);
  outline.Store(payload);
  TMemStream record;
  stream.WriteByte(static_cast<std::uint8_t>(payload.ToString().size()));
  stream.Write(payload.ToString().data(), payload.ToString().size());
  stream.SeekTo(0);
  const auto object = ReadGraphObject(stream, picture);
  ASSERT_TRUE(object);
  const auto* rect = dynamic_cast<TDrawRect*>(object.get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->DrawMode, 13);
  EXPECT_EQ(rect->Shadow().DX, 12) << "one millimetre at 300 dots per inch";
  EXPECT_EQ(rect->Shadow().Brush, nullptr);
}

TEST_F(ShapesTest, HitTestFillsOnlyWithAVisibleBrushAndShadowsNeedClosedOutlines) {
  TDrawRect hollow(&picture, 0, 0, 200, 200, &pen, nullptr);
  TDrawRect filled(&picture, 0, 0, 200, 200, &pen, &brush);
  EXPECT_FALSE(hollow.HitTest({100, 100}, 2));
  EXPECT_TRUE(filled.HitTest({100, 100}, 2));
  EXPECT_TRUE(hollow.HitTest({1, 100}, 2));

  TDrawLine line(&picture, 0, 0, 100, 0, &pen, nullptr);
  line.SetShadow({kShadowOn, 0x808080, 5, 5});
  bool first = true;
  TShadowInfo info{kShadowMixed, 7, 7, 7};
  line.GetShadow(first, info);
  EXPECT_TRUE(first);
  EXPECT_EQ(line.Shadow().Brush, nullptr);

  filled.SetShadow({kShadowOn, 0x404040, -3, 4});
  const TRect bounds = filled.GetBoundsRect();
  EXPECT_EQ(bounds.Left, -3 - 3) << "pen widening and the shadow's offset to the left";
  EXPECT_EQ(bounds.Bottom, 200 + 3 + 4);
}

TEST_F(ShapesTest, ToPolyShapeKeepsOutlineAndStyles) {
  TDrawRect rect(&picture, 10, 20, 110, 220, &pen, &brush);
  rect.SetShadow({kShadowOn, 0x808080, 6, 6});
  auto polygon = rect.ToPolyShape(picture);
  EXPECT_EQ(polygon->GetKind(), kGraphPolygon);
  EXPECT_EQ(polygon->Points(), rect.Points());
  EXPECT_EQ(polygon->Brush(), rect.Brush());
  EXPECT_EQ(polygon->Shadow().Brush, rect.Shadow().Brush);
  const TArrowStyle arrow(TArrowHeads{kHeadFull, 0, 0, 0, 0, 8, 2}, 300);
  TDrawLine line(&picture, 0, 0, 100, 100, &pen, &arrow);
  auto polyline = line.ToPolyShape(picture);
  EXPECT_EQ(polyline->GetKind(), kGraphPolyline);
  EXPECT_EQ(polyline->Arrow(), line.Arrow());
}

TEST_F(ShapesTest, RoundRectsAndEllipsesLeaveThePrimitiveWhenTurned) {
  TDrawRoundRect round(&picture, 0, 0, 300, 100, 0, &pen, &brush, TPoint{0, 0});
  EXPECT_FLOAT_EQ(round.Roundness, 0.2f);
  EXPECT_TRUE(round.AxisAligned());
  round.Rotate({150, 50}, std::sin(0.5236f), std::cos(0.5236f));
  EXPECT_FALSE(round.AxisAligned());
  EXPECT_EQ(round.Outline().Count(), 8) << "rebuilt in its own frame";
  TDrawEllipse ellipse(&picture, 0, 0, 300, 100, &pen, &brush);
  EXPECT_TRUE(ellipse.Points().empty());
  ellipse.Rotate({150, 50}, std::sin(0.7854f), std::cos(0.7854f));
  EXPECT_FALSE(ellipse.AxisAligned());
  EXPECT_FALSE(ellipse.Points().empty());
  EXPECT_TRUE(ellipse.HitTest({150, 50}, 1));
}

TEST_F(ShapesTest, MovingAnArcMovesItsEllipse) {
  TDrawArc arc(&picture, 0, 0, 200, 200, 300, 100, 100, 300, &pen, nullptr);
  const TRRect before = arc.GetBounds();
  arc.Move(50, 0);
  arc.RebuildArc();
  const TRRect after = arc.GetBounds();
  EXPECT_NEAR(after.Left, before.Left + 50, 0.5);
  EXPECT_NEAR(after.Bottom, before.Bottom, 0.5);
}

// ---- Groups --------------------------------------------------------------------------------------------------

TEST_F(ShapesTest, GroupingAndUngroupingKeepTheOrder) {
  std::vector<TGraphObject*> objects;
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(i) * 100;
    objects.push_back(picture.Insert(std::make_unique<TDrawRect>(&picture, x, 0, x + 50, 50, &pen, &brush)));
  }
  bool scattered = false;
  TGraphObject* selection[] = {objects[1], objects[3]};
  TDrawGroup* group = TDrawGroup::GroupObjects(picture, selection, scattered);
  ASSERT_TRUE(group);
  EXPECT_TRUE(scattered);
  ASSERT_EQ(picture.ObjectCount(), 3);
  EXPECT_EQ(picture.GetObject(0), objects[0]);
  EXPECT_EQ(picture.GetObject(1), objects[2]);
  EXPECT_EQ(picture.GetObject(2), group);
  EXPECT_EQ(group->Members.At(0), objects[1]);
  EXPECT_EQ(group->GetBoundsRect(), (TRect{97, -3, 353, 53}));

  std::vector<TGraphObject*> list;
  const auto emptied = group->Ungroup(&list);
  ASSERT_TRUE(emptied);
  ASSERT_EQ(picture.ObjectCount(), 4);
  EXPECT_EQ(picture.GetObject(2), objects[1]);
  EXPECT_EQ(picture.GetObject(3), objects[3]);
  EXPECT_EQ(list, (std::vector<TGraphObject*>{objects[1], objects[3]}));

  TGraphObject* adjacent[] = {objects[1], objects[2]};
  group = TDrawGroup::GroupObjects(picture, adjacent, scattered);
  EXPECT_FALSE(scattered);
  EXPECT_EQ(picture.GetObject(1), group);
  TGraphObject* single[] = {objects[0]};
  EXPECT_FALSE(TDrawGroup::GroupObjects(picture, single, scattered));
}

TEST_F(ShapesTest, AFlatMemberStillCountsAndNestedGroupsAreWalked) {
  TDrawGroup group(&picture);
  group.Members.Insert(std::make_unique<TDrawLine>(&picture, 0, 10, 100, 10, &pen, nullptr));
  group.UpdateBounds();
  EXPECT_EQ(group.GetBoundsRect(), (TRect{-3, 7, 103, 13}));
  auto inner = std::make_unique<TDrawGroup>(&picture);
  inner->Members.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 5, 5, &pen, &brush));
  group.Members.Insert(std::move(inner));
  group.Members.Insert(std::make_unique<TDrawEllipse>(&picture, 0, 0, 5, 5, &pen, &brush));
  std::vector<std::uint8_t> kinds;
  ForEachObjectDeep(group.Members, [&](TGraphObject& o) { kinds.push_back(o.GetKind()); });
  EXPECT_EQ(kinds, (std::vector<std::uint8_t>{kGraphLine, kGraphRect, kGraphEllipse}));
  kinds.clear();
  ForEachObjectDeep(
      group.Members, [&](TGraphObject& o) { kinds.push_back(o.GetKind()); }, [](const TDrawGroup&) { return false; });
  EXPECT_EQ(kinds, (std::vector<std::uint8_t>{kGraphLine, kGraphEllipse}));
}

TEST_F(ShapesTest, TimedOutlinesStopWhenTheTimeIsSpent) {
  TDrawGroup group(&picture);
  group.Members.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 5, 5, &pen, &brush));
  TStrokeCounter port;
  std::int64_t elapsed = 150;
  group.DrawOutlinesTimed(&port, elapsed);
  EXPECT_EQ(port.Shapes, 0);
  elapsed = 0;
  group.DrawOutlinesTimed(&port, elapsed);
  EXPECT_EQ(port.Shapes, 1);
}

TEST_F(ShapesTest, BitmapsComeFromFilesAndBadFilesRaise) {
  const TempFolder folder;
  {
    TDosStream file(folder / "a.bmp", FileOpenMode::Create);
    ASSERT_EQ(WriteBmpFile(*TDib::CreateDirect(3, 2, 24), file), 0);
  }
  const auto bitmap = TDrawBitmap::CreateFromFile(&picture, 100, folder / "a.bmp", {});
  ASSERT_TRUE(bitmap->SharedBitmap());
  EXPECT_EQ(bitmap->Rect, (TRRect{0, 0, 300, 200}));
  WriteFile(folder / "b.bmp", "BM not a bitmap");
  EXPECT_THROW(TDrawBitmap::CreateFromFile(&picture, 100, folder / "b.bmp", {}), EFail);
  EXPECT_EQ(picture.BitmapList()->Count(), 1);
}

TEST_F(ShapesTest, GroupsPassOnTheCountTheyReceive) {
  TDrawGroup group(&picture);
  auto* counting = static_cast<TCountingObject*>(
      group.Members.At(group.Members.Insert(std::make_unique<TCountingObject>(&picture))));
  group.EndTransfer(7);
  EXPECT_EQ(counting->Count, 7);
}

TEST_F(ShapesTest, GroupHyperlinksIdsAndLinkIdentifierRoundTrip) {
  const sys::TGUID id = sys::NewGUID();
  auto group = std::make_unique<TDrawGroup>(&picture, &id);
  auto* first =
      group->Members.At(group->Members.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 5, 5, &pen, &brush)));
  auto* second =
      group->Members.At(group->Members.Insert(std::make_unique<TDrawRect>(&picture, 9, 0, 15, 5, &pen, &brush)));
  THTLink link(true, nullptr);
  link.Text1 = "page 2";
  first->SetHTLink(&link);
  second->Id = 42;
  picture.Insert(std::move(group));
  const std::string bytes = Stored(picture);
  const auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->ObjectCount(), 1);
  const auto* read = dynamic_cast<const TDrawGroup*>(loaded->GetObject(0));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->LinkID, id);
  ASSERT_TRUE(read->Members.At(0)->HTLink());
  EXPECT_EQ(read->Members.At(0)->HTLink()->Text1, "page 2");
  EXPECT_EQ(read->Members.At(1)->Id, 42);
  EXPECT_EQ(Stored(*loaded), bytes);
}

TEST_F(ShapesTest, DeeplyNestedGroupsAreRefused) {
  std::unique_ptr<TGraphObject> inner = std::make_unique<TDrawRect>(&picture, 0, 0, 5, 5, &pen, &brush);
  for (int depth = 0; depth < kMaxGroupDepth + 5; ++depth) {
    auto group = std::make_unique<TDrawGroup>(&picture);
    group->Members.Insert(std::move(inner));
    inner = std::move(group);
  }
  picture.Insert(std::move(inner));
  picture.Insert(std::make_unique<TDrawEllipse>(&picture, 0, 0, 5, 5, &pen, &brush));
  const auto loaded = Loaded(Stored(picture));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->ObjectCount(), 1) << "the nest costs only its record";
  EXPECT_EQ(loaded->GetObject(0)->GetKind(), kGraphEllipse);
}

// ---- Bitmaps -------------------------------------------------------------------------------------------------

TEST_F(ShapesTest, EqualImagesShareAndDifferentImagesWithOneChecksumDoNot) {
  auto black = [](std::int32_t width) { return TDib::CreateDirect(width, 4, 24); };
  ASSERT_EQ(black(4)->Crc(), black(8)->Crc()) << "all-black images share their checksum";
  TDrawBitmap a(&picture, 0, black(4), {0, 0, 40, 40});
  TDrawBitmap b(&picture, 0, black(4), {0, 0, 40, 40});
  TDrawBitmap c(&picture, 0, black(8), {0, 0, 40, 40});
  EXPECT_EQ(a.SharedBitmap(), b.SharedBitmap());
  EXPECT_NE(a.SharedBitmap(), c.SharedBitmap());
  EXPECT_NE(a.BitmapKey, c.BitmapKey);
  EXPECT_EQ(c.SharedBitmap()->Dib().Width(), 8);

  TPicture other(nullptr, 300);
  TDrawBitmap held(&other, 0, black(8), {0, 0, 40, 40});
  const auto copy = a.Clone(other);
  EXPECT_EQ(copy->SharedBitmap()->Dib().Width(), 4) << "a copy never shows the target's other image";
  EXPECT_EQ(other.BitmapList()->Count(), 2);
}

TEST_F(ShapesTest, AnEmptyRectangleTakesTheImageSize) {
  TDrawBitmap sized(&picture, 100, TDib::CreateDirect(20, 10, 24), {5, 5, 5, 5});
  EXPECT_EQ(sized.Rect, (TRRect{5, 5, 2005, 1005}));
  TDrawBitmap none(&picture, 100, nullptr, {5, 5, 5, 5});
  EXPECT_EQ(none.Rect, (TRRect{5, 5, 55, 55}));
}

// ---- Brackets and callouts -----------------------------------------------------------------------------------

TEST_F(ShapesTest, BracketWidthFollowsResolutionAndPen) {
  TDrawBrackets thin(kBracketSquare, &picture, &pen, &brush);
  EXPECT_NEAR(thin.BracketWidth, 23.6, 0.05);
  const TPenStyle wide(TGrPenInfo{8, kPenSolid, 0});
  TDrawBrackets thick(kBracketSquare, &picture, &wide, &brush);
  EXPECT_FLOAT_EQ(thick.BracketWidth, 32);
  EXPECT_EQ(thick.Brush()->Info.Kind, kBrushSolid);
  EXPECT_EQ(thick.Outlines().size(), 2u);
  thick.SetBracketType(kBracketRoundOne);
  EXPECT_EQ(thick.Outlines().size(), 1u);
  thick.SetBracketType(kCalloutOval);
  EXPECT_TRUE(thick.Outlines().empty());
}

TEST_F(ShapesTest, CopiesOfLinkedBracketsTakeANewCommonIdentifier) {
  const sys::TGUID id = sys::NewGUID();
  TPicture source(nullptr, 300);
  for (bool side : {true, false}) {
    source.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &source, &pen, &brush, side, id));
  }
  source.Insert(std::make_unique<TLinkHolder>(source, std::set<sys::TGUID>{id}));
  TPicture target(nullptr, source);
  target.AddPicture(source);
  ASSERT_EQ(target.ObjectCount(), 6);
  const sys::TGUID copied = target.GetObject(3)->GetLinkID();
  EXPECT_NE(copied, id);
  EXPECT_EQ(target.GetObject(4)->GetLinkID(), copied);
  EXPECT_TRUE(target.GetObject(5)->HoldsLinkKey(copied));
  EXPECT_EQ(source.GetObject(0)->GetLinkID(), id);
  EXPECT_EQ(source.GetObject(1)->GetLinkID(), id);
  EXPECT_TRUE(source.GetObject(2)->HoldsLinkKey(id));
}

TEST_F(ShapesTest, DeletingTheLastBracketOfAnIdentifierUnlinksTheAtoms) {
  const sys::TGUID id = sys::NewGUID();
  auto* a = picture.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &picture, &pen, &brush, true, id));
  auto* b = picture.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &picture, &pen, &brush, false, id));
  auto* holder = static_cast<TLinkHolder*>(picture.Insert(std::make_unique<TLinkHolder>(picture, std::set{id})));
  picture.FreeObject(a);
  EXPECT_TRUE(holder->HoldsLinkKey(id));
  picture.FreeObject(b);
  EXPECT_FALSE(holder->HoldsLinkKey(id));
}

TEST_F(ShapesTest, SingleBracketLabelsLieBeyondTheSpineAndWidenTheBounds) {
  TDrawOneBracket one(kBracketSquareOne, &picture, &pen, &brush, true);
  one.SetFromTwoPoints({100, 100}, {100, 400});
  const TRRect plain = one.GetBounds();
  one.SetUpperLabel("n");
  ASSERT_FALSE(one.UpperLabelRect.IsEmpty());
  EXPECT_LT((one.UpperLabelRect.Top + one.UpperLabelRect.Bottom) / 2, 100) << "beyond the upper end";
  EXPECT_TRUE(one.UpperLabelRect.Left > 100 || one.UpperLabelRect.Right < 100) << "beside the spine";
  EXPECT_LT(one.GetBounds().Top, plain.Top);
  one.FirstSide = false;
  one.RebuildOutline();
  EXPECT_EQ(one.GetBounds().Top, plain.Top) << "the far side shows no labels";
}

TEST_F(ShapesTest, CalloutTipAndFormsWithoutOutline) {
  TDrawCallout callout(kCalloutRect, &picture, &pen, &brush);
  callout.SetCalloutRect({100, 500, 400, 300});
  EXPECT_EQ(callout.DefiningShape.VertexAt(4)->Point(), (TRPoint{100, 500}));
  ASSERT_EQ(callout.Outlines().size(), 1u);
  EXPECT_GT(callout.Outlines().front()->Count(), 4) << "the box has its tail";
  callout.SetBracketType(kBracketSquare);
  EXPECT_TRUE(callout.Outlines().empty());
  picture.Insert(callout.Clone(picture));
  const auto loaded = Loaded(Stored(picture));
  ASSERT_EQ(loaded->ObjectCount(), 1);
  EXPECT_EQ(static_cast<const TDrawCallout*>(loaded->GetObject(0))->DefiningShape.Count(), 5);
}

TEST_F(ShapesTest, FramesConvertToPlainShapes) {
  TDrawBrackets pair(kBracketCurly, &picture, &pen, &brush);
  pair.SetEnclosedRect({0, 0, 200, 100});
  const auto group = pair.ConvertToShapes(picture);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetKind(), kGraphGroup);
  TDrawCallout tailSide(kCalloutRectTailSide, &picture, &pen, &brush);
  tailSide.SetCalloutRectWithMargin({0, 0, 200, 100});
  ASSERT_EQ(tailSide.PointLists().size(), 2u);
  EXPECT_TRUE(tailSide.PointLists().front().FillOnly);
  const auto converted = tailSide.ConvertToShapes(picture);
  ASSERT_TRUE(converted);
  EXPECT_EQ(static_cast<const TDrawGroup*>(converted.get())->Members.Count(), 2);
}

TEST_F(ShapesTest, FrameBaseBoundsShadowAndFillOnlyLists) {
  TDrawCallout empty(kCalloutRect, &picture, &pen, &brush);
  empty.SetCalloutRect({100, 500, 400, 300});
  empty.SetBracketType(kBracketSquare);
  ASSERT_TRUE(empty.PointLists().empty());
  EXPECT_EQ(empty.GetBounds(), (TRRect{0, 0, -1, -1})) << "no outline keeps the bounds inverted";
  TDrawGroup group(&picture);
  group.Members.Insert(empty.Clone(picture));
  group.Members.Insert(std::make_unique<TDrawRect>(&picture, 100, 100, 200, 200, &pen, nullptr));
  group.UpdateBounds();
  EXPECT_EQ(group.GetBounds(), (TRRect{100, 100, 200, 200})) << "an empty frame adds nothing to a group";
  EXPECT_EQ(group.GetBoundsRect(), (TRect{97, 97, 203, 203}));

  TDrawCallout box(kCalloutRectTailSide, &picture, &pen, &brush);
  box.SetCalloutRectWithMargin({0, 0, 200, 100});
  const TRect plain = box.GetBoundsRect();
  box.SetShadowStyle(&brush, {-3, 4});
  const TRect shadowed = box.GetBoundsRect();
  EXPECT_EQ(shadowed.Left, plain.Left - 3);
  EXPECT_EQ(shadowed.Bottom, plain.Bottom + 4);
  EXPECT_EQ(shadowed.Right, plain.Right);
  EXPECT_EQ(shadowed.Top, plain.Top);

  class TOutlineCounter : public TGraphPort {
   public:
    void Polyline(std::span<const TPoint> /*points*/) override { ++Lines; }
    void Polygon(std::span<const TPoint> /*points*/) override { ++Polygons; }
    int Lines = 0;
    int Polygons = 0;
  };
  ASSERT_TRUE(box.PointLists().front().FillOnly);
  TOutlineCounter unfilled;
  unfilled.Brush().SetNone();
  box.PointLists().front().Draw(unfilled);
  EXPECT_EQ(unfilled.Lines + unfilled.Polygons, 0) << "a fill-only list needs a fill";
  TOutlineCounter filled;
  filled.Brush().SetInfo(brush.Info);
  box.PointLists().front().Draw(filled);
  EXPECT_EQ(filled.Polygons, 1);
  EXPECT_EQ(filled.Pen().Info().Style, unfilled.Pen().Info().Style) << "the pen comes back after the fill";
}

}  // namespace
}  // namespace ventrolo::test
