#include "owl/radio_group.h"

#include "platform/ui/control_content.h"

namespace ventrolo {

void TRadioGroup::Add(std::int32_t id, std::int32_t position) {
  if (position < 0 || position >= Count()) {
    if (position > Count()) ids_.resize(static_cast<std::size_t>(position), 0);
    ids_.push_back(id);
  } else {
    ids_[static_cast<std::size_t>(position)] = id;
  }
}

ui::WindowHandle TRadioGroup::ButtonAt(std::int32_t index) const {
  if (!parent_ || index < 0 || index >= Count()) return {};
  return ui::DialogItem(parent_->Handle(), ids_[static_cast<std::size_t>(index)]);
}

void TRadioGroup::SetSelected(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  for (std::int32_t at = 0; at < Count(); ++at) ui::SetCheckState(ButtonAt(at), ui::CheckState::Unchecked);
  ui::SetCheckState(ButtonAt(index), ui::CheckState::Checked);
}

std::int32_t TRadioGroup::GetSelected() const {
  for (std::int32_t at = 0; at < Count(); ++at) {
    if (ui::CheckStateOf(ButtonAt(at)) == ui::CheckState::Checked) return at;
  }
  return -1;
}

bool TRadioGroup::SelectID(std::int32_t id) {
  for (std::int32_t at = 0; at < Count(); ++at) {
    if (ids_[static_cast<std::size_t>(at)] != id) continue;
    SetSelected(at);
    return true;
  }
  return false;
}

void TRadioGroup::EnableItem(std::int32_t index, bool enable) {
  if (const ui::WindowHandle button = ButtonAt(index)) ui::EnableWindow(button, enable);
}

}  // namespace ventrolo
