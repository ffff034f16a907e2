// The structure undo recorder. The molecule handler and its modes report what is about to change (a
// molecule named by its index in the page's object list, a bond, a molecule placed or absorbed, the whole
// page); the recorder keeps a copy of what was there and, when the gesture ends (CloseAction), turns the
// records into one action of the editor's history. Undoing the action puts the copies back and keeps what
// they replace, so that Redo can bring the later state again.
//
// While a drawing mode changes molecules it makes the recorder the model's current tracer (an
// TUndoTracerScope), so that the model's own merging of molecules reports here too. The recorder never
// refuses a report: an index that names nothing is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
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

/// The codes with which the model and the modes report.
enum TUndoCode : std::int32_t {
  kUndoPoint = 0,
  kUndoMolecule = 1,
  kUndoBond = 3,
  kUndoDeletion = 19,
  kUndoPageReplaced = 28,
  kUndoLinesAdded = 29,
};

class TStructureUndoRecorder : public TBaseObject, public TStructureUndoTracer {
 public:
  /// Records on the handler's page and gives its actions to the handler's history.
  explicit TStructureUndoRecorder(TGrBaseHandler& handler);
  ~TStructureUndoRecorder() override;

  // Reports of the model (TStructureUndoTracer).
  void RecordMoleculeBeforeChange(std::int32_t index, std::int32_t code) override;
  void RecordMoleculeRemoved(std::int32_t index, std::int32_t code) override;

  // Reports of the handler and the modes.
  /// A molecule was just placed at the index.
  void RecordPlacedMolecule(std::int32_t index, std::int32_t code);
  /// The bond's molecule is about to change.
  void RecordBondBeforeChange(const TEdBond& bond, std::int32_t code);
  /// Drops the open action: its step changed nothing.
  void WithdrawRecord();
  /// Ends the gesture: what was recorded since the last close becomes one action of the history.
  void CloseAction();
  /// A move of the selection is about to start: every object of the page is recorded, the graphic objects
  /// that the selection may hold as well as the molecules.
  void OpenMoveRecord(std::uint16_t kind);
  /// A move of one molecule is about to start.
  void OpenMoveRecord(std::uint16_t kind, std::int32_t index);
  /// A template is about to be placed: the whole page is recorded.
  void RecordPlacement();
  /// kUndoPoint closes the action; kUndoDeletion and kUndoPageReplaced record the whole page.
  void Notice(std::int32_t code);
  void SecondNotice(std::int32_t code);
  /// kUndoLinesAdded: objects from the index count on are added before the action closes.
  void CountedNotice(std::int32_t code, std::int32_t count);

  /// The name the next action gets in the menu ("Add bond"); cleared when the action closes.
  void SetActionName(std::string name) { actionName_ = std::move(name); }
  bool HasOpenAction() const { return open_ != nullptr; }
  TGrBaseHandler& Handler() const { return *handler_; }

  class TAction;

 private:
  TAction& OpenAction();
  /// The object is about to change or go; its present state is kept once per action.
  void RecordObject(const TGraphObject* object);
  void RecordWholePage();

  TGrBaseHandler* handler_;
  /// The document whose picture holds the kept copies and their styles; the actions of the history share
  /// it, so that it outlives every copy.
  std::shared_ptr<TGraphDocument> holding_;
  std::unique_ptr<TAction> open_;
  std::string actionName_;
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
