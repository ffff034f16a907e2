// Window objects: forms that also carry a classic window style, a control ID, a flag word, a circular
// list of child window objects and the table of the commands they answer. Across the parent-child link window objects
// reach one another through their window-object interface, so a child may be a form or a wrapped control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "owl/child_ring.h"
#include "owl/command_table.h"
#include "owl/owl_dispatch.h"
#include "owl/owl_messages.h"
#include "platform/ui/form.h"

namespace ventrolo {

/// A child-style window object has no windowed owner to live in.
class EOWLError : public EFail {
 public:
  using EFail::EFail;
};

/// Binding to a dialog item failed.
class ECreationError : public EQORException {
 public:
  using EQORException::EQORException;
};

/// Something that is not a window object was made the main window.
class EInvalidMainWindow : public EQORException {
 public:
  using EQORException::EQORException;
};

/// The forms of the program. Forms are built in code, so there is no stored layout to read.
class TBaseForm : public ui::Form {
 public:
  explicit TBaseForm(ui::Component* owner);
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
};

class TWindowsObject : public TBaseForm, public IWindowObject {
 public:
  /// The owner is the parent, or the application when there is none. A windowed parent takes the new
  /// object into its child list.
  explicit TWindowsObject(Control* parent);
  ~TWindowsObject() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  // The operations of a window object, in the order the layer gives them.
  virtual void GetWindowClass(TWndClass& windowClass);
  virtual std::string GetWndClassName();
  bool CreateElement() override;
  /// A child's notice that neither the child nor a handler for its ID took; the platform's handling.
  virtual void DefChildNotice(const ui::TControlNotice& notice);
  /// The platform's handling of a child's notice: a button's click goes back to the button.
  void DefaultNotice(const ui::TControlNotice& notice);
  bool CanClose() override;
  NoticeAnswer Notified(const ui::TControlNotice& /*notice*/) override { return NoticeAnswer::Ignored; }
  virtual void SetupWindow();

  ui::WindowFrame GetStyle() override;
  /// A change of staying on top reaches a window that exists at once.
  void SetStyle(const ui::WindowFrame& style);
  std::int32_t GetControlId() const override { return controlId_; }
  void SetControlId(std::int32_t id) { controlId_ = id; }
  void SetFlags(OwlFlags bits, bool on);
  bool IsFlagSet(OwlFlags bits) const override { return (flags_ & bits) == bits; }
  Control* GetParentWindow() const;

  bool ScrollBarsHidden() const { return scrollBarsHidden_; }
  void SetScrollBarsHidden(bool hidden);
  bool IsSetUp() const { return setUp_; }
  WindowHandle ForeignHandle() const { return foreignHandle_; }

  /// The commands that this window answers itself.
  TCommandTable& Commands() { return commands_; }
  const TCommandTable& Commands() const { return commands_; }
  /// The command as this window or the nearest owner that knows it answers it.
  TCommandStatus CommandState(CommandId id);
  bool IsCommandEnabled(CommandId id) { return CommandState(id).enabled; }
  bool IsCommandChecked(CommandId id) { return CommandState(id).checked; }
  /// Runs the command where CommandState finds it, if it can act; false when no window knows it.
  bool RunCommand(CommandId id);

  /// What notifications of the child controls do here.
  TChildHandlers& ChildHandlers() { return childHandlers_; }
  const TChildHandlers& ChildHandlers() const { return childHandlers_; }

  // The circular child list.
  void AddChild(Control* child) override;
  void RemoveChild(Control* child) override;
  Control* ChildAt(std::int32_t n) const;
  Control* NextSibling() const { return link_.nextSibling; }
  Control* PreviousSibling();
  std::int32_t IndexOfChild(Control* child) const;
  Control* ChildWithId(std::int32_t id) const override;
  Control* LastChild() const { return link_.lastChild; }
  TOwlLink& Link() override { return link_; }
  void ForEach(const ChildAction& action);
  Control* FirstThat(const ChildTest& test);

  void CloseWindow();
  /// Asked of the application's main window to close; other windows ignore it.
  virtual void CloseMainWindow();
  bool AttachHandle(WindowHandle window);
  bool CreateChildren();

  bool CloseQuery() override;
  void UpdateScrollBars() override;
  bool EraseBackground() override;
  void EnableEvent(const ui::TEnableEvent& event) override;
  bool CommandEvent(const ui::TCommandEvent& event) override;
  bool ScrollEvent(const ui::TScrollEvent& event) override;

 protected:
  void GetCreateParams(ui::CreateParams& params) override;
  void CreateWindowHandle(const ui::CreateParams& params) override;
  void DestroyWindowHandle() override;
  void CreateHandle() override;
  void UpdateShowing() override;
  WindowHandle PrecedingWindow(const Control& child) const override;
  void DoClose(ui::CloseAction& action) override;
  void SetUpFlag() { setUp_ = true; }
  void ClearSetUp() { setUp_ = false; }

  bool ControlNotify(const ui::TControlNotice& notice) override;

  // Handlers of the window object layer.
  void VisibleChanged() override;
  void EnabledChanged() override;
  bool DialogKey(int virtualKey) override;

 private:
  TChildRing Ring() const;
  bool IsChildInList(const Control* child) const;
  std::vector<Control*> ChildrenInOrder() const;

  OwlFlags flags_ = 0;
  ui::WindowFrame style_;
  bool setUp_ = false;
  WindowHandle foreignHandle_;
  TOwlLink link_;
  TCommandTable commands_;
  TChildHandlers childHandlers_;
  std::int32_t controlId_ = 0;
  bool scrollBarsHidden_ = false;
};

/// The window object at or above `start` whose table holds the command, and the entry there.
struct TCommandHolder {
  TWindowsObject* window = nullptr;
  const TCommandTable::Entry* entry = nullptr;
};
TCommandHolder FindCommandHolder(Control* start, CommandId id);
TCommandStatus CommandStateFrom(Control* start, CommandId id);
/// Runs the holder's action when its enabled test passes; false when no window knows the command. The
/// action may change the table that holds it, so it runs from a copy.
inline bool RunHeldCommand(const TCommandHolder& holder, CommandId id) {
  if (!holder.entry) return false;
  if (!holder.entry->IsEnabled(id) || !holder.entry->action) return true;
  const TCommandTable::Action action = holder.entry->action;
  action(id);
  return true;
}
/// Runs the command where FindCommandHolder finds it, if it can act; false when no window knows it.
inline bool RunCommandFrom(Control* start, CommandId id) { return RunHeldCommand(FindCommandHolder(start, id), id); }
/// The ids, in order and each once, whose enabled or checked state some window at or above `start` tests.
std::vector<CommandId> StatefulCommandsFrom(Control* start);
/// Lets every menu of the program's commands show, as it opens, the state that the window holding the focus
/// (or the nearest owner that knows the command) gives it, else the state seen from the menu's own window.
void RegisterMenuCommandStates();

}  // namespace ventrolo
