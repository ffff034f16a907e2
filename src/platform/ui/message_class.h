// The class records of the objects that receive window messages: each class names itself and its parent,
// so an object answers which class it is: its name keys its stored settings.
#pragma once

#include <string_view>

#include "platform/ui/message.h"

namespace ventrolo::ui {

class MessageClass {
 public:
  constexpr MessageClass(std::string_view name, const MessageClass* parent) : name_(name), parent_(parent) {}

  std::string_view Name() const { return name_; }
  const MessageClass* Parent() const { return parent_; }

 private:
  std::string_view name_;
  const MessageClass* parent_;
};

/// Root of the objects that receive window messages.
class MessageObject {
 public:
  MessageObject() = default;
  MessageObject(const MessageObject&) = delete;
  MessageObject& operator=(const MessageObject&) = delete;
  virtual ~MessageObject() = default;

  static const MessageClass& StaticClass();
  virtual const MessageClass& Class() const { return StaticClass(); }
  std::string_view ClassName() const { return Class().Name(); }

  /// What a message that the object's own procedure does not take comes to.
  virtual void DefaultHandler(Message& message);
};

}  // namespace ventrolo::ui
