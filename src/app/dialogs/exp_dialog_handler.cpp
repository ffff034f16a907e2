#include "app/dialogs/exp_dialog_handler.h"

#include "owl/dialog_items.h"
#include "owl/help_routing.h"
#include "owl/window_state.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"

namespace ventrolo {
namespace {

/// The longest help file name that the application takes.
constexpr std::size_t kMaxHelpFileLength = 250;
constexpr std::uint32_t kGreyed = kMfGrayed | kMfDisabled;

}  // namespace

// TMsgProcList

void TMsgProcList::Dispatch(ui::WindowHandle dialog, const Message& message) const {
  if (!dialog) return;
  const auto found = processors_.find(message.msg);
  if (found != processors_.end() && found->second) found->second(dialog, message);
}

// TExpModalDialog

TExpModalDialog::TExpModalDialog(ui::WindowHandle parentWindow, const TResId& templateId, TExpDialogHandler& handler)
    : TDLLDialog(parentWindow, templateId), handler_(handler) {
  ChildHandlers().Set(ui::kIdOk, [this](std::uint16_t) {
    if (handler_.CanOk()) IDOk();
  });
  ChildHandlers().Set(ui::kIdCancel, [this](std::uint16_t) {
    if (handler_.CanCancel()) IDCancel();
  });
}

const MessageClass& TExpModalDialog::StaticClass() {
  static const MessageClass kClass("TExpModalDialog", &TDLLDialog::StaticClass());
  return kClass;
}

void TExpModalDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  handler_.InitDialog();
  handler_.Activate();
  ready_ = true;
  handler_.SetupLayout();
}

void TExpModalDialog::WndProc(Message& message) {
  TDLLDialog::WndProc(message);
  handler_.MessageProcessors().Dispatch(HandleIfAllocated(), message);
}

bool TExpModalDialog::ControlNotify(const ui::TControlNotice& notice) {
  const bool taken = TDLLDialog::ControlNotify(notice);
  if (!ready_) return taken;
  if (notice.control) {
    if (notice.code == kNotifyClicked) handler_.ButtonClicked(notice.id);
    if (notice.code == kNotifySelectionChanged) handler_.SelectionChanged(notice.id);
    if (notice.code == kNotifyValueChanged) handler_.ValueChanged(notice.id);
  }
  handler_.Command(notice.id, notice.code);
  return taken;
}

bool TExpModalDialog::CommandEvent(const ui::TCommandEvent& event) {
  const bool known = TDLLDialog::CommandEvent(event);
  if (ready_) handler_.Command(event.id, 0);
  return known;
}

void TExpModalDialog::TimerEvent(const ui::TTimerEvent& event) {
  TDLLDialog::TimerEvent(event);
  handler_.TimerTick(event.id);
}

void TExpModalDialog::SizeEvent(const ui::TSizeEvent& event) {
  TDLLDialog::SizeEvent(event);
  if (TDlgSizeInfo* layout = handler_.Layout(); layout && ready_) layout->ApplyOnce();
}

void TExpModalDialog::EndDlg(int result) {
  if (TDlgSizeInfo* layout = handler_.Layout()) layout->SaveBounds();
  TDLLDialog::EndDlg(result);
}

// TExpDialogHandler

TExpDialogHandler::TExpDialogHandler(ui::WindowHandle parentWindow, const TResId& templateId)
    : dialog_(std::make_unique<TExpModalDialog>(parentWindow, templateId, *this)) {}

TExpDialogHandler::~TExpDialogHandler() {
  if (savedHelpFile_) ventrolo::SetHelpFile(*savedHelpFile_);
  dialog_.reset();
  layout_.reset();
}

bool TExpDialogHandler::Execute() { return dialog_->Execute() == ui::kIdOk; }

void TExpDialogHandler::Activate() {
  if (const ui::WindowHandle window = DialogWindow()) CenterWindowOnMonitor(window);
  Activated();
}

void TExpDialogHandler::AddMessageProcessor(MessageId msg, TMsgProcList::Processor processor) {
  msgProcs_.SetProcessor(msg, std::move(processor));
}

void TExpDialogHandler::SetHelpFile(const std::filesystem::path& file) {
  if (!savedHelpFile_) savedHelpFile_ = GetHelpFile();
  std::string name = file.string();
  if (name.size() > kMaxHelpFileLength) name.resize(kMaxHelpFileLength);
  ventrolo::SetHelpFile(name);
}

void TExpDialogHandler::SetupLayout() {
  layout_ = GetLayout();
  if (!layout_) return;
  layout_->Restore();
  // The user cannot drag the dialog smaller than the layout's minimum size.
  TRect smallest;
  layout_->ApplyMinSize(smallest);
  if (smallest.Width() > 0 || smallest.Height() > 0)
    ui::SetMinimumWindowSize(DialogWindow(), smallest.Width(), smallest.Height());
}

ui::WindowHandle TExpDialogHandler::Item(std::int32_t id) { return GetDlgItemHandle(dialog_.get(), id); }

void TExpDialogHandler::StartTimer(std::uintptr_t id, int milliseconds) {
  if (const ui::WindowHandle window = DialogWindow()) ui::SetTimer(window, id, milliseconds);
}

void TExpDialogHandler::StopTimer(std::uintptr_t id) {
  if (const ui::WindowHandle window = DialogWindow()) ui::KillTimer(window, id);
}

// TForbiddenCommandList

void TForbiddenCommandList::RemoveFromMenu(TQORMenuItem* menu) const {
  if (!menu || ids_.empty()) return;
  for (const std::uint32_t id : ids_) MenuDeleteItem(menu, static_cast<std::uint16_t>(id), 0);
  MenuRemoveEmpty(menu);
}

void TForbiddenCommandList::DisableInMenu(TQORMenuItem* menu) const {
  if (!menu || ids_.empty()) return;
  for (const std::uint32_t id : ids_) MenuEnableItem(menu, static_cast<std::uint16_t>(id), kGreyed);
}

}  // namespace ventrolo
