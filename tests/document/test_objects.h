// Small object and style kinds that stand in for the drawing kinds in the document tests: a box with a pen
// and a brush, a line that keeps the 16 extra bytes, a note that is empty without text, a bitmap object
// that shows a shared bitmap, and a table style kept among the indexed styles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/objects/graph_object.h"
#include "document/pages/bitmap_list.h"
#include "document/styles/graph_style.h"
#include "document/styles/pen_brush_styles.h"
#include "ports/port/graph_port.h"

namespace ventrolo::test {

class TTestBox : public TRectGraphObject {
 public:
  TTestBox(std::uint8_t kind, TPicture& owner, TRRect rect, const TGrPenInfo& pen, const TGrBrushInfo& brush);
  TTestBox(const TTestBox& source, TPicture* owner);
  TTestBox(TBaseStream& stream, TPicture* owner);
  ~TTestBox() override;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  TShapeExtra* ShapeExtra() override { return &extra_; }
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;

  TPenStyle* Pen = nullptr;
  TBrushStyle* Brush = nullptr;

 private:
  TShapeExtra extra_{};
};

class TTestNote : public TRectGraphObject {
 public:
  TTestNote(TPicture& owner, std::string text);
  TTestNote(const TTestNote& source, TPicture* owner);
  TTestNote(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  bool IsEmpty() const override { return Text.empty(); }

  std::string Text;
};

class TTestBitmap : public TRectGraphObject {
 public:
  TTestBitmap(TPicture& owner, std::unique_ptr<TDib> dib, std::int32_t id);
  TTestBitmap(const TTestBitmap& source, TPicture* owner);
  TTestBitmap(TBaseStream& stream, TPicture* owner);
  ~TTestBitmap() override;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Update() override;
  TBMPHandler* SharedBitmap() const override { return handler_; }

  std::int32_t BitmapId;

 private:
  TBMPHandler* handler_ = nullptr;
};

class TTestTableStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleTable;
  explicit TTestTableStyle(std::int32_t value) : TGraphStyle(kStyleTable), Value(value) {}
  explicit TTestTableStyle(TBaseStream& stream);
  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TTestTableStyle>(*this); }
  int Compare(const TGraphStyle& other) const override;

  std::int32_t Value;
};

/// The document's kinds, the test kinds (box as rectangle and ellipse, line, note as text, bitmap) and the
/// table style.
void RegisterTestKinds();

TGrPenInfo Pen(std::int32_t width, TColor color = 0);
TGrBrushInfo SolidBrush(TColor color);
std::unique_ptr<TDib> SmallDib(std::uint8_t shade);

/// Records what objects draw and clips where told.
class TRecordingPort : public TGraphPort {
 public:
  explicit TRecordingPort(TRect clip = {0, 0, 10000, 10000}) : clip_(clip) {}
  void GetClipRect(TRect& rect) const override { rect = clip_; }
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    Calls.push_back({left, top, right, bottom});
  }
  std::vector<TRect> Calls;

 private:
  TRect clip_;
};

}  // namespace ventrolo::test
