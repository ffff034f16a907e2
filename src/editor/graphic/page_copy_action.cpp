#include "editor/graphic/page_copy_action.h"

#include <exception>
#include <utility>
#include <vector>

#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/history_copy.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"

namespace ventrolo {

namespace {

/// Copies of the source's objects into the target, in order; an object that cannot be copied is left out.
/// Answers the copy of each object of the source, null for one left out.
std::vector<TGraphObject*> CopyObjects(const TPicture& source, TPicture& target) {
  std::vector<TGraphObject*> copies;
  copies.reserve(static_cast<std::size_t>(source.ObjectCount()));
  for (const TGraphObject* object : source.Objects()) {
    std::unique_ptr<TGraphObject> copy;
    try {
      copy = CopyForHistory(*object, target);
    } catch (const std::exception&) {
      copy.reset();
    }
    copies.push_back(copy ? target.Insert(std::move(copy)) : nullptr);
  }
  return copies;
}

}  // namespace

TPageCopyAction::TPageCopyAction(TGraphActionList& list, TLocalHandler* localHandler)
    : TBaseActionInfo(list, localHandler) {}

std::unique_ptr<TPageCopyAction> TPageCopyAction::Record(TGraphActionList& list, TLocalHandler* localHandler,
                                                         std::string name) {
  std::unique_ptr<TPageCopyAction> action(new TPageCopyAction(list, localHandler));
  action->SetName(std::move(name));
  if (!action->CopyPage()) return nullptr;
  return action;
}

bool TPageCopyAction::CopyPage() {
  TGrBaseHandler& handler = List().Handler();
  TPicture* page = handler.Page();
  TPicture* copy = EnsurePageCopy();
  if (page == nullptr || copy == nullptr || handler.Document() == nullptr) return false;
  pageIndex_ = handler.Document()->CurrentIndex();
  copy->FreeAll();
  const std::vector<TGraphObject*> copies = CopyObjects(*page, *copy);
  // The monomers are named by the places of the copies, which are those of the objects that were copied.
  std::vector<const TGraphObject*> copied;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (copies[i] != nullptr) copied.push_back(page->GetObject(static_cast<std::int32_t>(i)));
  }
  monomers_ = TMonomerSnapshot::Take(*page, copied);
  copied_ = copy->ObjectCount();
  return true;
}

std::unique_ptr<TBaseActionInfo> TPageCopyAction::Execute() {
  TGrBaseHandler& handler = List().Handler();
  TGraphDocument* document = handler.Document();
  if (document == nullptr || PageCopy() == nullptr) return nullptr;
  if (document->CurrentIndex() != pageIndex_ && document->GetPagePicture(pageIndex_) != nullptr) {
    document->SetCurrentPage(pageIndex_);
    handler.PageChanged();
  }
  TPicture* page = handler.Page();
  if (page == nullptr) return nullptr;
  std::unique_ptr<TPageCopyAction> reverse(new TPageCopyAction(List(), LocalHandler()));
  reverse->SetName(Name().value_or(std::string()));
  if (!reverse->CopyPage()) reverse.reset();
  // Every local handler lets go of the page's objects before they are replaced.
  handler.BroadcastObjectsDeleted();
  page->FreeAll();
  monomers_.Restore(*page, CopyObjects(*PageCopy(), *page));
  return reverse;
}

bool TPageCopyAction::RestoreContext() {
  if (!TBaseActionInfo::RestoreContext()) return false;
  List().Handler().InvalidateAll();
  return true;
}

std::string DrawActionName(std::uint8_t code) {
  switch (code) {
    case kActOrder:
      return "Order";
    case kActGroup:
      return "Group";
    case kActUngroup:
      return "Ungroup";
    case kActAlign:
      return "Align";
    case kActFlip:
      return "Flip";
    case kActQuarterTurn:
      return "Turn";
    case kActAnnotate:
      return "Annotate spectrum";
    case kActToPolygons:
      return "Convert to polygons";
    case kActJoinLines:
      return "Join lines";
    case kActStyle:
      return "Change style";
    case kActDelete:
      return "Delete";
    case kActMove:
      return "Move";
    case kActRotate:
      return "Rotate";
    case kActScale:
      return "Resize";
    case kActCreate:
      return "Draw";
    case kActText:
      return "Typing";
    case kActDuplicate:
      return "Duplicate";
    case kActFitWidth:
    case kActFitHeight:
      return "Fit to page";
    case kActInsertRow:
      return "Insert row";
    case kActInsertColumn:
      return "Insert column";
    case kActDeleteRows:
      return "Delete rows";
    case kActDeleteColumns:
      return "Delete columns";
    case kActRowHeight:
      return "Row height";
    case kActColumnWidth:
      return "Column width";
    default:
      return "Table";
  }
}

void TDrawActionRecorder::TraceAction(std::uint8_t code, std::uint8_t) { Record(code); }

void TDrawActionRecorder::TraceActionWith(std::uint8_t code, std::uint8_t, std::int32_t, std::int32_t) { Record(code); }

void TDrawActionRecorder::Record(std::uint8_t code) {
  if (!CanRecord()) return;
  // What a structure gesture left open is its own action, before this one.
  Owner().Owner().QueryGiveUndoNotice();
  List()->AddAction(TPageCopyAction::Record(*List(), &Owner(), DrawActionName(code)));
}

}  // namespace ventrolo
