#include "editor/graphic/graph_action_list.h"

#include <utility>

#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/edit_history.h"

namespace ventrolo {

// --- TBaseActionInfo ---------------------------------------------------------------------------------------

TBaseActionInfo::TBaseActionInfo(TGraphActionList& list, TLocalHandler* localHandler)
    : document_(list.Handler().Document()),
      list_(&list),
      localHandler_(localHandler),
      viewState_(list.Handler().ZoomState()) {}

TBaseActionInfo::~TBaseActionInfo() {
  if (pageCopy_ != nullptr) list_->ReleasePageCopy(std::exchange(pageCopy_, nullptr));
}

std::unique_ptr<TBaseActionInfo> TBaseActionInfo::Execute() { return nullptr; }

bool TBaseActionInfo::RestoreContext() {
  TGrBaseHandler& handler = list_->Handler();
  if (handler.Document() != document_) return false;
  if (list_->CurrentState() == TGraphActionList::State::Dropping) return true;
  if (localHandler_ != nullptr && handler.Current() != localHandler_) {
    handler.SetLocalHandler(localHandler_);
    if (handler.Current() != localHandler_) return false;
  }
  handler.ApplyZoomState(viewState_);
  return true;
}

bool TBaseActionInfo::BelongsTo(const TGraphDocument* document) const { return document_ == document; }

TPicture* TBaseActionInfo::EnsurePageCopy() {
  if (pageCopy_ == nullptr) pageCopy_ = list_->NewPageCopy();
  return pageCopy_;
}

// --- The list's groups in the editor's history --------------------------------------------------------------

/// One group of the list as one entry of the editor's history. The history runs its entries in the order
/// that the list's stacks hold their groups, so the entry needs to know only its list.
class TGraphActionList::TGroupEntry : public TUndoAction {
 public:
  TGroupEntry(TGraphActionList& list, std::string name) : list_(&list), name_(std::move(name)) {}
  void Undo() override { list_->Undo(); }
  void Redo() override { list_->Redo(); }
  std::string Name() const override { return name_; }
  bool Join(TUndoAction& later) override {
    const auto* entry = dynamic_cast<const TGroupEntry*>(&later);
    return entry != nullptr && entry->list_ == list_;
  }

 private:
  TGraphActionList* list_;
  std::string name_;
};

// --- TGraphActionList ----------------------------------------------------------------------------------------

TGraphActionList::TGraphActionList(TGrBaseHandler& handler) : handler_(&handler) {
  try {
    undoDocument_ = TGraphDocument::CreateUndo();
  } catch (const std::exception&) {
    undoDocument_.reset();
  }
}

TGraphActionList::~TGraphActionList() {
  // The actions hand their page copies back to the undo document, so they go first.
  undo_.FreeAll();
  redo_.FreeAll();
  undoDocument_.reset();
}

std::int32_t TGraphActionList::GroupCount() const {
  std::int32_t groups = 0;
  for (const TBaseActionInfo* action : undo_) {
    if (!action->Joined) ++groups;
  }
  return groups;
}

void TGraphActionList::AddAction(std::unique_ptr<TBaseActionInfo> action) {
  if (!action) return;
  // Recorded while this list or the editor's history replays: dropped, as the history would drop it.
  if (state_ != State::Idle) return;
  if (history_ != nullptr && history_->CurrentState() != TEditHistory::State::Idle) return;
  redo_.FreeAll();
  // In the editor's history the history's watcher marks the document.
  if (history_ == nullptr && action->ChangesDocument() && action->Document() != nullptr)
    action->Document()->SetModified(true);
  while (GroupCount() >= kActionGroupLimit) undo_.AtFree(0);
  // A group never starts with a joined action.
  if (!undo_.IsEmpty()) undo_.First()->Joined = false;
  std::string name = action->Name().value_or(std::string());
  undo_.Push(std::move(action));
  if (history_ != nullptr) history_->Add(std::make_unique<TGroupEntry>(*this, std::move(name)));
  HistoryChanged();
}

void TGraphActionList::JoinLast() {
  if (state_ != State::Idle || undo_.Count() < 2) return;
  // In the editor's history the group's entries must stand side by side to become one.
  if (history_ != nullptr && !history_->MergeLatest()) return;
  undo_.Last()->Joined = true;
  HistoryChanged();
}

void TGraphActionList::DropLast() {
  if (state_ != State::Idle) return;
  if (!undo_.IsEmpty()) undo_.AtFree(undo_.Count() - 1);
  redo_.FreeAll();
  HistoryChanged();
}

bool TGraphActionList::Replay(TColl<TBaseActionInfo>& from, TColl<TBaseActionInfo>& to, State running) {
  if (from.IsEmpty()) return false;
  state_ = running;
  std::unique_ptr<TBaseActionInfo> action = from.Pop();
  const bool joined = action->Joined;
  // An action of another document is never executed there: the history no longer fits the document.
  if (!action->BelongsTo(handler_->Document())) {
    action.reset();
    undo_.FreeAll();
    redo_.FreeAll();
    state_ = State::Idle;
    HistoryChanged();
    return false;
  }
  if (action->LocalHandler() != nullptr && handler_->Current() != action->LocalHandler()) {
    handler_->SetLocalHandler(action->LocalHandler());
  }
  if (handler_->Current() != nullptr) handler_->Current()->BeforeActionRun(0);
  std::unique_ptr<TBaseActionInfo> reverse;
  try {
    reverse = action->Execute();
  } catch (const std::exception&) {
    reverse.reset();
  }
  if (reverse) {
    reverse->Joined = joined;
    to.Push(std::move(reverse));
  } else {
    to.FreeAll();
  }
  if (!action->RestoreContext()) {
    undo_.FreeAll();
    redo_.FreeAll();
  }
  action.reset();
  state_ = State::Idle;
  return joined;
}

void TGraphActionList::Undo() {
  if (undo_.IsEmpty()) return;
  while (Replay(undo_, redo_, State::Undoing)) {
  }
  HistoryChanged();
}

void TGraphActionList::Redo() {
  if (redo_.IsEmpty()) return;
  Replay(redo_, undo_, State::Redoing);
  // The reverse of a group's first action carries no join; what follows it on the redo stack does.
  while (!redo_.IsEmpty() && redo_.Last()->Joined) Replay(redo_, undo_, State::Redoing);
  HistoryChanged();
}

void TGraphActionList::DropLastGroup() {
  bool joined = true;
  while (joined && !undo_.IsEmpty()) {
    state_ = State::Dropping;
    std::unique_ptr<TBaseActionInfo> action = undo_.Pop();
    joined = action->Joined;
    if (!action->RestoreContext()) {
      undo_.FreeAll();
      redo_.FreeAll();
    }
    action.reset();
    state_ = State::Idle;
  }
  HistoryChanged();
}

void TGraphActionList::DropActionsOf(const TGraphDocument* document) {
  redo_.FreeAll();
  for (std::int32_t index = undo_.Count(); index-- > 0;) {
    if (undo_.At(index)->BelongsTo(document)) undo_.AtFree(index);
  }
  HistoryChanged();
}

void TGraphActionList::ClearAll() {
  undo_.FreeAll();
  redo_.FreeAll();
}

std::optional<std::string> TGraphActionList::UndoName() const {
  return undo_.IsEmpty() ? std::nullopt : undo_.Last()->Name();
}

std::optional<std::string> TGraphActionList::RedoName() const {
  return redo_.IsEmpty() ? std::nullopt : redo_.Last()->Name();
}

TPicture* TGraphActionList::NewPageCopy() {
  if (!undoDocument_) return nullptr;
  undoDocument_->SetCurrentPage(undoDocument_->PageCount() - 1);
  TPicture* taken = undoDocument_->CurrentPicture();
  undoDocument_->AddPage();
  undoDocument_->SetCurrentPage(undoDocument_->PageCount() - 1);
  return taken;
}

void TGraphActionList::ReleasePageCopy(TPicture* picture) {
  if (picture == nullptr || !undoDocument_) return;
  TDocumentPage* page = undoDocument_->FindPageByPicture(picture);
  if (page == nullptr) return;
  undoDocument_->SetCurrentPage(undoDocument_->IndexOfPage(page));
  undoDocument_->DeletePage(page);
}

void TGraphActionList::HistoryChanged() { handler_->HistoryChanged(); }

// --- TBaseDrawActionTracer -----------------------------------------------------------------------------------

TBaseDrawActionTracer::TBaseDrawActionTracer(TDrawLocalHandler& owner, TGraphActionList* list)
    : owner_(&owner), list_(list) {}

void TBaseDrawActionTracer::TraceAction(std::uint8_t, std::uint8_t) {}
void TBaseDrawActionTracer::TraceActionWith(std::uint8_t, std::uint8_t, std::int32_t, std::int32_t) {}
bool TBaseDrawActionTracer::TraceObject(const TGraphObject*) { return false; }

bool TBaseDrawActionTracer::CanRecord() const {
  return list_ != nullptr && list_->CurrentState() == TGraphActionList::State::Idle;
}

}  // namespace ventrolo
