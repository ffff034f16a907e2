#include "controls/toolbar/help_line_host.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ventrolo {

IHelpLineHost* HelpLineHost() {
  const ui::Application* application = ui::Application::Instance();
  ui::Form* main = application ? application->MainForm() : nullptr;
  return main && main->HandleAllocated() ? dynamic_cast<IHelpLineHost*>(main) : nullptr;
}

}  // namespace ventrolo
