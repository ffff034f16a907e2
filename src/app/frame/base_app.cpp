#include "app/frame/base_app.h"

#include <array>
#include <fstream>

#include "app/about/about_box.h"
#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/host/qor_manager.h"
#include "base/command_line.h"
#include "owl/help_routing.h"
#include "owl/window_handles.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr int kKeyF12 = ui::key::kF1 + 11;
constexpr std::string_view kResponseFilePrefix = "/!";

/// The switches of the family and the one that puts Help on every dialog, which the program's own command
/// line never sees.
constexpr std::array<CommandSwitch, 9> kFamilySwitches{switches::kNoBanner,
                                                       switches::kNoRestore,
                                                       switches::kDependent,
                                                       switches::kInstall,
                                                       CommandSwitch{switches::kNoIntegration.name, true},
                                                       switches::kUninstall,
                                                       switches::kEmbedding,
                                                       switches::kEditStyle,
                                                       switches::kAlwaysShowHelp};

SplashFactory& TheSplashFactory() {
  static SplashFactory factory;
  return factory;
}

bool& IdleWorkPending() {
  static bool pending = false;
  return pending;
}

TBaseApp* CurrentBaseApp() { return dynamic_cast<TBaseApp*>(OWLApplication()); }

}  // namespace

void SetSplashFactory(SplashFactory factory) { TheSplashFactory() = std::move(factory); }

void SetIdleWorkPending() { IdleWorkPending() = true; }

TWindowsObject* GetAppMainWindow() {
  TOWLApplication* application = OWLApplication();
  return application ? application->MainWindow() : nullptr;
}

TBaseMainWindow* GetBaseMainWindow() { return dynamic_cast<TBaseMainWindow*>(GetAppMainWindow()); }

void CloseAppSplash() {
  if (TBaseApp* application = CurrentBaseApp()) application->CloseSplash();
}

void ReleaseAppSplash() {
  if (TBaseApp* application = CurrentBaseApp()) application->ReleaseSplash();
}

std::vector<std::string> PrepareCommandLine(std::vector<std::string> arguments) {
  std::vector<std::string> expanded;
  for (std::string& argument : arguments) {
    if (argument.rfind(kResponseFilePrefix, 0) != 0) {
      expanded.push_back(std::move(argument));
      continue;
    }
    std::ifstream file(argument.substr(kResponseFilePrefix.size()));
    std::string line;
    while (std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) expanded.push_back(line);
    }
  }
  return NonSwitchWords(expanded, kFamilySwitches);
}

TBaseApp::TBaseApp(std::string_view name, std::string_view splashText, std::int32_t splashValue)
    : TOWLApplication(name), splashText_(splashText), splashValue_(splashValue) {
  const std::vector<std::string> arguments = ParamStrList();
  noSplash_ = HasSwitch(switches::kNoBanner, arguments);
  noRestore_ = HasSwitch(switches::kNoRestore, arguments);
}

TBaseApp::~TBaseApp() { splash_.reset(); }

std::unique_ptr<ui::Form> TBaseApp::CreateSplash() {
  TQORManager& manager = QORManager();
  if (noSplash_ || manager.Embedding() || !TheSplashFactory()) return nullptr;
  try {
    return TheSplashFactory()(
        TSplashRequest{manager.ProgramName(), splashText_, splashValue_, manager.NoIntegrValue()});
  } catch (...) {
    return nullptr;
  }
}

void TBaseApp::InitInstance() {
  splash_ = CreateSplash();
  if (splash_) {
    splash_->Show();
    if (splash_->HandleAllocated()) {
      QORManager().SetSplashWindow(WindowWidgetOf(splash_.get()), true);
      ui::SetZOrder(splash_->HandleIfAllocated(), ui::ZOrder::Top);
      ui::UpdateWindow(splash_->HandleIfAllocated());
    }
  }
  TOWLApplication::InitInstance();
  CloseSplash();
}

void TBaseApp::ReleaseSplash() {
  if (!splash_) return;
  if (splash_->HandleAllocated()) QORManager().SetSplashWindow(WindowWidgetOf(splash_.get()), false);
  splash_.reset();
}

void TBaseApp::CloseSplash() {
  ReleaseSplash();
  QORManager().StartupComplete();
}

void TBaseApp::HandCommandLineOver(TBaseMainWindow& main) {
  std::vector<std::string> arguments = PrepareCommandLine(ParamStrList());
  main.ProcessCommandLine(arguments);
}

bool TBaseApp::IdleAction() {
  IdleWorkPending() = false;
  TBaseMainWindow* main = GetBaseMainWindow();
  if (firstIdle_) {
    firstIdle_ = false;
    if (main) HandCommandLineOver(*main);
  }
  // Without a main window there is no idle work: the loop sleeps until something arrives.
  if (!main) return false;
  main->Idle();
  return main->IdleAction() || IdleWorkPending();
}

bool TBaseApp::ProcessAppKey(ui::WindowHandle window, const ui::TKeyEvent& event) {
  if (event.action != ui::KeyAction::Press) return false;
  TBaseMainWindow* main = GetBaseMainWindow();
  const bool mainShown = main != nullptr && main->HandleAllocated();
  if (event.key == ui::key::kF1 && mainShown) {
    main->HelpKey();
    return true;
  }
  // F10 alone takes the keyboard to the menu bar of the window that has it, as Alt alone does.
  if (event.key == ui::key::kF10 && event.modifiers == 0 && ui::OpenMenuBar(window)) return true;
  if (event.key == kKeyF12 && ui::IsKeyDown(ui::key::kShift) && ui::IsKeyDown(ui::key::kControl)) {
    ShowTechAbout(main);
    return true;
  }
  if (event.key == ui::key::kEscape && ui::IsKeyDown(ui::key::kShift)) QORManager().SwitchProgram();
  if ((event.modifiers & ui::kAltModifier) != 0 && mainShown && main->HandleMainBarDigit(event.key)) return true;
  if (!main) return false;
  return TOWLApplication::ProcessAppKey(window, event);
}

int TBaseApp::ExecDialog(ui::Form* dialog, bool freeIt) {
  CloseSplash();
  SetHelpContext(0);
  SetModalDialogRunning(true);
  try {
    const int result = TOWLApplication::ExecDialog(dialog, freeIt);
    SetModalDialogRunning(false);
    return result;
  } catch (...) {
    SetModalDialogRunning(false);
    throw;
  }
}

void RegisterFrame() {
  ui::BeforeModalHook = CloseAppSplash;
  ui::SetApplicationIcon(ProgramIconSvg());
}

}  // namespace ventrolo
