// What an atom's links and attachment tag ask of the other atoms: an attachment point is right when an atom
// that carries its tag could take one more bond of the attachment's order.
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// True when the atom keeps its valence with one more bond of that order: the bond takes the place of as
/// many implicit hydrogens, or the atom is a label, a query or a metal whose valence is open.
bool TakesOneMoreBond(const TEdAtom& atom, int order) {
  if (atom.IsLabelElement() || atom.IsAttachmentElement() || atom.Hydrogens < 0 || atom.HasMetalElement()) return true;
  return atom.ValenceCorrect && atom.Hydrogens >= order;
}

}  // namespace

bool TEdAtom::CheckAttachmentValence() {
  if (!AttachmentTag || Owner == nullptr) return true;
  const TEdBond* first = NextBond(nullptr);
  const int order = first != nullptr ? std::max(TEdBond::OrderClass(first->Order), 1) : 1;
  const sys::TGUID& tag = AttachmentTag->Own;
  const auto tryMolecule = [&](const TEdMol& mol) {
    for (const TEdAtom* atom : mol.Atoms())
      if (atom != this && atom->HasLink(tag) && TakesOneMoreBond(*atom, order)) return true;
    return false;
  };
  if (tryMolecule(*Owner)) return true;
  const TPicture* picture = Picture();
  if (picture == nullptr) return false;
  for (const TGraphObject* object : picture->Objects()) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    if (mol != nullptr && mol != Owner && tryMolecule(*mol)) return true;
  }
  return false;
}

void TEdAtom::ClearAttachmentTag() {
  if (!AttachmentTag) return;
  const sys::TGUID tag = AttachmentTag->Own;
  AttachmentTag.reset();
  // No atom stays linked to a tag that no atom holds any more; groups pass the removal on to their members.
  // Every object that changes so is reported first, so that an undo of the edit brings its links back.
  TStructureUndoTracer* tracer = EditorState().StructureUndoTracer;
  const auto unlink = [&](TGraphObject& object) {
    if (!object.HoldsLinkKey(tag)) return;
    if (tracer != nullptr) tracer->RecordBeforeChange(object);
    object.RemoveLinkKey(tag);
  };
  if (TPicture* picture = Picture()) {
    for (TGraphObject* object : picture->Objects()) unlink(*object);
  } else if (Owner != nullptr) {
    unlink(*Owner);
  }
  if (Owner == nullptr || Owner->InMolObjects == nullptr) return;
  for (std::int32_t i = 0; i < Owner->InMolObjects->Count(); ++i) {
    auto* shadow = dynamic_cast<TNewMarkushShadow*>(Owner->InMolObjects->At(i));
    if (shadow == nullptr || shadow->LinkID != tag) continue;
    ReportRepaint(shadow->GetBoundsRect());
    shadow->Recalculate();
    ReportRepaint(shadow->GetBoundsRect());
  }
}

}  // namespace ventrolo
