#include "document/styles/arrow_style.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/settings.h"
#include "base/stream.h"
#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::string_view kEndHeadValue = "HEADS0";
constexpr std::string_view kStartHeadValue = "HEADS1";
constexpr std::string_view kEndHead2Value = "HEADS2";
constexpr std::string_view kStartHead2Value = "HEADS3";
constexpr std::string_view kDoubleValue = "Double";
constexpr std::string_view kSizeValue = "Size";

constexpr std::uint8_t kDefaultEndHead = kHeadFull | kHeadFilled;
constexpr std::int32_t kDefaultHeadLength = 8;
constexpr std::int32_t kDefaultHeadWidth = 2;
constexpr float kPointsPerInch = 72.0f;
/// Where the inner corner of a head lies, as a share of its length from the tip.
constexpr float kHeadInset = 0.8f;
/// Mitres of a double stroke: a turn sharper than 120 degrees is bevelled.
constexpr float kMitreLimit = 0.5f;
constexpr float kMitreEpsilon = 0.00001f;

TPoint Rnd(TRPoint p) { return {RoundSingleClamped(p.X), RoundSingleClamped(p.Y)}; }
TRPoint Turn(TRPoint d) { return {-d.Y, d.X}; }
TRPoint Unit(TRPoint p) {
  const float length = std::hypot(p.X, p.Y);
  return length == 0.0f ? TRPoint{} : p * (1.0f / length);
}

/// The index of the first point after `from`, walking by `step`, that differs from points[from].
std::size_t FirstDiffering(std::span<const TPoint> points, std::size_t from, int step) {
  std::size_t i = from;
  while (true) {
    if (step > 0 ? i + 1 >= points.size() : i == 0) return i;
    i = step > 0 ? i + 1 : i - 1;
    if (points[i] != points[from]) return i;
  }
}

}  // namespace

const TArrowHeads MixedArrowHeads{kMixedCode, kMixedCode, kMixedCode, kMixedCode, kMixedSize, kMixedSize, kMixedSize};

namespace {

/// Calls action(target field, other field, marker field) for each of the seven fields.
template <typename Action>
void ForEachArrowField(TArrowHeads& target, const TArrowHeads& other, Action&& action) {
  action(target.EndHead, other.EndHead, MixedArrowHeads.EndHead);
  action(target.EndHead2, other.EndHead2, MixedArrowHeads.EndHead2);
  action(target.StartHead, other.StartHead, MixedArrowHeads.StartHead);
  action(target.StartHead2, other.StartHead2, MixedArrowHeads.StartHead2);
  action(target.Double, other.Double, MixedArrowHeads.Double);
  action(target.HeadLength, other.HeadLength, MixedArrowHeads.HeadLength);
  action(target.HeadWidth, other.HeadWidth, MixedArrowHeads.HeadWidth);
}

}  // namespace

void MarkArrowDifferences(TArrowHeads& acc, const TArrowHeads& other) {
  ForEachArrowField(acc, other, kMarkDifferentField);
}

void MergeArrowHeads(TArrowHeads& target, const TArrowHeads& source) {
  ForEachArrowField(target, source, kTakeDefinedField);
}

void SwapArrowEnds(TArrowHeads& heads) {
  std::swap(heads.EndHead, heads.StartHead);
  std::swap(heads.EndHead2, heads.StartHead2);
}

namespace {

std::uint8_t Shape(std::uint8_t code) { return code & kHeadShapeMask; }
std::uint8_t WithShape(std::uint8_t code, std::uint8_t shape) {
  return static_cast<std::uint8_t>((code & ~kHeadShapeMask) | shape);
}

/// One end; `atStart` tells the start, whose half head goes to the second line.
void FitEnd(std::uint8_t& head, std::uint8_t& head2, bool doubled, bool atStart) {
  if (!doubled) {
    if (head == kHeadNone && head2 != kHeadNone) {
      head = Shape(head2) == kHeadHalfOther ? WithShape(head2, kHeadHalf) : head2;
      head2 = kHeadNone;
    }
    if (Shape(head) == kHeadSpanning) head = WithShape(head, kHeadFull);
    return;
  }
  if (head2 != kHeadNone) return;
  if (Shape(head) == kHeadFull) {
    head = WithShape(head, kHeadSpanning);
  } else if (atStart && Shape(head) == kHeadHalf) {
    // Seen from the start the second line lies on the other side: its outward barb is the other half.
    head2 = WithShape(head, kHeadHalfOther);
    head = kHeadNone;
  }
}

}  // namespace

void FitHeadsToBody(TArrowHeads& heads) {
  const bool doubled = heads.Double != 0;
  FitEnd(heads.EndHead, heads.EndHead2, doubled, false);
  FitEnd(heads.StartHead, heads.StartHead2, doubled, true);
}

std::uint8_t ShownHead(std::uint8_t head, std::uint8_t head2, std::int32_t gap) {
  const std::uint8_t code = head != kHeadNone || gap == 0 ? head : head2;
  switch (Shape(code)) {
    case kHeadSpanning:
      return WithShape(code, kHeadFull);
    case kHeadHalfOther:
      return WithShape(code, kHeadHalf);
    default:
      return code;
  }
}

TRPoint ArrowPointDirection(TPoint a, TPoint b, bool fromA) {
  return fromA ? PointDirection(a, b) : PointDirection(b, a);
}

// ---- The style -----------------------------------------------------------------------------------------------

TArrowStyle::TArrowStyle(const TArrowHeads& heads, std::int32_t resolution)
    : TGraphStyle(kStyleArrow), Heads(heads), Resolution(resolution) {}

TArrowStyle::TArrowStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleArrow;
  Resolution = stream.ReadSmallInt();
  Heads.EndHead = stream.ReadByte();
  Heads.EndHead2 = stream.ReadByte();
  Heads.StartHead = stream.ReadByte();
  Heads.StartHead2 = stream.ReadByte();
  Heads.Double = stream.ReadSmallInt();
  Heads.HeadLength = stream.ReadSmallInt();
  Heads.HeadWidth = stream.ReadSmallInt();
}

std::unique_ptr<TArrowStyle> TArrowStyle::CreateFromRegistry(std::string_view key, std::int32_t resolution) {
  TArrowHeads heads;
  heads.EndHead = static_cast<std::uint8_t>(UserRegReadIntDef(key, kEndHeadValue, kDefaultEndHead));
  heads.StartHead = static_cast<std::uint8_t>(UserRegReadIntDef(key, kStartHeadValue, kHeadNone));
  heads.EndHead2 = static_cast<std::uint8_t>(UserRegReadIntDef(key, kEndHead2Value, kHeadNone));
  heads.StartHead2 = static_cast<std::uint8_t>(UserRegReadIntDef(key, kStartHead2Value, kHeadNone));
  heads.Double = UserRegReadIntDef(key, kDoubleValue, 0);
  heads.HeadLength = kDefaultHeadLength;
  heads.HeadWidth = kDefaultHeadWidth;
  // "Size" is a point written as two numbers, "length width".
  const std::string size = UserRegReadStrDef(key, kSizeValue, "");
  std::int32_t length = 0;
  std::int32_t width = 0;
  const char* end = size.data() + size.size();
  auto first = std::from_chars(size.data(), end, length);
  if (first.ec == std::errc{} && first.ptr < end && *first.ptr == ' ') {
    auto second = std::from_chars(first.ptr + 1, end, width);
    if (second.ec == std::errc{}) {
      heads.HeadLength = length;
      heads.HeadWidth = width;
    }
  }
  return std::make_unique<TArrowStyle>(heads, resolution);
}

void TArrowStyle::WriteToRegistry(std::string_view key) const {
  UserRegWriteInt(key, kEndHeadValue, Heads.EndHead);
  UserRegWriteInt(key, kStartHeadValue, Heads.StartHead);
  UserRegWriteInt(key, kEndHead2Value, Heads.EndHead2);
  UserRegWriteInt(key, kStartHead2Value, Heads.StartHead2);
  UserRegWriteInt(key, kDoubleValue, Heads.Double);
  UserRegWriteStr(key, kSizeValue, std::to_string(Heads.HeadLength) + " " + std::to_string(Heads.HeadWidth));
}

void TArrowStyle::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteSmallInt(static_cast<std::int16_t>(Resolution));
  stream.WriteByte(Heads.EndHead);
  stream.WriteByte(Heads.EndHead2);
  stream.WriteByte(Heads.StartHead);
  stream.WriteByte(Heads.StartHead2);
  stream.WriteSmallInt(static_cast<std::int16_t>(Heads.Double));
  stream.WriteSmallInt(static_cast<std::int16_t>(Heads.HeadLength));
  stream.WriteSmallInt(static_cast<std::int16_t>(Heads.HeadWidth));
}

bool TArrowStyle::IsEqual(const TGraphStyle& other) const {
  if (!TGraphStyle::IsEqual(other)) return false;
  const auto* arrow = dynamic_cast<const TArrowStyle*>(&other);
  return arrow && arrow->Heads == Heads;
}

int TArrowStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto* arrow = dynamic_cast<const TArrowStyle*>(&other);
  if (!arrow) return 0;
  const TArrowHeads& a = Heads;
  const TArrowHeads& b = arrow->Heads;
  for (auto [x, y] : {std::pair{a.EndHead, b.EndHead}, std::pair{a.EndHead2, b.EndHead2},
                      std::pair{a.StartHead, b.StartHead}, std::pair{a.StartHead2, b.StartHead2}}) {
    if (int order = SignOfInt(std::int64_t{x} - y)) return order;
  }
  for (auto [x, y] :
       {std::pair{a.Double, b.Double}, std::pair{a.HeadLength, b.HeadLength}, std::pair{a.HeadWidth, b.HeadWidth}}) {
    if (int order = SignOfInt(std::int64_t{x} - y)) return order;
  }
  return 0;
}

bool TArrowStyle::HasHeads() const {
  return Heads.EndHead != kHeadNone || Heads.StartHead != kHeadNone ||
         (Heads.Double != 0 && (Heads.EndHead2 != kHeadNone || Heads.StartHead2 != kHeadNone));
}

// ---- Drawing -------------------------------------------------------------------------------------------------

struct TArrowStyle::THeadGeometry {
  float Length = 0;  // L
  float Width = 0;   // W
  float Gap = 0;     // G: the whole gap of a double stroke
  TRPoint Normal;    // N
  TRPoint Dir;       // D, pointing out of the stroke at the tip
};

void TArrowStyle::DrawLine(TGraphPort& port, std::span<const TPoint> points, float scale) const {
  if (points.size() < 2) return;
  const float k144 = scale * static_cast<float>(Resolution) / (2.0f * kPointsPerInch);
  const float halfGap = static_cast<float>(Heads.Double) * k144;
  if (Heads.Double == 0) {
    port.Polyline(points);
  } else {
    DrawDoubleLine(port, points, halfGap);
  }
  if (!HasHeads()) return;
  DrawEnd(port, points, scale, true);
  DrawEnd(port, points, scale, false);
}

void TArrowStyle::DrawEnd(TGraphPort& port, std::span<const TPoint> points, float scale, bool atEnd) const {
  const std::uint8_t code = atEnd ? Heads.EndHead : Heads.StartHead;
  const std::uint8_t code2 = atEnd ? Heads.EndHead2 : Heads.StartHead2;
  const float k72 = scale * static_cast<float>(Resolution) / kPointsPerInch;
  const float halfGap = static_cast<float>(Heads.Double) * k72 / 2.0f;
  THeadGeometry g;
  g.Length = static_cast<float>(Heads.HeadLength) * k72;
  g.Width = static_cast<float>(Heads.HeadWidth) * k72;
  g.Gap = static_cast<float>(Heads.Double) * k72;
  g.Dir = ArrowEndDirection(points, atEnd, scale);
  g.Normal = atEnd ? TRPoint{g.Dir.Y, -g.Dir.X} : Turn(g.Dir);
  const std::size_t tipIndex = atEnd ? points.size() - 1 : 0;
  const TPoint tipPoint = points[tipIndex];
  const std::size_t other = FirstDiffering(points, tipIndex, atEnd ? -1 : 1);
  // The local normal of the stroke's last (first) segment, along which the two lines lie apart.
  const TRPoint along =
      atEnd ? ArrowPointDirection(points[other], tipPoint, true) : ArrowPointDirection(tipPoint, points[other], true);
  const TRPoint n = Turn(along);
  const bool split = Heads.Double != 0 && (code & kHeadShapeMask) != kHeadSpanning;
  TRPoint tip = PointToRPoint(tipPoint);
  if (split) tip = PointToRPoint(Rnd(tip - n * halfGap));
  DrawHead(port, code, g, tip);
  if (split) DrawHead(port, code2, g, PointToRPoint(Rnd(PointToRPoint(tipPoint) + n * halfGap)));
}

void TArrowStyle::DrawHead(TGraphPort& port, std::uint8_t code, const THeadGeometry& g, TRPoint t) const {
  const std::uint8_t shape = code & kHeadShapeMask;
  if (shape == kHeadNone || shape > kHeadSpanning) return;
  const float L = g.Length;
  const float W = g.Width;
  const TRPoint D = g.Dir;
  const TRPoint N = g.Normal;
  std::vector<TRPoint> points;
  std::size_t open = 0;
  switch (shape) {
    case kHeadHalf:
      points = {t, t - D * L + N * W, t - D * (kHeadInset * L)};
      open = 2;
      break;
    case kHeadFull:
      points = {t - D * L + N * W, t, t - D * L - N * W, t - D * (kHeadInset * L)};
      open = 3;
      break;
    case kHeadHalfOther:
      points = {t, t - D * L - N * W, t - D * (kHeadInset * L)};
      open = 2;
      break;
    default: {
      // Spanning both lines: the sides cross the two lines exactly at the tip.
      const float s = g.Gap / 2.0f + W;
      const float b = (g.Gap != 0.0f && W != 0.0f) ? L - L * g.Gap / (2.0f * s) : 0.0f;
      points = {t - D * b + N * s, t + D * (L - b), t - D * b - N * s, t + D * (L - b - kHeadInset * L)};
      open = 3;
      break;
    }
  }
  std::vector<TPoint> rounded;
  for (TRPoint p : points) rounded.push_back(Rnd(p));
  const TGrPenInfo savedPen = port.Pen().Info();
  const TGrBrushInfo savedBrush = port.Brush().Info();
  port.Pen().SetStyle(kPenSolid);
  if (code & kHeadFilled) {
    port.Brush().SetSolid(savedPen.Color);
    rounded.push_back(rounded.front());
    port.Polygon(rounded);
  } else {
    port.Polyline(std::span<const TPoint>(rounded).first(open));
  }
  port.Pen().SetInfo(savedPen);
  port.Brush().SetInfo(savedBrush);
}

void TArrowStyle::DrawDoubleLine(TGraphPort& port, std::span<const TPoint> points, float d) const {
  std::vector<TPoint> plus;
  std::vector<TPoint> minus;
  auto add = [&](std::vector<TPoint>& side, TRPoint p) { side.push_back(Rnd(p)); };
  const std::size_t last = points.size() - 1;
  {
    const TRPoint p0 = PointToRPoint(points[0]);
    const TRPoint n = Turn(ArrowPointDirection(points[0], points[FirstDiffering(points, 0, 1)], true));
    add(plus, p0 + n * d);
    add(minus, p0 - n * d);
  }
  // The inner points, each with its distinct neighbours.
  std::size_t previous = 0;
  for (std::size_t i = 1; i < last; ++i) {
    if (points[i] == points[previous]) continue;
    std::size_t next = i + 1;
    while (next < last && points[next] == points[i]) ++next;
    if (points[next] == points[i]) break;
    const TRPoint a = PointToRPoint(points[previous]);
    const TRPoint c = PointToRPoint(points[i]);
    const TRPoint b = PointToRPoint(points[next]);
    const TRPoint dA = Unit(c - a);
    const TRPoint dB = Unit(b - c);
    previous = i;
    if (dA == dB) {
      const TRPoint n = Turn(dA);
      add(plus, c + n * d);
      add(minus, c - n * d);
      continue;
    }
    const TRPoint nA = Turn(dA);
    const TRPoint nB = Turn(dB);
    const TRPoint s = nA + nB;
    const float h = std::hypot(s.X, s.Y) / 2.0f;
    const TRPoint m = Unit(s);
    if (h >= kMitreLimit) {
      add(plus, c + m * (d / h));
      add(minus, c - m * (d / h));
      continue;
    }
    // A sharp turn: the inner side meets at one point, the outer side is bevelled.
    const TRPoint q = Unit(Unit(a - c) + Unit(b - c)) * -1.0f;
    const float limit = std::min(RPointDist(c, a), RPointDist(c, b));
    const bool inner = h > kMitreEpsilon && d / h < limit;
    if (!(q.X * m.X < 0.0f) && !(q.Y * m.Y < 0.0f)) {
      if (inner) add(minus, c - q * (d / h));
      add(plus, c + nA * d);
      add(plus, c + nB * d);
    } else {
      if (inner) add(plus, c - q * (d / h));
      add(minus, c - nA * d);
      add(minus, c - nB * d);
    }
  }
  {
    const TRPoint pn = PointToRPoint(points[last]);
    const TRPoint n = Turn(ArrowPointDirection(points[FirstDiffering(points, last, -1)], points[last], true));
    add(plus, pn + n * d);
    add(minus, pn - n * d);
  }
  port.Polyline(plus);
  port.Polyline(minus);
}

TRPoint TArrowStyle::ArrowEndDirection(std::span<const TPoint> points, bool atEnd, float scale) const {
  if (points.size() < 2) return {};
  const float reach =
      static_cast<float>(Heads.HeadLength) * scale * static_cast<float>(Resolution) / (2.0f * kPointsPerInch);
  const std::size_t last = points.size() - 1;
  if (atEnd) {
    std::size_t from = 0;
    for (std::size_t i = last; i-- > 0;) {
      if (PointDist(points[i], points[last]) >= reach) {
        from = i;
        break;
      }
    }
    return ArrowPointDirection(points[from], points[last], true);
  }
  std::size_t from = last;
  for (std::size_t i = 1; i <= last; ++i) {
    if (PointDist(points[i], points[0]) >= reach) {
      from = i;
      break;
    }
  }
  return ArrowPointDirection(points[from], points[0], true);
}

bool TArrowStyle::HasSpanningHead() const {
  auto spans = [](std::uint8_t code) { return (code & kHeadShapeMask) == kHeadSpanning; };
  return spans(Heads.EndHead) || spans(Heads.StartHead) ||
         (Heads.Double != 0 && (spans(Heads.EndHead2) || spans(Heads.StartHead2)));
}

void TArrowStyle::InflateDrawRect(TRect& rect, float scale) const {
  const float k72 = scale * static_cast<float>(Resolution) / kPointsPerInch;
  const float k144 = k72 / 2.0f;
  // A head that spans both lines reaches up to a whole head length beyond the stroke's end.
  const float reach = static_cast<float>(Heads.HeadLength) * (HasSpanningHead() ? k72 : k144);
  const std::int32_t grow =
      std::max(RoundSingleClamped(static_cast<float>(Heads.HeadWidth) * k72), RoundSingleClamped(reach)) +
      RoundSingleClamped(static_cast<float>(Heads.Double) * k144) + 1;
  InflateRectSigned(rect, grow, grow);
}

void TArrowStyle::AddStrokeWidth(std::int32_t& width, float scale) const {
  const float k144 = scale * static_cast<float>(Resolution) / (2.0f * kPointsPerInch);
  width += RoundSingleClamped(static_cast<float>(Heads.Double) * k144) + 1;
}

}  // namespace ventrolo
