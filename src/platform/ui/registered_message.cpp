#include "platform/ui/registered_message.h"

#include <map>
#include <string>

namespace ventrolo::ui {

MessageId RegisterMessage(std::string_view name) {
  static std::map<std::string, MessageId, std::less<>> registered;
  const auto found = registered.find(name);
  if (found != registered.end()) return found->second;
  const auto id = static_cast<MessageId>(kFirstRegisteredMessage + registered.size());
  registered.emplace(std::string(name), id);
  return id;
}

}  // namespace ventrolo::ui
