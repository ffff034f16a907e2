// The parameter block of a 1D spectrum: name and value lines (acquisition and processing parameters, for
// example) laid out with the report page template into a picture of its own, inside the plot rectangle.
// It is not stored; it is rebuilt from its entries at every layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "document/styles/style_defaults.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphPort;
class TGraphSpectrum;
class TPicture;

class TGraphSpecParameters {
 public:
  /// An entry whose name and value are both this starts a new block of lines.
  static constexpr std::string_view kBlockBreak = "-";

  TGraphSpecParameters();
  /// The entries, switch and font indices; the picture is rebuilt at the copy's first layout.
  TGraphSpecParameters(const TGraphSpecParameters& source);
  ~TGraphSpecParameters();

  void Add(std::string name, std::string value) { Entries.emplace_back(std::move(name), std::move(value)); }
  /// Takes the two fonts from the spectrum's styles; an index without a font style gives the program's
  /// default font record.
  void Prepare(const TGraphSpectrum& spectrum);
  /// Lays the lines out at the top of the rectangle, which keeps what lies below them.
  void Layout(TRRect& rect);
  void Paint(TGraphPort& port);
  void SetResolution(std::int32_t dpi);

  std::vector<std::pair<std::string, std::string>> Entries;
  bool Visible = true;
  std::unique_ptr<TPicture> Picture;
  TGrFontInfo FirstFont;
  TGrFontInfo SecondFont;
  std::int32_t FirstFontIndex = -1;
  std::int32_t SecondFontIndex = -1;

 private:
  /// The spectrum's picture's, in which the block is laid out.
  std::int32_t resolution_ = kPageResolution;
};

}  // namespace ventrolo
