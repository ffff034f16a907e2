// The tools that make an object from a row of clicks: every click adds a point, a rubber line joins the
// last point to the pointer, and a double click or Enter ends the object (Escape drops it). A polyline
// stays open, a polygon closes, a curve runs smoothly through its points.
#pragma once

#include <memory>
#include <vector>

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TPointListTool : public TDrawModeHandler {
 public:
  using TDrawModeHandler::TDrawModeHandler;

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftDoubleClick(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override { DrawDragFeedback(port); }
  std::uint16_t GetCursor() override;
  bool CanCancelByKey() override { return points_.empty(); }
  void Deactivate() override;

  const std::vector<TPoint>& Points() const { return points_; }

 protected:
  virtual std::unique_ptr<TGraphObject> MakeObject(TPicture& page, const std::vector<TRPoint>& points) = 0;
  /// The fewest points that make an object.
  virtual std::size_t LeastPoints() const { return 2; }

 private:
  void Finish();
  void Drop();

  std::vector<TPoint> points_;
  TPoint pointer_{};
};

class TPolylineTool : public TPointListTool {
 public:
  using TPointListTool::TPointListTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, const std::vector<TRPoint>& points) override;
};

class TPolygonTool : public TPointListTool {
 public:
  using TPointListTool::TPointListTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, const std::vector<TRPoint>& points) override;
  std::size_t LeastPoints() const override { return 3; }
};

class TCurveTool : public TPointListTool {
 public:
  using TPointListTool::TPointListTool;

 protected:
  std::unique_ptr<TGraphObject> MakeObject(TPicture& page, const std::vector<TRPoint>& points) override;
};

}  // namespace ventrolo
