#include "owl/owl_dispatch.h"

#include <algorithm>
#include <vector>

#include "owl/window_handles.h"

namespace ventrolo {
namespace {

struct TrackedMessage {
  const Message* message;
  std::uint8_t* flag;
};

// Lives for the whole run; a record stays in it only for the time of one dispatch.
std::vector<TrackedMessage>& Tracked() {
  static std::vector<TrackedMessage> tracked;
  return tracked;
}

}  // namespace

void DispatchDirect(MessageObject& object, const ui::WindowProc& saved, WindowHandle window, Message& message) {
  if (ui::MessageClass::IsDispatchable(message.msg)) {
    if (const MessageHandler handler = object.Class().Find(static_cast<std::uint16_t>(message.msg))) {
      handler(object, message);
      return;
    }
  }
  ui::CallWindowProc(saved, window, message);
}

void AddTrackedMessage(Message& message, std::uint8_t& flag) { Tracked().push_back({&message, &flag}); }

bool RemoveTrackedMessage(const Message& message) {
  auto& tracked = Tracked();
  const auto found = std::find_if(tracked.rbegin(), tracked.rend(),
                                  [&message](const TrackedMessage& entry) { return entry.message == &message; });
  if (found == tracked.rend()) return false;
  tracked.erase(std::next(found).base());
  return true;
}

std::uint8_t* FindTrackedMessage(const Message& message) {
  const auto& tracked = Tracked();
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it) {
    if (it->message == &message) return it->flag;
  }
  return nullptr;
}

}  // namespace ventrolo
