#include "editor/core/edit_tool.h"

namespace ventrolo {

void TEditTool::PointerMove(const TPoint&, TPointerState) {}
void TEditTool::LeftButtonDown(const TPoint&, TPointerState) {}
void TEditTool::LeftButtonUp(const TPoint&, TPointerState) {}
void TEditTool::LeftDoubleClick(const TPoint&, TPointerState) {}
void TEditTool::RightButtonDown(const TPoint&, TPointerState) {}
void TEditTool::AuxPointerEvent(const TPoint&, TPointerState) {}
void TEditTool::KeyDown(std::uint16_t, bool) {}
void TEditTool::KeyUp(std::uint16_t, bool) {}
void TEditTool::KeyChar(std::uint16_t, bool) {}
void TEditTool::DrawFeedback() {}
void TEditTool::EraseFeedback() {}
void TEditTool::DrawDragFeedback(TGraphPort&) {}
void TEditTool::EraseDragFeedback(TGraphPort&) {}
std::uint16_t TEditTool::GetCursor() { return 0; }
void TEditTool::Activate() {}
void TEditTool::Deactivate() {}
void TEditTool::NotifyWhileActive() {}
void TEditTool::ObjectsDeleted() {}
void TEditTool::Timer() {}
void TEditTool::BeforePaint() {}
void TEditTool::AfterPaint() {}

}  // namespace ventrolo
