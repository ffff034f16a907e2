// A small class that treats radio buttons of a dialog, given by control IDs, as one choice.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/control.h"

namespace ventrolo {

/// Radio buttons of a window, by control ID, as one choice.
class TRadioGroup {
 public:
  explicit TRadioGroup(ui::WinControl* parent) : parent_(parent) {}

  /// At the position; a negative position appends.
  void Add(std::int32_t id, std::int32_t position = -1);
  void SetSelected(std::int32_t index);
  /// The first checked button's position; -1 when none is checked.
  std::int32_t GetSelected() const;
  bool SelectID(std::int32_t id);
  void EnableItem(std::int32_t index, bool enable);
  std::int32_t Count() const { return static_cast<std::int32_t>(ids_.size()); }

 private:
  ui::WindowHandle ButtonAt(std::int32_t index) const;
  ui::WinControl* parent_;
  std::vector<std::int32_t> ids_;
};

}  // namespace ventrolo
