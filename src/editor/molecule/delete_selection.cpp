#include "editor/molecule/delete_selection.h"

#include <memory>
#include <set>
#include <unordered_set>

#include "document/pages/picture.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/ring_systems.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

/// Atoms that lost a bond in this deletion.
constexpr int kMarkLostBond = kMarkFragment;

bool TagHeldByAnotherMolecule(const TEdAtom& atom) {
  const TPicture* page = atom.Owner != nullptr ? atom.Owner->Owner : nullptr;
  if (page == nullptr) return false;
  const sys::TGUID& tag = atom.AttachmentTag->Own;
  for (const TEdMol* mol : PageMolecules(*page)) {
    if (mol == atom.Owner) continue;
    if (mol->Atoms().FirstThat([&tag](const TEdAtom* other) { return other->AttachmentTagIs(tag); }) != nullptr)
      return true;
  }
  return false;
}

class TMolDeletion {
 public:
  TMolDeletion(TEdMol& mol, TRect& area, const TDeleteOptions& options)
      : mol_(mol), area_(area), options_(options), systems_(NewEdRingSystems(mol)) {
    NoteDelocalizedAtoms();
  }

  void RemoveSelectedBonds() {
    for (std::int32_t i = mol_.Bonds().Count(); i-- > 0;) {
      TEdBond* bond = mol_.Bonds().At(i);
      if (!bond->IsSelected()) continue;
      RemoveRingSystemsWithBond(mol_, *bond, systems_.get());
      AddBondArea(*bond);
      TEdAtom* first = bond->Atom1;
      TEdAtom* second = bond->Atom2;
      for (TEdAtom* atom : {first, second}) TouchNeighbour(*atom);
      FreeBond(*bond);
      for (TEdAtom* atom : {first, second}) {
        atom->UpdateDelocalizations();
        mol_.UpdateShadowsOfAtom(*atom);
      }
    }
  }

  void RemoveSelectedAtoms() {
    for (std::int32_t i = mol_.Atoms().Count(); i-- > 0;) {
      TEdAtom* atom = mol_.Atoms().At(i);
      if (!atom->IsSelected()) continue;
      if (systems_) systems_->Prune(mol_);
      RemoveRingSystemsWithAtom(mol_, *atom, false, systems_.get());
      while (atom->Neighbours.Count() > 0) {
        TEdBond* bond = atom->Neighbours.BondAt(0);
        if (bond == nullptr) {
          atom->Neighbours.Clear();
          break;
        }
        TEdAtom* other = bond->OtherAtom(atom);
        AddBondArea(*bond);
        FreeBond(*bond);
        if (other != nullptr) {
          TouchNeighbour(*other);
          other->UpdateLayout();
          other->UpdateDelocalizations();
          mol_.UpdateShadowsOfAtom(*other);
        }
      }
      FreeAtom(*atom);
    }
  }

  void RemoveIsolatedAtoms() {
    if (!options_.DropIsolated || !GetMolPref().DeleteIsolatedAtoms) return;
    for (std::int32_t i = mol_.Atoms().Count(); i-- > 0;) {
      TEdAtom* atom = mol_.Atoms().At(i);
      if (atom->BondCount() == 0 && atom->Mark(kMarkLostBond) != 0 && !atom->ChargeHolder) FreeAtom(*atom);
    }
  }

  /// The atoms that lost a bond, or the delocalisation that counted a valence for them, take their new
  /// hydrogens and charges now, within the deletion, so that no later edit of another structure finds them
  /// still due.
  void LayOutTouchedAtoms() {
    for (TEdAtom* atom : mol_.Atoms()) {
      const bool leftSystem = delocalized_.contains(atom) && DelocalizationsOfAtom(mol_, *atom).empty();
      if (atom->Mark(kMarkLostBond) != 0 || leftSystem) atom->UpdateLayout();
    }
  }

  bool Removed() const { return removed_; }
  const std::set<sys::TGUID>& Links() const { return links_; }

 private:
  void NoteDelocalizedAtoms() {
    if (!mol_.InMolObjects) return;
    for (const TInMolObject* object : *mol_.InMolObjects) {
      if (object->ClassMask() != kInMolDelocalizations) continue;
      for (const TEdAtom* atom : object->GetAtomChain()) delocalized_.insert(atom);
    }
  }

  void AddBondArea(const TEdBond& bond) {
    area_ = UnionRect(area_, bond.GetBoundsWithAtoms());
    for (const TEdAtom* atom : {bond.Atom1, bond.Atom2}) {
      links_.insert(atom->Links.begin(), atom->Links.end());
      for (int i = 0; i < atom->Neighbours.Count(); ++i) {
        const TEdBond* other = atom->Neighbours.BondAt(i);
        if (other != nullptr && (other->Order == kOrderWedge || other->Order == kOrderHash)) {
          area_ = UnionRect(area_, other->GetBoundsWithAtoms());
        }
      }
    }
  }

  /// An atom that keeps living after one of its bonds went.
  void TouchNeighbour(TEdAtom& atom) {
    atom.IsNew = true;
    atom.LayoutDue = true;
    atom.IncludeState(kStateLayoutDue);
    atom.ChargeKept = false;
    atom.Mark(kMarkLostBond) = 1;
  }

  void FreeBond(TEdBond& bond) {
    if (mol_.CrossingStyle != nullptr) mol_.CrossingStyle->RemoveCrossingsOfBond(bond);
    if (options_.BeforeFree) options_.BeforeFree(bond);
    TEdAtom* first = bond.Atom1;
    TEdAtom* second = bond.Atom2;
    mol_.Bonds().Free(&bond);
    for (TEdAtom* atom : {first, second}) {
      if (!atom->IsSelected()) atom->InterpretLabel(false);
    }
    removed_ = true;
  }

  void FreeAtom(TEdAtom& atom) {
    atom.UpdateLayout();
    area_ = UnionRect(area_, atom.LabelRect);
    links_.insert(atom.Links.begin(), atom.Links.end());
    if (options_.BeforeFree) options_.BeforeFree(atom);
    atom.ChargeHolder = false;
    LetInMolObjectsGo(atom);
    // The links to a deleted attachment point go with it, unless another molecule of the page holds the
    // same tag.
    if (atom.HasAttachmentTag() && !TagHeldByAnotherMolecule(atom)) {
      atom.ClearAttachmentTag();
    } else {
      atom.FreeAttachmentTag();
    }
    if (mol_.AnchorAtom == &atom) mol_.AnchorAtom = nullptr;
    mol_.Atoms().Free(&atom);
    removed_ = true;
  }

  /// No in-molecule object keeps the atom: Markush shadows drop it, a delocalisation shown at it loses
  /// its centre.
  void LetInMolObjectsGo(TEdAtom& atom) {
    if (!mol_.InMolObjects) return;
    for (std::int32_t i = mol_.InMolObjects->Count(); i-- > 0;) {
      TInMolObject* object = mol_.InMolObjects->At(i);
      if (auto* system = dynamic_cast<TDelocalization*>(object); system != nullptr && system->CentreAtom == &atom) {
        system->CentreAtom = nullptr;
      }
      if (!object->Atoms || object->Atoms->IndexOf(&atom) < 0) continue;
      if (auto* shadow = dynamic_cast<TNewMarkushShadow*>(object)) {
        bool empty = false;
        shadow->RemoveAtom(atom, empty);
        if (empty) TInMolObject::Remove(shadow);
      } else {
        object->Atoms->Delete(&atom);
      }
    }
  }

  TEdMol& mol_;
  TRect& area_;
  const TDeleteOptions& options_;
  std::unique_ptr<TEdRingSystems> systems_;
  std::set<sys::TGUID> links_;
  /// The atoms of a delocalisation when the deletion began: one that leaves them has a valence less.
  std::unordered_set<const TEdAtom*> delocalized_;
  bool removed_ = false;
};

void AddLinkedAreas(const TPicture& page, const std::set<sys::TGUID>& links, TRect& area) {
  if (links.empty()) return;
  for (const TGraphObject* object : page.Objects()) {
    if (object->Kind != kGraphEdMol && links.contains(object->GetLinkID()))
      area = UnionRect(area, object->GetBoundsRect());
  }
}

}  // namespace

bool DeleteMolSelection(TPicture& page, TRect& area, const TDeleteOptions& options) {
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  ClearPictureAtomMarks(page, kMarkLostBond);
  bool removed = false;
  std::set<sys::TGUID> links;
  for (TEdMol* mol : PageMolecules(page)) {
    TMolDeletion deletion(*mol, area, options);
    deletion.RemoveSelectedBonds();
    deletion.RemoveSelectedAtoms();
    deletion.RemoveIsolatedAtoms();
    mol->RebuildNeighbours();
    deletion.LayOutTouchedAtoms();
    removed = removed || deletion.Removed();
    links.insert(deletion.Links().begin(), deletion.Links().end());
  }
  TidyPageMolecules(page);
  ClearPictureAtomMarks(page, kMarkLostBond);
  AddLinkedAreas(page, links, area);
  return removed;
}

}  // namespace ventrolo
