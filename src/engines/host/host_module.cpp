#include "engines/host/host_module.h"

#include "app/about/about_box.h"
#include "app/host/qor_manager.h"
#include "engines/host/family_host.h"
#include "system/folders.h"

namespace ventrolo {

std::shared_ptr<TFamilyHost> CreateFamilyHost() {
  TQORManager& manager = QORManager();
  TProgramInfo program;
  program.ProgramId = manager.ProgramId();
  program.Name = manager.ProgramName();
  program.FileName = sys::ProgramPath().string();
  program.Icon = ProgramIconSvg();
  return std::make_shared<TFamilyHost>(std::vector<TProgramInfo>{program});
}

void RegisterFamilyHost() { QORManager().SetHost(CreateFamilyHost()); }

}  // namespace ventrolo
