// The pair of axis rulers of a spectrum view: the horizontal ruler of the X axis and the vertical ruler of
// the Y axis, with their ranges, where each stands, the direction in which values grow, the axis titles, the
// scale-exponent labels ("[x 10^3]") and the grid pen. The owner asks how much room the rulers take from a
// rectangle, gives back the plot area, and has them drawn with ticks, numbers, titles, exponent labels and
// grid lines. All measuring goes through a font style made for the port's font, so that screen, print and
// export lay the rulers out alike.
//
// Stored form, in three pieces that the owner places:
//   main record: version byte (1); flags: word; XFrom, XTo, YFrom, YTo: float; label characters: int16
//                (not in version 0)
//   titles:      X title, Y title, each a 16-bit length text (empty for none)
//   options:     value block, 1-byte header (0x01 hide X title, 0x02 hide Y title, 0x04 extend grid)
//                { X exponent mode: byte; Y exponent mode: byte }
#pragma once

#include <cstdint>
#include <optional>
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

/// The switches of a ruler's option word. The values are stored.
enum TRulerFlags : std::uint16_t {
  kRulerVertical = 0x0001,
  kRulerHorizontal = 0x0002,
  /// White and grey edges around the strips and a white shadow behind numbers; never stored.
  kRulerRaised = 0x0004,
  kRulerGrid = 0x0008,
  kRulerXRightwards = 0x0010,
  kRulerXLeftwards = 0x0020,
  kRulerYDownwards = 0x0040,
  kRulerVerticalRoom = 0x0100,
  kRulerHorizontalRoom = 0x0200,
  kRulerVerticalAtRight = 0x1000,
  kRulerHorizontalAtTop = 0x2000,
};

/// How an axis shows a power of ten. The values are stored.
enum TRulerExpMode : std::uint8_t { kExpAutomatic = 0, kExpAlways = 1, kExpNever = 2 };

/// The next value of the ruler's ladder of steps above x: ... 0.5, 0.8, 1, 2, 5, 8, 10 ...; from 1000 on the
/// next thousand above. Zero, negative and tiny values give the smallest step, 1e-8.
double RoundUpToNiceStep(double x);

/// The tick step of an axis whose working values lo .. hi span the pixels p0 .. p1.
struct TRulerStep {
  double Step = 0;
  double PixelsPerUnit = 0;
  std::uint8_t Decimals = 0;
};
TRulerStep ComputeRulerStep(double p0, double p1, double hi, double lo, double minSpacing);

/// A tick value as fixed-point text with a point; 0 is always "0".
std::string RulerNumberText(double value, int decimals);

class TSpRuller : public TBaseObject {
 public:
  static constexpr std::uint8_t kStoredVersion = 1;
  static constexpr std::int32_t kDefaultLabelChars = 5;
  static constexpr TColor kGridColor = 0xC0C0C0;

  explicit TSpRuller(std::uint16_t flags);
  /// The source's settings; the layout state starts afresh.
  TSpRuller(const TSpRuller& source);
  /// The main record, and the titles and options when withExtras is set.
  static std::unique_ptr<TSpRuller> Load(TBaseStream& stream, bool withExtras);
  void Store(TBaseStream& stream, bool withExtras) const;
  void LoadTitles(TBaseStream& stream);
  void StoreTitles(TBaseStream& stream) const;
  void LoadOptions(TBaseStream& stream);
  void StoreOptions(TBaseStream& stream) const;

  // --- Settings ---------------------------------------------------------------------------------------------
  /// Reversed ends give 0 .. 1; equal ends stay. An end that is not finite gives 0 .. 1.
  void SetXRange(float from, float to);
  /// Reversed or equal ends give 0 .. 1, and so does an end that is not finite.
  void SetYRange(float from, float to);
  void SetXTitle(std::optional<std::string> title) { xTitle_ = std::move(title); }
  void SetYTitle(std::optional<std::string> title) { yTitle_ = std::move(title); }
  const std::optional<std::string>& XTitle() const { return xTitle_; }
  const std::optional<std::string>& YTitle() const { return yTitle_; }
  void SetXExpMode(std::uint8_t mode) { XExpMode = mode; }
  void SetYExpMode(std::uint8_t mode) { YExpMode = mode; }
  std::uint16_t GetFlags() const { return Flags; }
  void SetFlags(std::uint16_t mask, std::uint16_t value) {
    Flags = static_cast<std::uint16_t>((Flags & ~mask) | value);
  }
  void SetPlotRect(const TRRect& rect) { PlotRect = rect; }
  bool HasXTitle() const { return xTitle_.has_value() && !HideXTitle; }
  bool HasYTitle() const { return yTitle_.has_value() && !HideYTitle; }
  bool ShowsXTitle() const { return (Flags & kRulerHorizontal) && HasXTitle(); }
  bool ShowsYTitle() const { return (Flags & kRulerVertical) && HasYTitle(); }

  // --- Measuring and drawing ----------------------------------------------------------------------------------
  std::int32_t HorzRulerHeight(const TFontStyle* font) const;
  /// Also kept as LastWidth.
  std::int32_t VertRulerWidth(const TFontStyle* font);
  /// The exponent labels, the working ranges and the width of the Y numbers.
  void ComputeScales(const TFontStyle& font);
  /// Takes rect as the area and moves its ruler sides inwards: the plot area.
  void AdjustPlotRect(TRRect& rect, const TFontStyle* font);
  /// Moves the edges of a plot area off the axis lines: the inner plot area.
  void InsetPlotRect(TRRect& rect) const;
  /// Draws both rulers with the port's current pen and font.
  void Layout(TGraphPort& port);

  /// One tick of an axis as Layout draws it: its index (value = index x step), device position, length and,
  /// for a tick whose number is drawn, the number and where its text starts.
  struct TTick {
    std::int64_t Index = 0;
    double Value = 0;
    std::int32_t Position = 0;
    std::int32_t Length = 0;
    std::string Number;
    TPoint NumberAt;
  };
  struct TTickPlan {
    TRulerStep Step;
    std::vector<TTick> Ticks;
  };
  /// The ticks of both axes that Layout would draw on the port, laid out as it does.
  void PlanTicks(TGraphPort& port, TTickPlan& x, TTickPlan& y);

  bool Dirty = false;
  std::int32_t FixedWidth = 0;
  std::int32_t LastWidth = 0;
  /// The step, scale and decimals of the axis last laid out.
  double Step = 0;
  double PixelsPerUnit = 0;
  std::uint8_t Decimals = 0;
  std::string XExpLabel;
  std::string YExpLabel;
  std::int32_t YLabelChars = kDefaultLabelChars;
  std::int32_t MaxXLabelWidth = 0;
  std::int32_t YLabelWidth = 0;
  float YWorkFrom = 0, YWorkTo = 1;
  float XWorkFrom = 0, XWorkTo = 1;
  float XFrom = 0, XTo = 1;
  float YFrom = 0, YTo = 1;
  TRRect PlotRect{0, 0, 10, 10};
  TRRect AreaRect{0, 0, 10, 10};
  std::uint8_t XExpMode = kExpNever;
  std::uint8_t YExpMode = kExpNever;
  bool HideXTitle = false;
  bool HideYTitle = false;
  bool ExtendGrid = false;
  // Not stored: every constructor switches them on, on, on, off.
  bool GridVisible = true;
  bool YRulerVisible = true;
  bool XRulerVisible = true;
  bool DashGrid = false;
  std::uint16_t Flags = 0;
  TGrPenInfo GridPen;

 private:
  class TLayout;
  void UseStep(const TRulerStep& step);

  std::optional<std::string> xTitle_;
  std::optional<std::string> yTitle_;
};

}  // namespace ventrolo
