#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/objects/extern_object.h"
#include "document/objects/kind_registry.h"
#include "document/objects/record_length.h"
#include "document/pages/picture.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "test_objects.h"

namespace ventrolo::test {
namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestKinds(); }
  TPicture picture{nullptr, 300};
};

/// Object and style kinds that no library registers.
constexpr std::uint8_t kFreeKind = 14;
constexpr std::uint8_t kFreeStyleKind = 100;

/// A payload of a given size: the box's stored form padded by a kind that writes raw bytes.
class TSizedObject : public TGraphObject {
 public:
  TSizedObject(TPicture& owner, std::size_t size) : TGraphObject(kFreeKind, &owner), size_(size) {}
  void Store(TBaseStream& stream) const override { stream.WriteZeros(size_); }

 private:
  std::size_t size_;
};

std::unique_ptr<TGraphObject> LoadNothing(TBaseStream& /*stream*/, TPicture& /*owner*/) { return nullptr; }

TEST_F(RecordsTest, LengthTakesOneByteFrom1To255AndFiveOtherwise) {
  RegisterGraphObjectClass(kFreeKind, LoadNothing);
  struct Case {
    std::size_t payload;
    std::string header;
  };
  const Case cases[] = {
      {200, std::string("\x0E\xC8", 2)},
      {256, std::string("\x0E\x00\x00\x01\x00\x00", 6)},
      {0, std::string("\x0E\x00\x00\x00\x00\x00", 6)},
      {1, std::string("\x0E\x01", 2)},
  };
  for (const Case& c : cases) {
    TMemStream stream;
    TSizedObject object(picture, c.payload);
    EXPECT_TRUE(WriteGraphObject(stream, &object));
    ASSERT_EQ(stream.View().size(), c.header.size() + c.payload) << c.payload;
    EXPECT_EQ(stream.View().substr(0, c.header.size()), c.header) << c.payload;
  }
}

// A loader that reads less than its record, one that reads more and one that fails: the next record is read
// from its own start every time.
std::unique_ptr<TGraphObject> LoadShort(TBaseStream& stream, TPicture& owner) {
  stream.ReadByte();
  return std::make_unique<TTestNote>(owner, "short");
}
std::unique_ptr<TGraphObject> LoadLong(TBaseStream& stream, TPicture& owner) {
  stream.Skip(40);
  return std::make_unique<TTestNote>(owner, "long");
}
std::unique_ptr<TGraphObject> LoadFailing(TBaseStream& stream, TPicture& /*owner*/) {
  stream.ReadByte();
  throw EFail("refused");
}

TEST_F(RecordsTest, EveryRecordIsReadFromItsOwnStart) {
  RegisterGraphObjectClass(kGraphArc, LoadShort);
  RegisterGraphObjectClass(kGraphPolygon, LoadLong);
  RegisterGraphObjectClass(kGraphCallout, LoadFailing);
  TMemStream stream;
  for (std::uint8_t kind : {kGraphArc, kGraphPolygon, kGraphCallout}) {
    stream.WriteByte(kind);
    WriteRecordLength(stream, 8);
    stream.WriteZeros(8);
  }
  TTestNote last(picture, "last");
  WriteGraphObject(stream, &last);
  stream.SeekTo(0);

  auto first = ReadGraphObject(stream, picture);
  auto second = ReadGraphObject(stream, picture);
  auto third = ReadGraphObject(stream, picture);
  auto fourth = ReadGraphObject(stream, picture);
  ASSERT_TRUE(first && fourth);
  EXPECT_EQ(first->Kind, kGraphArc);
  EXPECT_EQ(static_cast<TTestNote&>(*first).Text, "short");
  EXPECT_EQ(second, nullptr) << "a loader that reads beyond its record gives nothing";
  EXPECT_EQ(third, nullptr);
  EXPECT_EQ(static_cast<TTestNote&>(*fourth).Text, "last");
  EXPECT_TRUE(stream.IsOK());
}

std::unique_ptr<TGraphStyle> LoadFirstArrow(TBaseStream& stream) {
  auto style = std::make_unique<TGraphStyle>(stream);
  style->FormatByte = 1;
  return style;
}
std::unique_ptr<TGraphStyle> LoadSecondArrow(TBaseStream& stream) {
  auto style = std::make_unique<TGraphStyle>(stream);
  style->FormatByte = 2;
  return style;
}

TEST_F(RecordsTest, LastObjectRegistrationWinsFirstStyleRegistrationWins) {
  RegisterGraphObjectClass(kGraphText, LoadShort);
  EXPECT_EQ(GetGraphRegInfo(kGraphText)->Loader, &LoadShort);
  RegisterGraphStyleClass(kFreeStyleKind, LoadFirstArrow);
  RegisterGraphStyleClass(kFreeStyleKind, LoadSecondArrow);
  TMemStream stream;
  TGraphStyle arrow(kFreeStyleKind);
  WriteGraphStyle(stream, &arrow);
  stream.SeekTo(0);
  auto read = ReadGraphStyle(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Kind, kFreeStyleKind);
  EXPECT_EQ(read->FormatByte, 1);
}

TEST_F(RecordsTest, NullStyleAndUnwritableObjectWriteNothing) {
  TMemStream stream;
  WriteGraphStyle(stream, nullptr);
  EXPECT_EQ(stream.Status(), kStreamGetError);
  TMemStream objects;
  TSizedObject unregistered(picture, 4);
  EXPECT_FALSE(WriteGraphObject(objects, &unregistered));
  EXPECT_EQ(objects.View().size(), 0u);
}

TEST_F(RecordsTest, UnknownStyleKindGivesNullAndTheNextRecordReads) {
  TMemStream stream;
  TGraphStyle unknown(99);
  WriteGraphStyle(stream, &unknown);
  TPenStyle pen(Pen(3));
  WriteGraphStyle(stream, &pen);
  stream.SeekTo(0);
  EXPECT_EQ(ReadGraphStyle(stream), nullptr);
  auto read = ReadGraphStyle(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(static_cast<TPenStyle&>(*read).Info.Width, 3);
}

// Bond styles whose records claim to end after their format and version bytes, each followed by the next:
// a held pen record that ran past its holder's end let every level read the rest again for each of its
// pens, so a damaged document of a few hundred bytes never finished opening.
TEST_F(RecordsTest, AStyleHeldInAnotherMustEndWithinIt) {
  constexpr int kLevels = 40;
  constexpr std::uint32_t kFormatAndVersion = 2;
  TMemStream stream;
  for (int level = 0; level < kLevels; ++level) {
    stream.WriteByte(kStyleBond);
    WriteRecordLength(stream, kFormatAndVersion);
    stream.WriteZeros(kFormatAndVersion);
  }
  const TBondStyle good;
  const std::int64_t goodStart = stream.GetPos();
  WriteGraphStyle(stream, &good);
  const std::int64_t recordSize = goodStart / kLevels;

  stream.SeekTo(0);
  EXPECT_EQ(ReadGraphStyle(stream), nullptr);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetPos(), recordSize) << "the damaged record is skipped, the stream stays usable";
  // Records held as they are written still read.
  stream.SeekTo(goodStart);
  const std::unique_ptr<TGraphStyle> read = ReadGraphStyle(stream);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->IsEqual(good));
}

/// An extern object of a kind that the reading program does not know.
class TForeignExtern : public TExternGraphObject {
 public:
  TForeignExtern(TPicture& owner) : TExternGraphObject(77, &owner) {}
  void StoreExtra(TBaseStream& stream) const override { stream.WriteZeros(20); }
  void StoreData(TBaseStream& stream) const override {
    for (std::uint8_t i = 0; i < 30; ++i) stream.WriteByte(i);
  }
  std::optional<std::string> GetInfoText() const override { return "spectrum"; }
};

TEST_F(RecordsTest, UnknownExternKindSurvivesWithItsDataBlock) {
  TPicture source(nullptr, 300);
  auto* foreign = static_cast<TForeignExtern*>(source.Insert(std::make_unique<TForeignExtern>(source)));
  foreign->CurPen = foreign->AddPenStyle(Pen(7));
  foreign->Rect = {10, 20, 110, 220};
  // Written by a program that knows kind 77: the record header is the registry's.
  TMemStream record;
  record.WriteByte(77);
  TMemStream payload;
  foreign->Store(payload);
  WriteRecordLength(record, static_cast<std::uint32_t>(payload.GetPos()));
  record.Write(payload.GetMemory().data(), payload.GetMemory().size());
  record.SeekTo(0);

  TPenStyle pen(Pen(7));
  TPicture target(nullptr, 300);
  target.AddStyle(pen);
  auto kept = ReadGraphObject(record, target);
  ASSERT_TRUE(kept) << "the style reference reads nothing outside a picture load, the record still does";
  EXPECT_TRUE(kept->IsDefaultExtern());
  EXPECT_EQ(kept->Kind, 77);
  const auto& raw = static_cast<TDefaultExternObject&>(*kept).RawData();
  ASSERT_EQ(raw.size(), 30u);
  EXPECT_EQ(raw[29], 29);

  TMemStream again;
  WriteGraphObject(again, kept.get());
  again.SeekTo(0);
  EXPECT_EQ(again.ReadByte(), 77);
  const std::uint32_t length = ReadRecordLength(again);
  const std::string rewritten = again.ReadBytes(length);
  EXPECT_EQ(rewritten.substr(rewritten.size() - 30), raw) << "the second block comes back unchanged";
  EXPECT_EQ(rewritten.substr(rewritten.size() - 38, 4), std::string(4, '\0')) << "the first block is empty";
}

TEST_F(RecordsTest, UnknownKindWithoutTheExternLayoutIsSkipped) {
  TMemStream stream;
  stream.WriteByte(78);
  WriteRecordLength(stream, 3);
  stream.WriteByte(0);
  stream.WriteByte(30);  // not the extern format
  stream.WriteByte(1);
  TTestNote note(picture, "after");
  WriteGraphObject(stream, &note);
  stream.SeekTo(0);
  EXPECT_EQ(ReadGraphObject(stream, picture), nullptr);
  auto after = ReadGraphObject(stream, picture);
  ASSERT_TRUE(after);
  EXPECT_EQ(static_cast<TTestNote&>(*after).Text, "after");
}

TEST_F(RecordsTest, ExternBoundsGrowByHalfTheWidestPen) {
  TForeignExtern object(picture);
  object.Rect = {100, 100, 50, 60};
  object.AddPenStyle(Pen(7));
  const TRect bounds = object.GetBoundsRect();
  EXPECT_EQ(bounds, (TRect{46, 56, 104, 104}));
}

TEST_F(RecordsTest, ExternSelectsItsPenScaledWithTheObject) {
  TForeignExtern object(picture);
  object.CurPen = object.AddPenStyle(Pen(5));
  object.ObjScale = 2.0f;
  TRecordingPort port;
  object.SelectStyle(port, object.CurPen);
  EXPECT_EQ(port.Pen().Info().Width, 10);
}

}  // namespace
}  // namespace ventrolo::test
