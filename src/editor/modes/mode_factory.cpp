#include "editor/modes/mode_factory.h"

#include "chem/elements/element_table.h"
#include "editor/modes/choose_template_handler.h"
#include "editor/modes/click_tools.h"
#include "editor/modes/draw_cont_handler.h"
#include "editor/modes/draw_norm_handler.h"
#include "editor/modes/ps_mode_handler.h"
#include "editor/modes/selection_modes.h"
#include "editor/modes/template_handler.h"
#include "editor/modes/template_library.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// The element that the tool gives the atoms it is used on and draws; null for carbon.
const TElement* ElementOfTool(std::int32_t toolId) {
  switch (toolId) {
    case tool::kElement:
      return EditorState().ChosenElement;
    case tool::kElementN:
      return FindElement("N", true);
    case tool::kElementO:
      return FindElement("O", true);
    case tool::kElementS:
      return FindElement("S", true);
    case tool::kElementH:
      return FindElement("H", true);
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<TModeHandler> CreateStructureMode(std::int32_t toolId, TMolLocalHandler& handler) {
  if (const auto bond = BondToolSpec(toolId)) {
    return std::make_unique<TDrawNormHandler>(handler, bond->Order, bond->Kind);
  }
  if (const std::string_view shape = QueryBondShape(toolId); !shape.empty())
    return std::make_unique<TQueryBondToolHandler>(handler, shape);
  switch (toolId) {
    case tool::kChain:
      return std::make_unique<TDrawContHandler>(handler);
    case tool::kSelect:
      return std::make_unique<TSelectModeHandler>(handler, false);
    case tool::kLasso:
      return std::make_unique<TSelectModeHandler>(handler, true);
    case tool::kRotate:
      return std::make_unique<TRotateModeHandler>(handler);
    case tool::kScale:
      return std::make_unique<TScaleModeHandler>(handler);
    case tool::kRotate3D:
      return std::make_unique<TRotate3DModeHandler>(handler);
    case tool::kFlip:
      return std::make_unique<TFlipModeHandler>(handler);
    case tool::kDelete:
      return std::make_unique<TDeleteModeHandler>(handler);
    case tool::kChooseTemplate:
      return std::make_unique<TChooseTemplateHandler>(handler);
    case tool::kChargePlus:
      return std::make_unique<TChargeToolHandler>(handler, +1);
    case tool::kChargeMinus:
      return std::make_unique<TChargeToolHandler>(handler, -1);
    case tool::kRadical:
      return std::make_unique<TRadicalToolHandler>(handler);
    case tool::kLabel:
      return std::make_unique<TLabelToolHandler>(handler);
    case tool::kNumbering:
      return std::make_unique<TNumberingToolHandler>(handler);
    case tool::kQueryAtom:
      return std::make_unique<TQueryAtomToolHandler>(handler);
    case tool::kMarkush:
      return std::make_unique<TMarkushToolHandler>(handler);
    case tool::kDelocalization:
      return std::make_unique<TDelocalizationToolHandler>(handler);
    case tool::kCleanUp:
      return std::make_unique<TCleanUpToolHandler>(handler);
    case tool::kPolymerBracket:
      return std::make_unique<TBracketToolHandler>(handler, "n");
    case tool::kMonomer:
      return std::make_unique<TBracketToolHandler>(handler, "");
    default:
      return nullptr;
  }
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
  EditorState().CurrentElement = ElementOfTool(toolId);
  handler.SetTool(toolId, std::move(mode));
  return true;
}

}  // namespace ventrolo
