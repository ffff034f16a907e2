#include "edmol/molecule/add_atoms.h"

#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kSingleBond = 1;

/// Tells the undo recorder, when one listens, that the molecule is about to change or go.
void RecordBeforeChange(const TEdMol& mol) {
  TStructureUndoTracer* tracer = EditorState().StructureUndoTracer;
  if (tracer != nullptr && mol.Owner != nullptr) tracer->RecordBeforeChange(mol);
}

/// What an atom dropped onto another gives it: its element or label and its chemistry.
void TakeAtomData(TEdAtom& target, const TEdAtom& source) {
  target.Element = source.Element;
  target.LabelText = source.LabelText;
  target.LabelMarkup = source.LabelMarkup;
  target.LabelReversed = source.LabelReversed;
  target.AnchorIndex = source.AnchorIndex;
  target.Hydrogens = source.Hydrogens;
  target.Charge = source.Charge;
  target.ChargeGiven = source.ChargeGiven;
  target.ChargeKept = source.ChargeKept;
  target.ChargeHolder = source.ChargeHolder;
  target.Radical = source.Radical;
  target.ExplicitValence = source.ExplicitValence;
  target.ValenceFixed = source.ValenceFixed;
  target.MassNumber = source.MassNumber;
  target.NumberText = source.NumberText;
  target.AtomNumber = source.AtomNumber;
  target.NumberGiven = source.NumberGiven;
  target.LabelMode = source.LabelMode;
  target.Display = source.Display;
  target.CopyLinks(source);
  target.State = source.State;
  target.Marks = source.Marks;
}

}  // namespace

TEdAtom* AddEdAtom(TPicture& picture, const TElement* element, TEdMol* mol, float x, float y, float z,
                   float sizeFactor) {
  if (mol == nullptr) {
    try {
      auto made = std::make_unique<TEdMol>(&picture);
      mol = made.get();
      if (picture.Insert(std::move(made)) == nullptr) return nullptr;
    } catch (const EFail&) {
      return nullptr;
    }
  }
  std::unique_ptr<TEdAtom> atom;
  try {
    atom = std::make_unique<TEdAtom>(element, x, y, z, mol, EditorState().CurrentAtomStyle, sizeFactor);
  } catch (const EFail&) {
    return nullptr;
  }
  atom->SetElementDefaultValence();
  TEdAtom* added = atom.get();
  mol->Atoms().Insert(std::move(atom));
  added->IsNew = true;
  added->LayoutDue = true;
  if (added->Display.ShowNumber) added->SetNumberText(std::to_string(mol->Atoms().Count()));
  return added;
}

TEdBond* AddEdBond(TEdAtom* atom1, TEdAtom* atom2, std::uint8_t order, float sizeFactor) {
  if (atom1 == nullptr || atom2 == nullptr || FindBondBetween(atom1, atom2) != nullptr) return nullptr;
  const TMolPref& pref = GetMolPref();
  std::unique_ptr<TEdBond> bond;
  try {
    bond = std::make_unique<TEdBond>(atom1, atom2, order, EditorState().CurrentBondStyle, pref.FirstWedgeOption,
                                     pref.SecondWedgeOption, sizeFactor);
  } catch (const EFail&) {
    return nullptr;
  }
  TEdBond* added = bond.get();
  atom1->Owner->Bonds().Insert(std::move(bond));
  added->IsNew = true;
  return added;
}

TEdBond* AddEdSingleBond(TEdAtom* atom1, TEdAtom* atom2, float sizeFactor) {
  return AddEdBond(atom1, atom2, kSingleBond, sizeFactor);
}

TEdBond* GrowEdBond(TPicture& picture, TEdAtom& start, const TElement* element, float x, float y) {
  const float scale = start.EffectiveScale();
  TEdAtom* atom = AddEdAtom(picture, element, start.Owner, x, y, start.Z, scale);
  if (atom == nullptr) return nullptr;
  atom->CopyLinks(start);
  TEdBond* bond = AddEdBond(&start, atom, kSingleBond, scale);
  if (bond != nullptr) bond->IncludeStateWithAtoms(kStateLayoutDue);
  return bond;
}

std::int32_t DefaultBondLength(float factor) {
  const std::int32_t standard = GetMolPref().StandardBondLength;
  if (!GetMolPref().SizingByFactor || factor == 0.0f) return standard;
  return TrueRound(static_cast<double>(standard) * factor);
}

void MergeAtomMolecules(TEdAtom* atom1, TEdAtom* atom2) {
  if (atom1 == nullptr || atom2 == nullptr) return;
  TEdMol* first = atom1->Owner;
  TEdMol* second = atom2->Owner;
  if (first != second) {
    RecordBeforeChange(*first);
    RecordBeforeChange(*second);
    // Crossings of the smaller molecule go; the idle search finds them again.
    TEdMol* dropped = first->Bonds().Count() >= second->Bonds().Count() ? second : first;
    if (dropped->CrossingStyle != nullptr) dropped->CrossingStyle->UpdateCrossings(dropped);
    first->Absorb(*second);
  } else {
    RecordBeforeChange(*first);
  }
  SpreadNewLinks(*atom1, *atom2);
  if (AddEdSingleBond(atom1, atom2, atom1->EffectiveScale()) != nullptr) {
    atom1->ChargeKept = false;
    atom2->ChargeKept = false;
  }
  for (TEdAtom* atom : {atom1, atom2}) {
    atom->IsNew = true;
    atom->LayoutDue = true;
  }
}

void FuseAtoms(TEdAtom* target, TEdAtom* source) {
  if (target == nullptr || source == nullptr || target == source) return;
  MergeAtomMolecules(target, source);
  ShareLinks(*target, *source);
  TEdMol* mol = target->Owner;
  TEdBond* between = FindBondBetween(target, source);
  if (between == nullptr) return;
  if (mol->CrossingStyle != nullptr) mol->CrossingStyle->RemoveCrossingsOfBond(*between);
  mol->Bonds().Free(between);
  // The source's bonds move to the target, and with them their entries in the neighbour lists.
  for (std::int32_t i = mol->Bonds().Count(); i-- > 0;) {
    TEdBond* bond = mol->Bonds().At(i);
    if (bond->Atom1 != source && bond->Atom2 != source) continue;
    source->Neighbours.Remove(bond);
    if (bond->Atom1 == source) bond->Atom1 = target;
    if (bond->Atom2 == source) bond->Atom2 = target;
    target->Neighbours.Add(bond);
  }
  const float x = target->X;
  const float y = target->Y;
  const float z = target->Z;
  if (IsFuseCompatible(*source, *target)) {
    TakeAtomData(*target, *source);
  } else {
    target->State = source->State;
    target->Marks = source->Marks;
  }
  target->X = x;
  target->Y = y;
  target->Z = z;
  target->IncludeState(kStateLayoutDue);
  target->IsNew = true;
  target->LayoutDue = true;
  if (mol->AnchorAtom == source) mol->AnchorAtom = target;
  mol->Atoms().Free(source);
  mol->RebuildNeighbours();
}

void ShareLinks(TEdAtom& atom1, TEdAtom& atom2) {
  const std::vector<sys::TGUID> first = atom1.Links;
  atom1.AddLinks(atom2.Links);
  atom2.AddLinks(first);
}

void SpreadNewLinks(TEdAtom& atom1, TEdAtom& atom2) {
  std::vector<sys::TGUID> onlyFirst;
  std::vector<sys::TGUID> onlySecond;
  for (const sys::TGUID& id : atom1.Links) {
    if (!atom2.HasLink(id)) onlyFirst.push_back(id);
  }
  for (const sys::TGUID& id : atom2.Links) {
    if (!atom1.HasLink(id)) onlySecond.push_back(id);
  }
  if (!onlyFirst.empty()) SpreadLinks(atom2, atom1, std::move(onlyFirst));
  if (!onlySecond.empty()) SpreadLinks(atom1, atom2, std::move(onlySecond));
}

void SpreadLinks(TEdAtom& start, const TEdAtom& stop, std::vector<sys::TGUID> links) {
  TEdMol* mol = start.Owner;
  if (mol == nullptr || mol->Owner == nullptr) return;
  const TPicture& picture = *mol->Owner;
  std::erase_if(links, [&picture](const sys::TGUID& id) {
    return picture.Objects().FirstThat([&id](const TGraphObject* object) {
      return object->Kind == kGraphOneBracket && object->GetLinkID() == id;
    }) == nullptr;
  });
  if (links.empty()) return;
  mol->RebuildNeighbours();
  mol->ClearAtomMark(kMarkVisit);
  std::vector<TEdAtom*> stack{&start};
  start.Mark(kMarkVisit) = 1;
  while (!stack.empty()) {
    TEdAtom* atom = stack.back();
    stack.pop_back();
    atom->AddLinks(links);
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      TEdAtom* next = atom->Neighbours.NeighbourAt(i);
      if (next == nullptr || next == &stop || next->Mark(kMarkVisit) != 0) continue;
      next->Mark(kMarkVisit) = 1;
      stack.push_back(next);
    }
  }
  mol->ClearAtomMark(kMarkVisit);
}

}  // namespace ventrolo
