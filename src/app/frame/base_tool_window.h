// The document and tool windows of the program: child windows of the main window that fill its client area,
// one of which at a time is the family's current window. A tool window brings its own menu bar (installed
// into the main window when it becomes active, with the frame's Help menu merged in), its own accelerator
// table, its own chain of command help, and a family-wide window id through which other programs address it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/frame_part.h"
#include "app/help/command_helper.h"
#include "owl/window.h"
#include "platform/ui/accelerators.h"
#include "screen/look/menu_items.h"

namespace ventrolo {

class TCommandBar;

class TBaseMainWindow;

/// The captions of the submenus that the frame replaces in a tool window's menu.
inline constexpr std::string_view kHelpMenuCaption = "&Help";
inline constexpr std::string_view kProgramsMenuCaption = "P&rograms";

class TBaseToolWindow : public TWindow, public IFramePart {
 public:
  explicit TBaseToolWindow(TBaseMainWindow* parent);
  ~TBaseToolWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  /// Idle time, while the window is the active one: the tool windows among its children get it too.
  virtual void Idle();
  /// A tool window fills the part of the main window's client area that it is given.
  void LayOut(TRect& free, bool repaint) override;
  /// The bars of a tool window lie around its own area; the base has none.
  virtual void RelayoutBars() {}

  // The hooks of a tool window, with their defaults.
  /// The kind name by which the main window and the handles find the window; empty by default.
  virtual std::string GetKindName() const;
  /// Replaces the command helper by one read from the resource (0: an empty one); the shared helpers stay.
  virtual void LoadCommandHelp(std::uint16_t resId);
  virtual void AddHelpResource(std::uint16_t resId);
  virtual void InstallMenu();
  virtual void InstallAccelerators();
  virtual void UpdateMainCaption();
  /// The document part of the main window's caption; empty by default.
  virtual std::string GetCaptionSuffix() const;
  virtual void SetupHook() {}
  virtual void Activate();
  virtual void Deactivated() {}
  virtual void ShowAsCurrent();
  virtual bool QueryShow(std::int32_t value);
  virtual void ShowFromCaller(std::int32_t value);
  virtual void Hide();
  /// The control inside the window that gets the focus; null gives the window itself.
  virtual ui::WinControl* GetFocusControl();
  // Sending the document by mail: one send entry, or up to ten formats (commands 11214 to 11223).
  virtual bool HasSingleSend(bool& enabled);
  virtual std::string GetSingleSendCaption() const;
  virtual void GetSingleMailTexts(std::string& description, std::string& extra);
  /// Writes the document to a file to attach; false when there is none.
  virtual bool PrepareSingleMailFile(std::filesystem::path& file);
  virtual std::uint32_t GetSingleMailFlags() { return 0; }
  virtual int GetMailFormatCount() { return 0; }
  virtual bool IsMailFormatEnabled(int) { return false; }
  virtual std::string GetMailFormatCaption(int) { return {}; }
  virtual void GetMailFormatTexts(int index, std::string& description, std::string& extra);
  virtual bool PrepareMailFile(int index, std::filesystem::path& file);
  virtual std::uint32_t GetMailFormatFlags(int) { return 0; }
  virtual bool TakesDynamicCommands() const { return false; }
  virtual void DynamicMenuCommand() {}
  virtual void DynamicCommand(std::uint16_t) {}

  /// The family-wide id, asked of the manager on first use; 0 (asked again next time) when it has none.
  std::int32_t GetId();
  /// The window's menu bar; the window owns it.
  void SetMenu(std::unique_ptr<TQORMenuItem> menu);
  TQORMenuItem* Menu() const { return menu_.get(); }
  void SetAccelerators(std::shared_ptr<const ui::AcceleratorTable> table) { accelerators_ = std::move(table); }
  const std::shared_ptr<const ui::AcceleratorTable>& Accelerators() const { return accelerators_; }
  TCommandHelper* CommandHelper() const { return commandHelper_.get(); }
  bool Painted() const { return painted_; }

  /// InstallMenu, InstallAccelerators, UpdateMainCaption, then the manager's notice.
  void ActivateFrom(ui::WindowHandle previous);
  /// Makes the window the family's current one: activated, shown, enabled and focused.
  void BringToFront();
  /// Whether this window is the family's current one; the current window id is given back.
  bool IsCurrent(std::int32_t* currentWindowId = nullptr);
  void EnsureCommandHelper();
  void AddCommandRange(std::uint16_t first, std::uint16_t last, std::uint16_t help);
  void AddCommand(std::uint16_t id, std::uint16_t help);
  /// Helpers that their giver hands over to the window; they are chained after the window's own.
  void SetSharedHelpers(std::vector<std::unique_ptr<TCommandHelper>> helpers);
  /// Prepares the document file of the format (or the single one) and hands the message to the mail
  /// service; nothing without a service or a file.
  void SendByMail(int index);
  /// Greys and checks the window's menu items (while it is current) and the bars' buttons as the commands
  /// that the window and its owners test stand now.
  void ShowCommandStates(std::initializer_list<TCommandBar*> bars);
  /// True when the command is of the dynamic range and the window takes it.
  bool TakeDynamicCommand(std::uint16_t id);
  bool CommandEvent(const ui::TCommandEvent& event) override;

  TBaseMainWindow* MainWindow() const { return mainWindow_; }

 protected:
  void PaintStep(const ui::PaintInfo& info) override;

 private:
  TBaseMainWindow* mainWindow_;
  std::int32_t id_ = 0;
  std::vector<std::unique_ptr<TCommandHelper>> sharedHelpers_;
  std::unique_ptr<TQORMenuItem> menu_;
  std::shared_ptr<const ui::AcceleratorTable> accelerators_;
  std::unique_ptr<TCommandHelper> commandHelper_;
  bool painted_ = false;
  bool inInstallMenu_ = false;
  bool inIdleBroadcast_ = false;
};

/// Gives the control the focus unless the program is minimized; never raises.
void SafeFocusControl(ui::WinControl* control);

}  // namespace ventrolo
