// The drawing tools of the page handler of graphic objects: which command ids name a tool, and making the
// tool's mode current.
#pragma once

#include <cstdint>

namespace ventrolo {

class TDrawLocalHandler;
class TDrawText;

bool IsGraphicTool(std::int32_t id);
/// Makes the tool's mode current; false for an id that names no tool.
bool ChooseGraphicTool(TDrawLocalHandler& handler, std::int32_t id);
/// Edits the text in place with the text tool.
void EditTextInPlace(TDrawLocalHandler& handler, TDrawText& text);

}  // namespace ventrolo
