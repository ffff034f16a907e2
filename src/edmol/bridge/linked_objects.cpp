#include "edmol/bridge/linked_objects.h"

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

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
