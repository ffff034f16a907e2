#include "app/host/program_message.h"

#include "platform/ui/control.h"

namespace ventrolo {

bool PostProgramMessage(ui::WindowHandle window, std::uint32_t number, const TProgramMessage& message) {
  return ui::PostCall(window, [window, number, message] {
    if (auto* target = dynamic_cast<IProgramMessageTarget*>(ui::ControlOfWindow(window))) {
      target->ProgramMessageArrived(number, message);
    }
  });
}

}  // namespace ventrolo
