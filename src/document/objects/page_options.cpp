#include "document/objects/page_options.h"

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/profile.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/objects/graph_object.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kWrittenFlags = kOptionsText | kOptionsColors | kOptionsExtension;
constexpr TColor kDefaultColor1 = 0xFFFFFF;
constexpr TColor kDefaultColor2 = 0x00FFFF;
constexpr std::int32_t kDefaultValue2 = 10;
constexpr TColor kColorMask = 0xFFFFFF;

/// A bitmap object's own stored data inside a marked block.
void StoreBitmapObject(TBaseStream& stream, const TGraphObject& bitmap) {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  bitmap.Store(stream);
  marker.EndBlock();
}

std::unique_ptr<TGraphObject> LoadBitmapObject(TBaseStream& stream, TPicture& picture) {
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  if (!stream.IsOK()) return nullptr;
  std::unique_ptr<TGraphObject> bitmap;
  if (const TGraphRegInfo* entry = GetGraphRegInfo(kGraphBitmap)) {
    try {
      bitmap = entry->LoadObject(stream, picture);
    } catch (const EFail&) {
      bitmap.reset();
    }
  }
  // An options record stays readable without the bitmap kind; the bitmap is then left out.
  stream.Reset();
  stream.SeekTo(block.end);
  return bitmap;
}

}  // namespace

THTPageOptions::THTPageOptions(TGraphDocument* owner)
    : Value2(ReadVentroInt(kOptionsValue2Key, kDefaultValue2)),
      Color1(static_cast<TColor>(ReadVentroIntText(kOptionsColor1Key, kDefaultColor1)) & kColorMask),
      Color2(static_cast<TColor>(ReadVentroIntText(kOptionsColor2Key, kDefaultColor2)) & kColorMask),
      Value3(ReadVentroInt(kOptionsValue3Key, 0)),
      picture_(std::make_unique<TPicture>(owner, kPageResolution)) {}

THTPageOptions::THTPageOptions(const THTPageOptions& source, TGraphDocument* owner) : THTPageOptions(owner) {
  Assign(source);
}

THTPageOptions::THTPageOptions(TBaseStream& stream, TGraphDocument* owner)
    : Value2(kDefaultValue2), picture_(std::make_unique<TPicture>(owner, kPageResolution)) {
  const std::uint8_t flags = stream.ReadByte();
  PageFlagA = (flags & kOptionsFlagA) != 0;
  if (flags & kOptionsLink1) {
    std::int32_t index = 0;
    link1_ = ReadHTLinkEntry(stream, index);
  }
  Value1 = stream.ReadSmallInt();
  Value2 = stream.ReadSmallInt();
  if (flags & kOptionsText) {
    ByteOption = stream.ReadByte();
    std::string text = stream.ReadShortStr();
    if (!text.empty()) Text = std::move(text);
  }
  if (flags & kOptionsColors) {
    Color1 = ReadColor24(stream);
    Color2 = ReadColor24(stream);
  }
  if (flags & kOptionsExtension) {
    const std::uint8_t extension = stream.ReadByte();
    PageFlagB = (extension & kOptionsFlagB) != 0;
    if (extension & kOptionsValue3) Value3 = stream.ReadSmallInt();
    if (extension & kOptionsBitmap1) bitmap1_ = LoadBitmapObject(stream, *picture_);
    if (extension & kOptionsBitmap2) bitmap2_ = LoadBitmapObject(stream, *picture_);
    if (extension & kOptionsLink2) {
      std::int32_t index = 0;
      link2_ = ReadHTLinkEntry(stream, index);
    }
  }
  if (!stream.IsOK()) RaiseFail(*this);
}

THTPageOptions::~THTPageOptions() {
  bitmap1_.reset();
  bitmap2_.reset();
}

void THTPageOptions::Assign(const THTPageOptions& source) {
  if (&source == this) return;
  PageFlagA = source.PageFlagA;
  PageFlagB = source.PageFlagB;
  Value1 = source.Value1;
  Value2 = source.Value2;
  ByteOption = source.ByteOption;
  Text = source.Text;
  Color1 = source.Color1;
  Color2 = source.Color2;
  Value3 = source.Value3;
  SetLink1(source.Link1());
  SetLink2(source.Link2());
  bitmap1_ = source.bitmap1_ ? source.bitmap1_->Clone(*picture_) : nullptr;
  bitmap2_ = source.bitmap2_ ? source.bitmap2_->Clone(*picture_) : nullptr;
}

void THTPageOptions::Store(TBaseStream& stream) const {
  std::uint8_t flags = kWrittenFlags;
  if (PageFlagA) flags |= kOptionsFlagA;
  if (link1_) flags |= kOptionsLink1;
  stream.WriteByte(flags);
  TMemStream buffer;
  if (link1_) WriteHTLinkEntry(stream, buffer, 0, *link1_);
  stream.WriteSmallInt(static_cast<std::int16_t>(Value1));
  stream.WriteSmallInt(static_cast<std::int16_t>(Value2));
  stream.WriteByte(ByteOption);
  stream.WriteShortStr(Text.value_or(std::string()));
  WriteColor24(stream, Color1);
  WriteColor24(stream, Color2);
  std::uint8_t extension = kOptionsValue3;
  if (PageFlagB) extension |= kOptionsFlagB;
  if (bitmap1_) extension |= kOptionsBitmap1;
  if (bitmap2_) extension |= kOptionsBitmap2;
  if (link2_) extension |= kOptionsLink2;
  stream.WriteByte(extension);
  stream.WriteSmallInt(static_cast<std::int16_t>(Value3));
  if (bitmap1_) StoreBitmapObject(stream, *bitmap1_);
  if (bitmap2_) StoreBitmapObject(stream, *bitmap2_);
  if (link2_) WriteHTLinkEntry(stream, buffer, 0, *link2_);
}

void THTPageOptions::UpdateBitmaps() {
  if (bitmap1_) bitmap1_->Update();
  if (bitmap2_) bitmap2_->Update();
}

void THTPageOptions::SaveDefaults() const {
  WriteVentroIntText(kOptionsColor1Key, static_cast<std::int32_t>(Color1));
  WriteVentroIntText(kOptionsColor2Key, static_cast<std::int32_t>(Color2));
  WriteVentroInt(kOptionsValue2Key, Value2);
  WriteVentroInt(kOptionsValue3Key, Value3);
}

void THTPageOptions::SetLink1(const THTLink* link) { link1_ = link ? std::make_unique<THTLink>(*link) : nullptr; }
void THTPageOptions::SetLink2(const THTLink* link) { link2_ = link ? std::make_unique<THTLink>(*link) : nullptr; }
void THTPageOptions::SetBitmap1(std::unique_ptr<TGraphObject> bitmap) { bitmap1_ = std::move(bitmap); }
void THTPageOptions::SetBitmap2(std::unique_ptr<TGraphObject> bitmap) { bitmap2_ = std::move(bitmap); }

}  // namespace ventrolo
