// The text object (kind 8): a formatted text standing in a frame on a page. The frame is given by its
// centre and two adjacent corners, may be turned and, in scale mode, stretches the glyphs to fill it;
// otherwise the text is laid out at the frame's width and the frame's height follows the text. The object
// holds exactly one reference to each distinct font and paragraph style that its text uses, all shared
// styles of its picture.
//
//   graphic object part (format byte 0), style count (2), the style references (fonts, then paragraph
//   styles), scale mode (1), [ScaleX, ScaleY], Bounds (4 singles), Center, CornerA, CornerB, Corner1,
//   Corner2 (2 singles each), the text in its "AFT" form naming the styles by their position in the list
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "document/objects/graph_object.h"
#include "document/shapes/geom_shape.h"
#include "document/text/format_text.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TFontStyle;
class TParStyle;

/// Scale mode and angle of a text frame, as tables and import filters exchange them.
struct TTextFrameInfo {
  /// 0 normal, 1 scale mode, kFrameInfoKeep leaves it.
  std::uint8_t ScaleText = 0;
  /// Tenths of a degree, counter-clockwise; kFrameAngleKeep leaves it.
  std::int32_t Angle = 0;
};
inline constexpr std::uint8_t kFrameInfoKeep = 255;
inline constexpr std::int32_t kFrameAngleKeep = -32767;

class TDrawText : public TGraphObject {
 public:
  /// An empty text in the font and paragraph style, laid out at the rectangle's width.
  TDrawText(TPicture& picture, bool scaleText, const TFontStyle& font, const TParStyle& parStyle, TRRect rect);
  /// A copy of the text at the rectangle's top left; its height follows the text and, in scale mode, its
  /// width the widest line.
  static std::unique_ptr<TDrawText> CreateWithText(TPicture& picture, bool scaleText, const TFormatText& text,
                                                   TRRect rect);
  TDrawText(const TDrawText& source, TPicture& picture);
  /// The stored form; raises EFail, the styles read released again, when it cannot be read.
  TDrawText(TBaseStream& stream, TPicture& picture);
  ~TDrawText() override;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  /// Bounds grown by four points on every side.
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override { return Bounds; }
  TRRect GetDrawBounds() const override { return Bounds; }
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;
  void SetResolution(std::int32_t dpi) override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;
  /// Zooming turns scale mode on, so that the glyphs scale with the frame.
  void Zoom(TRPoint factors, TRPoint offset) override;
  /// Kinds 3 (a TGrFontInfo) and 5 (a TParFormat).
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  /// Fits text and frame to each other.
  void Update() override;
  /// A text whose frame follows what is typed: laid out no wider than the limit, the frame takes the width
  /// of its widest line, its left edge staying. Nothing in scale mode.
  void FitWidthToLines(float limit);
  bool HasFields(std::int32_t pageIndex) const override;
  bool ExpandFields(std::int32_t pageIndex) override;
  bool IsEmpty() const override { return !Text || Text->CountChars() == 0; }

  /// Rebuilds Corner1, Corner2 and Bounds from the defining points, so that the frame is a rectangle again.
  virtual void RebuildFrame();

  /// Replaces the frame by the rectangle; the text stays.
  void SetRect(const TRRect& rect);
  /// The frame's top-left corner as drawn and its two unit axes.
  void FrameAxes(TRPoint& origin, TRPoint& xAxis, TRPoint& yAxis) const;
  /// The side lengths of the frame as it stands.
  void FrameSize(float& width, float& height) const;
  void SetFrameSize(float width, float height);
  /// A new frame height (scaled in scale mode) over the same top edge.
  void SetFrameHeight(float height);
  /// The frame's four corners in drawing order: Corner1, Corner2 and their mirror images in Center.
  std::array<TRPoint, 4> FrameCorners() const;
  /// A closed outline through the four corners.
  std::unique_ptr<TGeomShape> MakeFrameShape() const;
  void GetFrameInfo(TTextFrameInfo& info) const;
  void SetFrameInfo(const TTextFrameInfo& info);
  /// The text's field codes replaced ("{$N}" the page number and so on); with testOnly only whether there
  /// are any.
  bool ExpandFieldCodes(bool testOnly, std::int32_t pageIndex);
  std::int32_t CountTextChars() const { return Text ? Text->CountChars() : 0; }
  /// Makes the styles of the text shared styles of the picture, one reference each, after an edit that
  /// brought in styles of its own.
  void AdoptTextStyles();

  TRPoint Center;
  TRPoint CornerA;
  TRPoint CornerB;
  TRRect Bounds;
  TRPoint Corner1;
  TRPoint Corner2;
  std::unique_ptr<TFormatText> Text;
  /// The distinct styles of the text, each held once from the picture.
  std::vector<TFontStyle*> Fonts;
  std::vector<TParStyle*> ParStyles;
  bool ScaleText = false;
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
  float FrameWidth = 0;
  float FrameHeight = 0;

 private:
  void ReleaseStyles(std::vector<TFontStyle*>& fonts, std::vector<TParStyle*>& parStyles);
  void SetFrameCorners(TRPoint origin, TRPoint xAxis, TRPoint yAxis);
  void SetFrameGeometry(TRPoint origin, TRPoint xAxis, float width, float height, TRPoint yAxis);
  void FitToFrame();
  void FitFrameToText();
  void LimitFontSize(TGrFontInfo& info) const;
  void RescaleStyles(float factor);
  std::int32_t AverageFontSize() const;
  std::int32_t MaxFontHeight() const;
  std::int32_t ScaledTextHeight() const;
  void MapDefiningPoints(const std::function<TRPoint(TRPoint)>& map);
  std::string FieldValue(char letter, std::int32_t pageIndex) const;
};

/// The loader of kind 8.
std::unique_ptr<TGraphObject> LoadDrawText(TBaseStream& stream, TPicture& owner);

}  // namespace ventrolo
