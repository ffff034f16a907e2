// The structure editor's tools, in one table. Each entry is a tool as the user meets it: the command id
// that chooses it, its menu caption and submenu, its toolbar button and tooltip, its help line and topic,
// what the molecule handler asks of it while it is current, and the mode that does its gestures. Menus,
// toolbars, the command table and the status line's help all read the entries; the order of the table is
// the order in which menus and bars list the tools.
//
// Adding a tool is one mode class (a TModeHandler) and one entry here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "editor/modes/tool_ids.h"
#include "editor/molecule/tool_ids.h"

namespace ventrolo {

class TMolLocalHandler;
class TModeHandler;
struct TToolInfo;

/// The bar that shows a tool's button.
enum class TToolBar : std::uint8_t {
  None,
  /// The document window's drawing tools.
  Tools,
  /// The further kinds of bond, dropped down by the bond button of the drawing tools.
  Bonds,
};

struct TToolInfo {
  using MakeMode = std::unique_ptr<TModeHandler> (*)(TMolLocalHandler& handler, const TToolInfo& tool);

  std::int32_t Id = 0;
  /// The menu item, with its hotkey mark.
  std::string_view Caption;
  /// The submenu that holds the item, captions without hotkey marks joined by " > ".
  std::string_view Menu;
  TToolBar Bar = TToolBar::None;
  /// The button's picture on its bar; 0 without a button.
  std::uint16_t Icon = 0;
  std::string_view Tooltip;
  /// The help topic and the status line's help.
  std::uint16_t HelpContext = 0;
  std::string_view Help;
  TToolTraits Traits;
  /// The bond that the tool gives new or pressed bonds; none for a tool that draws no bond of its own.
  std::optional<TBondToolSpec> Bond;
  /// The element that an element tool gives atoms; empty for the current element.
  std::string_view Element;
  /// The query shape of a query bond tool ("Any", "Ar", "S/D", "Rn", "Ch").
  std::string_view QueryShape;
  /// Null for a tool that needs more than its entry (the template tool is chosen with its template), and
  /// for the ids that the handler knows but no command chooses.
  MakeMode Make = nullptr;

  /// The tool is offered on the menus and bars.
  bool Offered() const { return !Caption.empty(); }
};

/// Every tool of the structure editor, in the order of the menus.
std::span<const TToolInfo> StructureTools();
/// The entry of the id; null for an id that is no tool of the table.
const TToolInfo* FindStructureTool(std::int32_t id);
/// What the handler asks of the tool of the id; the defaults for an id without an entry.
TToolTraits ToolTraitsOf(std::int32_t id);

}  // namespace ventrolo
