// The drawn molecule as a graphic object of the page: painting, bounds, hit tests and transformations.
#include <cmath>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// True when an atom of the molecule carries the identifier as its own attachment tag.
bool HoldsOwnTag(const TEdMol& mol, const sys::TGUID& id) {
  return mol.Atoms().FirstThat(
             [&id](const TEdAtom* atom) { return atom->AttachmentTag && atom->AttachmentTag->Own == id; }) != nullptr;
}

bool Meets(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

/// The area an atom covers: its label, or its position when it shows none.
TRect AtomArea(const TEdAtom& atom) {
  if (!atom.LabelEmpty) return atom.LabelRect;
  TRect area;
  ResetBounds(area);
  ExtendBoundsRPt(area, atom.X, atom.Y);
  return area;
}

}  // namespace

void TEdMol::Paint(TGraphPort& port) {
  TRect clip;
  port.GetClipRect(clip);
  RebuildNeighbours();
  ComputeBondEnds(false);
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) {
      if (!object->Hidden) object->Paint(port);
    }
  }
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) {
      if (!HideSelected || !object->AnySelected()) object->Paint(port);
    }
  }
  for (TEdAtom* atom : Atoms()) {
    if (HideSelected && atom->IsSelected()) continue;
    if (Meets(atom->LabelRect, clip)) atom->DrawLabel(port);
  }
  for (TEdBond* bond : Bonds()) {
    if (!bond->IsHidden() && Meets(bond->GetBounds(), clip)) bond->ComputeBondLines(port, false, false);
  }
}

void TEdMol::DrawShape(TGraphPort& port) {
  ComputeBondEnds(true);
  for (TEdBond* bond : Bonds()) bond->ComputeBondLines(port, true, false);
  for (TEdAtom* atom : Atoms()) {
    if (!atom->LabelEmpty) {
      const TRect& r = atom->LabelRect;
      port.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
  }
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) object->DrawShape(port);
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->DrawShape(port);
  }
}

TRect TEdMol::GetBoundsRect() const {
  TRect bounds;
  ResetBounds(bounds);
  for (const TEdAtom* atom : Atoms()) UnionRectangles(bounds, AtomArea(*atom));
  for (const TEdBond* bond : Bonds()) UnionRectangles(bounds, bond->GetBounds());
  if (InMolObjects) {
    for (const TInMolObject* object : *InMolObjects) {
      const TRect area = object->GetBoundsRect();
      if (area.Left <= area.Right) UnionRectangles(bounds, area);
    }
  }
  if (CrossingStyle != nullptr) {
    const TRect crossings = CrossingStyle->CrossingBoundsOfMol(this);
    if (crossings.Left <= crossings.Right) UnionRectangles(bounds, crossings);
  }
  const TRRect linked = MonomerBoundsOf(*this);
  if (!linked.IsInverted()) {
    UnionRectangles(
        bounds,
        {static_cast<std::int32_t>(std::floor(linked.Left)), static_cast<std::int32_t>(std::floor(linked.Top)),
         static_cast<std::int32_t>(std::ceil(linked.Right)), static_cast<std::int32_t>(std::ceil(linked.Bottom))});
  }
  if (PendingObjects) {
    for (const TGraphObject* object : *PendingObjects) UnionRectangles(bounds, object->GetBoundsRect());
  }
  return bounds;
}

TRRect TEdMol::GetBounds() const {
  TRRect bounds;
  ResetRBounds(bounds);
  TRect own;
  ResetBounds(own);
  for (const TEdAtom* atom : Atoms()) UnionRectangles(own, AtomArea(*atom));
  for (const TEdBond* bond : Bonds()) UnionRectangles(own, bond->GetBounds());
  if (InMolObjects) {
    for (const TInMolObject* object : *InMolObjects) {
      const TRect area = object->GetBoundsRect();
      if (area.Left <= area.Right) UnionRectangles(own, area);
    }
  }
  if (CrossingStyle != nullptr) {
    const TRect crossings = CrossingStyle->CrossingBoundsOfMol(this);
    if (crossings.Left <= crossings.Right) UnionRectangles(own, crossings);
  }
  if (own.Left <= own.Right) ExtendRBoundsByRect(bounds, own);
  ExtendRBounds(bounds, MonomerBoundsOf(*this));
  if (PendingObjects) {
    for (const TGraphObject* object : *PendingObjects) ExtendRBounds(bounds, object->GetBounds());
  }
  return bounds;
}

TRRect TEdMol::GetDrawBounds() const {
  TRRect bounds;
  ResetRBounds(bounds);
  for (const TEdAtom* atom : Atoms()) ExtendRBoundsPt(bounds, atom->X, atom->Y);
  if (PendingObjects) {
    for (const TGraphObject* object : *PendingObjects) ExtendRBounds(bounds, object->GetDrawBounds());
  }
  return bounds;
}

bool TEdMol::HitTest(TPoint point, std::int32_t tolerance) const {
  for (const TEdAtom* atom : Atoms()) {
    if (atom->LabelHit(point)) return true;
  }
  for (const TEdBond* bond : Bonds()) {
    if (bond->HitTest(static_cast<float>(point.X), static_cast<float>(point.Y), static_cast<float>(tolerance))) {
      return true;
    }
  }
  if (PendingObjects) {
    for (const TGraphObject* object : *PendingObjects) {
      if (object->HitTest(point, tolerance)) return true;
    }
  }
  return false;
}

bool TEdMol::InRect(const TRect& rect) const {
  for (const TEdAtom* atom : Atoms()) {
    if (!rect.Contains({RoundSingleClamped(atom->X), RoundSingleClamped(atom->Y)})) return false;
  }
  if (PendingObjects) {
    for (const TGraphObject* object : *PendingObjects) {
      if (!object->InRect(rect)) return false;
    }
  }
  return true;
}

void TEdMol::SetResolution(std::int32_t dpi) {
  TGraphObject::SetResolution(dpi);
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->SetResolution(dpi);
  }
}

void TEdMol::Move(float dx, float dy) {
  for (TEdAtom* atom : Atoms()) {
    atom->BeginMove();
    atom->X += dx;
    atom->Y += dy;
    atom->EndMove();
  }
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) object->Move(dx, dy);
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->Move(dx, dy);
  }
  MonomersFollowMolecule(*this, [dx, dy](TMonomer& monomer) { monomer.Move(dx, dy); });
}

void TEdMol::Scale(TRPoint factors, TRPoint offset) {
  const float f = std::sqrt(std::fabs(factors.X * factors.Y));
  const float zf = factors.X < 0 || factors.Y < 0 ? -f : f;
  const bool sizing = GetMolPref().SizingByFactor;
  for (TEdAtom* atom : Atoms()) {
    atom->BeginMove();
    atom->X = atom->X * factors.X + offset.X;
    atom->Y = atom->Y * factors.Y + offset.Y;
    atom->Z *= zf;
    atom->ScaleSize(f);
  }
  for (TEdAtom* atom : Atoms()) {
    if (sizing) {
      atom->LayoutLabel();
    } else {
      atom->EndMove();
    }
  }
  for (TEdBond* bond : Bonds()) {
    bond->ScaleSize(f);
    if (sizing) bond->CalcWidth();
  }
  UpdateAtomBounds();
  PlaceDoubleBonds();
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) object->Scale(factors, offset);
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) {
      if (sizing) {
        object->Zoom(factors, offset);
      } else {
        object->Scale(factors, offset);
      }
    }
  }
  MonomersFollowMolecule(*this, [factors, offset](TMonomer& monomer) { monomer.Scale(factors, offset); });
}

void TEdMol::ScaleGeometry(TRPoint factors, TRPoint offset) {
  const TSizingByFactorScope sizing(false);
  Scale(factors, offset);
}

void TEdMol::Zoom(TRPoint factors, TRPoint offset) {
  const TSizingByFactorScope sizing(true);
  Scale(factors, offset);
}

void TEdMol::ScalePositions(TRPoint factors, TRPoint offset) {
  const float f = std::sqrt(std::fabs(factors.X * factors.Y));
  const float zf = factors.X < 0 || factors.Y < 0 ? -f : f;
  for (TEdAtom* atom : Atoms()) {
    atom->X = atom->X * factors.X + offset.X;
    atom->Y = atom->Y * factors.Y + offset.Y;
    atom->Z *= zf;
  }
  MonomersFollowMolecule(*this, [factors, offset](TMonomer& monomer) { monomer.Scale(factors, offset); });
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->Scale(factors, offset);
  }
}

void TEdMol::Rotate(TRPoint centre, float sine, float cosine) {
  for (TEdAtom* atom : Atoms()) {
    atom->BeginMove();
    RotatePointSinCos(atom->X, atom->Y, centre.X, centre.Y, cosine, sine);
    atom->EndMove();
  }
  UpdateAtomBounds();
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) object->Rotate(centre, sine, cosine);
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->Rotate(centre, sine, cosine);
  }
  MonomersFollowMolecule(*this, [centre, sine, cosine](TMonomer& monomer) { monomer.Rotate(centre, sine, cosine); });
}

void TEdMol::Transform(const TAffineMatrix& matrix) {
  const float s = std::sqrt(std::hypot(matrix.ScaleX, matrix.ShearXY) * std::hypot(matrix.ShearYX, matrix.ScaleY));
  for (TEdAtom* atom : Atoms()) {
    atom->BeginMove();
    const TRPoint mapped = matrix.Map({atom->X, atom->Y});
    atom->X = mapped.X;
    atom->Y = mapped.Y;
    atom->Z *= s;
    atom->ScaleSize(s);
    atom->EndMove();
  }
  for (TEdBond* bond : Bonds()) bond->ScaleSize(s);
  UpdateAtomBounds();
  PlaceDoubleBonds();
  if (InMolObjects) {
    for (TInMolObject* object : *InMolObjects) object->Transform(matrix);
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->Transform(matrix);
  }
  MonomersFollowMolecule(*this, [&matrix](TMonomer& monomer) { monomer.Transform(matrix); });
}

void TEdMol::Update() {
  TEditorState& state = EditorState();
  if (state.UpdateDropsCrossings && CrossingStyle != nullptr) {
    CrossingStyle->UpdateCrossings(this);
    state.CrossingsChanged = true;
  }
  if (PendingObjects) {
    for (TGraphObject* object : *PendingObjects) object->Update();
  }
}

namespace {

/// True when an object of the picture names the identifier: its own link identifier, a link record or an
/// attachment tag of a molecule's atom.
bool IdUsedInPicture(const TPicture& picture, const sys::TGUID& id, const TGraphObject* except) {
  for (const TGraphObject* object : picture.Objects()) {
    if (object == except) continue;
    if (object->GetLinkID() == id) return true;
    if (const auto* mol = dynamic_cast<const TEdMol*>(object)) {
      for (const TEdAtom* atom : mol->Atoms()) {
        if (atom->AttachmentTag && atom->AttachmentTag->Own == id) return true;
      }
    } else if (object->HoldsLinkKey(id)) {
      return true;
    }
  }
  return false;
}

/// Every reference to from among the picture's objects becomes to.
void RenameInPicture(TPicture& picture, const sys::TGUID& from, const sys::TGUID& to) {
  for (TGraphObject* object : picture.Objects()) object->ReplaceLinkKey(from, to);
}

}  // namespace

void TEdMol::BeginTransfer(TPicture& target) {
  TGraphObject::BeginTransfer(target);
  if (Owner != nullptr) {
    for (TEdAtom* atom : Atoms()) {
      if (!atom->AttachmentTag || !IdUsedInPicture(*Owner, atom->AttachmentTag->Own, this)) continue;
      const sys::TGUID old = atom->AttachmentTag->Own;
      atom->AttachmentTag->Context = old;
      atom->AttachmentTag->Own = sys::NewGUID();
      RenameInPicture(*Owner, old, atom->AttachmentTag->Own);
    }
  }
  if (CrossingStyle != nullptr) CrossingStyle->BeginTransfer();
}

void TEdMol::EndTransfer(std::int32_t count) {
  TGraphObject::EndTransfer(count);
  if (CrossingStyle != nullptr) CrossingStyle->EndTransfer();
  for (TEdAtom* atom : Atoms()) {
    if (!atom->AttachmentTag || atom->AttachmentTag->Context.IsNull()) continue;
    const sys::TGUID saved = atom->AttachmentTag->Context;
    const sys::TGUID current = atom->AttachmentTag->Own;
    if (Owner != nullptr) RenameInPicture(*Owner, current, saved);
    atom->AttachmentTag->Own = saved;
    atom->AttachmentTag->Context = {};
  }
}

bool TEdMol::ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) {
  const bool drop = TGraphObject::ResolveTransfer(source, sourceCount, firstNewIndex);
  if (Owner == nullptr) return drop;
  for (TEdAtom* atom : Atoms()) {
    for (std::size_t i = atom->Links.size(); i-- > 0;) {
      const sys::TGUID id = atom->Links[i];
      if (!IdUsedInPicture(*Owner, id, this) && !HoldsOwnTag(*this, id)) atom->RemoveLink(id);
    }
  }
  return drop;
}

bool TEdMol::HoldsLinkKey(const sys::TGUID& key) const {
  return Atoms().FirstThat([&key](const TEdAtom* atom) { return atom->HasLink(key); }) != nullptr;
}

void TEdMol::ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to) {
  for (TEdAtom* atom : Atoms()) {
    if (atom->HasLink(from)) {
      atom->RemoveLink(from);
      atom->AddLink(to);
    }
  }
}

void TEdMol::RemoveLinkKey(const sys::TGUID& key) {
  for (TEdAtom* atom : Atoms()) atom->RemoveLink(key);
}

}  // namespace ventrolo
