#include "editor/molecule/graph_obj_selector.h"

#include <algorithm>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "editor/core/handler_drawing.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

bool IsLinkedBracket(const TGraphObject& object) {
  const auto* bracket = dynamic_cast<const TDrawOneBracket*>(&object);
  return bracket != nullptr && object.Kind == kGraphOneBracket && bracket->HasLinkID();
}

bool InList(const std::vector<TGraphObject*>* list, const TGraphObject* object) {
  return list != nullptr && std::find(list->begin(), list->end(), object) != list->end();
}

void AddOnce(std::vector<TGraphObject*>& list, TGraphObject* object) {
  if (!InList(&list, object)) list.push_back(object);
}

/// The selector numbers its handles clockwise from the top-left corner; a point on the object but on no
/// handle is no handle.
TSelectorHandle SelectorHandleOf(THandleCode code) {
  switch (code) {
    case kHandleLeftTop:
      return TSelectorHandle::TopLeft;
    case kHandleTop:
      return TSelectorHandle::TopMiddle;
    case kHandleRightTop:
      return TSelectorHandle::TopRight;
    case kHandleRight:
      return TSelectorHandle::RightMiddle;
    case kHandleRightBottom:
      return TSelectorHandle::BottomRight;
    case kHandleBottom:
      return TSelectorHandle::BottomMiddle;
    case kHandleLeftBottom:
      return TSelectorHandle::BottomLeft;
    case kHandleLeft:
      return TSelectorHandle::LeftMiddle;
    case kHandleNone:
    case kHandleOnObject:
      break;
  }
  return TSelectorHandle::None;
}

}  // namespace

TGraphObjSelector::TGraphObjSelector(TSelectorHost& host) : host_(host) {}

bool TGraphObjSelector::Enabled() { return GetMolPref().GraphicSelectionOn; }

bool TGraphObjSelector::IsEmpty() const { return !Enabled() || items_.empty(); }

void TGraphObjSelector::Insert(TGraphObject* object) {
  if (object != nullptr && members_.insert(object).second) items_.push_back(object);
}

void TGraphObjSelector::Remove(const TGraphObject* object) {
  if (members_.erase(object) == 0) return;
  items_.erase(std::find(items_.begin(), items_.end(), object));
}

void TGraphObjSelector::Clear() {
  items_.clear();
  members_.clear();
  changed_.reset();
  setAside_.reset();
}

void TGraphObjSelector::Select(TGraphObject* object) {
  if (Enabled()) Insert(object);
}

void TGraphObjSelector::Deselect(const TGraphObject* object) {
  if (Enabled()) Remove(object);
}

void TGraphObjSelector::Forget(const TGraphObject* object) {
  if (!Enabled()) return;
  Remove(object);
  if (changed_) std::erase(*changed_, object);
  if (setAside_) std::erase(*setAside_, object);
  if (currentBracket_ == object) currentBracket_ = nullptr;
  std::erase(linkedObjects_, object);
}

std::unique_ptr<TGraphObject> TGraphObjSelector::CloneIfSelected(const TGraphObject& object, TPicture& target) const {
  if (!Enabled() || !Holds(&object)) return nullptr;
  return object.Clone(target);
}

void TGraphObjSelector::MoveBy(float dx, float dy) {
  if (!Enabled()) return;
  for (TGraphObject* object : items_) object->Move(dx, dy);
}

void TGraphObjSelector::Rotate(float cosine, float sine, TRPoint centre) {
  if (!Enabled()) return;
  for (TGraphObject* object : items_) object->Rotate(centre, sine, cosine);
}

void TGraphObjSelector::Scale(TRPoint factors, TRPoint origin) {
  if (!Enabled()) return;
  for (TGraphObject* object : items_) object->Scale(factors, origin);
}

void TGraphObjSelector::UpdateAll() {
  if (!Enabled()) return;
  for (TGraphObject* object : items_) object->Update();
}

void TGraphObjSelector::DeleteSelected(TRect& area) {
  if (!Enabled()) return;
  TPicture* page = host_.SelectorPage();
  if (page == nullptr) return;
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TGraphObject* object = items_[i];
    if (!IsLinkedBracket(*object)) continue;
    const sys::TGUID id = object->GetLinkID();
    for (TGraphObject* other : page->Objects()) {
      if (other != object && other->Kind == kGraphOneBracket && other->GetLinkID() == id) Insert(other);
      if (TEdMol* mol = AsEdMol(other)) {
        for (TEdAtom* atom : mol->Atoms()) atom->RemoveLink(id);
      }
    }
  }
  const std::vector<TGraphObject*> doomed = items_;
  Clear();
  currentBracket_ = nullptr;
  linkedAtoms_.clear();
  linkedObjects_.clear();
  for (std::size_t i = doomed.size(); i-- > 0;) {
    area = UnionRect(area, doomed[i]->GetBoundsRect());
    page->FreeObject(doomed[i]);
  }
  host_.SelectedObjectsDeleted();
}

void TGraphObjSelector::DrawShapes(TGraphPort& port) {
  if (!Enabled()) return;
  for (TGraphObject* object : items_) object->DrawShape(port);
}

void TGraphObjSelector::DrawMarks() {
  if (!Enabled()) return;
  for (const TGraphObject* object : items_) host_.DrawSelectionHandles(*object);
  if (setAside_) {
    for (const TGraphObject* object : *setAside_) host_.DrawSelectionHandles(*object);
  }
  DrawLinkMarks();
}

void TGraphObjSelector::BeginRubberBand() {
  if (Enabled()) changed_ = std::make_unique<std::vector<TGraphObject*>>();
}

void TGraphObjSelector::RubberBandTest(TGraphObject& object, const TRect& rect,
                                       const std::function<bool(const TRect&)>* lassoInside) {
  if (!Enabled() || !changed_) return;
  const bool inside =
      lassoInside != nullptr ? (*lassoInside)(RRectToRect(object.GetDrawBounds())) : object.InRect(rect);
  if (inside) {
    if (Holds(&object) || InList(setAside_.get(), &object)) return;
    Insert(&object);
    AddOnce(*changed_, &object);
  } else if (Holds(&object)) {
    Remove(&object);
    AddOnce(*changed_, &object);
  }
}

void TGraphObjSelector::EndRubberBand() {
  if (!Enabled() || !changed_) return;
  for (const TGraphObject* object : *changed_) host_.DrawSelectionHandles(*object);
  changed_.reset();
}

void TGraphObjSelector::AddTo(std::vector<TGraphObject*>& list) const {
  if (!Enabled()) return;
  list.insert(list.end(), items_.begin(), items_.end());
}

void TGraphObjSelector::UnionBoundsRect(TRect& rect) const {
  if (!Enabled()) return;
  for (const TGraphObject* object : items_) UnionRectangles(rect, object->GetBoundsRect());
}

void TGraphObjSelector::UnionBounds(TRRect& rect) const {
  if (!Enabled()) return;
  for (const TGraphObject* object : items_) ExtendRBounds(rect, object->GetBounds());
}

void TGraphObjSelector::BeginSetAside() {
  if (Enabled()) setAside_ = std::make_unique<std::vector<TGraphObject*>>();
}

void TGraphObjSelector::SetAside(TGraphObject* object, TSetAsideDirection direction) {
  if (!Enabled() || !setAside_ || object == nullptr) return;
  if (direction == TSetAsideDirection::Park && Holds(object)) {
    Remove(object);
    AddOnce(*setAside_, object);
  } else if (direction == TSetAsideDirection::Restore && InList(setAside_.get(), object)) {
    std::erase(*setAside_, object);
    Insert(object);
  }
}

void TGraphObjSelector::SetCurrentBracket(TGraphObject* object) {
  if (object == currentBracket_) return;
  DrawLinkMarks();
  currentBracket_ = object;
  RebuildLinkedSet();
  DrawLinkMarks();
}

void TGraphObjSelector::ClearCurrentBracket(bool erase) {
  if (erase) DrawLinkMarks();
  currentBracket_ = nullptr;
  linkedAtoms_.clear();
  linkedObjects_.clear();
}

void TGraphObjSelector::RebuildLinkedSet() {
  linkedAtoms_.clear();
  linkedObjects_.clear();
  TPicture* page = host_.SelectorPage();
  if (currentBracket_ == nullptr || page == nullptr || !IsLinkedBracket(*currentBracket_)) return;
  const sys::TGUID id = currentBracket_->GetLinkID();
  const auto visit = [&](const auto& self, const TColl<TGraphObject>& objects) -> void {
    for (TGraphObject* object : objects) {
      if (object == currentBracket_) continue;
      if (object->Kind == kGraphOneBracket && object->GetLinkID() == id) {
        linkedObjects_.push_back(object);
      } else if (auto* group = dynamic_cast<TDrawGroup*>(object); group != nullptr && object->Kind == kGraphGroup) {
        self(self, group->Members);
      } else if (TEdMol* mol = AsEdMol(object)) {
        for (TEdAtom* atom : mol->Atoms()) {
          if (atom->HasLink(id)) linkedAtoms_.push_back(atom);
        }
      }
    }
  };
  visit(visit, page->Objects());
}

void TGraphObjSelector::DrawLinkMarks() {
  if (currentBracket_ == nullptr && linkedAtoms_.empty() && linkedObjects_.empty()) return;
  if (currentBracket_ != nullptr) host_.DrawLinkHighlight(*currentBracket_);
  for (const TEdAtom* atom : linkedAtoms_) host_.DrawAtomFrame(*atom);
  for (const TGraphObject* object : linkedObjects_) host_.DrawLinkHighlight(*object);
}

TSelectorHandle TGraphObjSelector::HitHandle(TPoint point, TGraphObject*& object) const {
  object = nullptr;
  if (!Enabled()) return TSelectorHandle::None;
  const std::int32_t tolerance = host_.SelectorTolerance();
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TSelectorHandle handle = SelectorHandleOf(HitTestHandles(*items_[i], point, tolerance));
    if (handle != TSelectorHandle::None) {
      object = items_[i];
      return handle;
    }
  }
  return TSelectorHandle::None;
}

std::vector<std::int32_t> TGraphObjSelector::SaveIndexes() const {
  std::vector<std::int32_t> indexes;
  TPicture* page = host_.SelectorPage();
  if (!Enabled() || page == nullptr) return indexes;
  for (const TGraphObject* object : items_) {
    const std::int32_t index = page->IndexOfObject(object);
    if (index >= 0) indexes.push_back(index);
  }
  return indexes;
}

void TGraphObjSelector::RestoreIndexes(const std::vector<std::int32_t>& indexes) {
  if (!Enabled()) return;
  Clear();
  TPicture* page = host_.SelectorPage();
  if (page == nullptr) return;
  for (const std::int32_t index : indexes) {
    if (index >= 0 && index < page->ObjectCount()) Insert(page->GetObject(index));
  }
}

}  // namespace ventrolo
