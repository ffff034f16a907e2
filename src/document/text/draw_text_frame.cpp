// The frame of the text object: it stays a true rectangle after any transform, text and frame are fitted
// to each other in the two modes, limits keep texts and frames within bounds, and the text is painted
// upright or turned.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "base/polygons.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/draw_text.h"
#include "document/text/text_painter.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

/// The largest frame side in scale mode after a font change and after fitting.
constexpr float kMaxFrameSide = 14100.0f;
/// The largest text height that a font enlargement may produce.
constexpr double kMaxTextHeight = 7050.0;
/// The largest scaled font height and line width accepted while fitting in scale mode: 2^30 - 0.5.
constexpr double kMaxScaledExtent = 1073741823.5;
/// A frame size change below this does nothing in scale mode.
constexpr float kFitTolerance = 0.01f;
/// Bounds reach four points beyond the frame, for the caret and italic overhangs.
constexpr float kBoundsMarginPoints = 4.0f;
constexpr float kPointsPerInch = 72.0f;
constexpr float kTenths = 10.0f;

float Distance(TRPoint a, TRPoint b) { return std::hypot(b.X - a.X, b.Y - a.Y); }
TRPoint Along(TRPoint origin, TRPoint axis, float length) {
  return {origin.X + axis.X * length, origin.Y + axis.Y * length};
}
TRPoint Mirror(TRPoint centre, TRPoint point) { return {2 * centre.X - point.X, 2 * centre.Y - point.Y}; }
TRPoint Middle(TRPoint a, TRPoint b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }
/// A quotient whose divisor is 0 counts as 1: a frame without width or height does not scale.
float SafeQuotient(float value, float divisor) { return divisor == 0.0f ? 1.0f : value / divisor; }

}  // namespace

void TDrawText::SetRect(const TRRect& rect) {
  TRRect r = rect;
  NormalizeRRect(r);
  Bounds = r;
  Center = RBoundsCenter(r);
  CornerA = {r.Left, r.Top};
  CornerB = {r.Right, r.Top};
  Corner1 = CornerA;
  Corner2 = CornerB;
  FrameWidth = r.Width();
  FrameHeight = r.Height();
}

void TDrawText::RebuildFrame() {
  const float toA = Distance(Center, CornerA);
  const float toB = Distance(Center, CornerB);
  const TRPoint nearCorner = toA < toB ? CornerA : CornerB;
  const TRPoint farCorner = toA < toB ? CornerB : CornerA;
  const float radius = std::min(toA, toB);
  const TRPoint u = RPointDirection(nearCorner, farCorner);
  const TRPoint v = RPointDirection(nearCorner, Center);
  const float cosA = v.X * u.X + v.Y * u.Y;
  const float sinA = v.Y * u.X - u.Y * v.X;
  const TRPoint w{u.X * cosA + u.Y * sinA, u.Y * cosA - u.X * sinA};
  Corner1 = nearCorner;
  Corner2 = {Center.X + radius * w.X, Center.Y + radius * w.Y};
  Bounds = MakeFrameShape()->GetBounds();
}

std::array<TRPoint, 4> TDrawText::FrameCorners() const {
  return {Corner1, Corner2, Mirror(Center, Corner1), Mirror(Center, Corner2)};
}

std::unique_ptr<TGeomShape> TDrawText::MakeFrameShape() const {
  auto shape = std::make_unique<TGeomShape>();
  for (const TRPoint& corner : FrameCorners()) shape->AddPoint(corner.X, corner.Y);
  shape->Close();
  return shape;
}

void TDrawText::FrameAxes(TRPoint& origin, TRPoint& xAxis, TRPoint& yAxis) const {
  const TRPoint u = RPointDirection(Corner1, Corner2);
  const TRPoint v = RPointDirection(Corner1, Center);
  const bool swapped = DirectionAngleDeg(u, v) > 0;
  origin = swapped ? Corner2 : Corner1;
  const TRPoint other = swapped ? Corner1 : Corner2;
  xAxis = RPointDirection(origin, other);
  yAxis = RPointDirection(origin, Mirror(Center, other));
}

void TDrawText::FrameSize(float& width, float& height) const {
  width = Distance(Corner1, Corner2);
  height = Distance(Corner2, Mirror(Center, Corner1));
}

void TDrawText::SetFrameSize(float width, float height) {
  TRPoint origin, xAxis, yAxis;
  FrameAxes(origin, xAxis, yAxis);
  CornerA = origin;
  CornerB = Along(origin, xAxis, width);
  Center = Middle(origin, Along(CornerB, yAxis, height));
  if (ScaleText) {
    ScaleX *= SafeQuotient(width, FrameWidth);
    ScaleY *= SafeQuotient(height, FrameHeight);
  }
  FrameWidth = width;
  FrameHeight = height;
  RebuildFrame();
}

void TDrawText::SetFrameHeight(float height) {
  TRPoint origin, xAxis, yAxis;
  FrameAxes(origin, xAxis, yAxis);
  const float scaled = height * ScaleY;
  Center = Middle(CornerA, Along(CornerB, yAxis, scaled));
  FrameHeight = scaled;
  RebuildFrame();
}

void TDrawText::SetFrameGeometry(TRPoint origin, TRPoint xAxis, float width, float height, TRPoint yAxis) {
  const float w = width * ScaleX;
  const float h = height * ScaleY;
  CornerA = origin;
  CornerB = Along(origin, xAxis, w);
  Center = Middle(origin, Along(CornerB, yAxis, h));
  if (w != FrameWidth) Text->SetWidth(RoundSingle(width));
  FrameWidth = w;
  FrameHeight = h;
  RebuildFrame();
}

void TDrawText::SetFrameCorners(TRPoint origin, TRPoint xAxis, TRPoint yAxis) {
  float width = 0, height = 0;
  FrameSize(width, height);
  CornerA = origin;
  CornerB = Along(origin, xAxis, width);
  Center = Middle(origin, Along(CornerB, yAxis, height));
  RebuildFrame();
}

void TDrawText::GetFrameInfo(TTextFrameInfo& info) const {
  TRPoint origin, xAxis, yAxis;
  FrameAxes(origin, xAxis, yAxis);
  info.ScaleText = ScaleText ? 1 : 0;
  info.Angle = RoundSingle(kTenths * DirectionAngleDeg(TRPoint{1.0f, 0.0f}, xAxis));
}

void TDrawText::SetFrameInfo(const TTextFrameInfo& info) {
  const bool wasScaled = ScaleText;
  if (info.ScaleText != kFrameInfoKeep) ScaleText = info.ScaleText == 1;
  const bool modeChanged = ScaleText != wasScaled;
  if (modeChanged) {
    ScaleX = ScaleY = 1.0f;
    if (ScaleText) {
      TRPoint origin, xAxis, yAxis;
      FrameAxes(origin, xAxis, yAxis);
      const float width = static_cast<float>(Text->MaxLineWidth() + 1);
      const float height = static_cast<float>(Text->TextHeight());
      SetFrameGeometry(origin, xAxis, width, height, yAxis);
      FrameWidth = width;
      FrameHeight = height;
    } else {
      FrameSize(FrameWidth, FrameHeight);
    }
  }
  if (info.Angle != kFrameAngleKeep) {
    TRPoint origin, xAxis, yAxis;
    FrameAxes(origin, xAxis, yAxis);
    float width = 0, height = 0;
    FrameSize(width, height);
    const TRPoint middle = Along(Along(origin, xAxis, width / 2), yAxis, height / 2);
    const float t = static_cast<float>(info.Angle) / 1800.0f * std::numbers::pi_v<float>;
    const TRPoint x{std::cos(t), -std::sin(t)};
    const TRPoint y{std::sin(t), std::cos(t)};
    SetFrameCorners(Along(Along(middle, x, -width / 2), y, -height / 2), x, y);
  }
  if (modeChanged) Update();
}

std::int32_t TDrawText::ScaledTextHeight() const {
  return RoundSingle(static_cast<float>(Text->TextHeight()) * ScaleY);
}

std::int32_t TDrawText::MaxFontHeight() const {
  std::int32_t height = 0;
  for (const TFontStyle* font : Fonts) height = std::max(height, font->GetHeight());
  return height;
}

std::int32_t TDrawText::AverageFontSize() const {
  double sum = 0;
  std::int64_t chars = 0;
  for (const auto& paragraph : *Text) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        sum += static_cast<double>(block->Font->Info().Size) * block->GetLength();
        chars += block->GetLength();
      }
    }
  }
  return chars == 0 ? std::max(Fonts.empty() ? 1 : Fonts.front()->Info().Size, 1)
                    : std::max(TrueRound(sum / static_cast<double>(chars)), 1);
}

void TDrawText::Update() { FitToFrame(); }

void TDrawText::FitWidthToLines(float limit) {
  if (ScaleText || !Text) return;
  float width = 0, height = 0;
  FrameSize(width, height);
  if (width != limit) {
    SetFrameSize(limit, height);
    FitToFrame();
  }
  // One unit more than the widest line, so that laying the text out again at the frame's width breaks no line.
  const auto widest = static_cast<float>(std::max(Text->MaxLineWidth() + 1, Text->GetMinWidth()));
  if (widest >= limit) return;
  SetFrameSize(widest, height);
  FitToFrame();
}

void TDrawText::FitToFrame() {
  float width = 0, height = 0;
  FrameSize(width, height);
  if (!ScaleText) {
    const std::int32_t textWidth = std::max(RoundSingleClamped(width), Text->GetMinWidth());
    if (Text->Width != textWidth) Text->SetWidth(textWidth);
    SetFrameSize(static_cast<float>(textWidth), static_cast<float>(ScaledTextHeight()));
    FrameWidth = static_cast<float>(textWidth);
    FrameHeight = static_cast<float>(ScaledTextHeight());
    return;
  }
  if (std::fabs(width - FrameWidth) <= kFitTolerance && std::fabs(height - FrameHeight) <= kFitTolerance) {
    FrameWidth = width;
    FrameHeight = height;
    return;
  }
  double factor = SafeQuotient(height, FrameHeight);
  if (MaxFontHeight() * factor > kMaxScaledExtent) {
    factor = kMaxScaledExtent / MaxFontHeight();
    height = static_cast<float>(FrameHeight * factor);
    const float savedX = ScaleX, savedY = ScaleY;
    SetFrameSize(static_cast<float>(TrueRound(width)), static_cast<float>(TrueRound(height)));
    ScaleX = savedX;
    ScaleY = savedY;
  }
  std::int32_t widest = Text->MaxLineWidth();
  if (factor != 1.0) {
    RescaleStyles(static_cast<float>(factor));
    widest = Text->MaxLineWidth();
    while (widest > kMaxScaledExtent) {
      const double shrink = kMaxScaledExtent / widest;
      height = static_cast<float>(height * shrink);
      RescaleStyles(static_cast<float>(shrink));
      widest = Text->MaxLineWidth();
      SetFrameSize(static_cast<float>(TrueRound(width)), static_cast<float>(TrueRound(height)));
    }
    Text->SetWidth(widest + 1);
  }
  ScaleX = width / static_cast<float>(widest);
  ScaleY = height / static_cast<float>(Text->TextHeight());
  FrameWidth = width;
  FrameHeight = height;
}

void TDrawText::RescaleStyles(float factor) {
  const auto scaled = [factor](std::int32_t value) { return RoundSingleClamped(static_cast<float>(value) * factor); };
  std::vector<TFontStyle*> fonts;
  // The text keeps its own layout: its width grows with the largest font, so that no line breaks anew.
  double widthFactor = factor;
  for (const TFontStyle* font : Fonts) {
    TGrFontInfo info = font->Info();
    const std::int32_t size = std::max(info.Size, 1);
    info.Size = std::max(scaled(info.Size), 1);
    widthFactor = std::max(widthFactor, static_cast<double>(info.Size) / size);
    fonts.push_back(Owner->AddStyleAs(TFontStyle(info, Owner->Resolution())));
  }
  std::vector<TParStyle*> styles;
  for (const TParStyle* style : ParStyles) {
    TParFormat format = style->Format();
    for (std::int32_t* length : {&format.LeftIndent, &format.RightIndent, &format.FirstLineIndent, &format.SpaceBefore,
                                 &format.SpaceAfter, &format.TabStep}) {
      *length = scaled(*length);
    }
    styles.push_back(Owner->AddStyleAs(TParStyle(format)));
  }
  for (const auto& paragraph : *Text) {
    const auto at = std::find(ParStyles.begin(), ParStyles.end(), paragraph->Style);
    paragraph->Style = styles[at == ParStyles.end() ? 0 : static_cast<std::size_t>(at - ParStyles.begin())];
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        const auto font = std::find(Fonts.begin(), Fonts.end(), block->Font);
        block->Font = fonts[font == Fonts.end() ? 0 : static_cast<std::size_t>(font - Fonts.begin())];
      }
    }
  }
  ReleaseStyles(Fonts, ParStyles);
  Fonts = std::move(fonts);
  ParStyles = std::move(styles);
  AdoptTextStyles();
  Text->SetWidth(RoundSingleClamped(static_cast<float>(std::ceil(Text->Width * widthFactor))) + 1);
}

void TDrawText::FitFrameToText() {
  if (ScaleText) {
    const std::int32_t widest = Text->MaxLineWidth();
    Text->SetWidth(widest + 1);
    float width = static_cast<float>(RoundSingle(static_cast<float>(widest) * ScaleX));
    float height = static_cast<float>(RoundSingle(static_cast<float>(Text->TextHeight()) * ScaleY));
    if (width > kMaxFrameSide) {
      ScaleX *= kMaxFrameSide / width;
      width = kMaxFrameSide;
    }
    if (height > kMaxFrameSide) {
      ScaleY *= kMaxFrameSide / height;
      height = kMaxFrameSide;
    }
    FrameWidth = width;
    FrameHeight = height;
    SetFrameSize(width, height);
    return;
  }
  float width = 0, height = 0;
  FrameSize(width, height);
  Text->SetWidth(RoundSingle(width));
  const std::int32_t textHeight = ScaledTextHeight();
  if (RoundSingle(height) != textHeight)
    SetFrameSize(static_cast<float>(TrueRound(width)), static_cast<float>(textHeight));
  FrameWidth = static_cast<float>(TrueRound(width));
  FrameHeight = static_cast<float>(textHeight);
}

void TDrawText::LimitFontSize(TGrFontInfo& info) const {
  if (info.Size == kMixedSize || Fonts.empty()) return;
  const double textHeight = std::max(Text->TextHeight(), 1);
  const std::int32_t average = AverageFontSize();
  if (info.Size < average) return;
  if (textHeight > kMaxTextHeight) {
    info.Size = kMixedSize;
    return;
  }
  double factor = static_cast<double>(info.Size) / average;
  if (textHeight * factor > kMaxTextHeight) {
    factor = kMaxTextHeight / textHeight;
    info.Size = TrueRound(average * factor);
  }
  if (ScaleText) {
    float width = 0, height = 0;
    FrameSize(width, height);
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    factor = static_cast<double>(info.Size) / average;
    if (width * factor > kMaxFrameSide) factor = kMaxFrameSide / width;
    if (height * factor > kMaxFrameSide) factor = kMaxFrameSide / height;
    info.Size = TrueRound(average * factor);
  } else {
    const double widest = Text->MaxLineWidth();
    const double frameHeight = std::max(Bounds.Height(), 1.0f);
    if (textHeight * factor * widest * factor / frameHeight > kMaxTextHeight) {
      factor = std::sqrt(kMaxTextHeight * frameHeight / (widest * textHeight));
      info.Size = TrueRound(average * factor);
    }
  }
}

// --- Geometry ----------------------------------------------------------------------------------------------

void TDrawText::MapDefiningPoints(const std::function<TRPoint(TRPoint)>& map) {
  Center = map(Center);
  CornerA = map(CornerA);
  CornerB = map(CornerB);
  RebuildFrame();
}

void TDrawText::Move(float dx, float dy) {
  MapDefiningPoints([dx, dy](TRPoint p) { return TRPoint{p.X + dx, p.Y + dy}; });
}

void TDrawText::Scale(TRPoint factors, TRPoint offset) {
  MapDefiningPoints([&](TRPoint p) { return TRPoint{p.X * factors.X + offset.X, p.Y * factors.Y + offset.Y}; });
}

void TDrawText::Rotate(TRPoint centre, float sine, float cosine) {
  MapDefiningPoints([&](TRPoint p) {
    float x = p.X, y = p.Y;
    RotatePointSinCos(x, y, centre.X, centre.Y, cosine, sine);
    return TRPoint{x, y};
  });
}

void TDrawText::Transform(const TAffineMatrix& matrix) {
  MapDefiningPoints([&](TRPoint p) { return matrix.Map(p); });
}

void TDrawText::Zoom(TRPoint factors, TRPoint offset) {
  TTextFrameInfo info;
  GetFrameInfo(info);
  if (info.ScaleText != 1) SetFrameInfo({.ScaleText = 1, .Angle = kFrameAngleKeep});
  TGraphObject::Zoom(factors, offset);
}

TRect TDrawText::GetBoundsRect() const {
  TRect rect = RRectToRect(Bounds);
  const std::int32_t margin =
      RoundSingle(static_cast<float>(Owner->Resolution()) / kPointsPerInch * kBoundsMarginPoints);
  InflateRectSigned(rect, margin, margin);
  return rect;
}

bool TDrawText::HitTest(TPoint point, std::int32_t /*tolerance*/) const {
  const std::array<TRPoint, 4> corners = FrameCorners();
  return PtInPolygon(PointToRPoint(point), corners);
}

bool TDrawText::InRect(const TRect& rect) const { return UnionRect(GetBoundsRect(), rect) == rect; }

void TDrawText::DrawShape(TGraphPort& port) {
  const std::array<TRPoint, 4> corners = FrameCorners();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const TRPoint& from = corners[i];
    const TRPoint& to = corners[(i + 1) % corners.size()];
    port.Line(RoundSingle(from.X), RoundSingle(from.Y), RoundSingle(to.X), RoundSingle(to.Y));
  }
}

void TDrawText::Paint(TGraphPort& port) {
  TTextFrame frame;
  FrameAxes(frame.Origin, frame.XAxis, frame.YAxis);
  frame.ScaleX = ScaleText ? ScaleX : 1.0f;
  frame.ScaleY = ScaleText ? ScaleY : 1.0f;
  DrawFormatText(port, *Text, frame);
}

}  // namespace ventrolo
