#include "spectra/spec_graph_object.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::string Bytes(const TMemStream& stream) {
  const auto memory = stream.GetMemory();
  return {reinterpret_cast<const char*>(memory.data()), memory.size()};
}

struct TSpectrumWithData : TSpecGraphObject {
  using TSpecGraphObject::TSpecGraphObject;
  void StoreData(TBaseStream& stream) const override { stream.Write(Data.data(), Data.size()); }
  std::string Data;
};

class SpecGraphObjectTest : public ::testing::Test {
 protected:
  SpecGraphObjectTest() {
    RegisterDocument();
    RegisterSpectra();
  }
  ~SpecGraphObjectTest() override { FreeGraphRegistry(); }

  std::unique_ptr<TGraphObject> Box(float left, float top, float right, float bottom) {
    const TPenStyle* pen = picture_.AddStyleAs(TPenStyle(TGrPenInfo{1, kPenSolid, 0}));
    const TBrushStyle* brush = picture_.AddStyleAs(TBrushStyle(TGrBrushInfo{}));
    return std::make_unique<TDrawRect>(&picture_, left, top, right, bottom, pen, brush);
  }

  /// A spectrum object of the kind as another program writes it: its record, own data included.
  std::string SpectrumRecord(std::uint8_t kind, std::string_view ownData) {
    TSpectrumWithData spectrum(kind, &picture_);
    spectrum.Rect = {100, 200, 1100, 900};
    spectrum.AddPenStyle({2, kPenSolid, 0xFF});
    spectrum.Data = ownData;
    TMemStream stream;
    WriteGraphObject(stream, &spectrum);
    return Bytes(stream);
  }

  Sandbox sandbox_;
  TPicture picture_{nullptr, 300};
};

TEST_F(SpecGraphObjectTest, AnchorsPlaceTheEmbeddedObject) {
  const struct {
    TRPoint plot, own;
    TRPoint topLeft;
  } cases[] = {
      {{100, 100}, {100, 100}, {90, 80}},  // bottom right on bottom right
      {{0, 0}, {0, 0}, {0, 0}},            // top left on top left
      {{50, 50}, {50, 50}, {45, 40}},      // centred
  };
  for (const auto& c : cases) {
    TSpecBuiltInGraphObject entry(Box(500, 500, 510, 520));
    entry.PlotAnchor = c.plot;
    entry.ObjAnchor = c.own;
    entry.Place({0, 0, 100, 100});
    EXPECT_EQ(entry.Obj->GetBounds().Left, c.topLeft.X);
    EXPECT_EQ(entry.Obj->GetBounds().Top, c.topLeft.Y);
    // Placed again in the same rectangle it stays.
    entry.Place({0, 0, 100, 100});
    EXPECT_EQ(entry.Obj->GetBounds().Left, c.topLeft.X);
  }
}

TEST_F(SpecGraphObjectTest, PlaceBuiltInsKeepsAMargin) {
  TSpecGraphObject spectrum(kGraphSpectrum, &picture_);
  spectrum.Rect = {0, 0, 200, 100};
  spectrum.PlaceBuiltIns();  // nothing embedded, nothing happens
  spectrum.BuiltIns = std::make_unique<TSpecBuiltInObjectsColl>();
  spectrum.BuiltIns->Items.push_back(std::make_unique<TSpecBuiltInGraphObject>(Box(0, 0, 20, 10)));
  spectrum.PlaceBuiltIns();
  const TRRect placed = spectrum.BuiltIns->Items[0]->Obj->GetBounds();
  EXPECT_EQ(placed.Right, 195);
  EXPECT_EQ(placed.Bottom, 95);
}

TEST_F(SpecGraphObjectTest, EmbeddedObjectsStoreCopyAndSkipWhatTheyDoNotKnow) {
  TSpecBuiltInObjectsColl coll;
  coll.Items.push_back(std::make_unique<TSpecBuiltInGraphObject>(Box(0, 0, 20, 10)));
  coll.Items.back()->PlotAnchor = {25, 75};
  coll.Items.push_back(std::make_unique<TSpecBuiltInGraphObject>());  // an entry whose object was lost: not kept
  TMemStream stream;
  coll.Store(stream);
  stream.WriteByte(0x5A);
  stream.SeekTo(0);
  const auto read = TSpecBuiltInObjectsColl::Load(stream, picture_);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.ReadByte(), 0x5A);
  ASSERT_EQ(read->Items.size(), 1u);
  ASSERT_NE(read->Items[0]->Obj, nullptr);
  EXPECT_EQ(read->Items[0]->Obj->Kind, kGraphRect);
  EXPECT_EQ(read->Items[0]->PlotAnchor.X, 25);
  EXPECT_EQ(read->Items[0]->ObjAnchor.Y, 100);

  const TSpecBuiltInObjectsColl copy(*read, picture_);
  ASSERT_NE(copy.Items[0]->Obj, nullptr);
  EXPECT_NE(copy.Items[0]->Obj.get(), read->Items[0]->Obj.get());

  // A count that the data cannot hold fails the read instead of making room for it.
  TMemStream broken;
  broken.BeginWriteEmptyHeader();
  broken.WriteLong(0x7FFFFFFF);
  broken.EndWriteValueBlock();
  broken.SeekTo(0);
  EXPECT_THROW(TSpecBuiltInObjectsColl::Load(broken, picture_), EFail);
}

TEST_F(SpecGraphObjectTest, ASpectrumOfAnotherProgramIsKeptWhole) {
  for (const std::uint8_t kind : {kGraphSpectrum, kGraphSpectrumNodes, kGraphSpectrum2D}) {
    const std::string record = SpectrumRecord(kind, std::string("\x01\x02\x00\x03 own data", 14));
    TMemStream in;
    in.Write(record.data(), record.size());
    in.SeekTo(0);
    std::unique_ptr<TGraphObject> object = ReadGraphObject(in, picture_);
    ASSERT_NE(object, nullptr);
    auto* spectrum = dynamic_cast<TStoredSpectrum*>(object.get());
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->Kind, kind);
    EXPECT_EQ(spectrum->Rect.Right, 1100);
    EXPECT_EQ(spectrum->RawData(), std::string("\x01\x02\x00\x03 own data", 14));
    EXPECT_EQ(spectrum->GetPlotArea(), spectrum->Rect);

    const std::unique_ptr<TGraphObject> copy = spectrum->Clone(picture_);
    TMemStream out;
    WriteGraphObject(out, copy.get());
    EXPECT_EQ(Bytes(out), record);
  }
}

}  // namespace
}  // namespace ventrolo::test
