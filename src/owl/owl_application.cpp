#include "owl/owl_application.h"

#include <cstdlib>
#include <string>

#include "base/prompt.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace ventrolo {
namespace {

TOWLApplication*& Current() {
  static TOWLApplication* current = nullptr;
  return current;
}

/// Hints stay until the pointer moves away.
constexpr int kHintsStay = 0x7FFFFFFF;
constexpr int kDialogFailed = 2;
constexpr int kMainWindowFailed = -1;
constexpr std::int32_t kCloseItemGreyed = 1;
constexpr std::int32_t kCloseItemEnabled = 0;

constexpr std::string_view kStartFailedCaption = "The program cannot start";
constexpr std::string_view kErrorCaption = "Application Error";

int ShowBox(std::string_view text, std::string_view caption, std::uint32_t flags) {
  return MessageBoxFunc(WindowRef(), text, caption, flags);
}

int RunModally(ui::Form* dialog) {
  if (auto* executable = dynamic_cast<TExecutable*>(dialog)) return executable->Execute();
  return dialog->ShowModal();
}

}  // namespace

bool TOWLApplication::startHidden = false;

FamilyAnswer AskFamilyEnabling(ui::WindowHandle window, bool enable) {
  TOWLApplication* application = Current();
  ui::Application* platform = ui::Application::Instance();
  if (!application || !platform || !window || window != platform->Handle()) return FamilyAnswer::NotAMember;
  if (!enable) return application->DisableForFamily();
  application->EnableForFamily();
  return FamilyAnswer::NoChange;
}

TOWLApplication* OWLApplication() { return Current(); }

ui::Form* ApplicationMainForm() {
  ui::Application* application = ui::Application::Instance();
  return application ? application->MainForm() : nullptr;
}

bool ApplicationIsModal() { return Current() && Current()->IsModal(); }

TOWLApplication::TOWLApplication(std::string_view name) {
  Current() = this;
  ui::Application& platform = ui::Application::Initialize();
  // The application window answers the family's requests, whether this object made it or found it.
  platform.Handle();
  platform.SetTitle(name);
  platform.SetHintHidePause(kHintsStay);
  platform.SetHintShortPause(0);
}

void TOWLApplication::Start() {
  InitApplication();
  InitInstance();
}

TOWLApplication::~TOWLApplication() {
  ui::Application* platform = ui::Application::Instance();
  if (platform) {
    platform->onIdle = nullptr;
    platform->onKey = nullptr;
    if (ui::Form* main = platform->MainForm()) {
      platform->SetMainForm(nullptr);
      delete main;
    }
  }
  if (Current() == this) Current() = nullptr;
}

bool TOWLApplication::IdleAction() { return false; }

void TOWLApplication::InitApplication() {
  ui::Application& platform = *ui::Application::Instance();
  platform.onIdle = [this](bool& done) { done = !IdleAction(); };
  platform.onKey = [this](ui::WindowHandle window, const ui::TKeyEvent& event) {
    return modalCount_ == 0 && ProcessAppKey(window, event);
  };
}

void TOWLApplication::InitInstance() {
  try {
    InitMainWindow();
    SetMainWindow(MakeWindow(MainWindow()));
  } catch (const std::exception& error) {
    status_ = kMainWindowFailed;
    ShowBox(error.what(), kStartFailedCaption, ui::kBoxSystemModal | mb::kIconError);
    ui::Form* main = ApplicationMainForm();
    ui::Application::Instance()->SetMainForm(nullptr);
    delete main;
  }
}

void TOWLApplication::InitMainWindow() { SetMainWindow(new TWindowsObject(nullptr)); }

void TOWLApplication::SetMainWindow(ui::Form* window) {
  if (window && !dynamic_cast<TWindowsObject*>(window)) {
    throw EInvalidMainWindow("{} cannot be the main window: it is no window object", std::string(window->ClassName()));
  }
  ui::Application::Instance()->SetMainForm(window);
}

TWindowsObject* TOWLApplication::MainWindow() const { return dynamic_cast<TWindowsObject*>(ApplicationMainForm()); }

void TOWLApplication::Run() {
  if (status_ != 0) return;
  ui::Application& platform = *ui::Application::Instance();
  if (startHidden) platform.SetShowMainForm(false);
  platform.Run();
}

bool TOWLApplication::ProcessAppKey(ui::WindowHandle, const ui::TKeyEvent& event) { return ProcessAccels(event); }

bool TOWLApplication::ProcessAccels(const ui::TKeyEvent& event) {
  ui::Form* main = ApplicationMainForm();
  if (accelSuspend_ != 0 || !accelTable_ || !main || !main->HandleAllocated()) return false;
  return ui::TranslateAccelerator(main->HandleIfAllocated(), *accelTable_, event);
}

TWindowsObject* TOWLApplication::MakeWindow(TWindowsObject* window) {
  if (!window || !ValidWindow(window)) return nullptr;
  if (!CreateWindowObject(window, false)) {
    Error(kMainWindowFailed);
    if (ApplicationMainForm() == window) ui::Application::Instance()->SetMainForm(nullptr);
    delete window;
    return nullptr;
  }
  return window;
}

int TOWLApplication::ExecDialog(ui::Form* dialog, bool freeIt) {
  if (!dialog) return kDialogFailed;
  BeginModal();
  int result = kDialogFailed;
  try {
    result = RunModally(dialog);
  } catch (...) {
    EndModal();
    if (freeIt) delete dialog;
    throw;
  }
  EndModal();
  if (freeIt) delete dialog;
  if (result < 0) {
    Error(result);
    result = kDialogFailed;
  }
  return result;
}

TWindowsObject* TOWLApplication::ValidWindow(TWindowsObject* window) { return window; }

void TOWLApplication::Error(int code) {
  status_ = code;
  const std::string text = "Error code = " + std::to_string(code) + ". Continue?";
  const int answer = ShowBox(text, kErrorCaption, ui::kBoxSystemModal | mb::kIconError | mb::kYesNo);
  if (answer == mb::kIdNo) std::quick_exit(code);
}

bool TOWLApplication::CanClose() {
  TWindowsObject* main = MainWindow();
  return main ? main->CanClose() : true;
}

void TOWLApplication::ResumeAccelerators() {
  if (accelSuspend_ > 0) --accelSuspend_;
}

bool TOWLApplication::ProcessMessage() { return ui::Application::Instance()->ProcessMessage(); }

FamilyAnswer TOWLApplication::DisableForFamily() {
  if (disabled_) return FamilyAnswer::NoChange;
  ui::Application& platform = *ui::Application::Instance();
  if (!disabledWindows_) disabledWindows_ = ui::DisableTaskWindows(platform.Handle());
  // The application window shows no system menu here; its Close item is kept as a state.
  if (savedCloseState_ == -1) savedCloseState_ = kCloseItemEnabled;
  closeItemState_ = kCloseItemGreyed;
  disabled_ = true;
  return FamilyAnswer::Disabled;
}

void TOWLApplication::EnableForFamily() {
  if (!disabled_) return;
  if (disabledWindows_) {
    ui::EnableTaskWindows(*disabledWindows_);
    disabledWindows_.reset();
  }
  if (savedCloseState_ != -1) {
    closeItemState_ = savedCloseState_;
    savedCloseState_ = -1;
  }
  disabled_ = false;
}

int ExecDialog(ui::Form* dialog, bool freeIt) {
  if (TOWLApplication* application = OWLApplication()) return application->ExecDialog(dialog, freeIt);
  if (!dialog) return kDialogFailed;
  ui::Application::Initialize().Handle();
  int result = kDialogFailed;
  try {
    result = RunModally(dialog);
  } catch (...) {
    if (freeIt) delete dialog;
    throw;
  }
  if (freeIt) delete dialog;
  return result < 0 ? kDialogFailed : result;
}

}  // namespace ventrolo
