// Keyboard accelerators: a key with its modifiers that stands for a command. A translated key reaches
// the window as a command event from the accelerator table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/window.h"

namespace ventrolo::ui {

using KeyModifiers = std::uint8_t;
inline constexpr KeyModifiers kAccelShift = 0x04;
inline constexpr KeyModifiers kAccelControl = 0x08;
inline constexpr KeyModifiers kAccelAlt = 0x10;

struct Accelerator {
  int virtualKey = 0;
  KeyModifiers modifiers = 0;
  std::uint16_t command = 0;
};

class AcceleratorTable {
 public:
  explicit AcceleratorTable(std::vector<Accelerator> entries) : entries_(std::move(entries)) {}
  const std::vector<Accelerator>& Entries() const { return entries_; }
  std::optional<std::uint16_t> CommandOf(int virtualKey, KeyModifiers modifiers) const;

 private:
  std::vector<Accelerator> entries_;
};

/// The modifiers held down now.
KeyModifiers CurrentModifiers();
/// For a key press that matches the table: sends the command to `window` and answers true.
bool TranslateAccelerator(WindowHandle window, const AcceleratorTable& table, const TKeyEvent& event);

}  // namespace ventrolo::ui
