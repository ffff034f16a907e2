// The application object of the program. Beside what every application object does, it reads the switches
// "NOBANNER" and "NORESTORE", shows a splash window while the main window is being built, hands the command
// line to the main window at the first idle moment, drives the main window's tick from idle time, and
// filters keys before they are dispatched: F1, program switching (Shift+Esc) and Alt+digit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "owl/owl_application.h"

namespace ventrolo {

class TBaseMainWindow;

/// What a splash window is made from.
struct TSplashRequest {
  std::string Title;
  std::string Text;
  std::int32_t Value = 0;
  /// The value of "NOINTEGR": an edition data file, when it names one.
  std::string EditionFile;
};
using SplashFactory = std::function<std::unique_ptr<ui::Form>(const TSplashRequest&)>;
/// The program's splash windows; without one the program starts without a splash.
void SetSplashFactory(SplashFactory factory);

class TBaseApp : public TOWLApplication {
 public:
  ~TBaseApp() override;

  bool IdleAction() override;
  void InitInstance() override;
  bool ProcessAppKey(ui::WindowHandle window, const ui::TKeyEvent& event) override;
  int ExecDialog(ui::Form* dialog, bool freeIt) override;
  /// The splash to show, or null: none with "NOBANNER" or when started by the automation host.
  virtual std::unique_ptr<ui::Form> CreateSplash();

  /// Frees the splash, then tells the manager that start-up is complete.
  void CloseSplash();
  void ReleaseSplash();

  bool NoSplash() const { return noSplash_; }
  bool NoRestore() const { return noRestore_; }
  const std::string& SplashText() const { return splashText_; }
  std::int32_t SplashValue() const { return splashValue_; }
  ui::Form* Splash() const { return splash_.get(); }
  /// Whether the first idle moment, which hands the command line over, has come.
  bool FirstIdleDone() const { return !firstIdle_; }

 protected:
  TBaseApp(std::string_view name, std::string_view splashText, std::int32_t splashValue);

 private:
  friend class TOWLApplication;
  void HandCommandLineOver(TBaseMainWindow& main);

  std::unique_ptr<ui::Form> splash_;
  bool noSplash_ = false;
  std::string splashText_;
  std::int32_t splashValue_ = 0;
  bool noRestore_ = false;
  bool firstIdle_ = true;
};

/// The application's main window object; null without an application or main window.
TWindowsObject* GetAppMainWindow();
TBaseMainWindow* GetBaseMainWindow();
/// What the window layer calls before every modal dialog and message box: the splash goes.
void CloseAppSplash();
void ReleaseAppSplash();
/// Marks idle work as pending; the application asks for another idle call without sleeping.
void SetIdleWorkPending();
/// The words of a command line without the family's own switches, with the lines of each response file
/// named by "/!" in place of it.
std::vector<std::string> PrepareCommandLine(std::vector<std::string> arguments);

/// Plugs the frame into the lower layers; called once at start-up.
void RegisterFrame();

}  // namespace ventrolo
