// How window objects reach one another: numbered handlers looked up in class tables, the object request
// with its typed senders, and the tracking of messages in dispatch, which lets default processing run
// at most once per dispatch however many handlers ask for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "owl/owl_messages.h"
#include "platform/ui/control.h"
#include "platform/ui/message_class.h"
#include "platform/ui/window.h"

namespace ventrolo {

using ui::Control;
using ui::MessageClass;
using ui::MessageHandler;
using ui::MessageObject;
using ui::On;
using ui::WindowHandle;

/// What the window class of a window object carries.
struct TWndClass {
  ui::Style style = 0;
  std::uintptr_t background = 0;
  std::string className;
};

/// The two links by which an object sits in a circular child list. Classes that want to be children
/// keep one and hand out its location through request 32.
struct TOwlLink {
  Control* lastChild = nullptr;
  Control* nextSibling = nullptr;
};

using ChildAction = std::function<void(Control* child)>;
using ChildTest = std::function<bool(Control* child)>;

// Records of the requests.
struct TTransferRecord {
  std::uint8_t* position = nullptr;
  std::uint16_t direction = kTransferSize;
  std::uint16_t count = 0;
};
struct TBoolResultRecord {
  bool result = false;
};
struct TFlagRecord {
  OwlFlags mask = 0;
  bool on = false;
  bool result = false;
};
struct TStyleRecord {
  ui::Style style = 0;
};
struct TDirectionRecord {
  std::uint16_t direction = kTransferSize;
};
struct TWndClassRecord {
  TWndClass* windowClass = nullptr;
};
struct TNameRecord {
  std::string name;
};
struct TIdRecord {
  std::int32_t id = 0;
};
struct THandleRecord {
  WindowHandle handle;
  bool result = false;
};
struct TChildRecord {
  Control* child = nullptr;
};
struct TChildAtRecord {
  std::int32_t n = 0;
  Control* child = nullptr;
};
struct TForEachRecord {
  const ChildAction* action = nullptr;
};
struct TFirstThatRecord {
  const ChildTest* test = nullptr;
  Control* child = nullptr;
};
struct TIndexRecord {
  Control* child = nullptr;
  std::int32_t index = 0;
};
struct TChildWithIdRecord {
  std::int32_t id = 0;
  Control* child = nullptr;
};
struct TLinkRequestRecord {
  TOwlLink* link = nullptr;
};

/// The record of a request message; the sender keeps it alive for the time of the send.
template <typename Record>
Record& RequestRecord(const Message& message) {
  return *reinterpret_cast<Record*>(message.lParam);
}
template <typename Record>
LParam RequestParam(Record* record) {
  return reinterpret_cast<LParam>(record);
}
inline OwlRequest RequestCode(const Message& message) { return static_cast<OwlRequest>(message.wParam); }

// Dispatch operations.
MessageHandler FindDynamicMethod(const MessageClass& cls, std::uint16_t index, const MessageClass* stop = nullptr);
MessageHandler ClassDynamicMethod(const MessageClass& cls, std::uint32_t index);
MessageHandler DynamicMethodOf(const MessageObject* object, std::uint32_t index);
bool CallDynamicMethod(MessageObject* object, Message& message, std::uint32_t index);
bool CallClassDynamicMethod(MessageObject* object, Message& message, const MessageClass& cls, std::uint32_t index);
bool DispatchDynamic(MessageObject* object, Message& message, std::uint16_t index);
/// True when the object answers requests.
bool SendOWLRequest(MessageObject* object, void* param, OwlRequest code);
template <typename Record>
bool SendOWLRequest(MessageObject* object, Record& record, OwlRequest code) {
  return SendOWLRequest(object, static_cast<void*>(&record), code);
}
/// The object's handler for `index`, else the request `code` with the message as its record.
void CallHandlerOrRequest(MessageObject* object, Message& message, std::uint32_t index, OwlRequest code);
/// A window object bound to a window that it dispatches directly: its own class's handler for the message,
/// else the window procedure that the binding saved.
void DispatchDirect(MessageObject& object, const ui::WindowProc& saved, WindowHandle window, Message& message);
bool ClassIsOWL(const MessageClass& cls);
bool IsOWLObject(const MessageObject* object);

/// Flag bits of a tracked message.
inline constexpr std::uint8_t kTrackedDefaultDone = 1;
inline constexpr std::uint8_t kTrackedPassedOn = 2;

/// Runs the handler on a tracked copy of the message and writes back its result and flag byte.
void DispatchTracked(MessageObject* object, MessageHandler handler, Message& message, std::uint8_t& flag);
/// The flag byte of the tracked record that is this very message; nullptr when it is not tracked.
std::uint8_t* FindTrackedMessage(const Message& message);
void AddTrackedMessage(Message& message, std::uint8_t& flag);
bool RemoveTrackedMessage(const Message& message);

// Typed senders of the requests (their answers when the object does not answer requests).
void OWLDefWndProc(MessageObject* object, Message& message);
bool OWLCanClose(MessageObject* object);                  // false
bool OWLIsFlagSet(MessageObject* object, OwlFlags mask);  // false
bool OWLIsFromForm(MessageObject* object);                // flag 64
ui::Style OWLGetStyle(MessageObject* object);             // 0
bool OWLCloseWindow(MessageObject* object);               // false
bool OWLCreateWindow(MessageObject* object, bool show);   // false
std::int32_t OWLGetId(MessageObject* object);             // 0
void OWLAddChild(MessageObject* parent, Control* child);
void OWLRemoveChild(MessageObject* parent, Control* child);
Control* OWLNextSibling(MessageObject* object);                       // nullptr
std::int32_t OWLIndexOfChild(MessageObject* parent, Control* child);  // 0
Control* OWLChildWithId(MessageObject* parent, std::int32_t id);      // nullptr
TOwlLink* OWLLinkRecord(MessageObject* object);                       // nullptr
void OWLSetParent(Control* object, Control* newParent);

// Reading a command message.
inline std::uint16_t CommandItemId(const Message& message) { return ui::LoWord(message.wParam); }
inline std::uint16_t CommandNotifyCode(const Message& message) { return ui::HiWord(message.wParam); }
inline WindowHandle CommandControl(const Message& message) {
  return WindowHandle::FromParam(static_cast<std::uintptr_t>(message.lParam));
}

}  // namespace ventrolo
