#include "spectra/doc_layers.h"

#include "base/mem_stream.h"
#include "base/settings_values.h"

namespace ventrolo {
namespace {

enum TLayerFieldBits : std::uint8_t {
  kLayerFont = 0x01,
  kLayerParts = 0x02,
  kLayerTransparent = 0x04,
  kLayerPen = 0x08,
  kLayerCallout = 0x10,
  kLayerAllFields = 0x1F,
};

constexpr std::string_view kLayersKey = "LUMETA\\Annotations";
constexpr std::string_view kLayersValue = "Doc Layers";
/// The document kinds of the default map; there is no 8.
constexpr std::array<std::int32_t, 10> kDefaultDocKinds = {1, 2, 4, 16, 32, 64, 128, 256, 512, 1024};

std::unique_ptr<TBaseLayerInfoMap>& DefaultMapSlot() {
  static std::unique_ptr<TBaseLayerInfoMap> map;
  return map;
}

}  // namespace

TBaseLayerInfo::TBaseLayerInfo() : Font(DefaultFontInfo()), Pen(DefaultPenInfo()) { Font.Size = kDefaultFontSize; }

std::unique_ptr<TBaseLayerInfo> TBaseLayerInfo::Load(TBaseStream& stream) {
  auto layer = std::make_unique<TBaseLayerInfo>();
  layer->Font = DefaultFontInfo();
  layer->Pen = TGrPenInfo{0, 0, 0};
  layer->LabelParts = 0;
  layer->Transparent = false;
  layer->Callout = true;
  std::uint8_t mask = 0;
  stream.BeginReadValueBlock(&mask, 1);
  layer->Visible = stream.ReadBool();
  if (mask & kLayerFont) ReadFontInfo(stream, layer->Font);
  if (mask & kLayerParts) stream.ReadSized(&layer->LabelParts, 1);
  if (mask & kLayerTransparent) layer->Transparent = stream.ReadBool();
  if (mask & kLayerPen) ReadPenInfo(stream, layer->Pen);
  if (mask & kLayerCallout) layer->Callout = stream.ReadBool();
  stream.EndReadBlock();
  return layer;
}

void TBaseLayerInfo::Store(TBaseStream& stream) const {
  stream.BeginWriteReserved(1);
  stream.WriteBool(Visible);
  WriteFontInfo(stream, Font);
  stream.WriteSized(&LabelParts, 1);
  stream.WriteBool(Transparent);
  WritePenInfo(stream, Pen);
  stream.WriteBool(Callout);
  const std::uint8_t mask = kLayerAllFields;
  stream.EndWriteReserved(&mask, 1);
}

const std::array<TColor, TBaseDocLayerInfoMap::kDefaultLayers> TBaseDocLayerInfoMap::kLayerColours = {
    0x000000,  // black
    0x0000FF,  // red
    0xFF0000,  // blue
    0x008000,  // green
    0xFF00FF,  // magenta
    0x808000,  // teal
    0x0080FF,  // orange
    0x800080,  // purple
    0x004080,  // brown
    0x808080,  // grey
};

std::unique_ptr<TBaseDocLayerInfoMap> TBaseDocLayerInfoMap::CreateDefault() {
  auto map = std::make_unique<TBaseDocLayerInfoMap>();
  for (std::int32_t layer = 0; layer < kDefaultLayers; ++layer) {
    auto info = std::make_unique<TBaseLayerInfo>();
    info->Pen.Color = kLayerColours[static_cast<std::size_t>(layer)];
    map->Put(layer, std::move(info));
  }
  return map;
}

void TBaseDocLayerInfoMap::PutObject(TBaseStream& stream, const TBaseLayerInfo* object) const {
  if (object) {
    object->Store(stream);
  } else {
    TBaseLayerInfo().Store(stream);
  }
}

std::unique_ptr<TBaseDocLayerInfoMap> TBaseLayerInfoMap::GetObject(TBaseStream& stream) {
  auto map = std::make_unique<TBaseDocLayerInfoMap>();
  map->Load(stream);
  return map;
}

void TBaseLayerInfoMap::PutObject(TBaseStream& stream, const TBaseDocLayerInfoMap* object) const {
  if (object) {
    object->Store(stream);
  } else {
    TBaseDocLayerInfoMap().Store(stream);
  }
}

std::unique_ptr<TBaseLayerInfoMap> TBaseLayerInfoMap::LoadDefault() {
  auto map = std::make_unique<TBaseLayerInfoMap>();
  TMemStream stream;
  if (UserRegReadStrings(kLayersKey, kLayersValue, stream)) {
    stream.SeekTo(0);
    map->Load(stream);
    if (stream.IsOK()) return map;
    map->Clear();
  }
  for (const std::int32_t kind : kDefaultDocKinds) map->Put(kind, TBaseDocLayerInfoMap::CreateDefault());
  return map;
}

const TBaseLayerInfoMap& DefaultLayerInfoMap() {
  std::unique_ptr<TBaseLayerInfoMap>& map = DefaultMapSlot();
  if (!map) map = TBaseLayerInfoMap::LoadDefault();
  return *map;
}

void FreeDefaultLayerInfoMap() { DefaultMapSlot().reset(); }

}  // namespace ventrolo
