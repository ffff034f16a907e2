// The port through which a turned spectrum draws. It turns every coordinate it is given about a centre by
// a fixed angle, raises the text escapement by the same angle, and passes each call on to a target port
// that does the real drawing. Text is placed by its top left corner, so turning that corner places turned
// text. The spectrum owns one, stores its angle and centre, and sets the target only while it paints;
// without a target every drawing call does nothing.
//
// Stored form: value block, empty header { angle: int32 (tenths of a degree); centre x, y: double }.
#pragma once

#include <cstdint>
#include <span>

#include "ports/port/graph_port.h"
#include "ports/text/form_text.h"

namespace ventrolo {

/// The turns that a spectrum is shown in.
enum class TSpecOrientation : std::uint8_t { Upright = 0, Left = 1, Right = 2 };

class TRotationPort : public TGraphPort {
 public:
  /// A quarter turn counter-clockwise, in tenths of a degree.
  static constexpr std::int32_t kQuarterTurn = 900;

  TRotationPort();

  /// Angle and centre; never the target.
  void CopySettings(const TRotationPort& source);
  void Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// Tenths of a degree, counter-clockwise on the screen.
  void SetAngle(std::int32_t angle);
  std::int32_t Angle() const { return angle_; }
  double SinA() const { return sinA_; }
  double CosA() const { return cosA_; }
  void SetOrientation(TSpecOrientation orientation);
  /// Upright unless the angle is a quarter turn either way.
  TSpecOrientation GetOrientation() const;
  void SetCentre(float x, float y);
  TRPoint Centre() const { return {centreX_, centreY_}; }

  /// Passes on what the old target has not yet realised, then takes over the new target's pen, brush and
  /// font; null detaches.
  void SetTarget(TGraphPort* target);
  TGraphPort* Target() const { return target_; }

  /// Turns the points in place, or back with inverse; at angle 0 they stay exactly as they are.
  void RotatePoints(std::span<TPoint> points, bool inverse = false) const;
  void RotateRPoints(std::span<TRPoint> points, bool inverse = false) const;
  TPoint RotatePoint(TPoint point, bool inverse = false) const;

  std::int32_t Resolution() const override;
  /// The target's clip rectangle turned back into the caller's coordinates.
  void GetClipRect(TRect& rect) const override;
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Polyline(std::span<const TPoint> points) override;
  void PolylineFine(std::span<const TRPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  /// The target gets the two radii exchanged, at every angle.
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  /// The box and both ray points are turned, then the box is put in order.
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void TextOutDx(std::int32_t x, std::int32_t y, std::string_view text,
                 std::span<const std::int32_t> advances) override;
  /// Placed in the upright rectangle, then drawn from its turned top left corner.
  void TextInRect(const TRect& rect, std::string_view text, std::uint8_t align) override;
  /// Centred in the turned rectangle so that it reads the right way up whatever the angle: level when the
  /// turned rectangle is wider than tall, else upward from its bottom.
  void UprightTextInRect(const TRect& rect, std::string_view text);
  std::int32_t TextWidth(std::string_view text) override;

  // Formatted text is collected on the target; it is drawn turned about the corner where it starts.
  void BeginFormText() override;
  void EndFormText() override;
  void ClearFormText() override;
  void WriteText(std::string_view text) override;
  void NewLine() override;
  void LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) override;
  void GetFormTextExtent(TRect& rect) override;
  void DrawFormText(std::int32_t dx, std::int32_t dy) override;
  void DrawFormTextClipped(const TRect& rect, std::uint8_t align) override;

  /// A quarter turn turns the picture's pixels too; other angles draw it upright at the turned box.
  void StretchDib(const TRect& rect, const TPackedImage& image) override;
  /// The target's previous mode; 0 without a target.
  std::int32_t SetRop(std::int32_t mode) override;
  void RealizePen() override;
  void RealizeBrush() override;
  void RealizeFont() override;
  void ApplyTextColor() override;

 private:
  void PassPen();
  void PassPenAndBrush();
  /// The box with both corners turned, in order.
  TRect RotatedBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
  /// Runs draw with the target's escapement raised by the angle, then sets it back.
  template <typename Draw>
  void WithTurnedText(Draw&& draw);

  /// Formatted text is collected here and drawn run by run through the turning TextOutDx.
  TFormText formText_;
  bool collecting_ = false;
  TGrFontInfo savedFont_;
  TGraphPort* target_ = nullptr;
  double sinA_ = 0.0;
  double cosA_ = 1.0;
  std::int32_t angle_ = 0;
  float centreX_ = 0.0f;
  float centreY_ = 0.0f;
};

/// The port as a rotation port when it turns what is drawn through it; null for any other port, and for a
/// rotation port at a whole number of turns.
TRotationPort* TurningPort(TGraphPort& port);

/// The text centred in the rectangle; through a turned port it reads the right way up, not turned with the
/// drawing.
void ReadableTextInRect(TGraphPort& port, const TRect& rect, std::string_view text);

}  // namespace ventrolo
