#include <gtest/gtest.h>

#include <cmath>

#include "base/mem_stream.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/record_length.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "support/stored_bytes.h"
#include "test_objects.h"

namespace ventrolo::test {
namespace {

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestKinds(); }

  TTestBox* AddBox(TPicture& picture, TRRect rect, std::int32_t width = 1, std::uint8_t kind = kGraphRect) {
    return static_cast<TTestBox*>(
        picture.Insert(std::make_unique<TTestBox>(kind, picture, rect, Pen(width), SolidBrush(0xFF))));
  }

  static std::unique_ptr<TPicture> Loaded(std::string_view bytes) {
    TMemStream stream(bytes);
    return TPicture::Load(nullptr, stream);
  }
};

TEST_F(PictureTest, RectObjectGeometry) {
  TPicture picture(nullptr, 300);
  TRectGraphObject object(kGraphRect, &picture);
  EXPECT_EQ(object.GetBoundsRect(), (TRect{-1, -1, 11, 11}));
  object.Rect = {0, 0, 20, 10};
  object.Rotate({0, 0}, 1.0f, 0.0f);  // a quarter turn
  EXPECT_FLOAT_EQ(object.Rect.Width(), 20);
  EXPECT_FLOAT_EQ(object.Rect.Height(), 10);
  EXPECT_NEAR(RBoundsCenter(object.Rect).X, 5, 1e-4);
  EXPECT_NEAR(RBoundsCenter(object.Rect).Y, -10, 1e-4);
  object.Zoom({2, 0.5f}, {0, 0});
  EXPECT_FLOAT_EQ(object.ObjScale, 1.0f);
  EXPECT_FLOAT_EQ(object.Rect.Width(), 40);
  EXPECT_TRUE(object.HitTest({0, -5}, 0));
  EXPECT_FALSE(object.HitTest({0, -20}, 0));
  EXPECT_TRUE(object.HitTest({0, -20}, 12));
}

TEST_F(PictureTest, ACopyIsVisibleAndKeepsAnUnusedId) {
  TPicture source(nullptr, 300);
  TTestBox* box = AddBox(source, {0, 0, 10, 10});
  box->Hidden = true;
  box->Id = 5;
  TPicture target(nullptr, 300);
  target.AddPicture(source);
  ASSERT_EQ(target.ObjectCount(), 1);
  EXPECT_FALSE(target.GetObject(0)->Hidden);
  EXPECT_EQ(target.GetObject(0)->Id, 5);
  EXPECT_EQ(target.GetObject(0)->Owner, &target);
  target.AddPicture(source);
  EXPECT_EQ(target.GetObject(1)->Id, 0) << "the identifier is taken already";
  EXPECT_EQ(static_cast<TTestBox*>(target.GetObject(0))->Pen->RefCount, 2) << "both copies share the pen";
}

TEST_F(PictureTest, InsertRefusesNothingAndBadIndexes) {
  TPicture picture(nullptr, 300);
  EXPECT_EQ(picture.Insert(nullptr), nullptr);
  EXPECT_EQ(picture.InsertAt(1, std::make_unique<TTestNote>(picture, "x")), nullptr);
  EXPECT_EQ(picture.ObjectCount(), 0);
  EXPECT_EQ(picture.Styles().Count(), 0);
}

class TLinkedBox : public TLinkedObject {
 public:
  TLinkedBox(TPicture& owner, TRect bounds) : TLinkedObject(kGraphMonomer, &owner), bounds_(bounds) {}
  TRect GetBoundsRect() const override { return bounds_; }
  void Paint(TGraphPort& port) override { port.RectangleR(bounds_); }

 private:
  TRect bounds_;
};

TEST_F(PictureTest, PaintsVisibleObjectsInsideTheClipThenLinkedObjects) {
  TPicture picture(nullptr, 300);
  AddBox(picture, {0, 0, 10, 10});
  AddBox(picture, {20, 0, 30, 10})->Hidden = true;
  AddBox(picture, {500, 500, 510, 510});
  picture.LinkedObjects().Push(std::make_unique<TLinkedBox>(picture, TRect{60, 0, 70, 10}));
  picture.Insert(std::make_unique<TTestNote>(picture, "last"));
  static_cast<TRectGraphObject*>(picture.GetObject(3))->Rect = {40, 0, 50, 10};

  TRecordingPort port({0, 0, 100, 100});
  picture.Paint(port);
  ASSERT_EQ(port.Calls.size(), 3u);
  EXPECT_EQ(port.Calls[0], (TRect{0, 0, 10, 10}));
  EXPECT_EQ(port.Calls[1], (TRect{40, 0, 50, 10}));
  EXPECT_EQ(port.Calls[2], (TRect{60, 0, 70, 10})) << "linked objects come after all objects";

  TRecordingPort empty({0, 0, 0, 0});
  picture.Paint(empty);
  EXPECT_TRUE(empty.Calls.empty());
}

/// A line object whose integer bounds have no height.
class TFlatLine : public TGraphObject {
 public:
  TFlatLine(TPicture& owner, TRect bounds) : TGraphObject(kGraphLine, &owner), bounds_(bounds) {}
  TRect GetBoundsRect() const override { return bounds_; }

 private:
  TRect bounds_;
};

TEST_F(PictureTest, AFlatObjectStillWidensTheBounds) {
  TPicture picture(nullptr, 300);
  picture.Insert(std::make_unique<TFlatLine>(picture, TRect{0, 0, 10, 10}));
  picture.Insert(std::make_unique<TFlatLine>(picture, TRect{0, 50, 100, 50}));
  EXPECT_EQ(picture.GetBoundsRect(), (TRect{0, 0, 101, 51}));
}

TEST_F(PictureTest, FreeAreaOffersTheLargestStripAroundAnObject) {
  TPicture picture(nullptr, 300);
  TRect rect{0, 0, 1000, 1000};
  EXPECT_FALSE(FindFreeArea(&picture, rect, 0));
  EXPECT_EQ(rect, (TRect{0, 0, 1000, 1000}));
  AddBox(picture, {401, 301, 599, 899});  // bounds 400..600 x 300..900
  EXPECT_TRUE(FindFreeArea(&picture, rect, 0));
  EXPECT_EQ(rect, (TRect{0, 0, 400, 1000}));
  TRect narrow{0, 0, 1000, 1000};
  AddBox(picture, {1, 1, 299, 999});
  AddBox(picture, {601, 1, 999, 999});
  EXPECT_TRUE(FindFreeArea(&picture, narrow, 0));
  EXPECT_EQ(narrow, (TRect{300, 0, 600, 300})) << "the strips of 100 beside the objects are not offered";
}

TEST_F(PictureTest, MainStylesAndIndexedStylesKeepTheirIndexes) {
  TPicture picture(nullptr, 300);
  TTestBox* box = AddBox(picture, {0, 0, 10, 10});
  picture.AddStyle(TFontStyle(TGrFontInfo{20, 0, 0, "Arial"}, 300));
  picture.AddStyle(TTestTableStyle(42));
  // Pen, brush and font are main styles 0, 1 and 2; the table style keeps index 3 of all styles.
  const std::string bytes = Stored(picture);
  TMemStream stream(bytes);
  EXPECT_EQ(stream.ReadByte(), kPictureAllParts);
  EXPECT_EQ(stream.ReadSmallInt(), 300);
  EXPECT_EQ(stream.ReadSmallInt(), 3);
  EXPECT_EQ(stream.ReadSmallInt(), 1);
  EXPECT_EQ(box->Pen->RefCount, 1);

  const auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->ObjectCount(), 1);
  ASSERT_EQ(loaded->Styles().Count(), 4);
  EXPECT_EQ(loaded->Styles().At(3)->Kind, kStyleTable);
  const auto* copy = static_cast<TTestBox*>(loaded->GetObject(0));
  ASSERT_TRUE(copy->Pen && copy->Brush);
  EXPECT_EQ(copy->Pen->Info.Width, 1);
  EXPECT_EQ(copy->Brush->Info.Color, 0xFFu);
  EXPECT_EQ(Stored(*loaded), bytes);
}

/// A picture stream with three main styles of which the middle one cannot be read, and one box that refers to
/// the last of them as its pen.
std::string StreamWithUnreadableMiddleStyle(std::uint8_t flags) {
  TMemStream stream;
  stream.WriteByte(flags);
  stream.WriteSmallInt(300);
  stream.WriteSmallInt(3);
  stream.WriteSmallInt(1);
  const TBrushStyle brush(SolidBrush(0xFF));
  WriteGraphStyle(stream, &brush);
  stream.WriteByte(99);  // a style kind that no one registered
  WriteRecordLength(stream, 2);
  stream.WriteSmallInt(0);
  const TPenStyle pen(Pen(7));
  WriteGraphStyle(stream, &pen);
  TMemStream payload;
  payload.WriteByte(0);
  payload.WriteByte(0);
  for (float value : {0.0f, 0.0f, 10.0f, 10.0f}) payload.WriteSingle(value);
  payload.WriteSmallInt(2);  // the pen
  payload.WriteSmallInt(1);  // the unreadable record, asked for as a brush
  stream.WriteByte(kGraphRect);
  WriteRecordLength(stream, static_cast<std::uint32_t>(payload.GetPos()));
  stream.Write(payload.GetMemory().data(), payload.GetMemory().size());
  return stream.ToString();
}

TEST_F(PictureTest, AnUnreadableStyleCostsOnlyItself) {
  for (std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{kPictureMainStyleRefs}}) {
    const auto loaded = Loaded(StreamWithUnreadableMiddleStyle(flags));
    ASSERT_EQ(loaded->ObjectCount(), 1) << int{flags};
    const auto* box = static_cast<TTestBox*>(loaded->GetObject(0));
    ASSERT_TRUE(box->Pen) << "later styles keep their indexes, flags " << int{flags};
    EXPECT_EQ(box->Pen->Info.Width, 7);
    EXPECT_EQ(box->Brush, nullptr) << "a placeholder is never handed out";
    EXPECT_EQ(loaded->Styles().Count(), 2) << "no placeholder stays";
    EXPECT_EQ(box->Pen->RefCount, 1);
  }
}

TEST_F(PictureTest, AStyleOfAnotherKindThanAskedGivesNothing) {
  std::string bytes = StreamWithUnreadableMiddleStyle(0);
  // The box's pen reference now names the brush (index 0).
  const std::size_t penRef = bytes.size() - 4;
  bytes[penRef] = 0;
  const auto loaded = Loaded(bytes);
  const auto* box = static_cast<TTestBox*>(loaded->GetObject(0));
  EXPECT_EQ(box->Pen, nullptr);
}

TEST_F(PictureTest, OneUnreadableObjectOfThreeLeavesTwoAndDropsTheIndexedParts) {
  TPicture picture(nullptr, 300);
  AddBox(picture, {0, 0, 10, 10})->Id = 11;
  picture.Insert(std::make_unique<TTestNote>(picture, "note"));
  AddBox(picture, {20, 20, 30, 30});
  THTLink link(true, nullptr);
  link.SetText1("target");
  picture.GetObject(0)->SetHTLink(&link);
  std::string bytes = Stored(picture);
  // Make the note's record unreadable: its kind becomes one that nobody registered.
  TMemStream probe(bytes);
  probe.Skip(7);
  for (int i = 0; i < 2; ++i) ReadGraphStyle(probe);
  probe.Skip(1);
  probe.Skip(ReadRecordLength(probe));
  bytes[static_cast<std::size_t>(probe.GetPos())] = static_cast<char>(79);

  const auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->ObjectCount(), 2);
  EXPECT_EQ(loaded->GetObject(0)->HTLink(), nullptr);
  EXPECT_EQ(loaded->GetObject(0)->Id, 0);

  const auto whole = Loaded(Stored(picture));
  ASSERT_EQ(whole->ObjectCount(), 3);
  ASSERT_TRUE(whole->GetObject(0)->HTLink());
  EXPECT_EQ(*whole->GetObject(0)->HTLink(), link);
  EXPECT_EQ(whole->GetObject(0)->Id, 11);
}

TEST_F(PictureTest, ExtraBytesGoOnlyToLinesPolylinesAndArcs) {
  TPicture picture(nullptr, 300);
  TTestBox* line = AddBox(picture, {0, 0, 10, 10}, 1, kGraphLine);
  TTestBox* rect = AddBox(picture, {0, 0, 10, 10}, 1, kGraphRect);
  line->ShapeExtra()->fill(0xAB);
  rect->ShapeExtra()->fill(0xCD);
  std::string bytes = Stored(picture);
  // The extra part: count 1, then index 0 and the line's bytes. Point the entry at the rectangle.
  const std::size_t entry = bytes.size() - 16 - 4;
  ASSERT_EQ(bytes.substr(entry - 4, 4), std::string("\x01\x00\x00\x00", 4));
  const auto loaded = Loaded(bytes);
  EXPECT_EQ((*loaded->GetObject(0)->ShapeExtra())[5], 0xAB);
  EXPECT_EQ((*loaded->GetObject(1)->ShapeExtra())[5], 0) << "rectangles do not store the bytes";
  bytes[entry] = 1;
  const auto misdirected = Loaded(bytes);
  EXPECT_EQ((*misdirected->GetObject(1)->ShapeExtra())[5], 0) << "an entry for another kind is ignored";
}

TEST_F(PictureTest, TooManyObjectsForTheCountFieldFailTheStream) {
  TPicture picture(nullptr, 300);
  for (int i = 0; i < 32768; ++i) picture.Insert(std::make_unique<TTestNote>(picture, ""));
  TMemStream stream;
  picture.Store(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
}

TEST_F(PictureTest, StyleEditingGathersAndAppliesOverASelection) {
  TPicture picture(nullptr, 300);
  TTestBox* thin = AddBox(picture, {0, 0, 10, 10}, 1);
  TTestBox* thick = AddBox(picture, {0, 0, 10, 10}, 5);
  TGrPenInfo gathered;
  bool first = true;
  for (TGraphObject* object : picture.Objects()) object->GetStyle(first, kStylePen, TStyleRecordRef(gathered));
  EXPECT_FALSE(first);
  EXPECT_EQ(gathered.Width, kMixedSize);
  EXPECT_EQ(gathered.Color, 0u);
  gathered.Color = 0xFF0000;
  for (TGraphObject* object : picture.Objects()) object->SetStyle(kStylePen, TStyleRecordRef(gathered));
  EXPECT_EQ(thin->Pen->Info.Width, 1);
  EXPECT_EQ(thick->Pen->Info.Width, 5);
  EXPECT_EQ(thick->Pen->Info.Color, 0xFF0000u);
  TGrBrushInfo wrongRecord;
  thin->SetStyle(kStylePen, TStyleRecordRef(wrongRecord));  // a record of another type is ignored
  EXPECT_EQ(thin->Pen->Info.Color, 0xFF0000u);
}

}  // namespace
}  // namespace ventrolo::test
