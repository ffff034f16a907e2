// The mode of each structure tool: the command that chooses a tool gives the molecule handler the tool's id
// and the mode made here.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace ventrolo {

class TMolLocalHandler;
class TModeHandler;

/// The mode of the tool; null for an id that is no tool of the structure editor, or a tool that needs more
/// than its id (the template tool is chosen with its template).
std::unique_ptr<TModeHandler> CreateStructureMode(std::int32_t toolId, TMolLocalHandler& handler);

/// Gives the handler the tool and its mode, and new atoms the tool's element; false, and nothing changed, for an id
/// without a mode.
bool ChooseStructureTool(TMolLocalHandler& handler, std::int32_t toolId);

/// The template tool with one of the program's templates (template_library.h), which stays for placement
/// after placement; false, and nothing changed, for a name the program has no template of.
bool ChooseTemplateTool(TMolLocalHandler& handler, std::string_view templateName);

}  // namespace ventrolo
