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

void TLocalHandler::PointerMove(const TPoint&, TPointerState) {}
void TLocalHandler::LeftButtonDown(const TPoint&, TPointerState) {}
void TLocalHandler::LeftButtonUp(const TPoint&, TPointerState) {}
TLocalHandler* TLocalHandler::BeginMove(const TPoint&, TPointerState) { return this; }
void TLocalHandler::EndMove(const TPoint&, TPointerState) {}
TLocalHandler* TLocalHandler::BeginPress(const TPoint&, TPointerState) { return this; }
TLocalHandler* TLocalHandler::BeginRelease(const TPoint&, TPointerState) { return this; }
void TLocalHandler::EndRelease(const TPoint&, TPointerState) {}
void TLocalHandler::LeftDoubleClick(const TPoint&, TPointerState) {}
void TLocalHandler::RightButtonDown(const TPoint&, TPointerState) {}
void TLocalHandler::KeyDown(std::uint16_t, bool) {}
void TLocalHandler::KeyUp(std::uint16_t, bool) {}
void TLocalHandler::KeyChar(std::uint16_t, bool) {}
void TLocalHandler::DrawFeedback() {}
void TLocalHandler::EraseFeedback() {}
void TLocalHandler::DrawDragFeedback(TGraphPort&) {}
void TLocalHandler::EraseDragFeedback(TGraphPort&) {}
std::uint16_t TLocalHandler::GetCursor() { return 0; }
void TLocalHandler::Activate() {}
void TLocalHandler::Deactivate() {}
void TLocalHandler::NotifyWhileActive() {}
void TLocalHandler::NotifyOrDefer() {}
void TLocalHandler::ObjectsDeleted() {}
bool TLocalHandler::Command(std::int32_t) { return false; }
void TLocalHandler::Timer() {}
void TLocalHandler::SetCommandState(std::int32_t, std::uint8_t) {}
bool TLocalHandler::GetSelectionBounds(TRect&) { return false; }

bool TLocalHandler::GetContentBounds(TRect& rect) {
  TPicture* page = owner_->Page();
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
void TLocalHandler::BeforePaint() {}
void TLocalHandler::AfterPaint() {}
std::int32_t TLocalHandler::GetModeId() { return 0; }

}  // namespace ventrolo
