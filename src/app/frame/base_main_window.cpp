#include "app/frame/base_main_window.h"

#include <QTimer>
#include <algorithm>
#include <array>

#include "app/about/about_box.h"
#include "app/exchange/frame_exchange.h"
#include "app/frame/base_app.h"
#include "app/frame/base_tool_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/mail_service.h"
#include "app/frame/menu_resources.h"
#include "app/frame/reentry_guard.h"
#include "app/help/help_documents.h"
#include "app/help/tips.h"
#include "app/host/qor_manager.h"
#include "app/mainbar/main_bar_window.h"
#include "app/shell/bug_report_dialog.h"
#include "app/shell/file_associations.h"
#include "app/shell/mail.h"
#include "app/shell/shell_open.h"
#include "base/files.h"
#include "base/resource_messages.h"
#include "base/resources.h"
#include "base/strings.h"
#include "edmol/settings/mol_pref.h"
#include "owl/help_routing.h"
#include "owl/message_box.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/help_key.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/menus.h"
#include "platform/ui/window_frame.h"
#include "screen/look/menu_tree.h"
#include "system/clock.h"

namespace ventrolo {
namespace {

constexpr ResId kDisableRunMissing{8550};
/// The program's tips file lies beside it, named after its settings; the shipped tips stand in for it.
constexpr std::string_view kTipsExtension = ".tdb";
constexpr std::string_view kAboutCaptionStart = "&About ";
constexpr std::string_view kAboutCaptionEnd = "...";
constexpr std::string_view kLockedCloseKey = "QORHost_LockedClose";
constexpr std::string_view kLockedCloseText =
    " cannot be closed while it is working for another program of its family.";
constexpr std::string_view kLockedCaption = "Program locked";
/// The warning look and the OK button of the program's message box.
constexpr std::array<std::int32_t, 2> kLockedBoxCodes{mbc::kWarning, mbc::kOk};
/// The error look and the OK button.
constexpr std::array<std::int32_t, 2> kShellFailureCodes{mbc::kError, mbc::kOk};

bool& ModalFlag() {
  static bool running = false;
  return running;
}

}  // namespace

bool ModalDialogRunning() { return ModalFlag(); }
void SetModalDialogRunning(bool running) { ModalFlag() = running; }

// ---- TIdleWindow --------------------------------------------------------------------------------------------

TIdleWindow::TIdleWindow(Control* parent, std::string_view title)
    : TWindow(parent, title), lastTick_(static_cast<std::uint32_t>(sys::TickCountMs())) {}

TIdleWindow::~TIdleWindow() = default;

const MessageClass& TIdleWindow::StaticClass() {
  static const MessageClass kClass("TIdleWindow", &TWindow::StaticClass());
  return kClass;
}

void TIdleWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (!tickTimer_) {
    tickTimer_ = std::make_unique<QTimer>();
    tickTimer_->setSingleShot(true);
    tickTimer_->setInterval(kTickMilliseconds);
    QObject::connect(tickTimer_.get(), &QTimer::timeout, [this] { TimedTick(); });
  }
  tickTimer_->start();
}

bool TIdleWindow::IsActive() { return !Suspended && HandleAllocated() && ui::ActiveWindow() == HandleIfAllocated(); }

void TIdleWindow::RunTick() {
  const TReentryGuard guard(inTick_);
  Tick();
}

void TIdleWindow::TimedTick() {
  struct Restart {
    TIdleWindow& window;
    ~Restart() {
      if (window.HandleAllocated()) window.tickTimer_->start();
    }
  } restart{*this};
  if (inTick_) return;
  lastTick_ = static_cast<std::uint32_t>(sys::TickCountMs());
  RunTick();
}

void TIdleWindow::IdleTick() {
  const auto now = static_cast<std::uint32_t>(sys::TickCountMs());
  if (static_cast<std::int32_t>(now - lastTick_) <= kTickMilliseconds || inTick_) return;
  lastTick_ = now;
  RunTick();
}

// ---- TBaseMainWindow ----------------------------------------------------------------------------------------

TBaseMainWindow::TBaseMainWindow(std::string_view title) : TIdleWindow(nullptr, title), title_(title) {
  SetStyle(GetStyle().With(ui::FrameOption::ClipChildren));
  SetCurrentToolWindowId(0);
  AddFrameCommands();
}

void TBaseMainWindow::AddFrameCommands() {
  TCommandTable& commands = Commands();
  commands.Add(cmd::kHelpContents, [this](CommandId) { ShowHelp(this, GetHelpFile(), kHelpContextContents); });
  commands.Add(cmd::kHelpOnHelp, [this](CommandId) { CallWinHelp(this, GetHelpFile(), kHelpContents, 0); });
  commands.Add(cmd::kHelpTopic, [this](CommandId) { ShowHelp(this, GetHelpFile(), kHelpTopicRemovedItem); });
  commands.Add(cmd::kAbout, [this](CommandId) {
    if (const std::unique_ptr<TAboutDialog> about = CreateAboutDialog()) about->Execute();
  });
  commands.Add(cmd::kTips, [this](CommandId) { ShowTipsFile(this, GetTipsFile(), GetSettingsName()); });
  commands.Add(cmd::kAssociations, [this](CommandId) { CheckFileAssociations(AssocCheck::Interactive); });
  commands.Add(cmd::kWebSite, [this](CommandId) { OpenShellTarget(MakerWebAddress()); });
  commands.Add(cmd::kBugSettings, [this](CommandId) { EditBugReportSettings(this); });
  commands.Add(cmd::kBugReport, [this](CommandId) { SendBugReport(WindowWidgetOf(this)); });
  commands.Add(cmd::kResetAnswers, [](CommandId) {
    if (ui::Form* main = ApplicationMainForm()) ShowDefaultChoicesDialog(WindowWidgetOf(main));
  });
  commands.Add(cmd::kSettingsFile, [this](CommandId) { ExportSettingsFile(WindowWidgetOf(this)); });
  commands.AddRange(cmd::kFirstProgram, cmd::kLastProgram,
                    [](CommandId id) { QORManager().ExecuteProgramCommand(id - cmd::kFirstProgram); });
  commands.AddRange(cmd::kFirstHelpDocument, cmd::kLastHelpDocument, [this](CommandId id) {
    if (helpDocuments_) helpDocuments_->OpenDocument(id - cmd::kFirstHelpDocument);
  });
  commands.AddRange(cmd::kFirstMail, cmd::kLastMail, [this](CommandId id) {
    if (TBaseToolWindow* tool = ActiveToolWindow()) tool->SendByMail(id - cmd::kFirstMail);
  });
}

void TBaseMainWindow::Construct() {
  TQORManager& manager = QORManager();
  if (manager.ProgramId() == 0) {
    ShowResError(res::kCaptionError, kDisableRunMissing, {});
    ui::Application::Instance()->Terminate();
  }
  // The automation object comes first: the program's handle of itself reaches the program through it.
  manager.RegisterAutomationObject();
  CreateProgramHandle();
  try {
    menu_ = LoadMenuResource(kFrameMenuId);
  } catch (const EFail&) {
    menu_ = TQORMenuItem::CreateAutoId();
  }
  try {
    commandHelper_ = std::make_unique<TCommandHelper>(kFrameCommandHelpId);
    commandHelper_->AddRange(cmd::kFirstProgram, cmd::kLastProgram, kHelpProgramsMenu);
    commandHelper_->AddRange(cmd::kFirstMail, cmd::kLastMail, kHelpMailCommands);
  } catch (const EFail&) {
    commandHelper_.reset();
  }
  RemoveFrameItems();
  helpDocuments_ =
      std::make_unique<THelpMenuDocuments>(nullptr, menu_.get(), manager.ProgramId(), manager.GetFullProgramName());
  if (TQORMenuItem* about = MenuFindById(menu_.get(), cmd::kAbout)) {
    about->Caption = std::string(kAboutCaptionStart) + manager.ProgramName() + std::string(kAboutCaptionEnd);
  }
  ui::Application::Instance()->SetShowMainForm(false);
  AfterCreate();
}

void TBaseMainWindow::RemoveFrameItems() {
  MenuDeleteItem(menu_.get(), cmd::kRemovedHelpItem, 0);
  MenuDeleteItem(menu_.get(), cmd::kHelpTopic, 0);
  MenuDeleteItem(menu_.get(), cmd::kSettingsFile, 0);
  if (GetTipsFile().empty()) MenuDeleteItem(menu_.get(), cmd::kTips, 0);
  MenuTidySeparators(MenuSubMenuAt(menu_.get(), 0));
}

TBaseMainWindow::~TBaseMainWindow() {
  delete mainBar_.data();
  QORManager().ReleasePrograms();
  toolHandle_ = nullptr;
  programHandle_.reset();
  if (HandleAllocated()) SetWindowMenuTree(HandleIfAllocated(), nullptr);
  menu_.reset();
  CallWinHelp(this, GetHelpFile(), kHelpQuit, 0);
  commandHelper_.reset();
}

const MessageClass& TBaseMainWindow::StaticClass() {
  static const MessageClass kClass("TBaseMainWindow", &TIdleWindow::StaticClass());
  return kClass;
}

void TBaseMainWindow::SetupWindow() {
  TIdleWindow::SetupWindow();
  const TRect placed = ui::WindowRect(HandleIfAllocated());
  lastLeft_ = placed.Left;
  lastTop_ = placed.Top;
  CreateMainBar();
  AfterMainBarSetup();
  AfterSetup();
}

std::unique_ptr<TAboutDialog> TBaseMainWindow::CreateAboutDialog() {
  const TBaseApp* application = dynamic_cast<const TBaseApp*>(OWLApplication());
  return std::make_unique<TAboutDialog>(WindowWidgetOf(this), QORManager().ProgramName(),
                                        application ? application->SplashText() : std::string(),
                                        application ? application->SplashValue() : 0);
}

void TBaseMainWindow::GetSettingsForProgram(std::int32_t programId, TAutoVariant& settings) {
  if (programId != kProgramIdVentrolo) return;
  settings = TAutoVariant::MakeArray({TAutoVariant::Boolean(GetMolPref().QueryLabelsOn)});
}

std::string TBaseMainWindow::GetTipsFile() const {
  return (GetAppDir() / (LowStr(GetSettingsName()) + std::string(kTipsExtension))).string();
}

std::string TBaseMainWindow::GetSettingsName() const { return QORManager().ProgramName(); }

TQORMainBar* TBaseMainWindow::MainBar() const { return mainBar_; }

void TBaseMainWindow::CreateMainBar() {
  TQORManager& manager = QORManager();
  mainBar_ = new TQORMainBar(ui::WindowWidget(HandleIfAllocated()), this, kMsgProgram, manager.IntegrationOn());
  manager.MainBarChangedNotice({});
}

void TBaseMainWindow::CreateProgramHandle() {
  // The drawing program is this program: without the family host there is nothing to attach to, and the
  // host's refusal leaves the program without the handle rather than without its window.
  if (!QORManager().IntegrationOn()) return;
  try {
    programHandle_ = TVentroloHandle::Create(this);
  } catch (const EFail&) {
    programHandle_.reset();
    return;
  }
  toolHandle_ = programHandle_->FindToolWindowByName(kVentroloToolKind);
  if (toolHandle_) QORManager().BarAddReference(toolHandle_->Program()->ProgramId(), toolHandle_->WindowId(), 0);
}

std::unique_ptr<TQORToolWindowHandle> TBaseMainWindow::CreateToolHandle(TQORProgramHandle& program,
                                                                        std::int32_t windowId) {
  return std::make_unique<TWorkingVentrolo>(&program, windowId);
}

void TBaseMainWindow::ShowCommandHint(std::uint16_t id) {
  if (commandHelper_ && commandHelper_->ShowCommandHelp(id)) return;
  if (TBaseToolWindow* tool = ActiveToolWindow(); tool && tool->CommandHelper())
    tool->CommandHelper()->ShowCommandHelp(id);
}

void TBaseMainWindow::ShowMenuItemHint(std::string_view whole) {
  const std::string caption(whole.substr(0, kMaxResStrLength));
  if (commandHelper_ && commandHelper_->ShowMenuHelp(caption)) return;
  if (TBaseToolWindow* tool = ActiveToolWindow(); tool && tool->CommandHelper())
    tool->CommandHelper()->ShowMenuHelp(caption);
}

bool TBaseMainWindow::ProcessCommandLine(std::vector<std::string>& arguments) {
  return QORManager().ProcessCommandLine(arguments);
}

void TBaseMainWindow::EnableActiveToolWindow(bool enable) {
  TBaseToolWindow* tool = ActiveToolWindow();
  if (!tool) return;
  ui::WinControl* focus = tool->GetFocusControl();
  tool->SetEnabled(enable);
  if (focus && enable) SafeFocusControl(focus);
}

bool TBaseMainWindow::GetToolWindowInfo(std::int32_t, std::int32_t& windowId, std::string& name) {
  windowId = 0;
  name.clear();
  return false;
}

bool TBaseMainWindow::ExecuteStreamCommand(std::int32_t, TMemStream&) { return false; }

bool TBaseMainWindow::GuardedCanClose() {
  if (inCloseQuery_) return true;
  const TReentryGuard guard(inCloseQuery_);
  return CloseQuery();
}

bool TBaseMainWindow::CloseQuery() {
  TQORManager& manager = QORManager();
  if (manager.IsHostLocked(kHostLockAny)) {
    ShowMsgBox(ui::WindowWidget(manager.GetOwnerWindow(HandleIfAllocated())),
               manager.ProgramName() + std::string(kLockedCloseText), kLockedCaption, kLockedBoxCodes, 0,
               kLockedCloseKey);
    return false;
  }
  if (!inCloseQuery_ && !manager.IsMasterProgram()) {
    if (const ui::WindowHandle caller = manager.GetCallerMainWindow()) {
      ui::PostClose(caller);
      return false;
    }
  }
  if (!manager.ShouldClose(inCloseQuery_)) {
    manager.KeepOnClose();
    return false;
  }
  if (!TIdleWindow::CloseQuery()) {
    manager.CloseCancelled();
    return false;
  }
  return manager.DependentsCanClose();
}

std::int32_t TBaseMainWindow::GetCurrentToolWindowId() const { return QORManager().CurrentWindowId(); }

void TBaseMainWindow::SetCurrentToolWindowId(std::int32_t id) { QORManager().SetCurrentWindowId(id); }

TBaseToolWindow* TBaseMainWindow::ActiveToolWindow() {
  std::int32_t program = 0;
  std::int32_t window = 0;
  QORManager().GetCurrentProgram(program, window);
  if (program != QORManager().ProgramId() || window == 0) return nullptr;
  return FindToolWindowById(window);
}

std::vector<TBaseToolWindow*> TBaseMainWindow::ToolWindows() {
  std::vector<TBaseToolWindow*> windows;
  ForEach([&](Control* child) {
    if (auto* tool = dynamic_cast<TBaseToolWindow*>(child)) windows.push_back(tool);
  });
  return windows;
}

TBaseToolWindow* TBaseMainWindow::FindToolWindowById(std::int32_t id) {
  for (TBaseToolWindow* tool : ToolWindows()) {
    if (tool->GetId() == id) return tool;
  }
  return nullptr;
}

TBaseToolWindow* TBaseMainWindow::FindToolWindowByName(std::string_view name) {
  for (TBaseToolWindow* tool : ToolWindows()) {
    if (tool->GetKindName() == name) return tool;
  }
  return nullptr;
}

TBaseToolWindow* TBaseMainWindow::FirstToolWindow() {
  const std::vector<TBaseToolWindow*> windows = ToolWindows();
  return windows.empty() ? nullptr : windows.front();
}

void TBaseMainWindow::ActivateCurrentToolMenu() {
  if (TBaseToolWindow* tool = ActiveToolWindow()) tool->InstallMenu();
}

void TBaseMainWindow::ActivateCurrentToolWindow() {
  if (TBaseToolWindow* tool = ActiveToolWindow()) tool->ActivateFrom({});
}

namespace {

constexpr ResId kSendMenuCaption{65082};
constexpr ResId kExitCaption{65083};

/// The position of the first item whose caption, without its accelerator marks, holds the text; -1 for none.
int IndexOfCaption(const TQORMenuItem& menu, std::string_view text) {
  const std::string wanted = StripHotkey(text);
  for (int i = 0; i < menu.Count(); ++i) {
    if (!wanted.empty() && PosText(wanted, StripHotkey(menu.Item(i)->Caption)) != std::string::npos) return i;
  }
  return -1;
}

}  // namespace

void TBaseMainWindow::AddSendEntries(TBaseToolWindow& tool, TQORMenuItem& bar) {
  TQORMenuItem* file = MenuSubMenuAt(&bar, 0);
  if (!file || NoMailMenu) return;
  const std::string sendCaption = LoadResStr(kSendMenuCaption);
  if (const int old = IndexOfCaption(*file, sendCaption); old >= 0) file->Delete(old);
  const int formats = std::min<int>(tool.GetMailFormatCount(), cmd::kLastMail - cmd::kFirstMail + 1);
  bool singleEnabled = false;
  const bool several = formats != 0;
  const bool single = formats == 1 || tool.HasSingleSend(singleEnabled);
  TMailService* service = MailService();
  if (!service || !service->Available(WindowWidgetOf(this)) || !(several || single)) return;
  const int place = IndexOfCaption(*file, LoadResStr(kExitCaption));
  if (place < 0) return;
  const auto entry = [&](int index, std::string caption, bool enabled) {
    std::unique_ptr<TQORMenuItem> item =
        TQORMenuItem::CreateEx(caption, nullptr, 0, static_cast<std::int32_t>(cmd::kFirstMail + index));
    item->Enabled = enabled;
    return item;
  };
  file->Insert(place, TQORMenuItem::CreateEx("-", nullptr, kMfSeparator, 0));
  if (!single) {
    std::unique_ptr<TQORMenuItem> submenu = TQORMenuItem::CreateEx(sendCaption, nullptr, kMfPopup, 0);
    for (int i = 0; i < formats; ++i) submenu->Add(entry(i, tool.GetMailFormatCaption(i), tool.IsMailFormatEnabled(i)));
    file->Insert(place, std::move(submenu));
  } else if (several) {
    file->Insert(place, entry(0, tool.GetMailFormatCaption(0), tool.IsMailFormatEnabled(0)));
  } else {
    file->Insert(place, entry(0, tool.GetSingleSendCaption(), singleEnabled));
  }
  MenuTidySeparators(file);
}

void TBaseMainWindow::RelayoutChildren() {
  if (!HandleAllocated()) return;
  // The menu bar lies over the top of the client area: the tool windows go below it.
  TRect client = ui::ClientRect(HandleIfAllocated());
  client.Top = std::min(client.Bottom, client.Top + ui::MenuBarHeight(HandleIfAllocated()));
  if (mainBar_) {
    // The bar takes its strip off the bottom; the others share what is left.
    mainBar_->LayOut(client, true);
  }
  ForEach([&](Control* child) {
    auto* part = dynamic_cast<IFramePart*>(child);
    if (!part) return;
    TRect copy = client;
    part->LayOut(copy, true);
  });
}

bool TBaseMainWindow::IsActiveInside() const {
  const ui::WindowHandle own = HandleIfAllocated();
  for (ui::WindowHandle window = ui::ActiveWindow(); window; window = ui::ParentOf(window)) {
    if (window == own) return true;
  }
  return false;
}

void TBaseMainWindow::Tick() {
  if (Suspended) return;
  IdleHook();
  // Once a run, when nothing else is asking: the program's free file types are claimed again silently, and
  // the user is asked about those that another program took since the last look.
  if (!AssocChecked && IsActive() && !ModalDialogRunning()) {
    SetModalDialogRunning(true);
    CheckFileAssociations(AssocCheck::Automatic);
    SetModalDialogRunning(false);
    AssocChecked = true;
  }
  if (!TipsDone && IsActive() && !ModalDialogRunning()) {
    TipsDone = true;
    // Tips at start-up only when the user asked for them: a first start shows nothing.
    TQORManager& manager = QORManager();
    if (manager.IntegrationOn() && manager.IsMasterProgram() && !GetTipsFile().empty() &&
        ReadIniBool(kTipsSection, GetSettingsName(), false)) {
      ShowTipsFile(this, GetTipsFile(), GetSettingsName());
    }
  }
  if (ActivatePending) {
    if (TBaseToolWindow* tool = ActiveToolWindow(); tool && tool->HandleAllocated()) {
      ui::PostCall(tool->HandleIfAllocated(), [tool] { tool->InstallMenu(); });
    }
    ActivatePending = false;
  }
  if (IsActive()) {
    if (TBaseToolWindow* tool = ActiveToolWindow()) tool->Idle();
  }
}

void TBaseMainWindow::SizeEvent(const ui::TSizeEvent& event) {
  TIdleWindow::SizeEvent(event);
  if (HandleAllocated() && event.state != ui::SizeState::Minimized) RelayoutChildren();
}

TRect FollowOwner(const TRect& window, std::int32_t dx, std::int32_t dy, const TRect& screen) {
  TRect moved{window.Left + dx, window.Top + dy, window.Right + dx, window.Bottom + dy};
  const auto shift = [](std::int32_t& low, std::int32_t& high, std::int32_t limitLow, std::int32_t limitHigh) {
    std::int32_t by = 0;
    if (low < limitLow) {
      by = limitLow - low;
    } else if (high > limitHigh) {
      by = limitHigh - high;
    }
    low += by;
    high += by;
  };
  shift(moved.Left, moved.Right, screen.Left, screen.Right);
  shift(moved.Top, moved.Bottom, screen.Top, screen.Bottom);
  return moved;
}

void TBaseMainWindow::MoveEvent(const ui::TMoveEvent& event) {
  const ui::WindowHandle own = HandleIfAllocated();
  if (own) {
    const TRect placed = ui::WindowRect(own);
    const std::int32_t dx = placed.Left - lastLeft_;
    const std::int32_t dy = placed.Top - lastTop_;
    lastLeft_ = placed.Left;
    lastTop_ = placed.Top;
    if (dx != 0 || dy != 0) {
      const TRect screen{0, 0, ui::SystemMetric(ui::SystemMetricId::ScreenWidth),
                         ui::SystemMetric(ui::SystemMetricId::ScreenHeight)};
      for (const ui::WindowHandle window : ui::TopLevelWindows()) {
        if (window == own || !ui::IsWindowVisible(window) || ui::OwnerOf(window) != own) continue;
        ui::MoveWindow(window, FollowOwner(ui::WindowRect(window), dx, dy, screen));
      }
    }
  }
  TIdleWindow::MoveEvent(event);
}

void TBaseMainWindow::HelpKey() {
  // Without a help topic to show, F1 opens the program's own help document, as Help > Documents does.
  if (!ShowCurrentHelp()) OpenFirstHelpDocument();
}

bool TBaseMainWindow::KeyEvent(const ui::TKeyEvent& event) {
  if (event.IsPress(ui::key::kF1)) {
    HelpKey();
    return true;
  }
  if (event.action == ui::KeyAction::Press && (event.modifiers & ui::kAltModifier) != 0 &&
      HandleMainBarDigit(event.key)) {
    return true;
  }
  return TIdleWindow::KeyEvent(event);
}

void TBaseMainWindow::OpenFirstHelpDocument() const {
  if (helpDocuments_ && !helpDocuments_->Documents().empty()) helpDocuments_->OpenDocument(0);
}

void TBaseMainWindow::HelpKeyEvent(const ui::THelpKeyEvent& event) {
  const bool helpKey =
      ui::IsKeyDown(ui::key::kF1) && !ui::IsKeyDown(ui::key::kControl) && !ui::IsKeyDown(ui::key::kShift);
  if (helpKey) {
    f1Pending_ = true;
    return;
  }
  if (f1Pending_ && event.place == ui::HelpKeyPlace::Menu) {
    // The menu hints have set the help context of the highlighted entry.
    f1Pending_ = false;
    HelpKey();
    return;
  }
  if (f1Pending_ && event.place == ui::HelpKeyPlace::Dialog) {
    f1Pending_ = false;
    ui::DeliverEvent(event.dialog, ui::TCommandEvent{kDialogHelpCommand, ui::CommandSource::Program});
  }
}

bool TBaseMainWindow::KeyPreview(int virtualKey) {
  const bool ctrlTab =
      virtualKey == ui::key::kTab && ui::IsKeyDown(ui::key::kControl) && !ui::IsKeyDown(ui::key::kMenu);
  if (!CtrlTabCycles || !ctrlTab) return TIdleWindow::KeyPreview(virtualKey);
  ActivateNextToolWindow(ui::IsKeyDown(ui::key::kShift) ? CycleDirection::Backward : CycleDirection::Forward);
  return true;
}

void TBaseMainWindow::ActivateNextToolWindow(CycleDirection direction) {
  const std::vector<TBaseToolWindow*> windows = ToolWindows();
  if (windows.size() < 2) return;
  const auto count = static_cast<std::ptrdiff_t>(windows.size());
  const auto current = std::find(windows.begin(), windows.end(), ActiveToolWindow());
  const std::ptrdiff_t at = current == windows.end() ? 0 : current - windows.begin();
  const std::ptrdiff_t step = direction == CycleDirection::Forward ? 1 : count - 1;
  windows[static_cast<std::size_t>((at + step) % count)]->BringToFront();
}

bool TBaseMainWindow::HandleMainBarDigit(int key) {
  if (!mainBar_ || key < kMainBarDigitFirst || key > kMainBarDigitLast) return false;
  return mainBar_->HandleAltDigit(static_cast<char>(key));
}

bool TBaseMainWindow::CommandEvent(const ui::TCommandEvent& event) {
  TBaseToolWindow* tool = ActiveToolWindow();
  if (tool && tool->TakeDynamicCommand(event.id)) return true;
  if (tool) {
    ui::WinControl* focus = tool->GetFocusControl();
    SafeFocusControl(focus ? focus : tool);
  }
  return TIdleWindow::CommandEvent(event);
}

void TBaseMainWindow::Idle() {
  IdleTick();
  if (!Enabled() || !IsActiveInside()) return;
  if (TBaseToolWindow* tool = ActiveToolWindow()) tool->Idle();
}

void TBaseMainWindow::MenuHover(const ui::TMenuHoverEvent& event) {
  if (!event.submenu.empty()) {
    ShowMenuItemHint(std::string(event.submenu));
    return;
  }
  ShowCommandHint(event.command);
}

void TBaseMainWindow::ProgramMessageArrived(std::uint32_t number, const TProgramMessage& message) {
  if (number == kMsgProgram) ProgramMessage(message);
}

void TBaseMainWindow::ProgramMessage(const TProgramMessage& message) {
  if (inProgramMessage_) return;
  const TReentryGuard guard(inProgramMessage_);
  TQORManager& manager = QORManager();
  if (message.programId != 0 && message.programId != manager.ProgramId()) {
    manager.PostProgramMessage(message);
    return;
  }
  const std::int32_t windowId = message.windowId;
  if (TBaseToolWindow* tool = windowId != 0 ? FindToolWindowById(windowId) : nullptr) {
    std::int32_t current = 0;
    if (tool->IsCurrent(&current)) return;
    const ui::WindowHandle active = ui::ActiveWindow();
    if (!manager.QueryCallerToolWindow(windowId, current)) {
      if (active) ui::SetActiveWindow(active);
      return;
    }
    if (manager.GetActiveWindowId() != windowId) manager.ActivateProgramWindow();
    manager.ShowCallerToolWindow(windowId, current);
    tool->BringToFront();
    return;
  }
  const ui::WindowHandle active = ui::ActiveWindow();
  std::int32_t programBefore = 0;
  std::int32_t windowBefore = 0;
  manager.GetCurrentProgram(programBefore, windowBefore);
  if (HandleAllocated()) {
    ui::DeliverEvent(HandleIfAllocated(),
                     ui::TCommandEvent{static_cast<std::uint16_t>(windowId), ui::CommandSource::Program});
  }
  std::int32_t programAfter = 0;
  std::int32_t windowAfter = 0;
  manager.GetCurrentProgram(programAfter, windowAfter);
  if (active && programBefore == programAfter && windowBefore == windowAfter && RestoreActiveAfterCommand(message)) {
    ui::SetActiveWindow(active);
  }
}

void TBaseMainWindow::CloseMainWindow() {
  if (!ModalDialogRunning()) TIdleWindow::CloseMainWindow();
}

void TBaseMainWindow::OpenShellTarget(std::string_view target) {
  const ShellOpenResult result = ShellOpen(target);
  if (result == ShellOpenResult::Opened) return;
  MsgBox(WindowWidgetOf(this), ShellOpenFailureText(target, result), QORManager().ProgramName(), kShellFailureCodes);
}

}  // namespace ventrolo
