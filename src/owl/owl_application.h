// The program's application object. It runs no loop of its own: it sits on the window layer's
// application, gives each input message to dialog processing and then to the accelerator table, runs
// the idle work, makes and checks the main window, runs modal dialogs, reports fatal errors, and takes
// part in the family's enable/disable protocol by which another program makes this one modal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "owl/windows_object.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/form.h"

namespace ventrolo {

/// A dialog that runs itself modally; its answer is the dialog's result, negative when it could not run.
class TExecutable {
 public:
  virtual ~TExecutable() = default;
  virtual int Execute() = 0;
};

/// How a program's application window answers the family's request to disable the program's windows
/// (while another program of the family runs modally) or to enable them again.
enum class FamilyAnswer : std::uint8_t { NotAMember = 0, Disabled = 1, NoChange = 2 };

/// The request to the window; only the current application's window is a member.
FamilyAnswer AskFamilyEnabling(ui::WindowHandle window, bool enable);

class TOWLApplication : public TBaseObject {
 public:
  /// Makes the application object of the program, which becomes the current one, and its main window.
  template <typename App = TOWLApplication, typename... Args>
  static std::unique_ptr<App> Create(std::string_view name, Args&&... args) {
    std::unique_ptr<App> application(new App(name, std::forward<Args>(args)...));
    application->Start();
    return application;
  }
  ~TOWLApplication() override;

  virtual bool IdleAction();
  virtual void InitApplication();
  virtual void InitInstance();
  virtual void InitMainWindow();
  virtual void Run();
  /// Sees each key before its window (while no modal dialog runs); true when it consumed it.
  virtual bool ProcessAppKey(ui::WindowHandle window, const ui::TKeyEvent& event);
  virtual bool ProcessAccels(const ui::TKeyEvent& event);
  virtual TWindowsObject* MakeWindow(TWindowsObject* window);
  virtual int ExecDialog(ui::Form* dialog, bool freeIt);
  virtual TWindowsObject* ValidWindow(TWindowsObject* window);
  virtual void Error(int code);
  virtual bool CanClose();

  /// Raises EInvalidMainWindow for a form that is not a window object.
  void SetMainWindow(ui::Form* window);
  TWindowsObject* MainWindow() const;
  void BeginModal() { ++modalCount_; }
  void EndModal() { --modalCount_; }
  bool IsModal() const { return modalCount_ > 0; }
  void SuspendAccelerators() { ++accelSuspend_; }
  void ResumeAccelerators();
  int ExecDialogFree(ui::Form* dialog) { return ExecDialog(dialog, true); }
  bool ProcessMessage();

  int Status() const { return status_; }
  void SetAcceleratorTable(std::shared_ptr<const ui::AcceleratorTable> table) { accelTable_ = std::move(table); }
  int ModalCount() const { return modalCount_; }
  int AccelSuspend() const { return accelSuspend_; }
  bool Disabled() const { return disabled_; }
  /// The state of the Close item of the application window's system menu: 0 enabled, 1 greyed.
  std::int32_t CloseItemState() const { return closeItemState_; }

  /// The program was started hidden: the main form stays hidden.
  static bool startHidden;

 protected:
  explicit TOWLApplication(std::string_view name);
  void SetStatus(int status) { status_ = status; }

 private:
  void Start();
  FamilyAnswer DisableForFamily();
  void EnableForFamily();
  friend FamilyAnswer AskFamilyEnabling(ui::WindowHandle window, bool enable);

  int status_ = 0;
  std::shared_ptr<const ui::AcceleratorTable> accelTable_;
  int modalCount_ = 0;
  int accelSuspend_ = 0;
  bool disabled_ = false;
  std::optional<std::vector<ui::WindowHandle>> disabledWindows_;
  std::int32_t savedCloseState_ = -1;
  std::int32_t closeItemState_ = 0;
};

/// The current application object; nullptr before it is made and after it is gone.
TOWLApplication* OWLApplication();
/// The window layer's main form.
ui::Form* ApplicationMainForm();
bool ApplicationIsModal();
/// Runs a dialog modally with or without an application object; a failed run answers 2 (cancel).
int ExecDialog(ui::Form* dialog, bool freeIt);

}  // namespace ventrolo
