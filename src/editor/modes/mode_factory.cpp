#include "editor/modes/mode_factory.h"

#include "editor/modes/template_handler.h"
#include "editor/modes/template_library.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

std::unique_ptr<TModeHandler> CreateStructureMode(std::int32_t toolId, TMolLocalHandler& handler) {
  const TToolInfo* tool = FindStructureTool(toolId);
  return tool && tool->Make ? tool->Make(handler, *tool) : nullptr;
}

bool ChooseTemplateTool(TMolLocalHandler& handler, std::string_view templateName) {
  TPicture scratch(nullptr, handler.Page().Resolution());
  std::unique_ptr<TEdMol> source = LoadTemplate(templateName, scratch);
  if (source == nullptr || source->Atoms().IsEmpty() || source->Bonds().IsEmpty()) return false;
  handler.SetTool(tool::kTemplate, TDrawTemplateHandler::CreateFrom(handler, true, *source, source->Atoms().At(0),
                                                                    source->Bonds().At(0)));
  return true;
}

bool IsPlainBondTool(std::int32_t toolId) {
  const TToolInfo* tool = FindStructureTool(toolId);
  return tool && tool->Bond && !tool->Traits.ReplacesElement;
}

bool ChooseStructureTool(TMolLocalHandler& handler, std::int32_t toolId) {
  // Choosing the bond tool in use once more returns new atoms to carbon.
  const bool again = toolId == handler.Tool() && IsPlainBondTool(toolId);
  std::unique_ptr<TModeHandler> mode = CreateStructureMode(toolId, handler);
  if (mode == nullptr) return false;
  if (again) EditorState().CurrentElement = nullptr;
  handler.SetTool(toolId, std::move(mode));
  return true;
}

}  // namespace ventrolo
