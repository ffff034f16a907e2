// Menus and accelerator tables as the program keeps them: readable text resources, read when a window
// wants them. A menu resource (type 4) holds one entry a line, nested by "popup" ... "end":
//
//     popup "&File"
//       item 101 "&New\tCtrl+N"
//       separator
//     end
//
// An accelerator resource (type 9) holds one key a line: modifiers and key joined by "+", then the command:
//
//     Ctrl+N 101
//     Ctrl+Shift+F12 11230
//
// Keys are letters, digits, F1 to F24, and Tab, Esc, Enter, Space, Ins, Del, Home, End, PgUp, PgDn, Left, Up,
// Right, Down, Back.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"
#include "screen/look/menu_tree.h"
#include "system/resources.h"

namespace ventrolo {

inline constexpr std::uint16_t kResourceAccelerators = 9;

/// Raises EFail naming the line for a malformed text.
std::vector<ui::MenuEntry> ParseMenuText(std::string_view text);
std::vector<ui::Accelerator> ParseAcceleratorText(std::string_view text);

/// The menu tree of the program's menu resource; EFail when there is none or it is malformed.
std::unique_ptr<TQORMenuItem> LoadMenuResource(sys::ResourceKey id);
/// The accelerator table of the program's resource; EFail when there is none or it is malformed.
std::shared_ptr<const ui::AcceleratorTable> LoadAcceleratorResource(sys::ResourceKey id);

}  // namespace ventrolo
