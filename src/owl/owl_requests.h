// The answer to the object request, for any class that offers the operations of a window object under
// their usual names. Window objects, wrapped controls and the page and panel objects answer through it.
#pragma once

#include "owl/owl_dispatch.h"

namespace ventrolo {

template <typename Object>
void AnswerOwlRequest(Object& object, Message& message) {
  switch (RequestCode(message)) {
    case OwlRequest::DefWndProc:
      object.DefWndProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::DefNotificationProc:
      object.DefNotificationProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::DefChildProc:
      object.DefChildProc(RequestRecord<Message>(message));
      break;
    case OwlRequest::Transfer: {
      auto& record = RequestRecord<TTransferRecord>(message);
      record.count = object.Transfer(record.position, record.direction);
      break;
    }
    case OwlRequest::CanClose:
      RequestRecord<TBoolResultRecord>(message).result = object.CanClose();
      break;
    case OwlRequest::IsFlagSet: {
      auto& record = RequestRecord<TFlagRecord>(message);
      record.result = object.IsFlagSet(record.mask);
      break;
    }
    case OwlRequest::SetFlags: {
      const auto& record = RequestRecord<TFlagRecord>(message);
      object.SetFlags(record.mask, record.on);
      break;
    }
    case OwlRequest::GetStyle:
      RequestRecord<TStyleRecord>(message).style = object.GetStyle();
      break;
    case OwlRequest::GetExStyle:
      RequestRecord<TStyleRecord>(message).style = object.GetExStyle();
      break;
    case OwlRequest::TransferData:
      object.TransferData(RequestRecord<TDirectionRecord>(message).direction);
      break;
    case OwlRequest::CloseWindow:
      object.CloseWindow();
      break;
    case OwlRequest::SetupWindow:
      object.SetupWindow();
      break;
    case OwlRequest::CreateWindow:
      RequestRecord<TBoolResultRecord>(message).result = object.CreateElement();
      break;
    case OwlRequest::GetWindowClass:
      if (TWndClass* windowClass = RequestRecord<TWndClassRecord>(message).windowClass) {
        object.GetWindowClass(*windowClass);
      }
      break;
    case OwlRequest::GetClassName:
      RequestRecord<TNameRecord>(message).name = object.GetWndClassName();
      break;
    case OwlRequest::GetId:
      RequestRecord<TIdRecord>(message).id = object.GetControlId();
      break;
    case OwlRequest::AttachHandle: {
      auto& record = RequestRecord<THandleRecord>(message);
      record.result = object.AttachHandle(record.handle);
      break;
    }
    case OwlRequest::AddChild:
      object.AddChild(RequestRecord<TChildRecord>(message).child);
      break;
    case OwlRequest::RemoveChild:
      object.RemoveChild(RequestRecord<TChildRecord>(message).child);
      break;
    case OwlRequest::ChildAt: {
      auto& record = RequestRecord<TChildAtRecord>(message);
      record.child = object.ChildAt(record.n);
      break;
    }
    case OwlRequest::ForEach:
      if (const ChildAction* action = RequestRecord<TForEachRecord>(message).action) object.ForEach(*action);
      break;
    case OwlRequest::FirstThat: {
      auto& record = RequestRecord<TFirstThatRecord>(message);
      record.child = record.test ? object.FirstThat(*record.test) : nullptr;
      break;
    }
    case OwlRequest::NextSibling:
      RequestRecord<TChildRecord>(message).child = object.NextSibling();
      break;
    case OwlRequest::PreviousSibling:
      RequestRecord<TChildRecord>(message).child = object.PreviousSibling();
      break;
    case OwlRequest::IndexOfChild: {
      auto& record = RequestRecord<TIndexRecord>(message);
      record.index = object.IndexOfChild(record.child);
      break;
    }
    case OwlRequest::ChildWithId: {
      auto& record = RequestRecord<TChildWithIdRecord>(message);
      record.child = object.ChildWithId(record.id);
      break;
    }
    case OwlRequest::LinkRecord:
      RequestRecord<TLinkRequestRecord>(message).link = &object.Link();
      break;
    default:
      break;  // unknown codes count as answered and change nothing
  }
}

}  // namespace ventrolo
