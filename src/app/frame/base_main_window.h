// The main window of the program. It owns the frame menu (whose first submenu is the Help menu), the
// frame's command help and the program's tool windows, which are its children; exactly one of them at a
// time is the active one, and the main window forwards commands, menus, idle work, activation and layout to
// it. It carries out the frame's own commands, takes part in the family's close protocol and runs a
// once-a-second tick, from a timer and from idle time, that does the first-idle tasks of the program.
// Programs derive their main window from it and fill in its hooks.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/drawing/ventrolo_handle.h"
#include "app/help/command_helper.h"
#include "app/host/automation_variant.h"
#include "app/host/program_message.h"
#include "owl/window.h"
#include "screen/look/menu_items.h"

class QTimer;

namespace ventrolo {

class TAboutDialog;
class TBaseToolWindow;
class THelpMenuDocuments;
class TMemStream;
class TQORMainBar;

/// The frame menu and the frame's command help among the program's resources.
inline constexpr std::uint16_t kFrameMenuId = 1101;
inline constexpr std::uint16_t kFrameCommandHelpId = 1107;
/// The tick timer of the main window and the least time between two ticks.
inline constexpr int kTickMilliseconds = 1000;
/// The key-down message with Alt held, and the digits that the main bar takes with it.
inline constexpr int kMainBarDigitFirst = 0x30;
inline constexpr int kMainBarDigitLast = 0x39;
/// The command by which a dialog shows its help.
inline constexpr std::uint16_t kDialogHelpCommand = 9;

/// A window that runs Tick at least a second apart, from a timer and from idle time.
class TIdleWindow : public TWindow {
 public:
  TIdleWindow(Control* parent, std::string_view title);
  ~TIdleWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void SetupWindow() override;

  /// Not suspended and the active window.
  virtual bool IsActive();
  /// The name under which the window keeps its settings; empty for none.
  virtual std::string GetSettingsName() const { return {}; }
  virtual void Tick() {}

  bool Suspended = false;
  bool InTick() const { return inTick_; }

 protected:
  /// The tick of idle time: at most one a second.
  void IdleTick();

 private:
  void RunTick();
  /// The timer's tick; the timer starts again once the tick has run, so that slow ticks do not pile up.
  void TimedTick();

  std::uint32_t lastTick_ = 0;
  std::unique_ptr<QTimer> tickTimer_;
  bool inTick_ = false;
};

class TBaseMainWindow : public TIdleWindow, public TVentroloHandleOwner, public IProgramMessageTarget {
 public:
  /// The program message that the main bar or another program of the family posts.
  void ProgramMessageArrived(std::uint32_t number, const TProgramMessage& message) override;
  /// Two phases, so that the hooks called while the window is made reach the derived class.
  template <typename Window = TBaseMainWindow, typename... Args>
  static Window* Create(Args&&... args) {
    auto* window = new Window(std::forward<Args>(args)...);
    window->Construct();
    return window;
  }
  ~TBaseMainWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;
  /// F1 in a menu shows the help of its entry, in a dialog the dialog's help, once the key comes up.
  void HelpKeyEvent(const ui::THelpKeyEvent& event) override;
  /// The windows that the main window owns move with it.
  void MoveEvent(const ui::TMoveEvent& event) override;
  void SetupWindow() override;
  bool CloseQuery() override;

  std::string GetSettingsName() const override;
  void Tick() override;
  /// Idle time: the tick, then the idle work of the active tool window.
  void Idle();

  /// F1: the help of the current context, else the first entry of the Help menu's documents.
  void HelpKey();
  /// Alt with a digit brings the main bar's window of that number to the front; false when there is none.
  bool HandleMainBarDigit(int key);
  bool KeyEvent(const ui::TKeyEvent& event) override;

  // The hooks of the program's main window, with their defaults.
  /// Shows the help line of the command in the status line; 0 when the pointer left the commands.
  virtual void ShowCommandHint(std::uint16_t id);
  /// The help context of a submenu, by its caption.
  virtual void ShowMenuItemHint(std::string_view caption);
  /// Hands the command-line words over; by default to the program manager.
  virtual bool ProcessCommandLine(std::vector<std::string>& arguments);
  virtual std::uint16_t GetInterfaceRevision() const { return 0; }
  virtual void CreateProgramHandle();
  std::unique_ptr<TQORToolWindowHandle> CreateToolHandle(TQORProgramHandle& program, std::int32_t windowId) override;
  virtual bool IdleAction() { return false; }
  virtual TBaseToolWindow* GetDefaultToolWindow() { return nullptr; }
  /// The about box: the program's logo with its full name.
  virtual std::unique_ptr<TAboutDialog> CreateAboutDialog();
  virtual void EnableActiveToolWindow(bool enable);
  virtual bool AcceptsDroppedFiles() const { return false; }
  /// The tips file; empty: no tips, and no Tips command.
  virtual std::string GetTipsFile() const;
  virtual void AfterMainBarSetup() {}
  /// The program works for itself again.
  virtual void CallerReleased() {}
  /// The settings that a program of the family takes over when it works for this one: for the molecule
  /// editor, whether atom labels are shown; other programs are left unchanged.
  virtual void GetSettingsForProgram(std::int32_t programId, TAutoVariant& settings);
  /// The program manager has adopted a caller's settings.
  virtual void CallerSettingsReceived(TAutoVariant& /*settings*/) {}
  virtual void AfterCreate() {}
  virtual void AfterSetup() {}
  virtual void IdleHook() {}
  virtual std::int32_t GetToolWindowCount() { return 0; }
  /// The id and kind name of the tool window at the index, as other programs list them; none by default.
  virtual bool GetToolWindowInfo(std::int32_t index, std::int32_t& windowId, std::string& name);
  /// The receiving end of the drawing program's stream commands: the data hold the request at position 0
  /// and, when the command answers something, are replaced by the reply, at position 0. False by default.
  virtual bool ExecuteStreamCommand(std::int32_t command, TMemStream& data);
  /// The receiving end of late-bound commands: the parameters as argument records; the answers go into
  /// `results`. False (not carried out) by default.
  virtual bool ExecuteRequest(std::int32_t /*command*/, TArgumentList& /*params*/, TArgumentList& /*results*/) {
    return false;
  }
  /// The object that the program offers to late-bound callers; none by default.
  virtual std::shared_ptr<IAutoObject> GetAutomationObject() { return nullptr; }
  virtual bool RestoreActiveAfterCommand(const TProgramMessage&) { return true; }
  /// The menu description of the main bar item `id` (entries and their numbers, "Open|10|Save|20"); false
  /// when the item has no menu.
  virtual bool QueryText(std::int32_t /*id*/, std::string& /*text*/) { return false; }

  /// While a close test runs: true. Otherwise the close test.
  bool GuardedCanClose();
  std::int32_t GetCurrentToolWindowId() const;
  void SetCurrentToolWindowId(std::int32_t id);
  /// The tool window that the family reports as current, when it is one of this program's.
  TBaseToolWindow* ActiveToolWindow();
  TBaseToolWindow* FindToolWindowById(std::int32_t id);
  TBaseToolWindow* FindToolWindowByName(std::string_view name);
  TBaseToolWindow* FirstToolWindow();
  std::vector<TBaseToolWindow*> ToolWindows();
  enum class CycleDirection : std::uint8_t { Forward, Backward };
  /// The tool window after the active one in the order of the children, the first after the last.
  void ActivateNextToolWindow(CycleDirection direction);
  void ActivateCurrentToolMenu();
  void ActivateCurrentToolWindow();
  /// Puts the send-by-mail entries of the tool window into the first submenu of its menu bar (the File
  /// menu), before the item captioned "Exit": one entry or a submenu of formats, then a separator.
  void AddSendEntries(TBaseToolWindow& tool, TQORMenuItem& bar);
  /// Every child gets the client area (less the main bar) through the layout message.
  void RelayoutChildren();

  const std::string& Title() const { return title_; }
  TQORMenuItem* FrameMenu() const { return menu_.get(); }
  TCommandHelper* CommandHelper() const { return commandHelper_.get(); }
  THelpMenuDocuments* HelpDocuments() const { return helpDocuments_.get(); }
  TVentroloHandle* ProgramHandle() const { return programHandle_.get(); }
  TQORToolWindowHandle* ToolHandle() const { return toolHandle_; }
  /// The family main bar along the bottom of the client area; a child window, null before set-up.
  TQORMainBar* MainBar() const;

  bool ActivatePending = false;
  /// Ctrl+Tab moves between the tool windows.
  bool CtrlTabCycles = false;
  /// The send-by-mail entries are never put into the File menu.
  bool NoMailMenu = false;
  std::uint16_t MenuHelpContext = 0;
  bool TipsDone = false;
  bool AssocChecked = false;

 protected:
  explicit TBaseMainWindow(std::string_view title);
  /// The second phase of construction: program handle, frame menu, command help, then AfterCreate.
  void Construct();

 private:
  void SizeEvent(const ui::TSizeEvent& event) override;
  void OpenFirstHelpDocument() const;
  /// F1 in a menu shows the help of the entry under the highlight, in a dialog the dialog's help.
  /// Ctrl+Tab, when CtrlTabCycles, brings the next tool window to the front (Ctrl+Shift+Tab the one before).
  bool KeyPreview(int virtualKey) override;
  void CreateMainBar();
  void MenuHover(const ui::TMenuHoverEvent& event) override;
  /// Brings the tool window forward, or runs the command, or hands the message on to the program it names.
  void ProgramMessage(const TProgramMessage& message);
  /// A modal dialog running keeps the main window open.
  void CloseMainWindow() override;
  void RemoveFrameItems();
  /// Opens a document or web page with the desktop's program for it; a failure is shown.
  void OpenShellTarget(std::string_view target);
  void AddFrameCommands();
  bool IsActiveInside() const;

  std::string title_;
  std::unique_ptr<TVentroloHandle> programHandle_;
  TQORToolWindowHandle* toolHandle_ = nullptr;
  /// A child of the window's widget, which frees it.
  QPointer<TQORMainBar> mainBar_;
  std::unique_ptr<TQORMenuItem> menu_;
  std::unique_ptr<TCommandHelper> commandHelper_;
  std::unique_ptr<THelpMenuDocuments> helpDocuments_;
  bool f1Pending_ = false;
  bool inCloseQuery_ = false;
  bool inProgramMessage_ = false;
  std::int32_t lastLeft_ = 0;
  std::int32_t lastTop_ = 0;
};

/// Moves a top-level window by (dx, dy), keeping it on the screen: a negative left or top becomes 0, else a
/// right or bottom edge past the screen's is put on it.
TRect FollowOwner(const TRect& window, std::int32_t dx, std::int32_t dy, const TRect& screen);

/// Whether a modal dialog runs through the application object or a start-up task of the main window.
bool ModalDialogRunning();
void SetModalDialogRunning(bool running);

}  // namespace ventrolo
