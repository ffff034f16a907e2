// The structure undo recorder. The edit front reports what is about to change (a page object, a molecule
// made by the step, the whole page); the recorder keeps a copy of what was there and, when the step ends
// (CloseAction), turns the records into one action of the editor's history. Undoing the action puts the
// copies back and keeps what they replace, so that Redo can bring the later state again.
//
// While the front changes molecules it makes the recorder the model's current tracer (a TUndoTracerScope),
// so that the model's own merging of molecules reports here too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

class TEdBond;
class TGrBaseHandler;
class TGraphDocument;
class TGraphObject;
class TPicture;

class TStructureUndoRecorder : public TBaseObject, public TStructureUndoTracer {
 public:
  /// Records on the handler's page and gives its actions to the handler's history.
  explicit TStructureUndoRecorder(TGrBaseHandler& handler);
  ~TStructureUndoRecorder() override;

  /// The object is about to change or go; its present state is kept once per action. The model reports
  /// the molecules that its merges change here too (TStructureUndoTracer).
  void RecordBeforeChange(const TGraphObject& object) override;
  /// The object stands on the page but was made by the open action: it has no earlier state.
  void RecordMade(const TGraphObject& object);
  /// Every object of the page is about to change or go.
  void RecordPage();
  /// Opens the action without recording: objects added behind the page's present ones are its change.
  void Open();
  /// Drops the open action: its step changed nothing.
  void WithdrawRecord();
  /// Ends the gesture: what was recorded since the last close becomes one action of the history.
  void CloseAction();

  TGrBaseHandler& Handler() const { return *handler_; }

  class TAction;

 private:
  TAction& OpenAction();
  /// No page, or the history runs an action: nothing is recorded.
  bool Quiet() const;

  TGrBaseHandler* handler_;
  /// The document whose picture holds the kept copies and their styles; the actions of the history share
  /// it, so that it outlives every copy.
  std::shared_ptr<TGraphDocument> holding_;
  std::unique_ptr<TAction> open_;
};

/// Makes a recorder the model's current tracer for the life of the scope; the old one comes back after.
class TUndoTracerScope {
 public:
  explicit TUndoTracerScope(TStructureUndoTracer* tracer);
  ~TUndoTracerScope();
  TUndoTracerScope(const TUndoTracerScope&) = delete;
  TUndoTracerScope& operator=(const TUndoTracerScope&) = delete;

 private:
  TStructureUndoTracer* previous_;
};

}  // namespace ventrolo
