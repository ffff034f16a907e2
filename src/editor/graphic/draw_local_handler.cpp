#include "editor/graphic/draw_local_handler.h"

#include <exception>

#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/table/table_object.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/core/text_marker.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_styles.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/graphic/page_copy_action.h"
#include "editor/graphic/text_mode.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kDefaultResolution = 300;

TTableObject* AsTable(TGraphObject* object) {
  return object != nullptr && object->Kind == kGraphTable ? dynamic_cast<TTableObject*>(object) : nullptr;
}

/// A table that can be split: more than one part of it stands on the page.
bool HasSplittableParts(const TTableObject& table) {
  const TPicture* page = table.Owner;
  if (page == nullptr) return false;
  int parts = 0;
  for (TGraphObject* object : page->Objects()) {
    if (const TTableObject* other = AsTable(object); other != nullptr && other->TableId == table.TableId) ++parts;
  }
  return parts > 1;
}

}  // namespace

// --- TDrawModeHandler ----------------------------------------------------------------------------------------

TDrawModeHandler::TDrawModeHandler(TDrawLocalHandler& owner) : TEditTool(owner.Owner()), handler_(&owner) {}

TDrawSelector& TDrawModeHandler::Selector() const { return handler_->Selector(); }

void TDrawModeHandler::ApplyStyle(std::uint8_t kind, const TStyleRecordRef& record) {
  if (Selector().IsEmpty()) return;
  Selector().ApplyStyleRecord(kind, record);
}

void TDrawModeHandler::ApplyStyles(const std::vector<std::unique_ptr<TDrStyleInfo>>& list) {
  if (Selector().IsEmpty()) return;
  Selector().ApplyStyleList(list);
}

void TDrawModeHandler::Reactivate() { Activate(); }
bool TDrawModeHandler::CanCancelByKey() { return true; }
void TDrawModeHandler::HideTextMarker() { Owner().TextMarker().Hide(); }
void TDrawModeHandler::NotifyWhileActive() { Deactivate(); }

bool TDrawModeHandler::GetSelectionBounds(TRect& rect) {
  if (Selector().IsEmpty()) return false;
  rect = RRectToRect(Selector().SelectionBounds());
  return true;
}

bool TDrawModeHandler::IsSelectionEmpty() { return Selector().IsEmpty(); }
void TDrawModeHandler::CopySelectionTo(TPicture& picture) { Selector().CopyTo(picture); }
bool TDrawModeHandler::InsertPicture(TPicture& picture) { return Selector().Paste(picture); }

void TDrawModeHandler::SetSelection() { Selector().Clear(); }

void TDrawModeHandler::SelectObjects(std::int32_t first, std::int32_t count) {
  TPicture* page = Owner().Page();
  if (page == nullptr) return;
  for (std::int32_t index = first; index < first + count; ++index) Selector().SelectQuiet(page->GetObject(index));
  Selector().RecomputeBounds();
  handler_->UpdateCommands();
}

void TDrawModeHandler::DeleteSelection() {
  if (Selector().IsEmpty()) return;
  Selector().DeleteSelection();
}

void TDrawModeHandler::GetSelection(TObjectList& list) {
  for (TGraphObject* object : Selector().Objects()) list.push_back(object);
}

void TDrawModeHandler::TakeSelection(const TObjectList& list) {
  for (TGraphObject* object : list) Selector().SelectQuiet(object);
  Selector().RecomputeBounds();
  handler_->UpdateCommands();
}

void TDrawModeHandler::BeforePaint() { Selector().DrawMarks(); }
void TDrawModeHandler::AfterPaint() { Selector().DrawMarks(); }

// --- TDrawLocalHandler: life ---------------------------------------------------------------------------------

TDrawLocalHandler::TDrawLocalHandler(TGrBaseHandler& owner) : TLocalHandler(owner) {
  Id = kHandlerId;
  selector_ = std::make_unique<TDrawSelector>(*this);
  actionList_ = std::make_unique<TGraphActionList>(owner);
  actionList_->SetHistory(&owner.History());
  CreateTracer();
  const TPicture* page = owner.Page();
  defaults_.Load(page != nullptr ? page->Resolution() : kDefaultResolution);
}

TDrawLocalHandler::~TDrawLocalHandler() {
  defaults_.Save();
  // The editor's handler is going: the mode draws nothing more, it only goes.
  mode_.reset();
  selector_->Forget();
  tracer_.reset();
  // The history's entries of graphic edits name the list, which goes with this handler.
  if (actionList_->UndoCount() > 0 || actionList_->RedoCount() > 0) Owner().History().Clear();
  actionList_->SetHistory(nullptr);
}

void TDrawLocalHandler::CreateTracer() {
  try {
    tracer_ = std::make_unique<TDrawActionRecorder>(*this, actionList_.get());
  } catch (const std::exception&) {
    tracer_.reset();
  }
}

void TDrawLocalHandler::SetMode(std::unique_ptr<TDrawModeHandler> mode, std::int32_t modeId) {
  if (mode_) {
    mode_->Deactivate();
    mode_.reset();
  }
  TraceLocalAction(kTraceModeChanged, 0, 0);
  if (modeId == kModeText) {
    TraceLocalAction(kTraceTextMode, 0, 0);
  } else if (modeId == kModeTable || modeId == kModeBrackets || modeId == kModeCallout) {
    TraceLocalAction(kTraceFrameMode, 0, 0);
  } else {
    TraceLocalAction(kTraceOtherMode, 0, 0);
  }
  if (modeId_ != 0) SetCommandState(modeId_, kCommandEnabled);
  if (modeId != 0) SetCommandState(modeId, kCommandChecked);
  mode_ = std::move(mode);
  modeId_ = modeId;
  if (mode_) mode_->Activate();
}

void TDrawLocalHandler::TraceDraw(std::uint8_t code, std::uint8_t sub, const TTableObject* table) {
  if (!tracer_) return;
  if (table != nullptr) {
    tracer_->TraceActionWith(code, sub, 0, 0);
  } else {
    tracer_->TraceAction(code, sub);
  }
}

// --- Colours -------------------------------------------------------------------------------------------------

TSelectionStyle TDrawLocalHandler::SelectionStyle() const {
  TSelectionStyle style;
  std::vector<const TGraphObject*> objects;
  for (const TGraphObject* object : selector_->Objects()) objects.push_back(object);
  GatherGraphicStyles(objects, style);
  if (mode_ && style.Has(kPartFont)) mode_->SelectedCharsFont(style.Font);
  return style;
}

void TDrawLocalHandler::ApplySelectionStyle(const TSelectionStyle& change) {
  if (!mode_ || selector_->IsEmpty()) return;
  TSelectionStyle record = change;
  // The mode traces each kind as an action of its own; a change from the panel sets one kind.
  if (change.Has(kPartPen)) mode_->ApplyStyle(kStylePen, TStyleRecordRef(record.Pen));
  if (change.Has(kPartBrush)) mode_->ApplyStyle(kStyleBrush, TStyleRecordRef(record.Brush));
  if (change.Has(kPartFont)) mode_->ApplyStyle(kStyleFont, TStyleRecordRef(record.Font));
  if (change.Has(kPartArrow)) mode_->ApplyStyle(kStyleArrow, TStyleRecordRef(record.Arrow));
  if (change.Has(kPartCell)) mode_->ApplyStyle(kStyleCell, TStyleRecordRef(record.Cell));
}

void TDrawLocalHandler::ChangeSelectedObjects(const std::function<void(TGraphObject&)>& change) {
  if (selector_->IsEmpty()) return;
  selector_->ChangeObjects(change);
}

void TDrawLocalHandler::EditAsOneStep(std::uint8_t code, const std::function<void()>& change) {
  TraceDraw(code, kSubNone);
  change();
  Owner().InvalidateAll();
}

void TDrawLocalHandler::SetLineColor(TColor colour) {
  if (!mode_) return;
  TGrPenInfo record = PenRecordWithColour(colour);
  mode_->ApplyStyle(kStylePen, TStyleRecordRef(record));
}

void TDrawLocalHandler::RemoveLines() {
  if (!mode_) return;
  TGrPenInfo record = PenRecordWithStyle(kPenNone);
  mode_->ApplyStyle(kStylePen, TStyleRecordRef(record));
}

void TDrawLocalHandler::RemoveFill() {
  if (!mode_) return;
  TGrBrushInfo record = BrushRecordWithKind(kBrushNone);
  mode_->ApplyStyle(kStyleBrush, TStyleRecordRef(record));
}

void TDrawLocalHandler::SetFillColor(TColor colour) {
  if (!mode_) return;
  const TSuspendedInvalidation suspended(Owner());
  std::vector<std::unique_ptr<TDrStyleInfo>> list;
  list.push_back(std::make_unique<TDrStyleInfo>(BrushRecordWithColour(colour)));
  list.push_back(std::make_unique<TDrStyleInfo>(FontRecordWithColour(colour)));
  mode_->ApplyStyles(list);
}

void TDrawLocalHandler::EnableCommand(std::int32_t id, bool enabled) {
  TraceLocalAction(kTraceCommandEnabled, id, enabled ? 1 : 0);
}

// --- The tool ------------------------------------------------------------------------------------------------

TEditTool* TDrawLocalHandler::CurrentTool() const { return mode_.get(); }

TEditTool* TDrawLocalHandler::BeginPress(const TPoint& p, TPointerState) {
  TTableObject* table = nullptr;
  std::int32_t column = -1;
  std::int32_t row = -1;
  if (modeId_ == kModeTable && Owner().Page() != nullptr &&
      TableCellAt(*Owner().Page(), p, ThreePixels(Owner()), table, column, row)) {
    ChooseGraphicTool(*this, kModeText);
  }
  return mode_.get();
}

TEditTool* TDrawLocalHandler::BeginRightPress(const TPoint&, TPointerState keys) {
  return keys.leftButton ? nullptr : mode_.get();
}

TEditTool* TDrawLocalHandler::BeginKeyDown(std::uint16_t key, bool) {
  if (mode_ && key == kVkEscape && !Owner().DragRunning() && mode_->CanCancelByKey()) {
    ResumeMode();
    return nullptr;
  }
  return mode_.get();
}

void TDrawLocalHandler::EraseFeedback() { DrawFeedback(); }
void TDrawLocalHandler::EraseDragFeedback(TGraphPort& port) { DrawDragFeedback(port); }
void TDrawLocalHandler::Activate() {
  TraceLocalAction(kTraceActivated, 0, 0);
  if (mode_) mode_->Activate();
  if (modeId_ == kModeSelect) SetCommandState(kModeSelect, kCommandChecked);
  selector_->ShowMarks();
}

void TDrawLocalHandler::Deactivate() {
  if (mode_) mode_->Deactivate();
  if (modeId_ == kModeSelect) SetCommandState(kModeSelect, kCommandEnabled);
  selector_->Clear();
  TraceLocalAction(kTraceDeactivated, 0, 0);
}

void TDrawLocalHandler::NotifyWhileActive() {
  if (Owner().Current() != this) return;
  if (mode_) mode_->NotifyWhileActive();
  selector_->Clear();
  if (mode_) mode_->Reactivate();
}

void TDrawLocalHandler::ObjectsDeleted() {
  selector_->Forget();
  if (mode_) mode_->ObjectsDeleted();
  UpdateCommands();
}

void TDrawLocalHandler::SetCommandState(std::int32_t id, std::uint8_t state) {
  TraceLocalAction(kTraceCommandEnabled, id, (state & kCommandDisabled) == 0 ? 1 : 0);
  TraceLocalAction(kTraceCommandChecked, id, (state & kCommandChecked) != 0 ? 1 : 0);
}

bool TDrawLocalHandler::GetSelectionBounds(TRect& rect) { return mode_ && mode_->GetSelectionBounds(rect); }
bool TDrawLocalHandler::IsSelectionEmpty() { return !mode_ || mode_->IsSelectionEmpty(); }
void TDrawLocalHandler::CopySelectionTo(TPicture& picture) {
  if (mode_) mode_->CopySelectionTo(picture);
}
bool TDrawLocalHandler::InsertPicture(TPicture& picture) { return mode_ && mode_->InsertPicture(picture); }
void TDrawLocalHandler::SetSelection() {
  if (mode_) mode_->SetSelection();
}
void TDrawLocalHandler::SelectObjects(std::int32_t first, std::int32_t count) {
  if (mode_) mode_->SelectObjects(first, count);
}
void TDrawLocalHandler::DeleteSelection() {
  if (mode_) mode_->DeleteSelection();
}
void TDrawLocalHandler::GetSelection(TObjectList& list) {
  if (mode_) mode_->GetSelection(list);
}
void TDrawLocalHandler::TakeSelection(const TObjectList& list) {
  if (mode_) mode_->TakeSelection(list);
}

// --- Commands --------------------------------------------------------------------------------------------------

bool TDrawLocalHandler::Command(std::int32_t id) {
  if (IsGraphicTool(id)) return ChooseGraphicTool(*this, id);
  return SelectionCommand(id);
}

void TDrawLocalHandler::GroupCommand() {
  TDrawSelector& s = *selector_;
  if (s.IsSingle() && s.At(0)->Kind == kGraphGroup) {
    s.Ungroup();
  } else if (s.SingleTable() != nullptr) {
    s.SplitTable();
  } else if (s.Count() > 1) {
    if (!s.AnyTableWithSelectedCells()) {
      s.Group();
    } else {
      s.KeepCellTable();
    }
  }
}

bool TDrawLocalHandler::SelectionCommand(std::int32_t id) {
  TDrawSelector& s = *selector_;
  const bool empty = s.IsEmpty();
  switch (id) {
    case kCmToBack:
    case kCmToFront: {
      if (empty) return true;
      Owner().TraceHandlerAction(id == kCmToBack ? kTraceOrderBack : kTraceOrderFront, s.Count(), 0);
      s.Order(id == kCmToBack ? TOrderDirection::ToBack : TOrderDirection::ToFront);
      return true;
    }
    case kCmAlignLeft:
    case kCmAlignRight:
    case kCmCentreHorizontally:
    case kCmAlignTop:
    case kCmAlignBottom:
    case kCmCentreVertically: {
      if (empty) return true;
      static constexpr std::pair<std::int32_t, std::uint8_t> kModes[] = {
          {kCmAlignLeft, kAlignSelLeft}, {kCmAlignRight, kAlignSelRight},   {kCmCentreHorizontally, kAlignSelCentreX},
          {kCmAlignTop, kAlignSelTop},   {kCmAlignBottom, kAlignSelBottom}, {kCmCentreVertically, kAlignSelCentreY}};
      for (const auto& [command, mode] : kModes) {
        if (command == id) s.Align(mode);
      }
      return true;
    }
    case kCmFlipTopBottom:
    case kCmFlipLeftRight:
      if (empty) return true;
      s.Flip(id == kCmFlipTopBottom ? TFlipAxis::TopToBottom : TFlipAxis::LeftToRight);
      return true;
    case kCmQuarterTurn:
      if (empty) return true;
      s.QuarterTurn();
      return true;
    case kCmGroup:
    case kCmGroupAlt:
      if (!empty) GroupCommand();
      return true;
    case kCmToPolygons:
      if (s.CanConvert()) {
        s.ConvertToPolygons();
      }
      return true;
    case kCmJoinLines:
      if (s.CanJoinLines()) {
        s.JoinLines();
        UpdateCommands();
      }
      return true;
    case kCmFitPrintableWidth:
    case kCmFitPrintableHeight:
      if (empty) return true;
      if (id == kCmFitPrintableWidth) {
        s.FitToPrintableWidth();
      } else {
        s.FitToPrintableHeight();
      }
      return true;
    case kCmTableInsertColumn:
      s.EditTable(TTableEdit::InsertColumn);
      return true;
    case kCmTableInsertRow:
      s.EditTable(TTableEdit::InsertRow);
      return true;
    case kCmTableDeleteColumns:
      s.EditTable(TTableEdit::DeleteColumns);
      return true;
    case kCmTableDeleteRows:
      s.EditTable(TTableEdit::DeleteRows);
      return true;
    case kCmTableRowHeight:
      s.RowHeight();
      return true;
    case kCmTableColumnWidth:
      s.ColumnWidth();
      return true;
    case kCmTableSplitPart:
      s.SplitTablePart();
      return true;
    case kCmCutSelection:
      // Only what reached the clipboard is cut: without a copy the selection stays.
      if (empty || !Owner().Command(kCmCopySelection)) return true;
      s.DeleteSelection();
      return true;
    case kCmCopyWholeTable:
      if (s.SingleTable() != nullptr) {
        s.MarkTablesForWholeCopy();
        Owner().Command(kCmCopySelection);
        s.ClearWholeCopyMark();
      }
      return true;
    case kCmTableJoinParts:
      s.JoinTableParts();
      return true;
    case kCmTablePartsFromCells:
      s.TablePartsFromCells();
      return true;
    case kCmDeleteSelection:
      if (mode_) mode_->DeleteSelection();
      return true;
    default:
      return false;
  }
}

std::uint8_t TDrawLocalHandler::GroupState() {
  TDrawSelector& s = *selector_;
  if (s.Count() > 1) return kCommandEnabled;
  if (s.Count() == 0) return kCommandDisabled;
  TGraphObject* only = s.At(0);
  const TTableObject* table = AsTable(only);
  const bool parts =
      only->Kind == kGraphGroup || (table != nullptr && !table->IsProtected() && HasSplittableParts(*table));
  return parts ? kCommandChecked : kCommandDisabled;
}

void TDrawLocalHandler::UpdateCommands() {
  TDrawSelector& s = *selector_;
  const std::int32_t count = s.Count();
  const bool empty = count == 0;
  SetCommandState(kCmGroup, GroupState());
  const std::uint8_t turns = count > 1 || (count == 1 && IsPlainObject(s.At(0))) ? kCommandEnabled : kCommandDisabled;
  for (const std::int32_t id : {kCmFlipTopBottom, kCmFlipLeftRight, kCmQuarterTurn}) SetCommandState(id, turns);
  SetCommandState(kCmSelectionToPicture, empty || s.AllOfKind255() ? kCommandDisabled : kCommandEnabled);
  for (const std::int32_t id :
       {kCmToBack, kCmToFront, kCmAlignLeft, kCmAlignTop, kCmAlignRight, kCmAlignBottom, kCmCentreHorizontally,
        kCmCentreVertically, kCmFitPrintableWidth, kCmFitPrintableHeight})
    SetCommandState(id, empty ? kCommandDisabled : kCommandEnabled);
  SetCommandState(kCmToPolygons, s.CanConvert() ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmJoinLines, s.CanJoinLines() ? kCommandEnabled : kCommandDisabled);
  PublishTableState();
  TraceLocalAction(kTraceCommandChecked, kModeSelect, modeId_ == kModeSelect ? 1 : 0);
  Owner().HistoryChanged();
}

void TDrawLocalHandler::PublishTableState() {
  TDrawSelector& s = *selector_;
  TTableObject* table = s.SingleTable();
  const bool tableCommands = table != nullptr && !table->IsProtected();
  const bool cells = tableCommands && table->HasSelectedCells();
  if (s.AllSameTable()) {
    TraceLocalAction(kTraceTableSelection, s.IsSingle() ? 1 : 0, cells ? 1 : 0);
  } else {
    TraceLocalAction(kTraceMixedSelection, 0, 0);
  }
  for (const std::int32_t id : {kCmTableInsertColumn, kCmTableInsertRow, kCmTableDeleteColumns, kCmTableDeleteRows,
                                kCmTableRowHeight, kCmTableColumnWidth})
    SetCommandState(id, cells ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmTableSplitPart, tableCommands ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmCopyWholeTable, table != nullptr ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmTableJoinParts, s.Count() > 1 && s.AllSameTable() ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmTablePartsFromCells,
                  table != nullptr && !s.AnyTableWithSelectedCells() ? kCommandEnabled : kCommandDisabled);
  SetCommandState(kCmCutSelection, s.IsEmpty() ? kCommandDisabled : kCommandEnabled);
  SetCommandState(kCmDeleteSelection, s.IsEmpty() ? kCommandDisabled : kCommandEnabled);
}

}  // namespace ventrolo
