// Document layers: annotations and labels of spectra are sorted into numbered layers, and a layer decides
// whether its labels show and how they look. The descriptions are held per document kind in a two-level
// map; one process-wide map is read from the user's settings, or built from defaults, on first use.
//
// Stored form of one layer: value block whose 1-byte header is a presence mask (0x01 font, 0x02 label parts,
// 0x04 transparent, 0x08 pen, 0x10 callout) { visible: bool; font record; label parts: sized value of 1
// byte; transparent: bool; pen record; callout: bool }, each field only when its bit is set; the writer sets
// them all. The maps are the map form of the containers: block, tag 0 { count: int32; per entry in key order
// key: int32, object }.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "containers/maps.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseLayerInfo : public TBaseObject {
 public:
  /// The size of a new layer's font, in half-points.
  static constexpr std::int32_t kDefaultFontSize = 16;

  /// Shown, as a transparent callout in the default font at size 16 with the default pen.
  TBaseLayerInfo();
  /// Fields that the mask leaves out keep the state of a new object: the default font as it is, a callout,
  /// no label parts, not transparent, an empty pen. The stream stands after the block.
  static std::unique_ptr<TBaseLayerInfo> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  bool Visible = true;
  /// Which parts of an annotation its text shows; read by the annotation text builder.
  std::uint8_t LabelParts = 0;
  TGrFontInfo Font;
  TGrPenInfo Pen;
  bool Transparent = true;
  bool Callout = true;
};

/// One document kind's layers: layer number to description.
class TBaseDocLayerInfoMap : public TObjectMap<std::int32_t, TBaseLayerInfo> {
 public:
  static constexpr std::int32_t kDefaultLayers = 10;
  /// The pens of the layers 0 to 9 of a default map.
  static const std::array<TColor, kDefaultLayers> kLayerColours;

  /// Layers 0 to 9, each pen in its layer colour.
  static std::unique_ptr<TBaseDocLayerInfoMap> CreateDefault();

 protected:
  std::unique_ptr<TBaseLayerInfo> GetObject(TBaseStream& stream) override { return TBaseLayerInfo::Load(stream); }
  void PutObject(TBaseStream& stream, const TBaseLayerInfo* object) const override;
};

/// Document kind to its layers.
class TBaseLayerInfoMap : public TObjectMap<std::int32_t, TBaseDocLayerInfoMap> {
 public:
  /// The document kind whose layers the 2D spectra use.
  static constexpr std::int32_t kSpectrumDocKind = 2;

  /// The user's map from the protected setting "Doc Layers" under "LUMETA\Annotations"; the default layers
  /// of every document kind when it is missing or damaged.
  static std::unique_ptr<TBaseLayerInfoMap> LoadDefault();

 protected:
  std::unique_ptr<TBaseDocLayerInfoMap> GetObject(TBaseStream& stream) override;
  void PutObject(TBaseStream& stream, const TBaseDocLayerInfoMap* object) const override;
};

/// The process-wide map, made on first use; its descriptions are never changed by their users.
const TBaseLayerInfoMap& DefaultLayerInfoMap();
void FreeDefaultLayerInfoMap();

}  // namespace ventrolo
