#include "family_start.h"

#include <memory>
#include <string>

#include "app/host/qor_manager.h"
#include "engines/host/host_module.h"
#include "platform/ui/application.h"
#include "program/startup.h"

namespace ventrolo::test {

void PrepareProgramManager() {
  static const bool registered = [] {
    RegisterProgramLibraries();
    return true;
  }();
  (void)registered;
  ui::Application::Initialize();
  InstallQORManager(std::make_unique<TQORManager>());
  QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
}

bool JoinFamily() {
  PrepareProgramManager();
  RegisterFamilyHost();
  std::string refusal;
  return QORManager().RegisterWithHost({}, "ventrolo", 1, refusal);
}

}  // namespace ventrolo::test
