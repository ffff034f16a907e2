#include "owl/owl_dispatch.h"

#include "owl/window_handles.h"

namespace ventrolo {

void DispatchDirect(MessageObject& object, const ui::WindowProc& saved, WindowHandle window, Message& message) {
  if (ui::MessageClass::IsDispatchable(message.msg)) {
    if (const MessageHandler handler = object.Class().Find(static_cast<std::uint16_t>(message.msg))) {
      handler(object, message);
      return;
    }
  }
  ui::CallWindowProc(saved, window, message);
}

}  // namespace ventrolo
