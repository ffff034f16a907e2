// What the window that opens a drop-down list or a popup menu learns from it: that it closed, and which entry
// was chosen.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace ventrolo {

class TPopupMenuEmulator;

class IListOwner {
 public:
  virtual ~IListOwner() = default;
  /// The list or menu closed; `menu` is the menu, null for a list.
  virtual void ListClosed(const TPopupMenuEmulator* menu);
  /// An entry was chosen: its index, -1 for none. `command` is that of the line control that opened the list
  /// and hands the choice on, 0 from the list itself.
  virtual void ListChosen(std::uint16_t command, std::int32_t index);
};

inline void IListOwner::ListClosed(const TPopupMenuEmulator*) {}
inline void IListOwner::ListChosen(std::uint16_t, std::int32_t) {}

/// The owner behind the window; null when the window has none.
inline IListOwner* ListOwnerOf(ui::WindowHandle window) {
  return window ? dynamic_cast<IListOwner*>(ui::ControlOfWindow(window)) : nullptr;
}

}  // namespace ventrolo
