#include "platform/ui/message_class.h"

#include <algorithm>

namespace ventrolo::ui {

MessageClass::MessageClass(std::string_view name, const MessageClass* parent,
                           std::initializer_list<HandlerEntry> handlers)
    : name_(name), parent_(parent), handlers_(handlers) {
  std::sort(handlers_.begin(), handlers_.end(),
            [](const HandlerEntry& a, const HandlerEntry& b) { return a.index < b.index; });
}

bool MessageClass::InheritsFrom(const MessageClass& other) const {
  for (const MessageClass* current = this; current; current = current->parent_) {
    if (current == &other) return true;
  }
  return false;
}

MessageHandler MessageClass::Own(std::uint16_t index) const {
  const auto found = std::lower_bound(handlers_.begin(), handlers_.end(), index,
                                      [](const HandlerEntry& entry, std::uint16_t key) { return entry.index < key; });
  return found != handlers_.end() && found->index == index ? found->handler : nullptr;
}

MessageHandler MessageClass::Find(std::uint16_t index, const MessageClass* stop) const {
  if (!IsDispatchable(index)) return nullptr;
  for (const MessageClass* current = this; current && current != stop; current = current->parent_) {
    if (const MessageHandler handler = current->Own(index)) return handler;
  }
  return nullptr;
}

const MessageClass& MessageObject::StaticClass() {
  static const MessageClass kClass("MessageObject", nullptr, {});
  return kClass;
}

void MessageObject::Dispatch(Message& message) {
  if (MessageClass::IsDispatchable(message.msg)) {
    if (const MessageHandler handler = Class().Find(static_cast<std::uint16_t>(message.msg))) {
      handler(*this, message);
      return;
    }
  }
  DefaultHandler(message);
}

bool MessageObject::DispatchFrom(const MessageClass& from, Message& message, std::uint16_t index) {
  const MessageHandler handler = from.Find(index);
  if (!handler) return false;
  handler(*this, message);
  return true;
}

void MessageObject::Inherited(const MessageClass& own, Message& message) {
  if (own.Parent() && MessageClass::IsDispatchable(message.msg)) {
    if (const MessageHandler handler = own.Parent()->Find(static_cast<std::uint16_t>(message.msg))) {
      handler(*this, message);
      return;
    }
  }
  DefaultHandler(message);
}

void MessageObject::DefaultHandler(Message&) {}

}  // namespace ventrolo::ui
