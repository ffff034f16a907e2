#include "platform/ui/accelerators.h"

namespace ventrolo::ui {

std::optional<std::uint16_t> AcceleratorTable::CommandOf(int virtualKey, KeyModifiers modifiers) const {
  for (const Accelerator& entry : entries_) {
    if (entry.virtualKey == virtualKey && entry.modifiers == modifiers) return entry.command;
  }
  return std::nullopt;
}

KeyModifiers CurrentModifiers() {
  KeyModifiers modifiers = 0;
  if (IsKeyDown(key::kShift)) modifiers |= kAccelShift;
  if (IsKeyDown(key::kControl)) modifiers |= kAccelControl;
  if (IsKeyDown(key::kMenu)) modifiers |= kAccelAlt;
  return modifiers;
}

bool TranslateAccelerator(WindowHandle window, const AcceleratorTable& table, const TKeyEvent& event) {
  if (event.action != KeyAction::Press || !IsWindow(window)) return false;
  const auto command = table.CommandOf(event.key, CurrentModifiers());
  if (!command) return false;
  DeliverEvent(window, TCommandEvent{*command, CommandSource::Accelerator});
  return true;
}

}  // namespace ventrolo::ui
