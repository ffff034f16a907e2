// The tools that make an object from one drag: press at one corner or end, release at the other. While
// the pointer moves the shape's outline follows it in XOR; Shift makes the rectangle a square and keeps a
// line at a multiple of 45 degrees. A release too close to the press makes nothing.
#pragma once

#include <memory>

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TTwoPointTool : public TDrawModeHandler {
 public:
  using TDrawModeHandler::TDrawModeHandler;

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override { DrawDragFeedback(port); }
  std::uint16_t GetCursor() override;
  bool CanCancelByKey() override { return !dragging_; }
  void KeyDown(std::uint16_t key, bool autoRepeat) override;

 protected:
  /// The new object for the drag from a to b, in page units.
  virtual std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) = 0;
  /// Lines follow the pointer; every other shape spans a rectangle.
  virtual bool IsLinear() const { return false; }
  virtual void DrawOutline(TGraphPort& port, const TRect& rect);

 private:
  TPoint Constrained(TPoint p, TPointerState keys) const;
  void Cancel();

  bool dragging_ = false;
  TPoint start_{};
  TPoint end_{};
};

class TLineTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
  bool IsLinear() const override { return true; }
  void DrawOutline(TGraphPort& port, const TRect& rect) override;
};

/// A line with the saved arrow heads: the reaction arrow.
class TArrowTool : public TLineTool {
 public:
  using TLineTool::TLineTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

class TRectTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

class TRoundRectTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

class TEllipseTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
  void DrawOutline(TGraphPort& port, const TRect& rect) override;
};

/// A quarter of the ellipse in the rectangle, from its right to its top.
class TArcTool : public TEllipseTool {
 public:
  using TEllipseTool::TEllipseTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

/// Square brackets around the rectangle.
class TBracketsTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

/// A callout whose tail points at the press.
class TCalloutTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

/// A table of three columns and three rows over the rectangle.
class TTableTool : public TTwoPointTool {
 public:
  using TTwoPointTool::TTwoPointTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, TRPoint a, TRPoint b) override;
};

}  // namespace ventrolo
