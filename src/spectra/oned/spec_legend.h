// The legend of a 1D spectrum: a band at the bottom of the object listing its curves, each a short sample in
// the curve's pen and brush followed by its name, written with its label markup and line breaks. Entries flow left to
// right in columns of equal width and wrap into rows; optionally each takes a row of its own and the band is framed by
// a rounded rectangle. The entries are laid out again at every layout, measured with the font the legend is drawn in.
//
// Stored form: block with an empty header { flags: sized value of one byte }.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/attribute_records.h"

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
  /// The widest line of a name in the font, each line cut at CR, LF or CR LF and measured piece by piece of
  /// its label markup ("^{13}C", "_{2}", "%{…}", "#{…}", "$" and a Symbol character).
  static std::int32_t NameWidth(const TFontStyle& font, std::string_view name);
  /// The number of lines of a name, at least 1.
  static std::int32_t NameLines(std::string_view name);
  /// Writes each entry's name, line under line, every markup piece in its own font, starting from the base
  /// font; the port's font is set back afterwards.
  void PaintNames(TGraphPort& port, const TGrFontInfo& base, std::int32_t lineHeight) const;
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
