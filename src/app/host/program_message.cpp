#include "app/host/program_message.h"

#include "platform/ui/window.h"

namespace ventrolo {

TProgramMessage ProgramMessageOf(const ui::Message& message) {
  const ui::MessageWords words = ui::WordsOf(message);
  return {static_cast<std::int32_t>(words.first), static_cast<std::int32_t>(words.second)};
}

bool PostProgramMessage(ui::WindowHandle window, ui::MessageId id, const TProgramMessage& message) {
  return ui::PostMessage(window, id, {static_cast<std::uintptr_t>(message.windowId), message.programId});
}

}  // namespace ventrolo
