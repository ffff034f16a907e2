// A page edited through the base handler and the page handler of graphic objects without a window: the
// tests choose a tool and send presses, moves, releases and keys in page units, as the surface would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/base_handler.h"
#include "editor/core/test_handlers.h"
#include "editor/graphic/draw_local_handler.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

/// Keeps the trace events; zooms by the state alone; a drag has no ports.
class TGraphicBaseHandler : public TGrBaseHandler {
 public:
  TGraphicBaseHandler();
  void ZoomTo(std::int32_t zoom) override { SetZoom(zoom); }
  void BeginFeedback() override {}
  void EndFeedback() override {}
  void BeginBufferedDrag(const TRect*) override { BeginDrag(); }
  void FlushBufferedDrag() override {}
  /// Copying the selection, as the window does it, into the clipboard picture when there is one.
  bool Command(std::int32_t id) override;

  std::vector<std::string> traces;
  TPicture* clipboard = nullptr;
};

class GraphicPage : public ::testing::Test {
 protected:
  GraphicPage();

  void Choose(std::int32_t tool);
  void Click(TPoint p, TPointerState keys = {});
  void DoubleClick(TPoint p);
  void Drag(TPoint from, TPoint to, TPointerState keys = {});
  void Key(std::uint16_t key);
  /// Each character as a key press with its character message.
  void Type(std::string_view text);
  /// With the text tool, a click at the point and the text typed into the new text it starts.
  void TypeNewText(TPoint at, std::string_view text);
  void Command(std::int32_t id) { base.Command(id); }

  TPicture& Page() const { return *base.Page(); }
  TDrawSelector& Selector() const { return handler->Selector(); }
  /// Adds a rectangle (or a line) straight onto the page.
  TGraphObject* AddRect(float left, float top, float right, float bottom);
  TGraphObject* AddLine(float x1, float y1, float x2, float y2);
  /// The kinds and rounded bounds of every object of the page, in page order.
  std::string Snapshot() const;
  /// The last state published for the command: "enabled", "disabled", or "" when none was.
  std::string CommandState(std::int32_t id) const;
  /// Whether the command was last published as checked.
  bool CommandChecked(std::int32_t id) const;

  TGraphicBaseHandler base;
  TDrawLocalHandler* handler = nullptr;
  /// What the page handler reported through its own action tracer.
  std::vector<std::string> localTraces;
};

}  // namespace ventrolo::test
