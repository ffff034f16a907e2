// The program: fills the registries, identifies itself to the program manager, makes the application object
// with its main window and runs the message loop.
#include <cstdio>
#include <exception>

#include "app/about/about_box.h"
#include "app/frame/base_app.h"
#include "app/host/qor_manager.h"
#include "app/shell/file_associations.h"
#include "app/shell/mail.h"
#include "base/command_line.h"
#include "calc/logp/logp_protocol.h"
#include "engines/host/host_module.h"
#include "owl/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "program/converter_dialogs.h"
#include "program/main_window.h"
#include "program/startup.h"
#include "system/folders.h"
#include "system/process.h"

namespace {

constexpr std::string_view kDocumentExtension = "vt2";
constexpr std::string_view kDocumentTypeName = "Ventrolo document";
/// The other programs' files that the program opens: claimed while they are free, asked about when another
/// program has taken one.
constexpr std::pair<std::string_view, std::string_view> kOpenedFileTypes[] = {
    {"mol", "MDL molfile"}, {"rxn", "MDL reaction file"}, {"cdx", "CDX drawing"},
    {"cml", "CML file"},    {"skc", "SKC drawing"},
};

}  // namespace

int main(int argc, char** argv) {
  using namespace ventrolo;
  int status = 0;
  try {
    ui::Application::Initialize(argc, argv);
    SetProgramArguments(argc, argv);
    ui::AlwaysShowHelp = HasSwitch(switches::kAlwaysShowHelp, ParamStrList());
    RegisterProgramLibraries();
    InstallMessageBox();
    InstallConverterWait();
    TQORManager& manager = QORManager();
    manager.DisableRun(kProgramIdVentrolo, "Ventrolo");
    manager.Initialize(ParamStrList());
    if (!manager.StartupError().empty()) {
      MessageBoxFunc(WindowRef(), manager.StartupError(), manager.ProgramName(), mb::kIconError);
      InstallQORManager(nullptr);
      ui::Application::Shutdown();
      return 1;
    }
    RegisterFileExtension(kDocumentExtension, kDocumentTypeName, true);
    for (const auto& [extension, name] : kOpenedFileTypes) RegisterFileExtension(extension, name, false);
    // An install run claims the program's file types in the user's desktop, an uninstall run gives them
    // back; the family host then ends both runs.
    RunSetupSwitches(ParamStrList());
    RegisterFamilyHost();
    std::string refusal;
    if (!manager.RegisterWithHost(ParamStrList(), sys::ProgramPath().string(), sys::CurrentProcessId(), refusal)) {
      // An install or uninstall run, or a second instance, ends here without a window.
      if (!refusal.empty()) {
        MessageBoxFunc(WindowRef(), refusal, manager.ProgramName(), mb::kIconError);
      }
      const bool normalStart = manager.RunMode() == TRunMode::Normal;
      InstallQORManager(nullptr);
      ui::Application::Shutdown();
      return normalStart && !refusal.empty() ? 1 : 0;
    }
    SetMailService(std::make_unique<TDesktopMailService>());
    SetSplashFactory(MakeProgramSplash);
    {
      const auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
      if (TWindowsObject* main = application->MainWindow()) main->Show();
      application->Run();
      status = application->Status();
    }
    InstallQORManager(nullptr);
    // The lines that the calculations logged while the switch was on go to the protocol in the program's folder.
    TProtocolText::Instance().WriteProtocolFile(sys::ProgramPath().parent_path());
    RemoveMailedAttachments();
    ui::Application::Shutdown();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ventrolo: %s\n", error.what());
    return 1;
  }
  return status == 0 ? 0 : 1;
}
