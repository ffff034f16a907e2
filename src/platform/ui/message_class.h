// The class records of the window layer's objects: each class names itself and its parent, so an object
// answers which class it is: its name keys its stored settings.
#pragma once

#include <string_view>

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

/// Root of the window layer's objects that name their class.
class MessageObject {
 public:
  MessageObject() = default;
  MessageObject(const MessageObject&) = delete;
  MessageObject& operator=(const MessageObject&) = delete;
  virtual ~MessageObject() = default;

  static const MessageClass& StaticClass();
  virtual const MessageClass& Class() const { return StaticClass(); }
  std::string_view ClassName() const { return Class().Name(); }
};

}  // namespace ventrolo::ui
