// A program of the family that answers every call neutrally; tests derive from it and answer the calls
// they look at.
#pragma once

#include <optional>
#include <string>

#include "app/host/host_com.h"

namespace ventrolo::test {

class QuietProgram : public IQORProgramCom {
 public:
  std::int32_t GetToolWindowCount() override { return 0; }
  std::optional<TToolWindowInfo> GetToolWindow(std::int32_t) override { return std::nullopt; }
  void SetCaller(std::int32_t) override {}
  void ActivateToolWindow(std::int32_t) override {}
  bool QueryToolWindow(std::int32_t, std::int32_t) override { return true; }
  void ShowToolWindow(std::int32_t, std::int32_t) override {}
  void HideToolWindow(std::int32_t) override {}
  bool ExecuteCommand(std::int32_t, IComStream*) override { return false; }
  std::uint32_t GetVersion() override { return 0x50000; }
  void InstallToolMenu() override {}
  ui::WindowHandle GetMainWindowHandle() override { return {}; }
  bool SetForeground(ui::WindowHandle) override { return false; }
  std::uint32_t GetProgramMessage() override { return 0x56A; }
  std::int32_t GetCaller() override { return 0; }
  void HideMainWindow() override {}
  std::string GetProgramName() override { return "Quiet"; }
  bool ProcessCommandLine(const std::string&) override { return false; }
  bool CanClose() override { return true; }
  bool CanRelease() override { return true; }
  void SetCurrentWindowId(std::int32_t) override {}
  void MainBarChanged() override {}
  void Quit() override {}
  bool ActivateToolWindowByName(const std::string&) override { return false; }
  std::optional<std::string> GetMainBarMenu(std::int32_t) override { return std::nullopt; }
  void SwitchToProgram(std::int32_t, std::int32_t) override {}
  std::optional<TCallerSettings> GetCallerSettings(std::int32_t) override { return std::nullopt; }
  void RestoreWindowState() override {}
  std::optional<TAutoVariant> Execute(std::int32_t, const TAutoVariant&) override { return std::nullopt; }
  std::shared_ptr<IAutoObject> GetAutomationObject() override { return nullptr; }
  std::shared_ptr<IAutoObject> GetNoObject() override { return nullptr; }
};

}  // namespace ventrolo::test
