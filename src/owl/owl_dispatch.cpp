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

bool SendOWLRequest(MessageObject* object, void* param, OwlRequest code) {
  const MessageHandler handler = DynamicMethodOf(object, kOwlRequest);
  if (!handler) return false;
  Message request{kOwlRequest, static_cast<WParam>(code), reinterpret_cast<LParam>(param), 0};
  handler(*object, request);
  return true;
}

void CallHandlerOrRequest(MessageObject* object, Message& message, std::uint32_t index, OwlRequest code) {
  if (!CallDynamicMethod(object, message, index)) SendOWLRequest(object, message, code);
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

bool ClassIsOWL(const MessageClass& cls) { return cls.Find(kOwlRequest) != nullptr; }

bool IsOWLObject(const MessageObject* object) { return object && ClassIsOWL(object->Class()); }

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
  Message copy = message;
  std::uint8_t copyFlag = flag;
  AddTrackedMessage(copy, copyFlag);
  struct Untrack {
    const Message& copy;
    ~Untrack() { RemoveTrackedMessage(copy); }
  } untrack{copy};
  handler(*object, copy);
  message.result = copy.result;
  flag = copyFlag;
}

void OWLDefWndProc(MessageObject* object, Message& message) { SendOWLRequest(object, message, OwlRequest::DefWndProc); }

bool OWLCanClose(MessageObject* object) {
  TBoolResultRecord record;
  return SendOWLRequest(object, record, OwlRequest::CanClose) && record.result;
}

bool OWLIsFlagSet(MessageObject* object, OwlFlags mask) {
  TFlagRecord record{mask, false, false};
  return SendOWLRequest(object, record, OwlRequest::IsFlagSet) && record.result;
}

bool OWLIsFromForm(MessageObject* object) { return OWLIsFlagSet(object, kWbWindowObject); }

ui::Style OWLGetStyle(MessageObject* object) {
  TStyleRecord record;
  return SendOWLRequest(object, record, OwlRequest::GetStyle) ? record.style : 0;
}

bool OWLCloseWindow(MessageObject* object) { return SendOWLRequest(object, nullptr, OwlRequest::CloseWindow); }

bool OWLCreateWindow(MessageObject* object, bool show) {
  TBoolResultRecord record;
  if (!SendOWLRequest(object, record, OwlRequest::CreateWindow) || !record.result) return false;
  if (show) {
    if (auto* control = dynamic_cast<Control*>(object)) {
      control->Show();
      if (auto* windowed = dynamic_cast<ui::WinControl*>(control); windowed && windowed->HandleAllocated()) {
        windowed->Repaint();
      }
    }
  }
  return true;
}

std::int32_t OWLGetId(MessageObject* object) {
  TIdRecord record;
  return SendOWLRequest(object, record, OwlRequest::GetId) ? record.id : 0;
}

void OWLAddChild(MessageObject* parent, Control* child) {
  TChildRecord record{child};
  SendOWLRequest(parent, record, OwlRequest::AddChild);
}

void OWLRemoveChild(MessageObject* parent, Control* child) {
  TChildRecord record{child};
  SendOWLRequest(parent, record, OwlRequest::RemoveChild);
}

Control* OWLNextSibling(MessageObject* object) {
  TChildRecord record;
  return SendOWLRequest(object, record, OwlRequest::NextSibling) ? record.child : nullptr;
}

std::int32_t OWLIndexOfChild(MessageObject* parent, Control* child) {
  TIndexRecord record{child, 0};
  return SendOWLRequest(parent, record, OwlRequest::IndexOfChild) ? record.index : 0;
}

Control* OWLChildWithId(MessageObject* parent, std::int32_t id) {
  TChildWithIdRecord record{id, nullptr};
  return SendOWLRequest(parent, record, OwlRequest::ChildWithId) ? record.child : nullptr;
}

TOwlLink* OWLLinkRecord(MessageObject* object) {
  TLinkRequestRecord record;
  return SendOWLRequest(object, record, OwlRequest::LinkRecord) ? record.link : nullptr;
}

void OWLSetParent(Control* object, Control* newParent) {
  if (!object) return;
  Control* current = ControlParentOrOwner(object);
  if (current == newParent) return;
  if (current) OWLRemoveChild(current, object);
  if (newParent) OWLAddChild(newParent, object);
}

}  // namespace ventrolo
