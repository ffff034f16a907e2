#include "edmol/bridge/linked_objects.h"

#include <algorithm>

#include "chem/convert/ed_molecule.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/conversion_options.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

/// Vertex indexes of a bracket spine in its defining shape.
constexpr int kSpineFirstVertex = 3;
constexpr int kSpineSecondVertex = 0;

const TDrawOneBracket* AsKeyedBracket(const TGraphObject* object) {
  if (object == nullptr || object->GetKind() != kGraphOneBracket) return nullptr;
  const auto* bracket = dynamic_cast<const TDrawOneBracket*>(object);
  return bracket != nullptr && bracket->HasLinkID() ? bracket : nullptr;
}

bool VertexAt(const TDrawOneBracket& bracket, int index, TRPoint& point) {
  int i = 0;
  for (const TVertex* vertex = bracket.DefiningShape.First(); vertex != nullptr; vertex = vertex->Next, ++i) {
    if (i == index) {
      point = {vertex->X, vertex->Y};
      return true;
    }
  }
  return false;
}

float RightmostX(const TDrawOneBracket& bracket) {
  TRPoint a{};
  TRPoint b{};
  BracketSpine(bracket, a, b);
  return std::max(a.X, b.X);
}

}  // namespace

bool IsKeyedBracket(const TGraphObject* object) { return AsKeyedBracket(object) != nullptr; }

bool IsTiedKeyedBracket(const TPicture& picture, const TGraphObject* object) {
  const TDrawOneBracket* bracket = AsKeyedBracket(object);
  return bracket != nullptr && PictureHoldsKey(picture, bracket->LinkID);
}

bool PictureHoldsKey(const TPicture& picture, const sys::TGUID& key) {
  return picture.Objects().FirstThat([&](const TGraphObject* object) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    return mol != nullptr && MoleculeHoldsKey(*mol, key);
  }) != nullptr;
}

bool HasKeyedBracket(const TPicture& picture) { return picture.Objects().FirstThat(IsKeyedBracket) != nullptr; }

bool IsNonChemicalObject(const TGraphObject* object) {
  if (object == nullptr || dynamic_cast<const TEdMol*>(object) != nullptr || IsKeyedBracket(object)) return false;
  const auto* group = dynamic_cast<const TDrawGroup*>(object);
  return group == nullptr || !group->HasLinkID();
}

bool HasNonChemicalObject(const TPicture& picture) {
  return picture.Objects().FirstThat(IsNonChemicalObject) != nullptr;
}

void CollectAtomLinkKeys(const TEdAtom& atom, TKeySet& keys) { keys.insert(atom.Links.begin(), atom.Links.end()); }

void RelayoutKeyOwners(TPicture& picture, TKeySet& keys, TRect& rect) {
  if (keys.empty()) return;
  const TRepaintCollector repaint(rect);
  ForEachObjectDeep(picture.Objects(), [&](TGraphObject& object) {
    auto* mol = dynamic_cast<TEdMol*>(&object);
    if (mol == nullptr) return;
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->HasAttachmentTag() || keys.count(atom->AttachmentTag->Own) == 0) continue;
      atom->LayoutDue = true;
      atom->UpdateLayout();
    }
  });
  keys.clear();
}

TRect UnionObjectBounds(const std::vector<TGraphObject*>& objects) {
  TRect rect{};
  for (const TGraphObject* object : objects) rect = UnionRect(rect, object->GetBoundsRect());
  return rect;
}

void MoveObjects(const std::vector<TGraphObject*>& objects, float dx, float dy) {
  for (TGraphObject* object : objects) object->Move(dx, dy);
}

bool FindPolymerBracketInfo(const TPicture& picture, const sys::TGUID& key, TPolymerBracketInfo& info) {
  info = {};
  bool found = false;
  for (const TGraphObject* object : picture.Objects()) {
    const TDrawOneBracket* bracket = AsKeyedBracket(object);
    if (bracket == nullptr || !bracket->SameLinkID(key)) continue;
    info.BracketKind = bracket->BracketType;
    found = true;
    if (!bracket->UpperLabel.empty() || !bracket->LowerLabel.empty()) {
      info.Connectivity = bracket->UpperLabel;
      info.Label = bracket->LowerLabel;
      break;
    }
  }
  return found;
}

bool BracketSpine(const TDrawOneBracket& bracket, TRPoint& first, TRPoint& second) {
  return VertexAt(bracket, kSpineFirstVertex, first) && VertexAt(bracket, kSpineSecondVertex, second);
}

std::vector<TMonomerUnit> MonomerUnitsOf(const TEdMol& mol) {
  std::vector<TMonomerUnit> units;
  std::int32_t at = 0;
  while (const TMonomer* monomer = NextMonomerOf(mol, at)) {
    const TRect r = monomer->AtomBounds();
    if (r.Left > r.Right) continue;
    TMonomerUnit unit;
    for (const TEdAtom* atom : mol.Atoms())
      if (monomer->Atoms.IndexOf(atom) >= 0) unit.atoms.push_back(atom);
    unit.info.Label = monomer->Label;
    const auto left = static_cast<float>(r.Left);
    const auto right = static_cast<float>(r.Right);
    const auto top = static_cast<float>(r.Top);
    const auto bottom = static_cast<float>(r.Bottom);
    unit.spines = {{{left, bottom}, {left, top}}, {{right, top}, {right, bottom}}};
    unit.labelBracket = 1;
    units.push_back(std::move(unit));
  }
  return units;
}

TKeySet CollectOwnKeys(const TEdMol& mol) {
  TKeySet keys;
  for (const TEdAtom* atom : mol.Atoms())
    if (atom->HasAttachmentTag()) keys.insert(atom->AttachmentTag->Own);
  return keys;
}

TKeySet CollectOwnKeys(const TPicture& picture) {
  TKeySet keys;
  for (const TGraphObject* object : picture.Objects()) {
    if (const auto* mol = dynamic_cast<const TEdMol*>(object)) keys.merge(CollectOwnKeys(*mol));
  }
  return keys;
}

TKeySet CollectBracketKeys(const TPicture& picture) {
  TKeySet keys;
  for (const TGraphObject* object : picture.Objects())
    if (const TDrawOneBracket* bracket = AsKeyedBracket(object)) keys.insert(bracket->LinkID);
  return keys;
}

bool MoleculeHoldsKey(const TEdMol& mol, const sys::TGUID& key) {
  for (const TEdAtom* atom : mol.Atoms())
    if (atom->HasLink(key)) return true;
  return false;
}

sys::TGUID AddPolymerBrackets(TEdMol& mol, std::uint8_t form, const std::vector<TBracketSpine>& spines,
                              std::size_t labelIndex, const TPolymerBracketInfo& labels) {
  sys::TGUID key;
  if (mol.Owner == nullptr) return key;
  const TPenStyle pen(DefaultPenInfo());
  const TBrushStyle brush(DefaultBrushInfo());
  for (std::size_t i = 0; i < spines.size(); ++i) {
    auto bracket = std::make_unique<TDrawOneBracket>(form, mol.Owner, &pen, &brush, true, key);
    key = bracket->LinkID;
    bracket->SetFromTwoPoints(spines[i].first, spines[i].second);
    if (i == labelIndex) {
      bracket->SetUpperLabel(labels.Connectivity);
      bracket->SetLowerLabel(labels.Label);
    }
    mol.AddPendingObject(std::move(bracket));
  }
  return key;
}

namespace {

/// Every key that an atom of the molecule holds or owns.
TKeySet KeysOfMolecule(const TEdMol& mol) {
  TKeySet keys;
  for (const TEdAtom* atom : mol.Atoms()) {
    keys.insert(atom->Links.begin(), atom->Links.end());
    if (atom->HasAttachmentTag()) keys.insert(atom->AttachmentTag->Own);
  }
  return keys;
}

bool SharesKey(const TKeySet& keys, const TKeySet& other) {
  return std::any_of(other.begin(), other.end(), [&](const sys::TGUID& key) { return keys.count(key) != 0; });
}

}  // namespace

bool NextChemicalComponent(TPicture& picture, std::int32_t& index, std::set<const TGraphObject*>& visited,
                           bool withBrackets, TChemicalComponent& component) {
  component = {};
  TKeySet moleculeKeys;
  for (TGraphObject* object : picture.Objects())
    if (const auto* mol = dynamic_cast<const TEdMol*>(object)) moleculeKeys.merge(KeysOfMolecule(*mol));
  for (; index < picture.ObjectCount(); ++index) {
    TGraphObject* object = picture.GetObject(index);
    if (visited.count(object) != 0) continue;
    if (auto* mol = dynamic_cast<TEdMol*>(object)) {
      ++index;
      component.molecules.push_back(mol);
      visited.insert(mol);
      TKeySet keys = KeysOfMolecule(*mol);
      // The component grows until no new key is found.
      for (bool grew = true; grew;) {
        grew = false;
        for (TGraphObject* other : picture.Objects()) {
          if (visited.count(other) != 0) continue;
          if (auto* otherMol = dynamic_cast<TEdMol*>(other)) {
            TKeySet otherKeys = KeysOfMolecule(*otherMol);
            if (!SharesKey(keys, otherKeys)) continue;
            component.molecules.push_back(otherMol);
            keys.merge(otherKeys);
          } else if (IsKeyedBracket(other)) {
            auto* bracket = static_cast<TDrawOneBracket*>(other);
            if (keys.count(bracket->LinkID) == 0) continue;
            component.brackets.push_back(bracket);
          } else {
            continue;
          }
          visited.insert(other);
          grew = true;
        }
      }
      return true;
    }
    if (withBrackets && IsKeyedBracket(object)) {
      auto* bracket = static_cast<TDrawOneBracket*>(object);
      if (moleculeKeys.count(bracket->LinkID) != 0) continue;
      ++index;
      component.brackets.push_back(bracket);
      visited.insert(bracket);
      return true;
    }
  }
  return false;
}

bool BuildMoleculeFromComponent(TPicture& picture, std::int32_t& index, std::set<const TGraphObject*>& visited,
                                std::unique_ptr<TEdMol>& mol, std::unique_ptr<TEdMolecule>& molecule) {
  TChemicalComponent component;
  do {
    if (!NextChemicalComponent(picture, index, visited, false, component)) return false;
  } while (component.molecules.empty());
  mol = std::make_unique<TEdMol>(&picture);
  for (TEdMol* member : component.molecules) mol->CopyAtomsFrom(*member, false, false);
  // The component word takes query features: its value 8 is the flag, although bit 8 (six neighbours) is clear.
  const TConversionOptionsScope options(conversion_option::kComponent);
  molecule = CreateEdMoleculeFromEdMol(*mol, {.perceive = false, .allowQuery = true});
  return true;
}

void MoveBracketLabelsRight(const TColl<TGraphObject>& list, const sys::TGUID& key, TRect& rect) {
  rect = {};
  TDrawOneBracket* labelled = nullptr;
  TDrawOneBracket* rightmost = nullptr;
  for (TGraphObject* object : list) {
    if (AsKeyedBracket(object) == nullptr) continue;
    auto* bracket = static_cast<TDrawOneBracket*>(object);
    if (!bracket->SameLinkID(key)) continue;
    if (!bracket->UpperLabel.empty() || !bracket->LowerLabel.empty()) labelled = bracket;
    if (rightmost == nullptr || RightmostX(*bracket) > RightmostX(*rightmost)) rightmost = bracket;
  }
  if (labelled == nullptr || rightmost == nullptr || labelled == rightmost) return;
  rect = UnionRect(labelled->GetBoundsRect(), rightmost->GetBoundsRect());
  rightmost->SetUpperLabel(labelled->UpperLabel);
  rightmost->SetLowerLabel(labelled->LowerLabel);
  labelled->SetUpperLabel({});
  labelled->SetLowerLabel({});
  rect = UnionRect(UnionRect(rect, labelled->GetBoundsRect()), rightmost->GetBoundsRect());
}

}  // namespace ventrolo
