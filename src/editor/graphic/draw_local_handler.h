// The page handler of graphic objects: the local handler through which the editor handles lines, shapes,
// brackets, callouts, text, tables and groups. Pointer and key events go to its current drawing mode; the
// commands of the menus and toolbars (order, alignment, flips, grouping, tables, deletion) act here on the
// selection. It owns the selection, the drawing mode, the graphic action list with its recording tracer,
// and the default styles that new objects receive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/core/local_handler.h"
#include "editor/graphic/draw_defaults.h"
#include "editor/graphic/draw_selector.h"
#include "editor/graphic/graph_action_list.h"

namespace ventrolo {

class TDrawLocalHandler;
class TTableObject;
struct TGrFontInfo;
struct TSelectionStyle;

/// The base of every drawing mode: the hooks that all modes share, on the owner's selection.
class TDrawModeHandler : public TEditTool {
 public:
  explicit TDrawModeHandler(TDrawLocalHandler& owner);

  TDrawLocalHandler& Handler() const { return *handler_; }
  TDrawSelector& Selector() const;

  virtual void ApplyStyle(std::uint8_t kind, const TStyleRecordRef& record);
  virtual void ApplyStyles(const std::vector<std::unique_ptr<TDrStyleInfo>>& list);
  /// The merged font of characters that the mode has selected inside an object, which the panel shows in place
  /// of the objects' fonts; false when it has none selected.
  virtual bool SelectedCharsFont(TGrFontInfo&) const { return false; }
  virtual void Reactivate();
  /// When true, Escape with the button up resumes the page handler's mode instead of reaching the mode.
  virtual bool CanCancelByKey();
  void HideTextMarker();

  void NotifyWhileActive() override;
  void BeforePaint() override;
  void AfterPaint() override;

  // The page handler's selection hooks, which the mode may answer in its own way (a text mode with its
  // selected characters); the defaults act on the selection of graphic objects.
  virtual bool GetSelectionBounds(TRect& rect);
  virtual bool IsSelectionEmpty();
  virtual void CopySelectionTo(TPicture& picture);
  /// Pastes: copies of the picture's objects join the page as the new selection.
  virtual bool InsertPicture(TPicture& picture);
  virtual void SetSelection();
  virtual void SelectObjects(std::int32_t first, std::int32_t count);
  virtual void DeleteSelection();
  virtual void GetSelection(TObjectList& list);
  virtual void TakeSelection(const TObjectList& list);

 private:
  TDrawLocalHandler* handler_;
};

class TDrawLocalHandler : public TLocalHandler {
 public:
  /// The handler's id among the editor's local handlers.
  static constexpr std::uint16_t kHandlerId = 2;

  explicit TDrawLocalHandler(TGrBaseHandler& owner);
  ~TDrawLocalHandler() override;

  // --- Parts ---------------------------------------------------------------------------------------------
  TDrawSelector& Selector() { return *selector_; }
  TDrawModeHandler* Mode() const { return mode_.get(); }
  std::int32_t ModeId() const { return modeId_; }
  TBaseDrawActionTracer* Tracer() const { return tracer_.get(); }
  TGraphActionList& ActionList() { return *actionList_; }
  TDrawDefaults& Defaults() { return defaults_; }
  /// The arrow style in use: the plain one.
  TArrowStyle* ArrowInUse() const { return defaults_.plainArrow.get(); }

  virtual void CreateTracer();
  /// The old mode is deactivated and freed; the new one becomes current and active.
  virtual void SetMode(std::unique_ptr<TDrawModeHandler> mode, std::int32_t modeId);

  /// What the selected objects share, mixed where they differ.
  TSelectionStyle SelectionStyle() const;
  /// The selection takes the fields of the change that are not mixed, as one step.
  void ApplySelectionStyle(const TSelectionStyle& change);
  /// A change of the style of the selected objects that only their own classes know, as one step.
  void ChangeSelectedObjects(const std::function<void(TGraphObject&)>& change);
  /// A change of objects of the page that only their own classes know (a spectrum's style or annotations),
  /// recorded as one step of the history of the kind that code names before it is made; the page is
  /// repainted after it.
  void EditAsOneStep(std::uint8_t code, const std::function<void()>& change);

  /// Refreshes the state of every command after a change of the selection.
  void UpdateCommands();
  /// Group's state: enabled for several objects; checked for one group to ungroup or one table to split into
  /// its parts; disabled otherwise.
  std::uint8_t GroupState();

  // --- Colours -------------------------------------------------------------------------------------------
  void SetLineColor(TColor colour);
  void RemoveLines();
  void RemoveFill();
  void SetFillColor(TColor colour);
  void EnableCommand(std::int32_t id, bool enabled);

  // --- Hooks ---------------------------------------------------------------------------------------------
  /// The current graphic tool gets the pointer and the keys.
  TEditTool* CurrentTool() const override;
  /// A press with the table tool into a cell of a table types into the cell: the text tool takes over.
  TEditTool* BeginPress(const TPoint& p, TPointerState keys) override;
  /// A right press while the left button is held goes to no tool.
  TEditTool* BeginRightPress(const TPoint& p, TPointerState keys) override;
  /// Escape leaves a tool that it cancels for the selection tool.
  TEditTool* BeginKeyDown(std::uint16_t key, bool autoRepeat) override;
  /// The feedback is drawn in XOR: drawing it again takes it off.
  void EraseFeedback() override;
  void EraseDragFeedback(TGraphPort& port) override;
  void Activate() override;
  void Deactivate() override;
  void NotifyWhileActive() override;
  void ObjectsDeleted() override;
  bool Command(std::int32_t id) override;
  void SetCommandState(std::int32_t id, std::uint8_t state) override;
  bool GetSelectionBounds(TRect& rect) override;
  bool IsSelectionEmpty() override;
  void CopySelectionTo(TPicture& picture) override;
  bool InsertPicture(TPicture& picture) override;
  void SetSelection() override;
  void SelectObjects(std::int32_t first, std::int32_t count) override;
  void DeleteSelection() override;
  void GetSelection(TObjectList& list) override;
  void TakeSelection(const TObjectList& list) override;
  std::int32_t GetModeId() override { return modeId_; }

 private:
  // The edits of the page record their own steps: nothing outside them announces one.
  friend class TDrawSelector;
  /// Announces an edit to the tracer before the page changes.
  void TraceDraw(std::uint8_t code, std::uint8_t sub, const TTableObject* table = nullptr);

  bool SelectionCommand(std::int32_t id);
  void GroupCommand();
  void PublishTableState();

  std::int32_t modeId_ = 0;
  std::unique_ptr<TDrawModeHandler> mode_;
  std::unique_ptr<TDrawSelector> selector_;
  std::unique_ptr<TGraphActionList> actionList_;
  std::unique_ptr<TBaseDrawActionTracer> tracer_;
  TDrawDefaults defaults_;
};

}  // namespace ventrolo
