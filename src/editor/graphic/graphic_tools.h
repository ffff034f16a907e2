// The drawing tools of the page handler of graphic objects, in one table as the structure tools are
// (editor/modes/tool_table.h): each entry is the command id, the menu caption and submenu, the toolbar
// button and tooltip, the help topic and line, and the tool's mode. Adding a graphic tool is one mode class
// and one entry.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "editor/modes/tool_table.h"

namespace ventrolo {

class TDrawLocalHandler;
class TDrawModeHandler;
class TDrawText;

struct TGraphicToolInfo {
  using MakeMode = std::unique_ptr<TDrawModeHandler> (*)(TDrawLocalHandler& handler);

  std::int32_t Id = 0;
  /// The menu item, with its hotkey mark, and its submenu; empty for a tool that no menu offers.
  std::string_view Caption;
  std::string_view Menu;
  TToolBar Bar = TToolBar::None;
  std::uint16_t Icon = 0;
  std::string_view Tooltip;
  std::uint16_t HelpContext = 0;
  std::string_view Help;
  MakeMode Make = nullptr;

  bool Offered() const { return !Caption.empty(); }
};

/// Every graphic tool, in the order of the menus.
std::span<const TGraphicToolInfo> GraphicTools();
/// Null for an id that names no graphic tool.
const TGraphicToolInfo* FindGraphicTool(std::int32_t id);
bool IsGraphicTool(std::int32_t id);
/// Makes the tool's mode current; false for an id that names no tool.
bool ChooseGraphicTool(TDrawLocalHandler& handler, std::int32_t id);
/// Edits the text in place with the text tool.
void EditTextInPlace(TDrawLocalHandler& handler, TDrawText& text);

}  // namespace ventrolo
