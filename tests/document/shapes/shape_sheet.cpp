#include "shape_sheet.h"

#include <array>
#include <cmath>

#include "document/objects/kind_registry.h"
#include "document/register_document.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/callout.h"
#include "document/shapes/draw_bitmap.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "ports/bitmap/dib.h"

namespace ventrolo::test {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

void RotateAboutCentre(TGraphObject& object, float degrees) {
  const TRRect b = object.GetBounds();
  object.Rotate(RBoundsCenter(b), std::sin(degrees * kDegree), std::cos(degrees * kDegree));
}

std::unique_ptr<TDib> Checkerboard() {
  auto dib = std::make_unique<TDib>(8, 8, 0);
  for (std::int32_t y = 0; y < 8; ++y) {
    auto row = dib->PictureRow(y);
    for (std::int32_t x = 0; x < 8; ++x) row[static_cast<std::size_t>(x)] = ((x + y) % 2) ? 215 : 0;
  }
  return dib;
}

}  // namespace

void RegisterShapeTestKinds() {
  FreeGraphRegistry();
  RegisterDocument();
}

std::unique_ptr<TPicture> MakeShapeSheet() {
  auto picture = std::make_unique<TPicture>(nullptr, 300);
  TPicture& p = *picture;
  const TPenStyle pen(TGrPenInfo{6, kPenSolid, RGBColor(20, 40, 120)});
  const TPenStyle thin(TGrPenInfo{3, kPenSolid, RGBColor(0, 0, 0)});
  const TPenStyle dashed(TGrPenInfo{4, kPenDash, RGBColor(140, 0, 0)});
  const TBrushStyle fill(TGrBrushInfo{kBrushSolid, RGBColor(200, 225, 250)});
  const TBrushStyle hatch(TGrBrushInfo{kBrushHatched, RGBColor(0, 120, 0), 4});
  const TBrushStyle shadow(TGrBrushInfo{kBrushSolid, RGBColor(128, 128, 128)});
  const TPoint offset{12, 12};

  // Row 1: closed shapes, plain, with shadow, rotated.
  auto rect = std::make_unique<TDrawRect>(&p, 100, 100, 500, 350, &pen, &fill);
  rect->SetShadowStyle(&shadow, offset);
  p.Insert(std::move(rect));
  auto round = std::make_unique<TDrawRoundRect>(&p, 600, 100, 1000, 350, 0.25f, &pen, &hatch);
  round->SetShadowStyle(&shadow, offset);
  p.Insert(std::move(round));
  auto ellipse = std::make_unique<TDrawEllipse>(&p, 1100, 100, 1500, 350, &pen, &fill);
  ellipse->SetShadowStyle(&shadow, {-10, 14});
  p.Insert(std::move(ellipse));
  auto turned = std::make_unique<TDrawRoundRect>(&p, 1650, 120, 2050, 330, 0.3f, &dashed, &fill);
  RotateAboutCentre(*turned, 30);
  turned->SetShadowStyle(&shadow, offset);
  p.Insert(std::move(turned));

  // Row 2: an ellipse and a polygon turned, a polygon with curves, an arc.
  auto tilted = std::make_unique<TDrawEllipse>(&p, 100, 450, 500, 650, &pen, &hatch);
  RotateAboutCentre(*tilted, 45);
  tilted->SetShadowStyle(&shadow, offset);
  p.Insert(std::move(tilted));
  const std::array<TRPoint, 5> star{TRPoint{800, 420}, {900, 700}, {620, 520}, {980, 520}, {700, 700}};
  auto polygon = std::make_unique<TDrawPolygon>(&p, star, &thin, &fill);
  polygon->SetShadowStyle(&shadow, offset);
  p.Insert(std::move(polygon));
  TGeomShape blob;
  blob.AddPoint(1100, 600);
  blob.AddBezierPoint(1300, 430, 0, -120, -100, 0);
  blob.AddBezierPoint(1450, 650, 100, 0, 0, -120);
  blob.CloseBezier(0, 100, 0, -100);
  p.Insert(std::make_unique<TDrawPolygon>(&p, blob, &pen, &fill));
  const TArrowStyle arcArrow(TArrowHeads{kHeadFull | kHeadFilled, 0, kHeadFull, 0, 0, 10, 3}, 300);
  p.Insert(std::make_unique<TDrawArc>(&p, 1650, 420, 2050, 720, 2050, 570, 1850, 420, &pen, &arcArrow));

  // Rows 3 and 4: every head on single and double strokes, some turned.
  std::int32_t row = 0;
  for (std::uint8_t shape = kHeadHalf; shape <= kHeadSpanning; ++shape) {
    for (const std::uint8_t filled : {std::uint8_t{0}, std::uint8_t{kHeadFilled}}) {
      const float x = 100.0f + static_cast<float>(row % 4) * 580.0f;
      const float y = 820.0f + static_cast<float>(row / 4) * 260.0f;
      const std::uint8_t code = shape | filled;
      const TArrowStyle single(TArrowHeads{code, 0, code, 0, 0, 12, 4}, 300);
      p.Insert(std::make_unique<TDrawLine>(&p, x, y, x + 450, y, &thin, &single));
      const TArrowStyle twin(TArrowHeads{code, code, code, code, 5, 12, 4}, 300);
      auto line = std::make_unique<TDrawLine>(&p, x, y + 120, x + 450, y + 120, &thin, &twin);
      if (row % 2) RotateAboutCentre(*line, -15);
      p.Insert(std::move(line));
      ++row;
    }
  }
  const std::array<TRPoint, 5> zigzag{TRPoint{100, 1400}, {400, 1300}, {500, 1550}, {800, 1350}, {820, 1560}};
  const TArrowStyle zigArrow(TArrowHeads{kHeadSpanning | kHeadFilled, 0, kHeadNone, 0, 6, 14, 3}, 300);
  p.Insert(std::make_unique<TDrawPolyline>(&p, zigzag, &pen, &zigArrow));
  const TArrowStyle simple(TArrowHeads{kHeadFull | kHeadFilled, 0, 0, 0, 0, 8, 2}, 300);
  auto group = std::make_unique<TDrawGroup>(&p);
  group->Members.Insert(std::make_unique<TDrawLine>(&p, 950, 1350, 1350, 1350, &thin, &simple));
  group->Members.Insert(std::make_unique<TDrawEllipse>(&p, 950, 1400, 1150, 1560, &thin, &fill));
  group->Members.Insert(std::make_unique<TDrawRect>(&p, 1180, 1400, 1350, 1560, &thin, &hatch));
  group->UpdateBounds();
  RotateAboutCentre(*group, 20);
  p.Insert(std::move(group));
  p.Insert(std::make_unique<TDrawBitmap>(&p, 0.0f, Checkerboard(), TRRect{1450, 1330, 1650, 1530}));

  // Row 5: brackets of every form around boxes, a pair turned, single brackets with labels.
  const std::uint8_t pairs[] = {kBracketCurly, kBracketSquare, kBracketRound};
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    const float x = 120.0f + static_cast<float>(i) * 520.0f;
    auto brackets = std::make_unique<TDrawBrackets>(pairs[i], &p, &thin, &fill);
    brackets->SetEnclosedRect({x + 40, 1700, x + 360, 2000});
    if (i == 2) brackets->SetShadowStyle(&shadow, offset);
    p.Insert(std::move(brackets));
  }
  auto turnedPair = std::make_unique<TDrawBrackets>(kBracketSquare, &p, &pen, &fill);
  turnedPair->SetEnclosedRect({1750, 1720, 2150, 1960});
  RotateAboutCentre(*turnedPair, 25);
  p.Insert(std::move(turnedPair));
  const std::uint8_t singles[] = {kBracketCurlyOne, kBracketSquareOne, kBracketRoundOne};
  for (std::size_t i = 0; i < std::size(singles); ++i) {
    const float x = 200.0f + static_cast<float>(i) * 300.0f;
    auto one = std::make_unique<TDrawOneBracket>(singles[i], &p, &thin, &fill, true, sys::TGUID{});
    one->SetFromTwoPoints({x, 2100}, {x, 2400});
    one->SetUpperLabel("*");
    one->SetLowerLabel("n");
    p.Insert(std::move(one));
  }
  auto slanted = std::make_unique<TDrawOneBracket>(kBracketSquareOne, &p, &thin, &fill, true, sys::TGUID{});
  slanted->SetFromTwoPoints({1150, 2120}, {1050, 2400});
  slanted->SetLowerLabel("m");
  p.Insert(std::move(slanted));

  // Row 6: callouts of the three forms, one turned, one with a shadow.
  const std::uint8_t forms[] = {kCalloutOval, kCalloutRect, kCalloutRectTailSide};
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    const float x = 1350.0f + static_cast<float>(i % 2) * 520.0f;
    const float y = 2100.0f + static_cast<float>(i / 2) * 420.0f;
    auto callout = std::make_unique<TDrawCallout>(forms[i], &p, &pen, &fill);
    callout->SetCalloutRectWithMargin({x + 60, y, x + 460, y + 200});
    if (i == 0) callout->SetShadowStyle(&shadow, offset);
    p.Insert(std::move(callout));
  }
  auto turnedCallout = std::make_unique<TDrawCallout>(kCalloutRect, &p, &thin, &hatch);
  turnedCallout->SetCalloutRectWithMargin({300, 2600, 700, 2800});
  RotateAboutCentre(*turnedCallout, -20);
  p.Insert(std::move(turnedCallout));
  return picture;
}

}  // namespace ventrolo::test
