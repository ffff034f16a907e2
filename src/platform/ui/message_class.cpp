#include "platform/ui/message_class.h"

namespace ventrolo::ui {

const MessageClass& MessageObject::StaticClass() {
  static const MessageClass kClass("MessageObject", nullptr);
  return kClass;
}

}  // namespace ventrolo::ui
