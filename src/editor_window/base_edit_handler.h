// The base handler of the editor surface: it gives the abstract protocol its window. Two screen ports draw
// the XOR feedback (one in device pixels for the local handlers' figures, one in page units for drags), on
// device contexts borrowed from the surface for as long as the feedback or the drag lasts; the pointer is
// captured during a drag; a drag may keep the scene under it off screen; the window scrolls by itself while
// the pointer is outside it during a drag; and the zoom operations resize and scroll the editor window.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "editor/core/base_handler.h"

namespace ventrolo {

class TDeviceContext;
class TEdScrPort;
class TEditTable;
class TGDIPEdScrPort;

class TBaseEditHandler : public TGrBaseHandler {
 public:
  explicit TBaseEditHandler(TEditTable& surface);
  ~TBaseEditHandler() override;

  TEditTable& Surface() const { return *surface_; }
  TGDIPEdScrPort& OwnFeedbackPort() const { return *feedbackPortOwned_; }
  TGDIPEdScrPort& OwnDragPort() const { return *dragPortOwned_; }
  bool DragFeedbackEnabled() const { return dragFeedbackEnabled_; }

  void ResetTracer() override;
  std::uint32_t WindowHandle() override;
  void Invalidate(const TRect& rect, bool erase) override;
  void InvalidateAll() override;
  void BeginFeedback() override;
  void EndFeedback() override;
  void BeginDragDraw() override;
  void EndDragDraw() override;
  void BeginFeedbackOnDrag() override;
  void EndFeedbackOnDrag() override;
  void BeginDrawOn(TGraphPort& port) override;
  void EndDrawOn(TGraphPort& port) override;
  void LogicalToDevice(std::span<TPoint> points) override;
  void DeviceToLogical(std::span<TPoint> points) override;
  void BeginDrag() override;
  void EndDrag() override;
  void CapturePointer() override;
  void ReleasePointer() override;
  void BeginBufferedDrag(const TRect* clip) override;
  void FlushBufferedDrag() override;
  void ScrollIntoView(const TRect& rect) override;
  void UpdateCursor() override;
  void ShowCursor(std::uint16_t cursorId) override;
  bool ControlKeyDown() const override;
  void RefreshPointer() override;
  void PaintProgress() override;
  void Timer() override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override;
  void RectangleDone(const TRect& rect) override;
  void ZoomTo(std::int32_t zoom) override;
  void ZoomFit(std::uint8_t kind) override;
  void EmptyRectangleDone(const TPoint& p) override;
  void ResetZoom() override;
  void ZoomOut() override;
  void ZoomStepIn() override;
  void ApplyZoomState(const TZoomState& state) override;

  /// Zooms and keeps in view the selection, else the topmost object, else the same corner.
  void ZoomAndRecentre(std::int32_t zoom);

 private:
  /// Sets the port up for XOR: mix mode XOR, solid white pen, no brush.
  static void SetUpXor(TGraphPort& port);
  static void SetUpCopy(TGraphPort& port);
  void AttachDragPort();
  void DetachDragPort();
  void AutoScrollStep();
  void EnlargeByFiftieth(TRect& rect) const;

  TEditTable* surface_;
  std::unique_ptr<TGDIPEdScrPort> dragPortOwned_;
  std::unique_ptr<TGDIPEdScrPort> feedbackPortOwned_;
  /// The port that BeginFeedbackOnDrag makes on the drag port's context.
  std::unique_ptr<TEdScrPort> sharedFeedbackPort_;
  std::unique_ptr<TDeviceContext> dragContext_;
  std::unique_ptr<TDeviceContext> feedbackContext_;
  /// Contexts lent to other ports by BeginDrawOn until their EndDrawOn.
  std::vector<std::pair<TGraphPort*, std::unique_ptr<TDeviceContext>>> borrowed_;
  bool dragFeedbackEnabled_ = true;
};

}  // namespace ventrolo
