// The undo history of graphic editing. The page handler of graphic objects announces each edit to its
// tracer before the page changes; a recording tracer makes an action of it and adds it to this list.
// The list keeps two stacks of actions, at most 50 groups of them (an action may be joined to the one
// before it, and then goes back and forth together with it), and replays an action only in the document
// and view in which it was recorded.
//
// The list is one strand of the editor's one history: every group it holds stands there as one entry, so
// that Undo and Redo take graphic and structure edits back in the order in which they were made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/base_object.h"
#include "base/collection.h"
#include "editor/core/zoom_stack.h"

namespace ventrolo {

class TEditHistory;
class TGraphObject;
class TGrBaseHandler;
class TGraphActionList;
class TGraphDocument;
class TLocalHandler;
class TPicture;

/// Groups the history keeps.
inline constexpr std::int32_t kActionGroupLimit = 50;

/// One recorded action: where it happened, and optionally a page of the list's undo document for content.
class TBaseActionInfo : public TBaseObject {
 public:
  TBaseActionInfo(TGraphActionList& list, TLocalHandler* localHandler);
  ~TBaseActionInfo() override;
  TBaseActionInfo(const TBaseActionInfo&) = delete;
  TBaseActionInfo& operator=(const TBaseActionInfo&) = delete;

  /// Performs the action and answers the action that reverses it, or null when it cannot be reversed.
  virtual std::unique_ptr<TBaseActionInfo> Execute();
  /// After Execute: brings back the local handler and the view of the action; false when that is not
  /// possible (another document), which clears the history.
  virtual bool RestoreContext();
  virtual bool BelongsTo(const TGraphDocument* document) const;
  /// When true, adding the action marks its document as modified.
  virtual bool ChangesDocument() const { return true; }

  /// The page copy, taken from the list's undo document when the action first asks for it; null when the
  /// undo document could not be made.
  TPicture* EnsurePageCopy();
  TPicture* PageCopy() const { return pageCopy_; }

  /// Empty names stand for no name.
  const std::optional<std::string>& Name() const { return name_; }
  TGraphDocument* Document() const { return document_; }
  TGraphActionList& List() const { return *list_; }
  TLocalHandler* LocalHandler() const { return localHandler_; }
  const TZoomState& ViewState() const { return viewState_; }

  /// Undone and redone together with the action before it.
  bool Joined = false;

 protected:
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::optional<std::string> name_;
  TGraphDocument* document_;
  TGraphActionList* list_;
  TLocalHandler* localHandler_;
  TZoomState viewState_;
  TPicture* pageCopy_ = nullptr;
};

class TGraphActionList : public TBaseObject {
 public:
  enum class State : std::uint8_t { Idle = 0, Undoing = 1, Redoing = 2, Dropping = 3 };

  /// Makes the undo document; without it page copies are unavailable.
  explicit TGraphActionList(TGrBaseHandler& handler);
  ~TGraphActionList() override;
  TGraphActionList(const TGraphActionList&) = delete;
  TGraphActionList& operator=(const TGraphActionList&) = delete;

  /// Puts each group into the history as one entry from now on; null keeps the list on its own.
  void SetHistory(TEditHistory* history) { history_ = history; }

  /// Null is ignored; while the list replays, the action is freed.
  void AddAction(std::unique_ptr<TBaseActionInfo> action);
  /// The newest action joins the group of the one before it.
  void JoinLast();
  void DropLast();
  void Undo();
  void Redo();
  /// Takes the newest group off without executing it.
  void DropLastGroup();
  void DropActionsOf(const TGraphDocument* document);
  void ClearAll();

  bool CanUndo() const { return !undo_.IsEmpty(); }
  bool CanRedo() const { return !redo_.IsEmpty(); }
  std::optional<std::string> UndoName() const;
  std::optional<std::string> RedoName() const;
  TBaseActionInfo* LastAction() const { return undo_.IsEmpty() ? nullptr : undo_.Last(); }
  std::int32_t UndoCount() const { return undo_.Count(); }
  std::int32_t RedoCount() const { return redo_.Count(); }

  /// The undo document's spare last page, whose picture the caller keeps until ReleasePageCopy; a new
  /// spare page follows. Null without an undo document.
  TPicture* NewPageCopy();
  void ReleasePageCopy(TPicture* picture);

  State CurrentState() const { return state_; }
  TGrBaseHandler& Handler() const { return *handler_; }
  TGraphDocument* UndoDocument() const { return undoDocument_.get(); }

 private:
  class TGroupEntry;
  /// Runs the newest action of from and puts its reverse on to.
  bool Replay(TColl<TBaseActionInfo>& from, TColl<TBaseActionInfo>& to, State running);
  std::int32_t GroupCount() const;
  void HistoryChanged();

  TGrBaseHandler* handler_;
  std::unique_ptr<TGraphDocument> undoDocument_;
  State state_ = State::Idle;
  TColl<TBaseActionInfo> undo_{10, 10};
  TColl<TBaseActionInfo> redo_{10, 10};
  TEditHistory* history_ = nullptr;
};

/// Through it the page handler of graphic objects announces an edit before it changes the page; the base
/// records nothing.
class TDrawLocalHandler;
class TBaseDrawActionTracer : public TBaseObject {
 public:
  TBaseDrawActionTracer(TDrawLocalHandler& owner, TGraphActionList* list);
  virtual void TraceAction(std::uint8_t code, std::uint8_t sub);
  virtual void TraceActionWith(std::uint8_t code, std::uint8_t sub, std::int32_t a, std::int32_t b);
  virtual bool TraceObject(const TGraphObject* object);
  /// A recording tracer records only while its list is idle.
  bool CanRecord() const;

  TDrawLocalHandler& Owner() const { return *owner_; }
  TGraphActionList* List() const { return list_; }

 private:
  TDrawLocalHandler* owner_;
  TGraphActionList* list_;
};

}  // namespace ventrolo
