// The program: makes the application object with its main window and runs the message loop.
#include <cstdio>
#include <exception>

#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "program/startup.h"

int main(int argc, char** argv) {
  using namespace ventrolo;
  int status = 0;
  try {
    ui::Application::Initialize(argc, argv);
    RegisterProgramLibraries();
    ui::InstallSystemMessageBox();
    {
      const auto application = TOWLApplication::Create("Ventrolo");
      if (TWindowsObject* main = application->MainWindow()) {
        main->SetText("Ventrolo");
        main->SetBounds(ui::RectOfSize(80, 60, 1024, 720));
      }
      application->Run();
      status = application->Status();
    }
    ui::Application::Shutdown();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ventrolo: %s\n", error.what());
    return 1;
  }
  return status == 0 ? 0 : 1;
}
