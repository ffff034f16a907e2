// The program's automation object: what the family host and the other programs of the family reach of
// this program. Each operation acts on the application's main window (a TBaseMainWindow) and answers its
// neutral value (0, empty, false) when there is none; no exception leaves an operation except where the
// caller must learn of a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/host/host_com.h"

namespace ventrolo {

class TBaseMainWindow;

/// What GetVersion answers above the main window's interface revision.
inline constexpr std::uint32_t kProgramComVersion = 0x50000;
/// The remembered answer of the question shown when the host is locked.
inline constexpr std::string_view kLockedCommandLineKey = "QORHost_LockedCmdLine";

class TQORProgramCom : public IQORProgramCom {
 public:
  std::uint32_t GetVersion() override;
  void InstallToolMenu() override;
  ui::WindowHandle GetMainWindowHandle() override;
  bool SetForeground(ui::WindowHandle window) override;
  void ActivateToolWindow(std::int32_t windowId) override;
  std::int32_t GetToolWindowCount() override;
  std::optional<TToolWindowInfo> GetToolWindow(std::int32_t index) override;
  void SetCaller(std::int32_t programId) override;
  std::uint32_t GetProgramMessage() override;
  void HideToolWindow(std::int32_t windowId) override;
  bool QueryToolWindow(std::int32_t windowId, std::int32_t value) override;
  void ShowToolWindow(std::int32_t windowId, std::int32_t value) override;
  std::int32_t GetCaller() override;
  /// The data hold the request; the reply is written over them from their start, so a reply shorter than
  /// the request leaves the request's tail behind it.
  bool ExecuteCommand(std::int32_t command, IComStream* data) override;
  void HideMainWindow() override;
  std::string GetProgramName() override;
  bool ProcessCommandLine(const std::string& commandLine) override;
  bool CanClose() override;
  bool CanRelease() override;
  void SetCurrentWindowId(std::int32_t windowId) override;
  void MainBarChanged() override;
  void Quit() override;
  bool ActivateToolWindowByName(const std::string& name) override;
  std::optional<std::string> GetMainBarMenu(std::int32_t id) override;
  void SwitchToProgram(std::int32_t programId, std::int32_t windowId) override;
  std::optional<TCallerSettings> GetCallerSettings(std::int32_t callerId) override;
  /// Applies the placement only when one is stored: a program without one keeps its window as it is.
  void RestoreWindowState() override;
  /// The main window's ExecuteRequest on the parameters as argument records. A request that raises
  /// reaches the caller as not carried out.
  std::optional<TAutoVariant> Execute(std::int32_t command, const TAutoVariant& params) override;
  std::shared_ptr<IAutoObject> GetAutomationObject() override;
  std::shared_ptr<IAutoObject> GetNoObject() override { return nullptr; }

 private:
  static TBaseMainWindow* MainWindow();
};

}  // namespace ventrolo
