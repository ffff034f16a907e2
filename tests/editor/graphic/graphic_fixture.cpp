#include "graphic_fixture.h"

#include <fmt/format.h>

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "editor/core/editor_ids.h"
#include "editor/core/local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

TGraphicBaseHandler::TGraphicBaseHandler() { SetTracer(std::make_unique<TRecordingTracer>(traces)); }

bool TGraphicBaseHandler::Command(std::int32_t id) {
  if (id != kCmCopySelection || clipboard == nullptr || Current() == nullptr) return TGrBaseHandler::Command(id);
  Current()->CopySelectionTo(*clipboard);
  return clipboard->ObjectCount() > 0;
}

GraphicPage::GraphicPage() {
  RegisterElementsAndDrawingKinds();
  auto owned = std::make_unique<TDrawLocalHandler>(base);
  handler = owned.get();
  base.AddLocalHandler(std::move(owned));
  handler->SetActionTracer(std::make_unique<TRecordingTracer>(localTraces));
  base.SetLocalHandler(handler);
  base.ActivateLocal();
  Choose(kModeSelect);
}

void GraphicPage::Choose(std::int32_t tool) { ASSERT_TRUE(ChooseGraphicTool(*handler, tool)) << tool; }

void GraphicPage::Click(TPoint p, TPointerState keys) { ClickAt(base, p, keys); }

void GraphicPage::DoubleClick(TPoint p) {
  Click(p);
  base.LeftDoubleClick(p, kLeftHeld);
  base.LeftButtonUp(p, {});
}

void GraphicPage::Drag(TPoint from, TPoint to, TPointerState keys) { DragFromTo(base, from, to, keys); }

void GraphicPage::Key(std::uint16_t key) {
  base.KeyDown(key, false);
  base.KeyUp(key, false);
}

void GraphicPage::Type(std::string_view text) {
  for (const char c : text) base.KeyChar(static_cast<unsigned char>(c), false);
}

void GraphicPage::TypeNewText(TPoint at, std::string_view text) {
  Choose(kModeText);
  Click(at);
  Type(text);
}

TGraphObject* GraphicPage::AddRect(float left, float top, float right, float bottom) {
  TPicture& page = Page();
  const TPenStyle* pen = page.AddStyleAs(TPenStyle(TGrPenInfo{}));
  const TBrushStyle* brush = page.AddStyleAs(TBrushStyle(TGrBrushInfo{kBrushSolid, 0xFFFFFF}));
  TGraphObject* object = page.Insert(std::make_unique<TDrawRect>(&page, left, top, right, bottom, pen, brush));
  page.ReleaseStyle(pen);
  page.ReleaseStyle(brush);
  return object;
}

TGraphObject* GraphicPage::AddLine(float x1, float y1, float x2, float y2) {
  TPicture& page = Page();
  const TPenStyle* pen = page.AddStyleAs(TPenStyle(TGrPenInfo{}));
  TGraphObject* object = page.Insert(std::make_unique<TDrawLine>(&page, x1, y1, x2, y2, pen, nullptr));
  page.ReleaseStyle(pen);
  return object;
}

std::string GraphicPage::Snapshot() const {
  std::string text;
  for (const TGraphObject* object : Page().Objects()) {
    const TRect r = RRectToRect(object->GetBounds());
    text += fmt::format("{}({},{},{},{}) ", object->Kind, r.Left, r.Top, r.Right, r.Bottom);
  }
  return text;
}

std::string GraphicPage::CommandState(std::int32_t id) const {
  const std::string enabled = fmt::format("{}:{}:1", kTraceCommandEnabled, id);
  const std::string disabled = fmt::format("{}:{}:0", kTraceCommandEnabled, id);
  for (auto at = localTraces.rbegin(); at != localTraces.rend(); ++at) {
    if (*at == enabled) return "enabled";
    if (*at == disabled) return "disabled";
  }
  return "";
}

bool GraphicPage::CommandChecked(std::int32_t id) const {
  const std::string checked = fmt::format("{}:{}:1", kTraceCommandChecked, id);
  const std::string unchecked = fmt::format("{}:{}:0", kTraceCommandChecked, id);
  for (auto at = localTraces.rbegin(); at != localTraces.rend(); ++at) {
    if (*at == checked) return true;
    if (*at == unchecked) return false;
  }
  return false;
}

}  // namespace ventrolo::test
