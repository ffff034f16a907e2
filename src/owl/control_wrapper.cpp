#include "owl/control_wrapper.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "owl/windows_object.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

/// Ancestors named in the message about a parent that is no window object.
constexpr int kAncestorsNamed = 3;

}  // namespace

void RequireOwlParent(const Control* parent, std::string_view className, std::int32_t id) {
  if (WindowObjectOf(parent)) return;
  const std::string name(className);
  if (!parent) throw EOWLError("AParent for {} [ID: {}] is not an OWL-like window [nil]", name, id);
  std::vector<std::string> names{std::string(parent->ClassName())};
  for (const MessageClass* cls = parent->Class().Parent(); cls && names.size() <= kAncestorsNamed;
       cls = cls->Parent()) {
    names.emplace_back(cls->Name());
  }
  if (names.size() > kAncestorsNamed) {
    throw EOWLError("AParent for {} [ID: {}] is not an OWL-like window [{} => {} => {} => {}]", name, id, names[0],
                    names[1], names[2], names[3]);
  }
  throw EOWLError("AParent for {} [ID: {}] is not an OWL-like window [{}]", name, id, names[0]);
}

WindowHandle DialogItemToBind(Control& self, std::int32_t id) {
  auto* parent = dynamic_cast<ui::WinControl*>(ControlParentOrOwner(&self));
  if (!parent || !parent->HandleAllocated()) {
    throw ECreationError("{} cannot take its window from a dialog: it has no parent window",
                         std::string(self.ClassName()));
  }
  const WindowHandle item = ui::DialogItem(parent->HandleIfAllocated(), id);
  if (!item) throw ECreationError("{} finds no dialog item with ID {}", std::string(self.ClassName()), id);
  if (Control* owner = ui::ControlOfWindow(item); owner && owner != &self) {
    throw ECreationError("The dialog item with ID {} already belongs to another control", id);
  }
  return item;
}

std::int32_t CopyTextOut(std::string_view text, char* buffer, std::int32_t maxChars) {
  if (!buffer || maxChars < 0) return 0;
  const auto count = std::min(text.size(), static_cast<std::size_t>(maxChars));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<std::int32_t>(count);
}

void ReleaseControl(ui::WinControl& control) {
  if (control.HandleAllocated() && ui::PostCall(control.HandleIfAllocated(), [&control] { delete &control; })) return;
  if (ui::Application* application = ui::Application::Instance()) {
    application->DeleteLater(&control);
  } else {
    delete &control;
  }
}

}  // namespace ventrolo
