// Message handlers by number. Every class of objects that receive messages has a table of handlers keyed
// by a 16-bit index; a lookup searches the class, then its ancestors, so a class overrides one message
// without touching the others. Numbers from 0xC000 up (registered messages) and 0 are never looked up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/message.h"

namespace ventrolo::ui {

class MessageObject;

using MessageHandler = void (*)(MessageObject&, Message&);

struct HandlerEntry {
  std::uint16_t index;
  MessageHandler handler;
};

class MessageClass {
 public:
  MessageClass(std::string_view name, const MessageClass* parent, std::initializer_list<HandlerEntry> handlers);

  std::string_view Name() const { return name_; }
  const MessageClass* Parent() const { return parent_; }
  bool InheritsFrom(const MessageClass& other) const;
  /// The handler of this class alone.
  MessageHandler Own(std::uint16_t index) const;
  /// The handler in this class or an ancestor, searching up to but not into `stop` (nullptr: to the root).
  MessageHandler Find(std::uint16_t index, const MessageClass* stop = nullptr) const;

  static constexpr bool IsDispatchable(std::uint32_t index) { return index != 0 && index < 0xC000; }

 private:
  std::string_view name_;
  const MessageClass* parent_;
  std::vector<HandlerEntry> handlers_;  // sorted by index
};

namespace detail {
template <typename Method>
struct MethodClass;
template <typename C>
struct MethodClass<void (C::*)(Message&)> {
  using type = C;
};
}  // namespace detail

/// The table entry of a member function `void C::Handler(Message&)`.
template <auto Method>
HandlerEntry On(std::uint16_t index) {
  using Class = typename detail::MethodClass<decltype(Method)>::type;
  return {index, [](MessageObject& object, Message& message) { (static_cast<Class&>(object).*Method)(message); }};
}

/// Root of the objects that receive messages through handler tables.
class MessageObject {
 public:
  MessageObject() = default;
  MessageObject(const MessageObject&) = delete;
  MessageObject& operator=(const MessageObject&) = delete;
  virtual ~MessageObject() = default;

  static const MessageClass& StaticClass();
  virtual const MessageClass& Class() const { return StaticClass(); }
  std::string_view ClassName() const { return Class().Name(); }

  /// Runs the handler of the message's number, or DefaultHandler when the class has none.
  void Dispatch(Message& message);
  /// Runs the handler found from `from` upward; answers whether there was one.
  bool DispatchFrom(const MessageClass& from, Message& message, std::uint16_t index);
  bool HasHandler(std::uint16_t index) const { return Class().Find(index) != nullptr; }
  /// From a handler of class `own`: runs the handler that `own` overrides, or DefaultHandler.
  void Inherited(const MessageClass& own, Message& message);
  virtual void DefaultHandler(Message& message);
};

}  // namespace ventrolo::ui
