#include "edmol/register_edmol.h"

#include "document/objects/kind_registry.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"

namespace ventrolo {

namespace {

std::unique_ptr<TGraphObject> LoadEdMol(TBaseStream& stream, TPicture& owner) { return TEdMol::Load(stream, &owner); }

}  // namespace

void RegisterEdMol() {
  // The style kind comes first: the default crossing style is made from the preferences after it.
  RegisterGraphStyleClass(kStyleIntersect, TIntersectStyle::LoadStyle);
  DefaultIntersectStyle();
  RegisterGraphObjectClass(kGraphEdMol, LoadEdMol);
}

}  // namespace ventrolo
