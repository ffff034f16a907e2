#include "spectra/ruler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

/// The ladder of steps below 1000, from the top.
constexpr std::array<double, 31> kStepLadder = {
    1000,   800,     500,     200,      100,      80,        50,        20,         10,        8,     5,
    2,      1,       0.8,     0.5,      0.2,      0.1,       0.05,      0.01,       0.005,     0.001, 0.0005,
    0.0001, 0.00005, 0.00001, 0.000005, 0.000001, 0.0000005, 0.0000001, 0.00000005, 0.00000001};
constexpr double kThousand = 1000.0;
constexpr double kEqualEndsTolerance = 1e-7;
constexpr std::int32_t kMinTickCount = 3;
constexpr double kDenserTicks = 10.0;
/// Above this magnitude the automatic mode shows a power of ten.
constexpr double kLargeValue = 1000000.0;
/// Beyond this many ticks an axis draws none: its step no longer tells the values apart.
constexpr double kMaxTicks = 100000.0;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGrey = 0x808080;
constexpr double kMillimetresPerInch = 25.4;
constexpr std::int32_t kTurnedText = 900;
constexpr float kScriptSizeFactor = 1.5f;
constexpr std::string_view kTimesTen = "[x 10";
constexpr std::string_view kEllipsis = "...";

/// A device position, half away from zero, kept within the 32-bit range.
std::int32_t RoundPosition(double x) { return TrueRound(std::clamp(x, -2147483547.0, 2147483547.0)); }

bool IsMultiple(std::int64_t j, std::int64_t k) { return j % k == 0; }

/// The label step factor of an axis with count steps.
std::int32_t LabelFactor(std::int64_t count) {
  if (count <= 3) return 1;
  if (count < 10) return 2;
  if (count <= 24) return 5;
  return 10;
}

bool IsLabelled(std::int64_t j, std::int64_t count) {
  return IsMultiple(j, 10) || (IsMultiple(j, 5) && count >= 10 && count <= 24) || (IsMultiple(j, 2) && count < 10) ||
         (j >= 1 && j <= 3 && count <= 3);
}

/// The last rule of the tick lengths, shared by both axes: the ticks that carry numbers at this density.
bool IsMediumAgain(std::int64_t j, std::int64_t count) {
  return (IsMultiple(j, 5) && count >= 10 && count <= 24) || (count < 10 && IsMultiple(j, 2)) ||
         (count <= 3 && j >= 1 && j <= 3);
}

/// A range that the ruler can scale: an end that is not finite makes it 0 .. 1.
void FiniteRange(float& from, float& to) {
  if (std::isfinite(from) && std::isfinite(to)) return;
  from = 0.0f;
  to = 1.0f;
}

bool BothBelowOne(float a, float b) { return std::fabs(a) < 1.0f && std::fabs(b) < 1.0f; }
bool EitherLarge(float a, float b) { return std::fabs(a) > kLargeValue || std::fabs(b) > kLargeValue; }

/// True when the mode gives the axis an exponent label for this range; 0 .. 0 is never scaled.
bool ShowsExponent(std::uint8_t mode, float from, float to) {
  FiniteRange(from, to);
  if (mode == kExpAlways) return true;
  if (mode != kExpAutomatic) return false;
  return (BothBelowOne(from, to) && !(from == 0.0f && to == 0.0f)) || EitherLarge(from, to);
}

/// The working range of an axis and its exponent label. The powers of ten are taken in doubles and the ends
/// rounded to Singles once, so that 0.005 scales to 5 and not to a hair below it.
void ScaleAxis(std::uint8_t mode, float from, float to, float& workFrom, float& workTo, std::string& label) {
  FiniteRange(from, to);
  double lo = from;
  double hi = to;
  label = mode == kExpAlways ? "[x 10^0]" : "";
  int n = 0;
  if ((mode == kExpAutomatic || mode == kExpAlways) && BothBelowOne(from, to) && !(from == 0.0f && to == 0.0f)) {
    while (std::fabs(lo) < 1.0 && std::fabs(hi) < 1.0) {
      lo *= 10.0;
      hi *= 10.0;
      ++n;
    }
    label = "[x 10^-" + IntToText(n) + "]";
  }
  const bool divide = (mode == kExpAutomatic && EitherLarge(from, to)) ||
                      (mode == kExpAlways && (std::fabs(from) > 10.0f || std::fabs(to) > 10.0f));
  if (divide) {
    while (std::fabs(lo) > 10.0 || std::fabs(hi) > 10.0) {
      lo /= 10.0;
      hi /= 10.0;
      ++n;
    }
    label = "[x 10^" + IntToText(n) + "]";
  }
  workFrom = static_cast<float>(lo);
  workTo = static_cast<float>(hi);
}

/// The exponent digits of a label: what stands between "^" and "]".
std::string_view ExponentDigits(std::string_view label) {
  const std::size_t caret = label.find('^');
  const std::size_t close = label.rfind(']');
  if (caret == std::string_view::npos || close == std::string_view::npos || close < caret) return {};
  return label.substr(caret + 1, close - caret - 1);
}

}  // namespace

double RoundUpToNiceStep(double x) {
  if (x >= kThousand) return (std::floor(x / kThousand) + 1.0) * kThousand;
  for (std::size_t i = 1; i < kStepLadder.size(); ++i) {
    if (x > kStepLadder[i]) return kStepLadder[i - 1];
  }
  return kStepLadder.back();
}

TRulerStep ComputeRulerStep(double p0, double p1, double hi, double lo, double minSpacing) {
  TRulerStep result;
  const bool equalEnds = CompareRelTol(hi, lo, kEqualEndsTolerance) == 0;
  result.PixelsPerUnit = equalEnds ? 1.0 : (p1 - p0) / (hi - lo);
  // A font without width would ask for a number at every pixel and more.
  const double spacing = std::max(minSpacing, 1.0);
  const double wanted = std::clamp((p1 - p0) / spacing, -1e9, 1e9);
  const std::int32_t n = std::max(TrueRound(wanted), kMinTickCount);
  result.Step = RoundUpToNiceStep((hi - lo) / n / kDenserTicks);
  const double m = result.Step == 0 ? 1.0 : std::trunc((hi - lo) / result.Step);
  const std::int64_t steps = static_cast<std::int64_t>(std::clamp(m, -kMaxTicks, kMaxTicks));
  if (result.Step < 1.0) {
    double t = LabelFactor(steps) * result.Step;
    // The ladder's decimals stay exact enough in doubles that the loop ends within a few rounds; the bound
    // only keeps a damaged value from running on.
    while (t != std::trunc(t) && result.Decimals < 16) {
      t *= 10.0;
      ++result.Decimals;
    }
  }
  return result;
}

std::string RulerNumberText(double value, int decimals) {
  if (value == 0.0) return "0";
  return FormatFixed(value, decimals);
}

// ---- TSpRuller -----------------------------------------------------------------------------------------------

TSpRuller::TSpRuller(std::uint16_t flags) : Flags(flags) {
  GridPen = {DefaultPenInfo().Width, kPenDot, kGridColor};
  SetYRange(0.0f, 1.0f);
  SetXRange(0.0f, 1.0f);
  Dirty = false;
}

TSpRuller::TSpRuller(const TSpRuller& source)
    : TBaseObject(),
      YLabelChars(source.YLabelChars),
      XFrom(source.XFrom),
      XTo(source.XTo),
      YFrom(source.YFrom),
      YTo(source.YTo),
      XExpMode(source.XExpMode),
      YExpMode(source.YExpMode),
      HideXTitle(source.HideXTitle),
      HideYTitle(source.HideYTitle),
      ExtendGrid(source.ExtendGrid),
      Flags(static_cast<std::uint16_t>(source.Flags & ~kRulerRaised)),
      GridPen(source.GridPen),
      xTitle_(source.xTitle_),
      yTitle_(source.yTitle_) {}

std::unique_ptr<TSpRuller> TSpRuller::Load(TBaseStream& stream, bool withExtras) {
  const std::uint8_t version = stream.ReadByte();
  const std::uint16_t flags = stream.ReadWord();
  auto ruler = std::make_unique<TSpRuller>(static_cast<std::uint16_t>(flags & ~kRulerRaised));
  ruler->XFrom = stream.ReadSingle();
  ruler->XTo = stream.ReadSingle();
  ruler->YFrom = stream.ReadSingle();
  ruler->YTo = stream.ReadSingle();
  ruler->YLabelChars = version != 0 ? stream.ReadSmallInt() : kDefaultLabelChars;
  if (withExtras) {
    ruler->LoadTitles(stream);
    ruler->LoadOptions(stream);
  }
  return ruler;
}

void TSpRuller::Store(TBaseStream& stream, bool withExtras) const {
  stream.WriteByte(kStoredVersion);
  stream.WriteWord(Flags);
  stream.WriteSingle(XFrom);
  stream.WriteSingle(XTo);
  stream.WriteSingle(YFrom);
  stream.WriteSingle(YTo);
  stream.WriteSmallInt(static_cast<std::int16_t>(YLabelChars));
  if (withExtras) {
    StoreTitles(stream);
    StoreOptions(stream);
  }
}

void TSpRuller::LoadTitles(TBaseStream& stream) {
  const auto title = [&stream]() -> std::optional<std::string> {
    std::string text = stream.ReadStr();
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
  };
  xTitle_ = title();
  yTitle_ = title();
}

void TSpRuller::StoreTitles(TBaseStream& stream) const {
  stream.WriteStr(xTitle_.value_or(""));
  stream.WriteStr(yTitle_.value_or(""));
}

namespace {

enum TRulerOptionBits : std::uint8_t { kHideXTitle = 0x01, kHideYTitle = 0x02, kExtendGrid = 0x04 };

void ReadExpMode(TBaseStream& stream, std::uint8_t& mode) {
  const std::uint8_t read = stream.ReadByte();
  if (stream.IsOK() && read <= kExpNever) mode = read;
}

}  // namespace

void TSpRuller::LoadOptions(TBaseStream& stream) {
  std::uint8_t options = 0;
  stream.BeginReadValueBlock(&options, 1);
  HideXTitle = (options & kHideXTitle) != 0;
  HideYTitle = (options & kHideYTitle) != 0;
  ExtendGrid = (options & kExtendGrid) != 0;
  ReadExpMode(stream, XExpMode);
  ReadExpMode(stream, YExpMode);
  stream.EndReadBlock();
}

void TSpRuller::StoreOptions(TBaseStream& stream) const {
  const std::uint8_t options =
      (HideXTitle ? kHideXTitle : 0) | (HideYTitle ? kHideYTitle : 0) | (ExtendGrid ? kExtendGrid : 0);
  stream.BeginWriteValueBlock(&options, 1);
  stream.WriteByte(XExpMode);
  stream.WriteByte(YExpMode);
  stream.EndWriteValueBlock();
}

void TSpRuller::SetXRange(float from, float to) {
  FiniteRange(from, to);
  if (from > to) {
    from = 0.0f;
    to = 1.0f;
  }
  XFrom = from;
  XTo = to;
  Dirty = true;
}

void TSpRuller::SetYRange(float from, float to) {
  FiniteRange(from, to);
  const float larger = std::max(std::fabs(from), std::fabs(to));
  YLabelChars = std::max(static_cast<std::int32_t>(FloatToTextPrec(0, 0, larger).size()) + 2, kDefaultLabelChars);
  if (from >= to) {
    from = 0.0f;
    to = 1.0f;
  }
  YFrom = from;
  YTo = to;
  Dirty = true;
}

void TSpRuller::UseStep(const TRulerStep& step) {
  Step = step.Step;
  PixelsPerUnit = step.PixelsPerUnit;
  Decimals = step.Decimals;
}

void TSpRuller::ComputeScales(const TFontStyle& font) {
  ScaleAxis(YExpMode, YFrom, YTo, YWorkFrom, YWorkTo, YExpLabel);
  ScaleAxis(XExpMode, XFrom, XTo, XWorkFrom, XWorkTo, XExpLabel);
  UseStep(ComputeRulerStep(RoundSingleClamped(PlotRect.Top), RoundSingleClamped(PlotRect.Bottom), YWorkTo, YWorkFrom,
                           5.0 * font.GetAveCharWidth()));
  YLabelWidth = font.TextWidth(RulerNumberText(YWorkTo, Decimals + 1));
  Dirty = false;
}

std::int32_t TSpRuller::HorzRulerHeight(const TFontStyle* font) const {
  if (!font) return 0;
  const std::int32_t h = font->GetHeight();
  std::int32_t room = 0;
  if (Flags & kRulerHorizontal) {
    room = h + h / 2 + 1;
    if (HasXTitle() || ShowsExponent(XExpMode, XFrom, XTo)) room += h + 1;
  }
  if (Flags & kRulerHorizontalRoom) room += h / 2 + 1;
  return 2.0f * room > AreaRect.Height() ? 0 : room;
}

std::int32_t TSpRuller::VertRulerWidth(const TFontStyle* font) {
  if (!font) return 0;
  const std::int32_t h = font->GetHeight();
  std::int32_t room = 0;
  if (Flags & kRulerVertical) {
    room = h / 2 + YLabelWidth + 5;
    if (HasYTitle()) room += h;
    if (ShowsExponent(YExpMode, YFrom, YTo)) room += HasYTitle() ? h / 2 - 3 : h + h / 2 - 3;
  }
  if (Flags & kRulerVerticalRoom) room += h / 2 + 1;
  if (2.0f * room > AreaRect.Width()) room = 0;
  if (FixedWidth > 0) room = FixedWidth;
  LastWidth = room;
  return room;
}

void TSpRuller::AdjustPlotRect(TRRect& rect, const TFontStyle* font) {
  const TRRect kept = PlotRect;
  PlotRect = rect;
  if (font) ComputeScales(*font);
  PlotRect = kept;
  AreaRect = rect;
  const auto vertical = static_cast<float>(VertRulerWidth(font));
  const auto horizontal = static_cast<float>(HorzRulerHeight(font));
  (Flags & kRulerVerticalAtRight ? rect.Right : rect.Left) += Flags & kRulerVerticalAtRight ? -vertical : vertical;
  (Flags & kRulerHorizontalAtTop ? rect.Top : rect.Bottom) += Flags & kRulerHorizontalAtTop ? horizontal : -horizontal;
}

void TSpRuller::InsetPlotRect(TRRect& rect) const {
  if (XRulerVisible) {
    if (Flags & kRulerVerticalAtRight) {
      rect.Right -= 1;
    } else {
      rect.Left += 2;
    }
  }
  if (YRulerVisible) {
    if (Flags & kRulerHorizontalAtTop) {
      rect.Top -= 2;
    } else {
      rect.Bottom += 1;
    }
  }
}

// ---- Layout ----------------------------------------------------------------------------------------------------

/// One drawing of the rulers: the strips, the tick plans and the drawing steps.
class TSpRuller::TLayout {
 public:
  TLayout(TSpRuller& ruler, TGraphPort& port) : r_(ruler), port_(port), font_(port.Font().Info(), port.Resolution()) {
    H_ = font_.GetHeight();
    A_ = font_.GetAveCharWidth();
    HH_ = r_.HorzRulerHeight(&font_);
    if (r_.Dirty) r_.ComputeScales(font_);
    VW_ = r_.VertRulerWidth(&font_);
    area_ = RRectToRect(r_.AreaRect);
    plot_ = RRectToRect(r_.PlotRect);
    atRight_ = (r_.Flags & kRulerVerticalAtRight) != 0;
    atTop_ = (r_.Flags & kRulerHorizontalAtTop) != 0;
    inner_ = area_;
    (atRight_ ? inner_.Right : inner_.Left) = atRight_ ? area_.Right - VW_ - 1 : area_.Left + VW_ + 1;
    (atTop_ ? inner_.Top : inner_.Bottom) = atTop_ ? area_.Top + HH_ - 1 : area_.Bottom - HH_ + 1;
    vs_ = area_;
    (atRight_ ? vs_.Left : vs_.Right) = atRight_ ? inner_.Right : inner_.Left;
    hs_ = area_;
    (atTop_ ? hs_.Bottom : hs_.Top) = atTop_ ? inner_.Top : inner_.Bottom;
    short_ = TrueRound(0.25 * H_);
    medium_ = TrueRound(0.4 * H_);
    long_ = H_ / 2;
  }

  void Draw() {
    savedPen_ = port_.Pen().Info();
    DrawStrips();
    // The horizontal strip ends at the inner rectangle.
    (atRight_ ? hs_.Right : hs_.Left) = atRight_ ? vs_.Left : vs_.Right;
    DrawXExponent();
    DrawXTicks(PlanX());
    DrawXTitle();
    // The vertical strip ends at the horizontal ruler.
    (atTop_ ? vs_.Top : vs_.Bottom) = atTop_ ? hs_.Bottom : hs_.Top;
    TakeYTitleColumn();
    DrawYExponent();
    DrawYTicks(PlanY());
    DrawYTitle();
    port_.Pen().SetInfo(savedPen_);
  }

  void Plan(TTickPlan& x, TTickPlan& y) {
    (atRight_ ? hs_.Right : hs_.Left) = atRight_ ? vs_.Left : vs_.Right;
    x = PlanX();
    (atTop_ ? vs_.Top : vs_.Bottom) = atTop_ ? hs_.Bottom : hs_.Top;
    TakeYTitleColumn();
    ShrinkForYExponent();
    y = PlanY();
  }

 private:
  void FillWhite(const TRect& rect) {
    const TGrBrushInfo brush = port_.Brush().Info();
    const TGrPenInfo pen = port_.Pen().Info();
    port_.Brush().SetSolid(kWhite);
    port_.Pen().SetNone();
    port_.RectangleR(rect);
    port_.Brush().SetInfo(brush);
    port_.Pen().SetInfo(pen);
  }

  void EdgeLine(TColor color, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    port_.Pen().SetSolid(0, color);
    port_.Line(x1, y1, x2, y2);
  }

  bool Raised() const { return (r_.Flags & kRulerRaised) != 0; }

  void DrawStrips() {
    if (HH_ > 0 && r_.XRulerVisible) {
      FillWhite(hs_);
      if (Raised()) {
        if (atTop_) {
          EdgeLine(kWhite, hs_.Left, hs_.Top, hs_.Right, hs_.Top);
        } else {
          EdgeLine(kWhite, inner_.Left - 1, hs_.Top + 1, inner_.Right + 2, hs_.Top + 1);
        }
        EdgeLine(kWhite, hs_.Left, hs_.Top, hs_.Left, hs_.Bottom);
        if (atTop_) {
          EdgeLine(kGrey, inner_.Left - 1, hs_.Bottom, inner_.Right + 1, hs_.Bottom);
        } else {
          EdgeLine(kGrey, hs_.Left, hs_.Bottom, hs_.Right + 1, hs_.Bottom);
        }
        EdgeLine(kGrey, hs_.Right, hs_.Top, hs_.Right, hs_.Bottom);
      }
      port_.Pen().SetInfo(savedPen_);
      const std::int32_t y = atTop_ ? hs_.Bottom : hs_.Top;
      port_.Line(inner_.Left, y, inner_.Right, y);
    }
    if (VW_ > 0 && r_.YRulerVisible) {
      FillWhite(vs_);
      if (Raised()) {
        if (atRight_) {
          EdgeLine(kGrey, vs_.Right, vs_.Top, vs_.Right, vs_.Bottom + 1);
        } else {
          EdgeLine(kGrey, vs_.Right - 1, inner_.Top - 1, vs_.Right - 1, inner_.Bottom + 1);
        }
        EdgeLine(kGrey, vs_.Left, vs_.Bottom, vs_.Right + 1, vs_.Bottom);
        EdgeLine(kWhite, vs_.Left, vs_.Top, vs_.Right + 1, vs_.Top);
        if (atRight_) {
          EdgeLine(kWhite, vs_.Left + 1, inner_.Top - 1, vs_.Left + 1, inner_.Bottom + 1);
        } else {
          EdgeLine(kWhite, vs_.Left, vs_.Top, vs_.Left, vs_.Bottom + 1);
        }
      }
      port_.Pen().SetInfo(savedPen_);
      const std::int32_t x = atRight_ ? vs_.Left : vs_.Right;
      port_.Line(x, inner_.Top, x, inner_.Bottom);
    }
  }

  /// Draws the exponent digits raised: in the script style at one and a half times the size.
  void DrawScriptDigits(std::int32_t x, std::int32_t y, std::string_view digits) {
    const TGrFontInfo kept = port_.Font().Info();
    TGrFontInfo script = kept;
    script.Style = static_cast<std::uint16_t>((script.Style & ~kFontScriptMixed) | kFontSubscript);
    script.Size = RoundHalfEven(static_cast<float>(script.Size) * kScriptSizeFactor);
    port_.Font().SetInfo(script);
    port_.TextOut(x, y, digits);
    port_.Font().SetInfo(kept);
  }

  void DrawXExponent() {
    if (HH_ <= 0 || r_.XExpLabel.empty() || !r_.XRulerVisible) return;
    const std::string_view label = r_.XExpLabel;
    const std::string_view digits = ExponentDigits(label);
    const std::int32_t base = atTop_ ? hs_.Top + H_ / 4 + 1 : hs_.Bottom - H_ - 1;
    const std::int32_t raised = atTop_ ? hs_.Top + 1 : base - H_ / 4;
    const std::int32_t x1 = atRight_ ? plot_.Left + 4 : plot_.Right - port_.TextWidth(label) + 2;
    const std::int32_t x2 = x1 + port_.TextWidth(atRight_ ? std::string(kTimesTen) + " " : std::string(kTimesTen));
    port_.TextOut(x1, base, kTimesTen);
    DrawScriptDigits(x2, raised, digits);
    port_.TextOut(x2 + port_.TextWidth(digits) + 1, base, "]");
  }

  /// The first tick index of a descending walk from hi, or nothing when the index does not fit.
  static std::optional<std::int64_t> TickIndex(double value, double step) {
    const double index = std::trunc(value / step);
    if (!std::isfinite(index) || std::fabs(index) > static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2)) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(index);
  }

  /// The length of tick j of count: every tenth long, every fifth of ten or more `fifth`, the others short.
  std::int32_t TickLength(std::int64_t j, std::int64_t count, std::int32_t fifth) const {
    std::int32_t length = short_;
    if (IsMultiple(j, 5) && count >= 10) length = fifth;
    if (IsMultiple(j, 10)) length = long_;
    if (IsMediumAgain(j, count)) length = medium_;
    return length;
  }
  std::int32_t XTickLength(std::int64_t j, std::int64_t count) const { return TickLength(j, count, medium_); }
  /// The vertical axis marks its fifths as long as its tenths.
  std::int32_t YTickLength(std::int64_t j, std::int64_t count) const { return TickLength(j, count, long_); }

  TTickPlan PlanX() {
    TTickPlan plan;
    plan.Step = ComputeRulerStep(plot_.Left, plot_.Right, r_.XWorkTo, r_.XWorkFrom, 1.5 * 5.0 * A_);
    r_.UseStep(plan.Step);
    const double step = plan.Step.Step;
    const double lo = r_.XWorkFrom;
    const double hi = r_.XWorkTo;
    const double span = (hi - lo) / step;
    const std::optional<std::int64_t> top = TickIndex(hi, step);
    if (!top || !(span >= 0 && span <= kMaxTicks)) return plan;
    const auto count = static_cast<std::int64_t>(span);
    const int decimals = plan.Step.Decimals;

    std::int64_t labelled = 0;
    std::int32_t widest = 0;
    for (std::int64_t j = *top; static_cast<double>(j) * step >= lo; --j) {
      if (IsLabelled(j, count)) ++labelled;
      const bool nextIsZero = static_cast<double>(j - 1) * step == 0.0;
      if (!nextIsZero)
        widest = std::max(widest, font_.TextWidth(RulerNumberText(static_cast<double>(j) * step, decimals)));
    }
    r_.MaxXLabelWidth = widest + 8;
    const std::int32_t plotWidth = plot_.Right - plot_.Left;
    const std::int64_t spacing = plotWidth > 0 ? labelled * r_.MaxXLabelWidth / plotWidth + 1 : 1;

    const bool rightwards = (r_.Flags & kRulerXRightwards) != 0;
    const bool leftwards = (r_.Flags & kRulerXLeftwards) != 0;
    std::int64_t j = *top;
    if (static_cast<double>(j) * step > hi) --j;
    std::int64_t c = 1;
    for (; static_cast<double>(j) * step >= lo; --j) {
      const double v = static_cast<double>(j) * step;
      TTick tick{.Index = j, .Value = v};
      const double offset = (v - lo) * plan.Step.PixelsPerUnit;
      tick.Position = RoundPosition(rightwards ? plot_.Left + offset : plot_.Right - offset);
      tick.Length = XTickLength(j, count);
      if (IsLabelled(j, count)) {
        std::string number = RulerNumberText(v, decimals);
        const std::int32_t hw = font_.TextWidth(number) / 2;
        const std::int32_t x = tick.Position;
        bool draw = false;
        if (c == 1) {
          draw = (rightwards && x + hw - 1 <= plot_.Right) || (leftwards && x - hw + 1 >= plot_.Left);
          if (draw) ++c;
        } else {
          draw = (c - 1) % spacing == 0;
          ++c;
        }
        const std::int32_t left = x - hw - 1;
        if (draw && left > hs_.Left && left < hs_.Right) {
          tick.Number = std::move(number);
          tick.NumberAt = {left, atTop_ ? hs_.Bottom - tick.Length + 1 - H_ : hs_.Top + tick.Length - 1};
        }
      }
      plan.Ticks.push_back(std::move(tick));
    }
    return plan;
  }

  void DrawXTicks(const TTickPlan& plan) {
    for (const TTick& tick : plan.Ticks) {
      const std::int32_t x = tick.Position;
      if (HH_ > 0 && r_.XRulerVisible) {
        if (atTop_) {
          port_.Line(x, hs_.Bottom, x, hs_.Bottom - tick.Length);
        } else {
          port_.Line(x, hs_.Top, x, hs_.Top + tick.Length);
        }
      }
      if (tick.Number.empty()) continue;
      DrawXLabel(tick.NumberAt.X, tick.NumberAt.Y, tick.Number);
      if (r_.Flags & kRulerGrid) DrawGridLine(x, plot_.Top, x, plot_.Bottom - 1);
    }
  }

  void DrawXTitle() {
    if (HH_ <= 0 || !r_.ShowsXTitle()) return;
    TRect title{hs_.Left + 1, hs_.Top, hs_.Right - 1, hs_.Bottom};
    (atTop_ ? title.Bottom : title.Top) = atTop_ ? hs_.Bottom - H_ / 2 - H_ + 1 : hs_.Top + H_ / 2 + H_ - 1;
    if (!r_.XExpLabel.empty()) {
      const std::int32_t room = port_.TextWidth(r_.XExpLabel) + 3;
      (atRight_ ? title.Left : title.Right) += atRight_ ? room : -room;
    }
    std::string text = *r_.XTitle();
    if (port_.TextWidth(text) > title.Width()) text = ShortenWithEllipsis(title.Width() - 1, text);
    if (r_.XRulerVisible) port_.TextInRect(title, text, kAlignCentre | kAlignMiddle);
  }

  void TakeYTitleColumn() {
    if (VW_ <= 0 || !r_.ShowsYTitle()) return;
    yTitle_ = atRight_ ? TRect{vs_.Right - H_, vs_.Top + 1, vs_.Right, vs_.Bottom - 1}
                       : TRect{vs_.Left, vs_.Top + 1, vs_.Left + H_, vs_.Bottom - 1};
    (atRight_ ? vs_.Right : vs_.Left) = atRight_ ? yTitle_.Left : yTitle_.Right;
  }

  void ShrinkForYExponent() {
    if (VW_ <= 0 || r_.YExpLabel.empty()) return;
    const std::int32_t loss = r_.ShowsYTitle() ? H_ / 2 : H_ + H_ / 2;
    (atRight_ ? vs_.Right : vs_.Left) += atRight_ ? -loss : loss;
  }

  void DrawYExponent() {
    if (VW_ <= 0 || r_.YExpLabel.empty()) return;
    ShrinkForYExponent();
    const std::string_view label = r_.YExpLabel;
    const std::string_view digits = ExponentDigits(label);
    port_.Font().SetEscapement(kTurnedText);
    const std::int32_t height = port_.Font().Height();
    const std::int32_t x1 = atRight_ ? vs_.Right : vs_.Left - height;
    const std::int32_t x2 = atRight_ ? vs_.Right - height / 2 : x1 - height / 2;
    const std::int32_t y1 = atTop_ ? vs_.Bottom - 2 : vs_.Top + port_.TextWidth(label);
    const std::int32_t y2 = atTop_ ? y1 - port_.TextWidth(kTimesTen) : y1 - port_.TextWidth(kTimesTen) - 2;
    if (r_.YRulerVisible) {
      port_.TextOut(x1, y1, kTimesTen);
      DrawScriptDigits(x2, y2, digits);
      port_.TextOut(x1, y2 - port_.TextWidth(digits), "]");
    }
    port_.Font().SetEscapement(0);
  }

  TTickPlan PlanY() {
    TTickPlan plan;
    plan.Step = ComputeRulerStep(plot_.Top, plot_.Bottom, r_.YWorkTo, r_.YWorkFrom, 5.0 * A_);
    r_.UseStep(plan.Step);
    const double step = plan.Step.Step;
    const double lo = r_.YWorkFrom;
    const double hi = r_.YWorkTo;
    const double span = (hi - lo) / step;
    std::optional<std::int64_t> first = TickIndex(lo, step);
    if (!first || !(span >= 0 && span <= kMaxTicks)) return plan;
    if (static_cast<double>(*first) * step < lo) ++*first;
    const auto count = static_cast<std::int64_t>(span);
    const bool downwards = (r_.Flags & kRulerYDownwards) != 0;
    std::int32_t lastY = downwards ? plot_.Top - H_ : plot_.Bottom + H_;
    for (std::int64_t j = *first; static_cast<double>(j) * step <= hi; ++j) {
      const double v = static_cast<double>(j) * step;
      TTick tick{.Index = j, .Value = v};
      const double offset = (hi - v) * plan.Step.PixelsPerUnit;
      tick.Position = RoundPosition(downwards ? plot_.Bottom - offset : plot_.Top + offset);
      tick.Length = YTickLength(j, count);
      const std::int32_t y = tick.Position;
      if (IsLabelled(j, count) && (downwards ? y - H_ > lastY : y + H_ < lastY)) {
        lastY = y;
        tick.Number = RulerNumberText(v, plan.Step.Decimals) + " ";
        const std::int32_t quarter = TrueRound(0.25 * H_);
        const std::int32_t boxLeft = atRight_ ? vs_.Left + quarter + 2 : vs_.Left + 2;
        const std::int32_t boxRight = atRight_ ? vs_.Right : vs_.Right - quarter;
        tick.NumberAt = {(boxLeft + boxRight) / 2 - font_.TextWidth(tick.Number) / 2 - 1, y - H_ / 2};
      }
      plan.Ticks.push_back(std::move(tick));
    }
    return plan;
  }

  void YTick(std::int32_t y, std::int32_t length) {
    if (VW_ <= 0 || !r_.YRulerVisible) return;
    if (atRight_) {
      port_.Line(vs_.Left, y, vs_.Left + length, y);
    } else {
      port_.Line(vs_.Right, y, vs_.Right - length, y);
    }
  }

  void DrawYTicks(const TTickPlan& plan) {
    for (const TTick& tick : plan.Ticks) {
      const std::int32_t y = tick.Position;
      YTick(y, tick.Length);
      if (tick.Number.empty()) continue;
      if (VW_ > 0 && vs_.Top < y + H_ && y + H_ < vs_.Bottom) {
        DrawYLabel(tick.NumberAt.X, tick.NumberAt.Y, tick.Number);
        YTick(y, long_);
      }
      if (r_.Flags & kRulerGrid) DrawGridLine(plot_.Left + 1, y, plot_.Right, y);
    }
  }

  void DrawYTitle() {
    if (VW_ <= 0 || !r_.ShowsYTitle()) return;
    port_.Font().SetEscapement(kTurnedText);
    TRect title = yTitle_;
    if (!r_.YExpLabel.empty()) {
      const std::int32_t width = port_.TextWidth(r_.YExpLabel);
      (atTop_ ? title.Bottom : title.Top) = atTop_ ? vs_.Bottom - width : vs_.Top + width + 5;
    }
    const std::int32_t height = title.Height();
    if (height > 0) {
      std::string text = *r_.YTitle();
      if (font_.TextWidth(text) > height) text = ShortenWithEllipsis(height - 1, text);
      if (r_.YRulerVisible) port_.TextOut(title.Left + 1, title.Top + (font_.TextWidth(text) + height) / 2, text);
    }
    port_.Font().SetEscapement(0);
  }

  void DrawGridLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (r_.ExtendGrid) {
      if (x1 == x2) (atTop_ ? y2 : y1) = atTop_ ? area_.Bottom : area_.Top;
      if (y1 == y2) (atRight_ ? x1 : x2) = atRight_ ? area_.Left : area_.Right;
    }
    if (!r_.GridVisible) return;
    const TGrPenInfo kept = port_.Pen().Info();
    port_.Pen().SetInfo(r_.GridPen);
    if (r_.DashGrid && r_.GridPen.Style == kPenDot && (x1 == x2 || y1 == y2)) {
      port_.Pen().SetStyle(kPenSolid);
      const double d = port_.Resolution() / kMillimetresPerInch;
      const bool vertical = x1 == x2;
      const double end = vertical ? y2 : x2;
      for (double s = vertical ? y1 : x1; s < end - d; s += 2 * d) {
        const std::int32_t a = RoundHalfEven(s);
        const std::int32_t b = RoundHalfEven(s + d);
        if (vertical) {
          port_.Line(x1, a, x1, b);
        } else {
          port_.Line(a, y1, b, y1);
        }
      }
    } else {
      port_.Line(x1, y1, x2, y2);
    }
    port_.Pen().SetInfo(kept);
  }

  bool FitsArea(std::string_view text, std::int32_t& width, std::int32_t& height) {
    width = port_.TextWidth(text);
    height = port_.Font().Height();
    // A damaged record's area may span more than an integer holds.
    return std::int64_t{area_.Right} - area_.Left >= width && std::int64_t{area_.Bottom} - area_.Top >= height;
  }

  void DrawNumber(std::int32_t x, std::int32_t y, std::string_view text) {
    if (Raised()) {
      const TColor colour = port_.Font().Info().Color;
      port_.Font().SetColor(kWhite);
      port_.TextOut(x - 1, y - 1, text);
      port_.Font().SetColor(colour);
    }
    port_.TextOut(x, y, text);
  }

  void DrawXLabel(std::int32_t x, std::int32_t y, std::string_view text) {
    std::int32_t width = 0, height = 0;
    if (!FitsArea(text, width, height)) return;
    x = std::max(x, area_.Left);
    if (x + width > area_.Right) x = area_.Right - width;
    if (r_.XRulerVisible) DrawNumber(x, y, text);
  }

  void DrawYLabel(std::int32_t x, std::int32_t y, std::string_view text) {
    std::int32_t width = 0, height = 0;
    if (!FitsArea(text, width, height)) return;
    x = std::max(x, area_.Left);
    if (x + width > area_.Right) x = area_.Right - width;
    if (y + height > area_.Bottom) y -= height;
    if (r_.YRulerVisible) DrawNumber(x, y, text);
  }

  std::string ShortenWithEllipsis(std::int32_t maxWidth, std::string_view text) {
    const std::int32_t room = maxWidth - port_.TextWidth(kEllipsis);
    std::size_t length = 0;
    while (length < text.size() && port_.TextWidth(text.substr(0, length + 1)) < room) ++length;
    return std::string(text.substr(0, length)) + std::string(kEllipsis);
  }

  TSpRuller& r_;
  TGraphPort& port_;
  TFontStyle font_;
  std::int32_t H_ = 0;
  std::int32_t A_ = 0;
  std::int32_t HH_ = 0;
  std::int32_t VW_ = 0;
  TRect area_, plot_, inner_, vs_, hs_, yTitle_;
  bool atRight_ = false;
  bool atTop_ = false;
  std::int32_t short_ = 0, medium_ = 0, long_ = 0;
  TGrPenInfo savedPen_;
};

void TSpRuller::Layout(TGraphPort& port) { TLayout(*this, port).Draw(); }

void TSpRuller::PlanTicks(TGraphPort& port, TTickPlan& x, TTickPlan& y) { TLayout(*this, port).Plan(x, y); }

}  // namespace ventrolo
