#include "editor/core/history_copy.h"

#include "document/objects/graph_object.h"
#include "document/table/table_object.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer_copy.h"

namespace ventrolo {

std::unique_ptr<TGraphObject> CopyForHistory(const TGraphObject& object, TPicture& picture) {
  if (const auto* table = dynamic_cast<const TTableObject*>(&object)) {
    // The copy mode is a switch of the source that the copy reads and clears, as Clone itself does.
    return const_cast<TTableObject*>(table)->CloneOwnRows(&picture);
  }
  if (const auto* mol = dynamic_cast<const TEdMol*>(&object)) {
    return TEdMol::CreateCopy(*mol, &picture, true, TMonomerCopy::Leave);
  }
  return object.Clone(picture);
}

}  // namespace ventrolo
