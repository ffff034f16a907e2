#include "editor/core/structure_undo.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "document/objects/graph_object.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/history_copy.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer_snapshot.h"

namespace ventrolo {

namespace {

/// One object of the page in one of the two states of an action: either the very object that the other
/// state has too (unchanged by the action), or a copy kept in the recorder's picture.
struct TSlot {
  std::int32_t sharedWith = -1;
  std::unique_ptr<TGraphObject> kept;
};

/// A copy of the object into the picture; null when the object cannot be copied (its state is then not
/// restorable, and the slot is dropped).
std::unique_ptr<TGraphObject> CopyInto(const TGraphObject& object, TPicture& picture) {
  try {
    return CopyForHistory(object, picture);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

/// One gesture: the page's objects before and after it. Objects that the gesture did not touch are shared
/// by both states and never copied. The earlier state of a changed object is copied when it is reported;
/// its later state only when the action is first undone, so a gesture costs one copy of what it changed.
/// The page's monomers are kept for each state on their own: one may span a changed molecule and one that
/// both states share.
class TStructureUndoRecorder::TAction : public TUndoAction {
 public:
  TAction(TPicture& page, std::shared_ptr<TGraphDocument> holding)
      : holdingDocument_(std::move(holding)),
        page_(&page),
        holding_(holdingDocument_->CurrentPicture()),
        beforeMonomers_(TMonomerSnapshot::Take(page)) {
    for (TGraphObject* object : page.Objects()) beforeObjects_.push_back(object);
  }

  void RecordBefore(const TGraphObject* object) {
    if (object == nullptr || kept_.contains(object)) return;
    const auto at = std::find(beforeObjects_.begin(), beforeObjects_.end(), object);
    // An object made during the gesture has no earlier state.
    if (at == beforeObjects_.end()) return;
    kept_.emplace(object, CopyInto(*object, *holding_));
  }

  /// The object was made by the gesture, although it stood on the page when the action opened.
  void ForgetBefore(const TGraphObject* object) {
    const auto at = std::find(beforeObjects_.begin(), beforeObjects_.end(), object);
    if (at != beforeObjects_.end() && !kept_.contains(object)) *at = nullptr;
  }

  /// Freezes both states; false when the gesture left the page as it was.
  bool Close() {
    std::vector<TGraphObject*> afterObjects;
    for (TGraphObject* object : page_->Objects()) afterObjects.push_back(object);
    std::unordered_map<const TGraphObject*, std::int32_t> afterIndex;
    for (std::size_t i = 0; i < afterObjects.size(); ++i)
      afterIndex.emplace(afterObjects[i], static_cast<std::int32_t>(i));
    bool changed = afterObjects.size() != beforeObjects_.size();
    after_.resize(afterObjects.size());
    for (std::size_t i = 0; i < beforeObjects_.size(); ++i) {
      const TGraphObject* object = beforeObjects_[i];
      TSlot slot;
      const auto kept = kept_.find(object);
      const auto found = object != nullptr ? afterIndex.find(object) : afterIndex.end();
      if (kept == kept_.end() && found != afterIndex.end()) {
        slot.sharedWith = found->second;
        after_[static_cast<std::size_t>(found->second)].sharedWith = static_cast<std::int32_t>(i);
        if (found->second != static_cast<std::int32_t>(i)) changed = true;
      } else {
        if (kept != kept_.end()) slot.kept = std::move(kept->second);
        changed = true;
      }
      before_.push_back(std::move(slot));
    }
    // The later state is the page itself until the action is first undone: it is copied then, as the
    // objects that the undo takes off the page go.
    kept_.clear();
    beforeObjects_.clear();
    return changed;
  }

  void Undo() override { Apply(before_, beforeMonomers_, after_, afterMonomers_); }
  void Redo() override { Apply(after_, afterMonomers_, before_, beforeMonomers_); }

 private:
  /// Rebuilds the page as the target state; the page holds the other state now, and an object of it that
  /// has no kept copy yet is copied before it goes.
  void Apply(const std::vector<TSlot>& target, const TMonomerSnapshot& targetMonomers, std::vector<TSlot>& current,
             TMonomerSnapshot& currentMonomers) {
    currentMonomers = TMonomerSnapshot::Take(*page_);
    std::vector<std::unique_ptr<TGraphObject>> live;
    while (page_->ObjectCount() > 0) live.push_back(page_->RemoveObjectAt(page_->ObjectCount() - 1));
    std::reverse(live.begin(), live.end());
    for (std::size_t i = 0; i < live.size() && i < current.size(); ++i) {
      TSlot& slot = current[i];
      if (slot.sharedWith < 0 && !slot.kept && live[i]) slot.kept = CopyInto(*live[i], *holding_);
    }
    // The objects that both states share stay; the others go before the kept copies come back.
    std::vector<std::unique_ptr<TGraphObject>> rebuilt(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
      const std::int32_t shared = target[i].sharedWith;
      if (shared >= 0 && static_cast<std::size_t>(shared) < live.size())
        rebuilt[i] = std::move(live[static_cast<std::size_t>(shared)]);
    }
    for (auto& gone : live) {
      if (gone) gone->BeforeDelete();
    }
    live.clear();
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (!rebuilt[i] && target[i].kept) rebuilt[i] = CopyInto(*target[i].kept, *page_);
    }
    std::vector<TGraphObject*> placed(rebuilt.size());
    for (std::size_t i = 0; i < rebuilt.size(); ++i) {
      if (rebuilt[i]) placed[i] = page_->Insert(std::move(rebuilt[i]));
    }
    targetMonomers.Restore(*page_, placed);
  }

  /// First, so that it goes last: the copies below live in its picture.
  std::shared_ptr<TGraphDocument> holdingDocument_;
  TPicture* page_;
  TPicture* holding_;
  /// While the action is open: the page's objects when it opened, and copies of those reported.
  std::vector<const TGraphObject*> beforeObjects_;
  std::unordered_map<const TGraphObject*, std::unique_ptr<TGraphObject>> kept_;
  std::vector<TSlot> before_;
  std::vector<TSlot> after_;
  TMonomerSnapshot beforeMonomers_;
  /// Taken from the page whenever an undo leaves the later state.
  TMonomerSnapshot afterMonomers_;
};

TStructureUndoRecorder::TStructureUndoRecorder(TGrBaseHandler& handler)
    : handler_(&handler), holding_(std::shared_ptr<TGraphDocument>(TGraphDocument::CreateUndo())) {}

TStructureUndoRecorder::~TStructureUndoRecorder() {
  if (EditorState().StructureUndoTracer == this) EditorState().StructureUndoTracer = nullptr;
  open_.reset();
}

TStructureUndoRecorder::TAction& TStructureUndoRecorder::OpenAction() {
  if (!open_) open_ = std::make_unique<TAction>(*handler_->Page(), holding_);
  return *open_;
}

bool TStructureUndoRecorder::Quiet() const {
  return handler_->Page() == nullptr || handler_->History().CurrentState() != TEditHistory::State::Idle;
}

void TStructureUndoRecorder::RecordBeforeChange(const TGraphObject& object) {
  if (!Quiet()) OpenAction().RecordBefore(&object);
}

void TStructureUndoRecorder::RecordMade(const TGraphObject& object) {
  if (!Quiet()) OpenAction().ForgetBefore(&object);
}

void TStructureUndoRecorder::RecordPage() {
  if (Quiet()) return;
  TAction& action = OpenAction();
  for (const TGraphObject* object : handler_->Page()->Objects()) action.RecordBefore(object);
}

void TStructureUndoRecorder::Open() {
  if (!Quiet()) OpenAction();
}

void TStructureUndoRecorder::WithdrawRecord() { open_.reset(); }

void TStructureUndoRecorder::CloseAction() {
  if (!open_) return;
  std::unique_ptr<TAction> action = std::move(open_);
  if (action->Close()) handler_->History().Add(std::move(action));
}

TUndoTracerScope::TUndoTracerScope(TStructureUndoTracer* tracer)
    : previous_(std::exchange(EditorState().StructureUndoTracer, tracer)) {}

TUndoTracerScope::~TUndoTracerScope() { EditorState().StructureUndoTracer = previous_; }

}  // namespace ventrolo
