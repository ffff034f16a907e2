#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings_values.h"
#include "spectra/doc_layers.h"
#include "spectra/label_draw_style.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::vector<std::uint8_t> Bytes(const TMemStream& stream) {
  const auto memory = stream.GetMemory();
  return {memory.begin(), memory.end()};
}

TEST(LabelDrawStyleTest, MainPartStoresOnlyTheRecordsItHas) {
  TLabelDrawStyle style;
  TMemStream stream;
  style.Store(stream);
  EXPECT_EQ(Bytes(stream), (std::vector<std::uint8_t>{1, 1, 0, 0}));
  stream.SeekTo(0);
  TLabelDrawStyle read;
  read.SetFont({.Size = 30, .Style = 0, .Color = 0, .Name = "Times New Roman"});
  read.Load(stream);
  EXPECT_FALSE(read.Font.has_value());
  EXPECT_FALSE(read.CalloutPen.has_value());

  style.SetFont({.Size = 18, .Style = kFontItalic, .Color = 0xFF, .Name = "Arial"});
  style.SetCalloutPen({2, kPenDash, 0xFF0000});
  style.Callout = false;
  TLabelDrawStyle copy(style);
  copy.Font->Size = 40;  // the copy owns its own records
  EXPECT_EQ(style.Font->Size, 18);
  TMemStream full;
  style.Store(full);
  full.SeekTo(0);
  read.Load(full);
  ASSERT_TRUE(read.Font.has_value());
  EXPECT_EQ(read.Font->Name, "Arial");
  EXPECT_EQ(read.CalloutPen->Style, kPenDash);
  EXPECT_FALSE(read.Callout);
}

TEST(LabelDrawStyleTest, FrameBlockOfALaterVersionLoads) {
  TMemStream stream;
  stream.BeginWriteEmptyHeader();
  stream.WriteBool(true);
  WritePenInfo(stream, {3, kPenDot, 0x00FF00});
  stream.WriteLong(77);  // what a later version added
  stream.EndWriteValueBlock();
  stream.WriteByte(0xEE);
  stream.SeekTo(0);
  TLabelDrawStyle style;
  style.LoadFrame(stream);
  EXPECT_TRUE(style.Framed);
  EXPECT_EQ(style.FramePen.Width, 3);
  EXPECT_EQ(stream.ReadByte(), 0xEE);
}

class DocLayersTest : public ::testing::Test {
 protected:
  ~DocLayersTest() override { FreeDefaultLayerInfoMap(); }
  Sandbox sandbox_;
};

TEST_F(DocLayersTest, WithoutTheSettingEveryKindHasTenLayers) {
  const TBaseLayerInfoMap& map = DefaultLayerInfoMap();
  EXPECT_EQ(map.Count(), 10);
  EXPECT_EQ(map.Get(8), nullptr);
  for (const std::int32_t kind : {1, 2, 4, 16, 32, 64, 128, 256, 512, 1024}) {
    const TBaseDocLayerInfoMap* layers = map.Get(kind);
    ASSERT_NE(layers, nullptr) << kind;
    EXPECT_EQ(layers->Count(), 10);
  }
  const TBaseLayerInfo* layer = map.Get(TBaseLayerInfoMap::kSpectrumDocKind)->Get(3);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Pen.Color, TBaseDocLayerInfoMap::kLayerColours[3]);
  EXPECT_EQ(layer->Font.Size, TBaseLayerInfo::kDefaultFontSize);
  EXPECT_TRUE(layer->Visible && layer->Transparent && layer->Callout);
  // A label style takes the layer's look.
  const TLabelDrawStyle style(*layer);
  EXPECT_EQ(style.CalloutPen->Color, layer->Pen.Color);
  EXPECT_EQ(style.Font->Size, layer->Font.Size);
  EXPECT_FALSE(style.Framed);
}

TEST_F(DocLayersTest, LayerFieldsFollowTheirMask) {
  // Font only: the others take the state of a new object.
  TMemStream stream;
  const std::uint8_t mask = 0x01;
  stream.BeginWriteValueBlock(&mask, 1);
  stream.WriteBool(false);
  WriteFontInfo(stream, {.Size = 22, .Style = 0, .Color = 0, .Name = "Courier New"});
  stream.WriteLong(-1);  // fields beyond the five known
  stream.EndWriteValueBlock();
  stream.WriteByte(0x42);
  stream.SeekTo(0);
  const auto layer = TBaseLayerInfo::Load(stream);
  EXPECT_FALSE(layer->Visible);
  EXPECT_EQ(layer->Font.Name, "Courier New");
  EXPECT_TRUE(layer->Callout);
  EXPECT_FALSE(layer->Transparent);
  EXPECT_EQ(layer->Pen.Width, 0);
  EXPECT_EQ(stream.ReadByte(), 0x42);
}

TEST_F(DocLayersTest, TheUsersMapIsReadFromTheSetting) {
  TBaseLayerInfoMap map;
  auto layers = std::make_unique<TBaseDocLayerInfoMap>();
  auto hidden = std::make_unique<TBaseLayerInfo>();
  hidden->Visible = false;
  hidden->LabelParts = 0x41;
  layers->Put(5, std::move(hidden));
  map.Put(TBaseLayerInfoMap::kSpectrumDocKind, std::move(layers));
  TMemStream stream;
  map.Store(stream);
  stream.SeekTo(0);
  ASSERT_TRUE(UserRegWriteStrings("LUMETA\\Annotations", "Doc Layers", stream));
  const TBaseLayerInfoMap& read = DefaultLayerInfoMap();
  ASSERT_EQ(read.Count(), 1);
  const TBaseLayerInfo* layer = read.Get(2)->Get(5);
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->Visible);
  EXPECT_EQ(layer->LabelParts, 0x41);
  EXPECT_EQ(&DefaultLayerInfoMap(), &read);
}

}  // namespace
}  // namespace ventrolo::test
