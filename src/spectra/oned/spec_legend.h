// The legend of a 1D spectrum: a band at the bottom of the object listing its curves, each a short sample in
// the curve's pen and brush followed by its name. Entries flow left to right in columns of equal width and
// wrap into rows; optionally each takes a row of its own and the band is framed by a rounded rectangle. The
// entries are laid out again at every layout, measured with the font the legend is drawn in.
//
// Stored form: block with an empty header { flags: sized value of one byte }.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TGraphPort;

/// The switches of a legend. The values are stored.
enum TLegendFlags : std::uint8_t { kLegendShown = 0x01, kLegendRowEach = 0x02, kLegendFramed = 0x04 };

class TGraphSpecLegend : public TBaseObject {
 public:
  /// One listed curve: its index, the sample's box and where its name starts.
  struct TEntry {
    std::size_t Curve = 0;
    std::string Name;
    TRect Sample;
    TPoint TextAt;
  };
  /// What the legend lists of a curve.
  struct TCandidate {
    std::string Name;
    bool Listed = true;
  };

  TGraphSpecLegend() = default;
  TGraphSpecLegend(const TGraphSpecLegend& source) : TBaseObject(), Flags(source.Flags) {}
  static std::unique_ptr<TGraphSpecLegend> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// Lays the entries out in the rectangle and cuts the band off its bottom. A hidden legend, or one
  /// without a font to measure its names, takes no room.
  void TakeSpace(TRRect& rect, const std::vector<TCandidate>& curves, const TFontStyle* font, std::int32_t resolution);

  std::uint8_t Flags = kLegendShown;
  std::vector<TEntry> Entries;
  /// The band of the last layout; empty while the legend takes no room.
  TRect Band{0, 0, 0, 0};
};

}  // namespace ventrolo
