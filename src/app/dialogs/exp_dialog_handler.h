// Handler-driven dialogs: a modal dialog built from a template of the resources, and a plain object, the
// handler, that decides what it does. The dialog hands the handler its set-up, OK and Cancel (which the
// handler may refuse), its controls' clicks, selection changes and value changes, every command, and its
// timers; the handler can give the dialog a remembered size and swap the help file while it lives, and may
// attach a routine to a message of the dialog, which runs after the dialog's own handling.
//
// Controls' notifications reach the handler only once set-up has called Activate, so that what the
// controls report while they are made is not taken for the user's doing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "controls/dialogs/dlg_size_info.h"
#include "owl/base_dialogs.h"

namespace ventrolo {

class TExpDialogHandler;
class TQORMenuItem;

/// The notification codes of a child control that the dialog hands to its handler.
inline constexpr std::uint16_t kNotifyClicked = 0;
inline constexpr std::uint16_t kNotifySelectionChanged = 1;
/// The value edits of panels report a change with this notification code.
inline constexpr std::uint16_t kNotifyValueChanged = 0x04C8;

/// Routines attached to messages of one dialog, at most one a message; each runs after the dialog's own
/// handling and cannot change the message's result.
class TMsgProcList {
 public:
  using Processor = std::function<void(ui::WindowHandle dialog, const Message& message)>;

  /// Replaces the routine of that message, if any.
  void SetProcessor(MessageId msg, Processor processor) { processors_[msg] = std::move(processor); }
  /// Nothing while the dialog has no window.
  void Dispatch(ui::WindowHandle dialog, const Message& message) const;
  bool Has(MessageId msg) const { return processors_.contains(msg); }

 private:
  std::map<MessageId, Processor> processors_;
};

class TExpModalDialog : public TDLLDialog {
 public:
  TExpModalDialog(ui::WindowHandle parentWindow, const TResId& templateId, TExpDialogHandler& handler);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  void WndProc(Message& message) override;
  /// A control's notice reaches the handler after the dialog: as a click, a change of selection or of value,
  /// and as a command of the control's ID with the notice's code.
  bool ControlNotify(const ui::TControlNotice& notice) override;
  /// A command (the help command after F1, a push button's ID) reaches the handler too, after the dialog.
  bool CommandEvent(const ui::TCommandEvent& event) override;
  void TimerEvent(const ui::TTimerEvent& event) override;
  void SizeEvent(const ui::TSizeEvent& event) override;
  /// Keeps the size of a dialog with a layout before it closes.
  void EndDlg(int result) override;
  bool Ready() const { return ready_; }
  /// Ends the run as OK or Cancel would, without asking the handler.
  void EndWith(int result) { EndDlg(result); }

 private:
  TExpDialogHandler& handler_;
  bool ready_ = false;
};

class TExpDialogHandler {
 public:
  /// Makes the dialog of the template, owned by the window (none: ownerless).
  TExpDialogHandler(ui::WindowHandle parentWindow, const TResId& templateId);
  /// Gives back the help file that was in force before SetHelpFile.
  virtual ~TExpDialogHandler();
  TExpDialogHandler(const TExpDialogHandler&) = delete;
  TExpDialogHandler& operator=(const TExpDialogHandler&) = delete;

  /// Runs the dialog modally; true when it ended with OK.
  bool Execute();

  /// Centres the dialog on the screen, then Activated.
  virtual void Activate();
  virtual void Activated() {}
  virtual bool CanOk() { return true; }
  virtual bool CanCancel() { return true; }
  virtual void SelectionChanged(std::uint16_t /*id*/) {}
  virtual void ButtonClicked(std::uint16_t /*id*/) {}
  virtual void ValueChanged(std::uint16_t /*id*/) {}
  /// A question of a descendant's own; no answer by default.
  virtual bool CustomQuery(std::int32_t /*a*/, std::int32_t /*b*/, std::int32_t /*c*/, std::int32_t /*d*/) {
    return false;
  }
  /// Before the dialog is ready, right after its controls were made.
  virtual void InitDialog() {}
  /// Every command of the dialog, after the dialog's own handling, once it is ready.
  virtual void Command(std::uint16_t /*id*/, std::uint16_t /*code*/) {}
  /// A timer of the dialog (StartTimer) went off.
  virtual void TimerTick(std::uintptr_t /*id*/) {}
  /// The remembered size and the anchors of the controls; none keeps the template's fixed size.
  virtual std::unique_ptr<TDlgSizeInfo> GetLayout() { return nullptr; }

  void AddMessageProcessor(MessageId msg, TMsgProcList::Processor processor);
  /// Makes the file the application's help file for the handler's life.
  void SetHelpFile(const std::filesystem::path& file);
  /// Called by the dialog at set-up.
  void SetupLayout();

  TExpModalDialog& Dialog() { return *dialog_; }
  TDlgSizeInfo* Layout() const { return layout_.get(); }
  const TMsgProcList& MessageProcessors() const { return msgProcs_; }
  ui::WindowHandle DialogWindow() { return dialog_->HandleIfAllocated(); }
  /// The control of the dialog with that id; null before the window exists.
  ui::WindowHandle Item(std::int32_t id);
  void StartTimer(std::uintptr_t id, int milliseconds);
  void StopTimer(std::uintptr_t id);

 private:
  std::unique_ptr<TDlgSizeInfo> layout_;
  std::unique_ptr<TExpModalDialog> dialog_;
  TMsgProcList msgProcs_;
  std::optional<std::filesystem::path> savedHelpFile_;
};

/// Command ids that a menu must not offer: removed from it, or greyed in it.
class TForbiddenCommandList {
 public:
  bool Contains(std::uint32_t id) const { return ids_.contains(id); }
  /// False when the id is there already.
  bool Add(std::uint32_t id) { return ids_.insert(id).second; }
  bool Empty() const { return ids_.empty(); }
  /// Deletes the items, then the submenus and separators left empty.
  void RemoveFromMenu(TQORMenuItem* menu) const;
  void DisableInMenu(TQORMenuItem* menu) const;

 private:
  std::set<std::uint32_t> ids_;
};

}  // namespace ventrolo
