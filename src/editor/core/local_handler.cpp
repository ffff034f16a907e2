#include "editor/core/local_handler.h"

#include "document/objects/graph_object.h"
#include "document/pages/picture.h"
#include "editor/core/act_tracer.h"
#include "editor/core/base_handler.h"

namespace ventrolo {

TLocalHandler::TLocalHandler(TGrBaseHandler& owner) : owner_(&owner) {}

TLocalHandler::~TLocalHandler() = default;

void TLocalHandler::SetActionTracer(std::unique_ptr<TBaseEditorActTracer> tracer) { actionTracer_ = std::move(tracer); }

bool TLocalHandler::TraceLocalAction(std::uint16_t code, std::int32_t a, std::int32_t b) {
  return actionTracer_ && actionTracer_->Trace(code, a, b) != 0;
}

void TLocalHandler::Init() {}

TEditTool* TLocalHandler::CurrentTool() const { return nullptr; }

void TLocalHandler::ToTool(void (TEditTool::*hook)()) const {
  if (TEditTool* tool = CurrentTool()) (tool->*hook)();
}

TEditTool* TLocalHandler::BeginMove(const TPoint&, TPointerState) { return CurrentTool(); }
void TLocalHandler::EndMove(const TPoint&, TPointerState) {}
TEditTool* TLocalHandler::BeginPress(const TPoint&, TPointerState) { return CurrentTool(); }
TEditTool* TLocalHandler::BeginRelease(const TPoint&, TPointerState) { return CurrentTool(); }
void TLocalHandler::EndRelease(const TPoint&, TPointerState) {}
TEditTool* TLocalHandler::BeginDoubleClick(const TPoint&, TPointerState) { return CurrentTool(); }
TEditTool* TLocalHandler::BeginRightPress(const TPoint&, TPointerState) { return CurrentTool(); }
TEditTool* TLocalHandler::BeginAuxPress(const TPoint&, TPointerState) { return CurrentTool(); }
TEditTool* TLocalHandler::BeginKeyDown(std::uint16_t, bool) { return CurrentTool(); }
TEditTool* TLocalHandler::BeginKeyChar(std::uint16_t, bool) { return CurrentTool(); }

void TLocalHandler::DrawFeedback() { ToTool(&TEditTool::DrawFeedback); }
void TLocalHandler::EraseFeedback() { ToTool(&TEditTool::EraseFeedback); }
void TLocalHandler::DrawDragFeedback(TGraphPort& port) {
  if (TEditTool* tool = CurrentTool()) tool->DrawDragFeedback(port);
}
void TLocalHandler::EraseDragFeedback(TGraphPort& port) {
  if (TEditTool* tool = CurrentTool()) tool->EraseDragFeedback(port);
}
std::uint16_t TLocalHandler::GetCursor() {
  TEditTool* tool = CurrentTool();
  return tool != nullptr ? tool->GetCursor() : 0;
}
void TLocalHandler::Timer() { ToTool(&TEditTool::Timer); }
void TLocalHandler::BeforePaint() { ToTool(&TEditTool::BeforePaint); }
void TLocalHandler::AfterPaint() { ToTool(&TEditTool::AfterPaint); }
void TLocalHandler::Activate() { ToTool(&TEditTool::Activate); }
void TLocalHandler::Deactivate() { ToTool(&TEditTool::Deactivate); }
void TLocalHandler::NotifyWhileActive() { ToTool(&TEditTool::NotifyWhileActive); }
void TLocalHandler::ObjectsDeleted() { ToTool(&TEditTool::ObjectsDeleted); }
void TLocalHandler::NotifyOrDefer() {}
bool TLocalHandler::Command(std::int32_t) { return false; }
void TLocalHandler::SetCommandState(std::int32_t, std::uint8_t) {}
bool TLocalHandler::GetSelectionBounds(TRect&) { return false; }

bool TLocalHandler::GetContentBounds(TRect& rect) {
  TPicture* page = Owner().Page();
  if (page == nullptr || page->ObjectCount() == 0) return false;
  rect = page->GetBoundsRect();
  return true;
}

bool TLocalHandler::IsSelectionEmpty() { return true; }
void TLocalHandler::CopySelectionTo(TPicture&) {}
bool TLocalHandler::InsertPicture(TPicture&) { return false; }
void TLocalHandler::SetSelection() {}
void TLocalHandler::SelectObjects(std::int32_t, std::int32_t) {}
void TLocalHandler::DeleteSelection() {}
void TLocalHandler::ResumeMode() {}
void TLocalHandler::GetSelection(TObjectList&) {}
void TLocalHandler::TakeSelection(const TObjectList&) {}
bool TLocalHandler::GiveUndoNotice() { return false; }
void TLocalHandler::BeforeActionRun(std::int32_t) {}
void TLocalHandler::DoIdleWork() {}
bool TLocalHandler::HasIdleWork() { return false; }
bool TLocalHandler::LocalRequest(std::int32_t, std::int32_t) { return false; }
void TLocalHandler::AcceptObject(std::unique_ptr<TGraphObject> object) { object.reset(); }
std::int32_t TLocalHandler::GetModeId() { return 0; }

}  // namespace ventrolo
