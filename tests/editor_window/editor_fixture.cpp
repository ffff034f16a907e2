#include "editor_fixture.h"

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/molecule_fixture.h"
#include "ports/port/graph_port.h"

namespace ventrolo::test {

void TBandHandler::LeftButtonDown(const TPoint& p, TPointerState) {
  lastDown = p;
  ++downs;
  start = end = p;
  dragging = true;
  Owner().BeginDrag();
  if (TGraphPort* port = Owner().DragPort()) Owner().DrawDragFeedback(*port);
}

void TBandHandler::PointerMove(const TPoint& p, TPointerState) {
  if (!dragging) return;
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) Owner().EraseDragFeedback(*port);
  end = p;
  if (port != nullptr) Owner().DrawDragFeedback(*port);
}

void TBandHandler::LeftButtonUp(const TPoint& p, TPointerState) {
  if (!dragging) return;
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  end = p;
  dragging = false;
  Owner().EndDrag();
  TPicture& page = *Owner().Page();
  const TPenStyle* pen = page.AddStyleAs(TPenStyle(TGrPenInfo{8, kPenSolid, RGBColor(0, 0, 160)}));
  TGraphObject* line =
      page.Insert(std::make_unique<TDrawLine>(&page, static_cast<float>(start.X), static_cast<float>(start.Y),
                                              static_cast<float>(end.X), static_cast<float>(end.Y), pen, nullptr));
  page.ReleaseStyle(pen);
  if (line != nullptr) Owner().Invalidate(line->GetBoundsRect(), false);
}

void TBandHandler::LeftDoubleClick(const TPoint&, TPointerState) { ++doubleClicks; }

void TBandHandler::DrawDragFeedback(TGraphPort& port) {
  if (!dragging) return;
  port.Brush().SetNone();
  port.Rectangle(start.X, start.Y, end.X, end.Y);
}

bool TBandHandler::Command(std::int32_t id) {
  commands.push_back(id);
  return false;
}

void EditorTest::SetUp() {
  RegisterDrawingKinds();
  OpenEditor("Editor test", band);
}

std::string EditorTest::Difference(const TRasterImage& a, const TRasterImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  TRect box{a.Width(), a.Height(), -1, -1};
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      ++count;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
    }
  }
  return std::to_string(count) + " pixels in " + std::to_string(box.Left) + "," + std::to_string(box.Top) + " - " +
         std::to_string(box.Right) + "," + std::to_string(box.Bottom);
}

}  // namespace ventrolo::test
