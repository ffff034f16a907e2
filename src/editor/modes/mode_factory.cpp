#include "editor/modes/mode_factory.h"

#include "chem/elements/element_table.h"
#include "editor/modes/template_handler.h"
#include "editor/modes/template_library.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// The element that the tool gives the atoms it is used on and draws; null for carbon.
const TElement* ElementOfTool(const TToolInfo& entry) {
  if (entry.Id == tool::kElement) return EditorState().ChosenElement;
  return entry.Element.empty() ? nullptr : FindElement(entry.Element, true);
}

}  // namespace

std::unique_ptr<TModeHandler> CreateStructureMode(std::int32_t toolId, TMolLocalHandler& handler) {
  const TToolInfo* entry = FindStructureTool(toolId);
  return entry && entry->Make ? entry->Make(handler, *entry) : nullptr;
}

bool ChooseTemplateTool(TMolLocalHandler& handler, std::string_view templateName) {
  TPicture scratch(nullptr, handler.Page().Resolution());
  std::unique_ptr<TEdMol> source = LoadTemplate(templateName, scratch);
  if (source == nullptr || source->Atoms().IsEmpty() || source->Bonds().IsEmpty()) return false;
  handler.SetTool(tool::kTemplate, TDrawTemplateHandler::CreateFrom(handler, true, *source, source->Atoms().At(0),
                                                                    source->Bonds().At(0)));
  return true;
}

bool ChooseStructureTool(TMolLocalHandler& handler, std::int32_t toolId) {
  std::unique_ptr<TModeHandler> mode = CreateStructureMode(toolId, handler);
  if (mode == nullptr) return false;
  // An element tool's element is for what that tool does; every other tool draws carbon again.
  EditorState().CurrentElement = ElementOfTool(*FindStructureTool(toolId));
  handler.SetTool(toolId, std::move(mode));
  return true;
}

}  // namespace ventrolo
