#include "editor/modes/bond_tool_check.h"

#include "document/pages/picture.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {
constexpr std::int32_t kScratchResolution = 300;
}

bool ToolChangesBond(const TEdBond& bond, const TBondTool& tool) {
  if (tool.Order != kOrderSingle || tool.Kind != kKindNone || !tool.Shape.empty()) return true;
  if (bond.Owner == nullptr) return false;
  const std::int32_t index = bond.Owner->IndexOfBond(&bond);
  if (index < 0) return false;
  TPicture scratch(nullptr, kScratchResolution);
  auto* copy = static_cast<TEdMol*>(scratch.Insert(TEdMol::CreateCopy(*bond.Owner, &scratch, false)));
  if (copy == nullptr || index >= copy->Bonds().Count()) return true;
  TEdBond& tried = *copy->Bonds().At(index);
  tried.ApplyBondTool(tool, false);
  return tried.Order != bond.Order || tried.CustomShape != bond.CustomShape;
}

}  // namespace ventrolo
