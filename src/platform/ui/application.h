// The program's application object at the window layer. It runs the event loop: each step handles what
// is pending (input, deferred calls, timers) and, when nothing is, runs the idle handler and then sleeps
// until something arrives. Keys pass the key handler before they reach their window.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// The icon of the program's windows, from SVG text; it applies once the toolkit runs. Text that is no
/// picture leaves the windows without an icon of their own.
void SetApplicationIcon(std::string_view svg);
/// The SVG text set last; empty for none.
const std::string& ApplicationIconSource();

class Application {
 public:
  /// Makes the application of the process, and the toolkit's own one when there is none yet.
  static Application& Initialize(int argc = 0, char** argv = nullptr);
  /// Null before Initialize and after Shutdown.
  static Application* Instance();
  /// Frees the application with the windows it owns, and the toolkit when Initialize made it; the
  /// program calls it before it returns from main.
  static void Shutdown();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  /// The hidden application window, made on first use.
  WindowHandle Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title);
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int milliseconds) { hintHidePause_ = milliseconds; }
  int HintShortPause() const { return hintShortPause_; }
  void SetHintShortPause(int milliseconds) { hintShortPause_ = milliseconds; }

  Form* MainForm() const { return mainForm_; }
  void SetMainForm(Form* form) { mainForm_ = form; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }

  /// Runs when nothing is pending; `done` false asks for another call without sleeping.
  std::function<void(bool& done)> onIdle;
  /// Sees each key before its window; answers true when it consumed the key.
  std::function<bool(WindowHandle window, const TKeyEvent& event)> onKey;
  /// Told of an exception that left an event handler; by default it goes to standard error.
  std::function<void(std::exception_ptr error)> onException;

  /// Runs the loop until Terminate.
  void Run();
  /// Handles what is pending; answers false when nothing was.
  bool ProcessMessage();
  /// One step of the loop: what is pending, else idle work and then sleep until something arrives.
  void HandleMessage();
  /// Handles all that is pending, without idle work or sleep.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return terminated_; }
  bool Running() const { return running_; }

  /// Owns the windows that have no other owner; they go with the application.
  Component& Root() { return *root_; }

  /// Deletes the component at the next step of the loop.
  void DeleteLater(Component* component);
  /// Takes back a DeleteLater: the component is being deleted by someone else.
  void CancelDeleteLater(Component* component);
  void HandleException(std::exception_ptr error);

 private:
  Application();
  void Idle();
  void FlushLater();

  WindowHandle handle_;
  std::string title_;
  int hintHidePause_ = 2500;
  int hintShortPause_ = 50;
  Form* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  bool running_ = false;
  std::vector<Component*> deleteLater_;
  std::unique_ptr<Component> root_;
};

}  // namespace ventrolo::ui
