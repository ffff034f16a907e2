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

MessageHandler FindDynamicMethod(const MessageClass& cls, std::uint16_t index, const MessageClass* stop) {
  return cls.Find(index, stop);
}

MessageHandler ClassDynamicMethod(const MessageClass& cls, std::uint32_t index) {
  if (!MessageClass::IsDispatchable(index)) return nullptr;
  return cls.Find(static_cast<std::uint16_t>(index));
}

MessageHandler DynamicMethodOf(const MessageObject* object, std::uint32_t index) {
  return object ? ClassDynamicMethod(object->Class(), index) : nullptr;
}

bool CallDynamicMethod(MessageObject* object, Message& message, std::uint32_t index) {
  const MessageHandler handler = DynamicMethodOf(object, index);
  if (!handler) return false;
  handler(*object, message);
  return true;
}

bool CallClassDynamicMethod(MessageObject* object, Message& message, const MessageClass& cls, std::uint32_t index) {
  if (!object) return false;
  const MessageHandler handler = ClassDynamicMethod(cls, index);
  if (!handler) return false;
  handler(*object, message);
  return true;
}

bool DispatchDynamic(MessageObject* object, Message& message, std::uint16_t index) {
  return CallDynamicMethod(object, message, index);
}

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

void DispatchTracked(MessageObject* object, MessageHandler handler, Message& message, std::uint8_t& flag) {
  RunTracked(message, flag, [object, handler](Message& copy) { handler(*object, copy); });
}

}  // namespace ventrolo
