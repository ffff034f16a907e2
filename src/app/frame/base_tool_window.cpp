#include "app/frame/base_tool_window.h"

#include <algorithm>

#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/mail_service.h"
#include "app/frame/reentry_guard.h"
#include "app/host/qor_manager.h"
#include "controls/toolbar/command_bar.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"
#include "platform/ui/window_frame.h"
#include "screen/look/menu_tree.h"

namespace ventrolo {
namespace {

bool& DynamicCommandsSwitch() {
  static bool on = false;
  return on;
}

constexpr std::string_view kSingleSendCaption = "Send...";

bool InDynamicRange(std::uint16_t id) { return id >= DynamicBaseId() && id <= DynamicLastId(); }

}  // namespace

bool DynamicCommandsOn() { return DynamicCommandsSwitch(); }
void SetDynamicCommandsOn(bool on) { DynamicCommandsSwitch() = on; }

void SafeFocusControl(ui::WinControl* control) {
  if (!control) return;
  try {
    ui::Form* main = ApplicationMainForm();
    if (main && main->HandleAllocated() && ui::IsIconic(main->HandleIfAllocated())) return;
    if (control->CanFocus()) control->SetFocus();
  } catch (...) {
  }
}

TBaseToolWindow::TBaseToolWindow(TBaseMainWindow* parent) : TWindow(parent, ""), mainWindow_(parent) {
  if (parent) {
    ui::WindowFrame frame = GetStyle().Without(ui::FrameOption::Visible);
    if (!frame.IsPopup()) frame.SetKind(ui::FrameKind::Child);
    SetStyle(frame);
  }
  // Hidden and disabled until brought to the front; Hide itself would call a hook of a class not made yet.
  SetVisible(false);
  SetEnabled(false);
  EnsureCommandHelper();
}

TBaseToolWindow::~TBaseToolWindow() {
  commandHelper_.reset();
  sharedHelpers_.clear();
  // The window still counts among the main window's children here, so the bar is brought up to date later.
  if (mainWindow_ && mainWindow_->HandleAllocated()) {
    ui::PostCall(mainWindow_->HandleIfAllocated(), [] { QORManager().ToolWindowsChanged(); });
  }
}

const MessageClass& TBaseToolWindow::StaticClass() {
  static const MessageClass kClass("TBaseToolWindow", &TWindow::StaticClass());
  return kClass;
}

void TBaseToolWindow::SetupWindow() {
  TWindow::SetupWindow();
  SetupHook();
}

std::string TBaseToolWindow::GetKindName() const { return {}; }

std::string TBaseToolWindow::GetCaptionSuffix() const { return {}; }

void TBaseToolWindow::EnsureCommandHelper() {
  if (!commandHelper_) LoadCommandHelp(0);
}

void TBaseToolWindow::LoadCommandHelp(std::uint16_t resId) {
  // The shared helpers are borrowed by the chain, so freeing the old head leaves them alone.
  try {
    commandHelper_ = std::make_unique<TCommandHelper>(resId);
  } catch (const EFail&) {
    commandHelper_.reset();
  }
  for (const auto& shared : sharedHelpers_) {
    if (!commandHelper_) commandHelper_ = std::make_unique<TCommandHelper>();
    commandHelper_->AddSharedHelper(*shared);
  }
}

void TBaseToolWindow::AddHelpResource(std::uint16_t resId) {
  if (!commandHelper_) LoadCommandHelp(0);
  if (!commandHelper_) return;
  try {
    commandHelper_->AddHelper(std::make_unique<TCommandHelper>(resId));
  } catch (...) {
  }
}

void TBaseToolWindow::AddCommandRange(std::uint16_t first, std::uint16_t last, std::uint16_t help) {
  EnsureCommandHelper();
  if (commandHelper_) commandHelper_->AddRange(first, last, help);
}

void TBaseToolWindow::AddCommand(std::uint16_t id, std::uint16_t help) {
  EnsureCommandHelper();
  if (commandHelper_) commandHelper_->AddCommand(id, help);
}

void TBaseToolWindow::SetSharedHelpers(std::vector<std::unique_ptr<TCommandHelper>> helpers) {
  for (const auto& old : sharedHelpers_) {
    if (commandHelper_) commandHelper_->RemoveHelper(old.get());
  }
  sharedHelpers_ = std::move(helpers);
  for (const auto& shared : sharedHelpers_) {
    if (!commandHelper_) commandHelper_ = std::make_unique<TCommandHelper>();
    commandHelper_->AddSharedHelper(*shared);
  }
}

std::int32_t TBaseToolWindow::GetId() {
  if (id_ == 0) id_ = QORManager().NewWindowId();
  return id_;
}

void TBaseToolWindow::SetMenu(std::unique_ptr<TQORMenuItem> menu) { menu_ = std::move(menu); }

void TBaseToolWindow::InstallMenu() {
  if (!menu_) return;
  if (inInstallMenu_) {
    if (mainWindow_) mainWindow_->ActivatePending = true;
    return;
  }
  const TReentryGuard guard(inInstallMenu_);

  TQORManager& manager = QORManager();
  bool programsEnabled = true;
  if (TQORMenuItem* help = MenuFindByCaption(menu_.get(), kHelpMenuCaption); help && help->Parent()) {
    help->Parent()->Take(help);
  }
  if (TQORMenuItem* programs = MenuFindByCaption(menu_.get(), kProgramsMenuCaption)) {
    programsEnabled = programs->Enabled;
    if (programs->Parent()) programs->Parent()->Take(programs);
  }
  if (manager.IntegrationOn()) {
    // A menu that lists only this program, which is running already, would offer nothing to do.
    std::unique_ptr<TQORMenuItem> programs = manager.CreateProgramsMenu();
    if (programs && MenuItemCount(programs.get()) > 1) {
      programs->Enabled = programsEnabled;
      menu_->Add(std::move(programs));
    }
  }
  if (mainWindow_) {
    if (const TQORMenuItem* frame = mainWindow_->FrameMenu(); frame && MenuItemCount(frame) > 0) {
      MenuMergeInto(menu_.get(), kHelpMenuCaption, MenuSubMenuAt(const_cast<TQORMenuItem*>(frame), 0), true);
    }
  }
  if (ui::Form* main = ApplicationMainForm(); main && main->HandleAllocated()) {
    std::unique_ptr<TQORMenuItem> bar = TQORMenuItem::CreateCopy(*menu_);
    if (mainWindow_) mainWindow_->AddSendEntries(*this, *bar);
    SetWindowMenuTree(main->HandleIfAllocated(), std::move(bar));
    if (mainWindow_) mainWindow_->RelayoutChildren();
  }
}

void TBaseToolWindow::InstallAccelerators() {
  if (TOWLApplication* application = OWLApplication()) application->SetAcceleratorTable(accelerators_);
}

void TBaseToolWindow::UpdateMainCaption() {
  ui::Form* main = ApplicationMainForm();
  if (!main || !main->HandleAllocated()) return;
  TQORManager& manager = QORManager();
  std::string text;
  if (manager.IsMasterProgram()) {
    if (mainWindow_) text = mainWindow_->Title();
  } else {
    text = manager.CallerTitle();
  }
  const std::string suffix = GetCaptionSuffix();
  if (!suffix.empty()) text = text.empty() ? suffix : text + ": " + suffix;
  if (text == main->Text()) return;
  main->SetText(text);
  // The main bar's buttons name the documents as the title does: the host reads a new name or changed mark
  // from the windows again.
  manager.ToolWindowsChanged();
}

void TBaseToolWindow::ActivateFrom(ui::WindowHandle previous) {
  InstallMenu();
  InstallAccelerators();
  UpdateMainCaption();
  QORManager().MainBarChangedNotice(previous);
}

void TBaseToolWindow::Activate() { ActivateFrom({}); }

void TBaseToolWindow::ShowAsCurrent() {
  QORManager().ProgramActivated();
  if (!IsCurrent()) QORManager().ActivateProgramWindow();
  BringToFront();
}

bool TBaseToolWindow::QueryShow(std::int32_t) { return true; }

void TBaseToolWindow::ShowFromCaller(std::int32_t) {
  QORManager().ProgramActivated();
  BringToFront();
}

void TBaseToolWindow::Hide() {
  if (HandleAllocated()) ui::HideWindow(HandleIfAllocated());
  SetVisible(false);
  painted_ = false;
  SetEnabled(false);
  Deactivated();
}

ui::WinControl* TBaseToolWindow::GetFocusControl() { return nullptr; }

void TBaseToolWindow::BringToFront() {
  // A window made after its main window was set up gets its own window and set-up here.
  if (!IsSetUp()) CreateElement();
  QORManager().WindowActivated(GetId());
  struct Finish {
    TBaseToolWindow& window;
    ~Finish() {
      window.SetEnabled(true);
      window.SetVisible(true);
      if (window.mainWindow_) {
        for (TBaseToolWindow* other : window.mainWindow_->ToolWindows()) {
          if (other != &window && other->Visible()) other->Hide();
        }
      }
      try {
        ui::WinControl* focus = window.GetFocusControl();
        SafeFocusControl(focus ? focus : &window);
      } catch (...) {
      }
    }
  } finish{*this};
  Activate();
}

bool TBaseToolWindow::IsCurrent(std::int32_t* currentWindowId) {
  std::int32_t program = 0;
  std::int32_t window = 0;
  QORManager().GetCurrentProgram(program, window);
  if (currentWindowId) *currentWindowId = window;
  return program == QORManager().ProgramId() && window == GetId();
}

bool TBaseToolWindow::HasSingleSend(bool& enabled) {
  enabled = false;
  return false;
}

std::string TBaseToolWindow::GetSingleSendCaption() const { return std::string(kSingleSendCaption); }

void TBaseToolWindow::GetSingleMailTexts(std::string& description, std::string& extra) {
  description.clear();
  extra.clear();
}

bool TBaseToolWindow::PrepareSingleMailFile(std::filesystem::path& file) {
  file.clear();
  return false;
}

void TBaseToolWindow::GetMailFormatTexts(int, std::string& description, std::string& extra) {
  description.clear();
  extra.clear();
}

bool TBaseToolWindow::PrepareMailFile(int, std::filesystem::path& file) {
  file.clear();
  return false;
}

void TBaseToolWindow::SendByMail(int index) {
  TMailService* service = MailService();
  QWidget* owner = WindowWidgetOf(mainWindow_);
  if (!service || !service->Available(owner)) return;
  const bool several = GetMailFormatCount() != 0;
  std::filesystem::path file;
  if (!(several ? PrepareMailFile(index, file) : PrepareSingleMailFile(file))) return;
  std::string description;
  std::string extra;
  if (several) {
    GetMailFormatTexts(index, description, extra);
  } else {
    GetSingleMailTexts(description, extra);
  }
  const std::uint32_t flags = several ? GetMailFormatFlags(index) : GetSingleMailFlags();
  service->Send(owner, ComposeDocumentMail(file, description, extra, flags));
}

bool TBaseToolWindow::TakeDynamicCommand(std::uint16_t id) {
  if (!DynamicCommandsOn() || !TakesDynamicCommands() || !InDynamicRange(id)) return false;
  if (id == DynamicBaseId()) {
    DynamicMenuCommand();
  } else {
    DynamicCommand(id);
  }
  return true;
}

void TBaseToolWindow::ShowCommandStates(std::initializer_list<TCommandBar*> bars) {
  ui::Form* main = ApplicationMainForm();
  TQORMenuItem* menu = main && main->HandleAllocated() && IsCurrent() ? WindowMenu(main->HandleIfAllocated()) : nullptr;
  bool menuChanged = false;
  for (const CommandId command : StatefulCommandsFrom(this)) {
    const TCommandStatus state = CommandState(command);
    for (TCommandBar* bar : bars) {
      if (!bar) continue;
      bar->EnableCommand(command, state.enabled);
      bar->CheckCommand(command, state.checked);
    }
    if (TQORMenuItem* item = menu ? MenuFindById(menu, command) : nullptr) {
      menuChanged |= item->Enabled != state.enabled || item->Checked != state.checked;
      item->Enabled = state.enabled;
      item->Checked = state.checked;
    }
  }
  if (menuChanged) MenuRefreshTree(main->HandleIfAllocated());
}

void TBaseToolWindow::PaintStep(const ui::PaintInfo& info) {
  TWindow::PaintStep(info);
  painted_ = true;
}

bool TBaseToolWindow::CommandEvent(const ui::TCommandEvent& event) {
  if (TakeDynamicCommand(event.id)) return true;
  ui::WinControl* focus = GetFocusControl();
  if (focus && !focus->Focused()) SafeFocusControl(focus);
  return TWindow::CommandEvent(event);
}

void TBaseToolWindow::LayOut(TRect& free, bool repaint) {
  SetBounds(free);
  if (repaint && HandleAllocated()) {
    ui::InvalidateWindow(HandleIfAllocated());
    ui::UpdateWindow(HandleIfAllocated());
  }
}

void TBaseToolWindow::Idle() {
  if (inIdleBroadcast_) return;
  const TReentryGuard guard(inIdleBroadcast_);
  ForEach([](Control* child) {
    if (auto* tool = dynamic_cast<TBaseToolWindow*>(child); tool && tool->HandleAllocated()) tool->Idle();
  });
}

}  // namespace ventrolo
