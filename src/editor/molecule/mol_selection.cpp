#include "editor/molecule/mol_selection.h"

#include <cmath>
#include <set>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

/// The change bits that the area of changed parts clears: layout due and its change mark.
constexpr std::uint8_t kKeepAfterChangedArea = 187;
/// The low nibble: the state bits without their change marks.
constexpr std::uint8_t kStateBitsOnly = 0x0F;
/// What setting aside keeps, and the selection bits with their change marks moved by one.
constexpr std::uint8_t kKeepWhenParking = 0xCC;
constexpr std::uint8_t kSelectedWithMark = 0x22;
constexpr std::uint8_t kParkedWithMark = 0x11;
/// The margin by which a selection moved into the page stays off its edge.
constexpr std::int32_t kPageEdgeMargin = 20;
constexpr float kAngleTolerance = 1e-6f;
constexpr float kHalfTurn = 3.14159f;

bool IsStereoBond(const TEdBond& bond) { return bond.Order == kOrderWedge || bond.Order == kOrderHash; }

bool TouchesChangedOrSelected(const TEdBond& stereo) {
  constexpr std::uint8_t wanted = kStateSelected | kStateLayoutDue;
  for (const TEdAtom* atom : {stereo.Atom1, stereo.Atom2}) {
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      const TEdBond* other = atom->Neighbours.BondAt(i);
      if (other == nullptr || other == &stereo) continue;
      if (other->HasState(wanted) || other->Atom1->HasState(wanted) || other->Atom2->HasState(wanted)) return true;
    }
  }
  return false;
}

void CollectLinks(const TEdAtom& atom, std::set<sys::TGUID>& links) {
  links.insert(atom.Links.begin(), atom.Links.end());
}

void AddLinkedObjects(const TPicture& picture, const std::set<sys::TGUID>& links, TRect& rect) {
  if (links.empty()) return;
  for (const TGraphObject* object : picture.Objects()) {
    if (object->Kind == kGraphEdMol) continue;
    if (links.contains(object->GetLinkID())) rect = UnionRect(rect, object->GetBoundsRect());
  }
}

}  // namespace

std::int32_t CountSelected(const TPicture& picture, TSelectedKind kind) {
  std::int32_t count = 0;
  for (const TEdMol* mol : PageMolecules(picture)) {
    if (kind != TSelectedKind::Bonds) {
      for (const TEdAtom* atom : mol->Atoms()) count += atom->IsSelected() ? 1 : 0;
    }
    if (kind != TSelectedKind::Atoms) {
      for (const TEdBond* bond : mol->Bonds()) count += bond->IsSelected() ? 1 : 0;
    }
  }
  return count;
}

TEdAtom* FirstSelectedAtom(const TPicture& picture, std::int32_t element) {
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      if (element == kAnyElement || (atom->Element != nullptr && atom->Element->AtomicNumber == element)) return atom;
    }
  }
  return nullptr;
}

TEdBond* FirstSelectedBond(const TPicture& picture) {
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->IsSelected()) return bond;
    }
  }
  return nullptr;
}

TEdAtom* NextLabelAtom(const TPicture& picture, const TEdAtom* after, bool selectedOnly) {
  bool passed = after == nullptr;
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!passed) {
        passed = atom == after;
        continue;
      }
      if (atom->HasLabel() && (!selectedOnly || atom->IsSelected())) return atom;
    }
  }
  return nullptr;
}

bool HasTwoSelectedAtoms(const TPicture& picture) {
  int count = 0;
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected() && ++count >= 2) return true;
    }
  }
  return false;
}

bool HasSelectedStructure(const TPicture& picture) { return !SelectedPageMolecules(picture).empty(); }

std::int32_t MoleculeCount(const TPicture& picture) {
  std::int32_t count = 0;
  for (const TEdMol* mol : PageMolecules(picture)) count += mol->Atoms().IsEmpty() ? 0 : 1;
  return count;
}

void ClearMolStates(const TPicture& picture, std::uint8_t bits) {
  if ((bits & kStateSelected) != 0) bits |= kStateHighlight;
  for (TEdMol* mol : PageMolecules(picture)) mol->ExcludeStateInAll(bits);
}

void SelectMolInRect(const TPicture& picture, const TRect& rect, const TOutlineTest* outline) {
  const std::uint8_t mask =
      GetMolPref().SelectBondsOfFlaggedAtoms ? kStateSelectedOrParked : static_cast<std::uint8_t>(kStateSelected);
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      const TPoint at = RPointToPoint(atom->Position());
      const bool inside = outline != nullptr ? (*outline)(at) : rect.Contains(at);
      if (!inside) {
        if (!atom->IsSelected()) continue;
        if (atom->HasState(kStateParked)) {
          atom->State &= static_cast<std::uint8_t>(~kStateSelected);
        } else {
          atom->ExcludeState(kStateSelected);
        }
      } else if (!atom->IsFlagged()) {
        atom->IncludeState(kStateSelected);
      } else {
        atom->State |= kStateSelected;
      }
    }
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->Atom1->HasState(mask) && bond->Atom2->HasState(mask)) {
        if (!bond->IsFlagged()) bond->IncludeState(kStateSelected);
      } else if (bond->IsSelected()) {
        bond->ExcludeState(kStateSelected);
      }
    }
  }
}

void SetAsideMolSelection(const TPicture& picture, int direction) {
  const auto move = [direction](TEdObject& object) {
    if (direction == 1 && object.IsSelected()) {
      object.State =
          static_cast<std::uint8_t>((object.State & kKeepWhenParking) | ((object.State & kSelectedWithMark) >> 1));
    } else if (direction == 2 && object.HasState(kStateParked)) {
      object.State =
          static_cast<std::uint8_t>((object.State & kKeepWhenParking) | ((object.State & kParkedWithMark) << 1));
    }
  };
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) move(*atom);
    for (TEdBond* bond : mol->Bonds()) move(*bond);
  }
}

void ClearChangeMarks(const TPicture& picture) {
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) atom->State &= kStateBitsOnly;
    for (TEdBond* bond : mol->Bonds()) bond->State &= kStateBitsOnly;
  }
}

namespace {

/// A bond's lines end where the other bonds and the label at each of its atoms let them (a double bond
/// shortens its inner line at an atom that gains a bond or a label), so the bonds at a changed atom or at
/// either end of a changed bond are drawn again with it.
void AddBondsAt(const TEdAtom& atom, TRect& rect) {
  for (int i = 0; i < atom.Neighbours.Count(); ++i) {
    if (const TEdBond* bond = atom.Neighbours.BondAt(i)) rect = UnionRect(rect, bond->GetBounds());
  }
}

}  // namespace

TRect GetMolSelectionRect(const TPicture& picture, bool selected, bool changed) {
  TRect rect;
  ResetBounds(rect);
  // The layouts renewed here report their areas into the rectangle too.
  const TRepaintCollector repaint(rect);
  std::set<sys::TGUID> links;
  // The bond list keeps the neighbour lists as bonds come and go, so they are not rebuilt here.
  for (TEdMol* mol : PageMolecules(picture)) {
    // A shadow's shading follows the labels of its atoms: the shadows over atoms whose layout is renewed
    // here are built again once the labels stand.
    std::vector<TNewMarkushShadow*> shadows;
    if (mol->InMolObjects) {
      for (TInMolObject* object : *mol->InMolObjects) {
        auto* shadow = dynamic_cast<TNewMarkushShadow*>(object);
        if (shadow != nullptr && shadow->HasAtomInState(selected, changed)) shadows.push_back(shadow);
      }
    }
    for (const TEdBond* bond : mol->Bonds()) {
      if (IsStereoBond(*bond) && TouchesChangedOrSelected(*bond)) rect = UnionRect(rect, bond->GetBoundsWithAtoms());
    }
    for (TEdAtom* atom : mol->Atoms()) {
      if (changed && atom->HasState(kStateLayoutDue)) {
        atom->UpdateLayout();
        CollectLinks(*atom, links);
        atom->State &= kKeepAfterChangedArea;
        AddBondsAt(*atom, rect);
      }
      if (selected && atom->IsSelected()) {
        atom->UpdateLayout();
        CollectLinks(*atom, links);
        for (int i = 0; i < atom->Neighbours.Count(); ++i) {
          if (const TEdBond* bond = atom->Neighbours.BondAt(i)) rect = UnionRect(rect, bond->GetBoundsWithAtoms());
        }
      }
    }
    for (TEdBond* bond : mol->Bonds()) {
      if (changed && bond->HasState(kStateLayoutDue)) {
        rect = UnionRect(rect, bond->GetBounds());
        AddBondsAt(*bond->Atom1, rect);
        AddBondsAt(*bond->Atom2, rect);
        bond->State &= kKeepAfterChangedArea;
        CollectLinks(*bond->Atom1, links);
        CollectLinks(*bond->Atom2, links);
      }
      if (selected && bond->IsSelected()) {
        rect = UnionRect(rect, bond->GetBoundsWithAtoms());
        CollectLinks(*bond->Atom1, links);
        CollectLinks(*bond->Atom2, links);
      }
    }
    if (mol->InMolObjects) {
      for (const TInMolObject* object : *mol->InMolObjects) {
        if (object->AnySelected()) UnionRectangles(rect, object->RepaintBounds());
      }
    }
    for (TNewMarkushShadow* shadow : shadows) {
      UnionRectangles(rect, shadow->RepaintBounds());
      shadow->Recalculate();
      UnionRectangles(rect, shadow->RepaintBounds());
    }
  }
  for (const TLinkedObject* linked : picture.LinkedObjects()) {
    const auto* monomer = dynamic_cast<const TMonomer*>(linked);
    if (monomer == nullptr) continue;
    const bool holdsSelected =
        monomer->Atoms.FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
    if (holdsSelected) rect = UnionRect(rect, monomer->GetBoundsRect());
  }
  AddLinkedObjects(picture, links, rect);
  return rect;
}

TRPoint SelectionCentre(const TPicture& page) {
  const TRect bounds = GetMolSelectionBounds(page);
  if (bounds.Right < bounds.Left) return {};
  return {static_cast<float>((static_cast<double>(bounds.Left) + bounds.Right) / 2),
          static_cast<float>((static_cast<double>(bounds.Top) + bounds.Bottom) / 2)};
}

TRect GetMolSelectionBounds(const TPicture& picture) {
  TRect rect;
  ResetBounds(rect);
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (atom->IsFlagged()) rect = UnionRect(rect, atom->LabelRect);
    }
    for (const TEdBond* bond : mol->Bonds()) {
      if (bond->IsFlagged()) rect = UnionRect(rect, bond->GetBounds());
    }
    if (mol->InMolObjects) {
      for (const TInMolObject* object : *mol->InMolObjects) {
        if (object->AllSelected()) rect = UnionRect(rect, object->GetBoundsRect());
      }
    }
  }
  for (const TLinkedObject* linked : picture.LinkedObjects()) {
    const auto* monomer = dynamic_cast<const TMonomer*>(linked);
    if (monomer == nullptr || monomer->Atoms.IsEmpty()) continue;
    const bool all = monomer->Atoms.FirstThat([](const TEdAtom* atom) { return !atom->IsSelected(); }) == nullptr;
    if (all) rect = UnionRect(rect, monomer->GetBoundsRect());
  }
  return rect;
}

T3DBox GetSelectionBounds3D(const TPicture& picture) {
  T3DBox box;
  for (const TEdMol* mol : PageMolecules(picture)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      box.Min = {std::min(box.Min.X, atom->X), std::min(box.Min.Y, atom->Y), std::min(box.Min.Z, atom->Z)};
      box.Max = {std::max(box.Max.X, atom->X), std::max(box.Max.Y, atom->Y), std::max(box.Max.Z, atom->Z)};
    }
  }
  return box;
}

void BeginMoveSelection(const TPicture& picture) {
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->BeginMove();
    }
  }
}

void EndMoveSelection(const TPicture& picture) {
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->EndMove();
    }
  }
}

void MoveMolSelection(const TPicture& picture, float dx, float dy) {
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      atom->X += dx;
      atom->Y += dy;
    }
    if (mol->InMolObjects) {
      for (TInMolObject* object : *mol->InMolObjects) object->MoveSelected(dx, dy);
    }
  }
  MonomersFollowSelection(picture, [dx, dy](TMonomer& monomer) { monomer.Move(dx, dy); });
}

void RotateMolSelection(const TPicture& picture, TPoint centre, float angle) {
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  const TRPoint c = PointToRPoint(centre);
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) RotatePointSinCos(atom->X, atom->Y, c.X, c.Y, cosine, sine);
    }
    if (mol->InMolObjects) {
      for (TInMolObject* object : *mol->InMolObjects) object->RotateSelected(c, angle);
    }
  }
  MonomersFollowSelection(picture, [c, sine, cosine](TMonomer& monomer) { monomer.Rotate(c, sine, cosine); });
}

void ScaleMolSelection(const TPicture& picture, TRPoint factors, TRPoint offsets) {
  const float s = std::sqrt(std::fabs(factors.X) * std::fabs(factors.Y));
  const float zFactor = (factors.X < 0 || factors.Y < 0) ? -s : s;
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      atom->X = atom->X * factors.X + offsets.X;
      atom->Y = atom->Y * factors.Y + offsets.Y;
      atom->Z *= zFactor;
      atom->ScaleSize(s);
    }
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->IsSelected()) bond->ScaleSize(s);
    }
    if (mol->InMolObjects) {
      for (TInMolObject* object : *mol->InMolObjects) object->ScaleSelected(factors, offsets);
    }
  }
  MonomersFollowSelection(picture, [factors, offsets](TMonomer& monomer) { monomer.Scale(factors, offsets); });
}

T3DPoint RotateAboutAxis(T3DPoint point, T3DPoint p, T3DPoint q, float angle) {
  double ux = q.X - p.X;
  double uy = q.Y - p.Y;
  double uz = q.Z - p.Z;
  const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
  if (length < 1e-9) return point;
  ux /= length;
  uy /= length;
  uz /= length;
  const double vx = point.X - p.X;
  const double vy = point.Y - p.Y;
  const double vz = point.Z - p.Z;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dot = ux * vx + uy * vy + uz * vz;
  // Rodrigues: v c + (u x v) s + u (u . v)(1 - c).
  const double rx = vx * c + (uy * vz - uz * vy) * s + ux * dot * (1 - c);
  const double ry = vy * c + (uz * vx - ux * vz) * s + uy * dot * (1 - c);
  const double rz = vz * c + (ux * vy - uy * vx) * s + uz * dot * (1 - c);
  return {static_cast<float>(p.X + rx), static_cast<float>(p.Y + ry), static_cast<float>(p.Z + rz)};
}

void RotateMolSelection3D(const TPicture& picture, T3DPoint centre, const TEdBond* bond, float a, float b) {
  const auto turns = [](float angle) {
    return std::fabs(angle) > kAngleTolerance && std::fabs(angle - kHalfTurn) > kAngleTolerance;
  };
  const bool useA = turns(a);
  const bool useB = turns(b);
  const float cosA = std::cos(a);
  const float sinA = std::sin(a);
  const float cosB = std::cos(b);
  const float sinB = std::sin(b);
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      if (bond != nullptr) {
        if (atom == bond->Atom1 || atom == bond->Atom2) continue;
        const T3DPoint turned =
            RotateAboutAxis({atom->X, atom->Y, atom->Z}, {bond->Atom1->X, bond->Atom1->Y, bond->Atom1->Z},
                            {bond->Atom2->X, bond->Atom2->Y, bond->Atom2->Z}, a);
        atom->X = turned.X;
        atom->Y = turned.Y;
        atom->Z = turned.Z;
        continue;
      }
      if (useA) RotatePointSinCos(atom->X, atom->Z, centre.X, centre.Z, cosA, sinA);
      if (useB) RotatePointSinCos(atom->Y, atom->Z, centre.Y, centre.Z, cosB, sinB);
    }
    if (mol->InMolObjects) {
      for (TInMolObject* object : *mol->InMolObjects) object->RecalcIfSelected();
    }
  }
}

void UpdateSelectedInMolObjects(const TPicture& picture) {
  for (TEdMol* mol : PageMolecules(picture)) {
    if (!mol->InMolObjects) continue;
    for (TInMolObject* object : *mol->InMolObjects) {
      if (object->AnySelected()) object->Recalculate();
    }
  }
}

void SetBondsOnTop(const std::vector<TGraphObject*>& objects, bool onTop) {
  const auto visit = [onTop](const auto& self, TGraphObject* object) -> void {
    if (TEdMol* mol = AsEdMol(object)) {
      for (TEdBond* bond : mol->Bonds()) bond->SetOnTop(onTop);
    } else if (auto* group = dynamic_cast<TDrawGroup*>(object); group != nullptr && object->Kind == kGraphGroup) {
      for (TGraphObject* member : group->Members) self(self, member);
    }
  };
  for (TGraphObject* object : objects) visit(visit, object);
}

void ScaleAllStructures(const TPicture& picture, TRPoint factors, TRPoint offsets) {
  for (TEdMol* mol : PageMolecules(picture)) mol->Zoom(factors, offsets);
}

TEdBond* PageTypicalBond(const TPicture& picture) {
  // The molecules' typical bonds stand for them; the most common length among those is the page's.
  std::vector<TEdBond*> typical;
  for (const TEdMol* mol : PageMolecules(picture)) {
    if (TEdBond* bond = mol->FindTypicalBond()) typical.push_back(bond);
  }
  TEdBond* best = nullptr;
  std::size_t bestCount = 0;
  for (TEdBond* candidate : typical) {
    const float length = candidate->GetLength3D();
    std::size_t count = 0;
    for (const TEdBond* other : typical) count += std::fabs(other->GetLength3D() - length) <= 0.05f * length ? 1 : 0;
    if (count > bestCount) {
      best = candidate;
      bestCount = count;
    }
  }
  return best;
}

bool ShiftSelectionIntoPage(const TPicture& picture, std::int32_t inflate, TRect& area) {
  TRect r = GetMolSelectionRect(picture, true, false);
  if (r.IsEmpty()) return false;
  InflateRectSigned(r, inflate, inflate);
  const std::int32_t dx = r.Left < 0 ? kPageEdgeMargin - r.Left : 0;
  const std::int32_t dy = r.Top < 0 ? kPageEdgeMargin - r.Top : 0;
  if (dx == 0 && dy == 0) return false;
  BeginMoveSelection(picture);
  MoveMolSelection(picture, static_cast<float>(dx), static_cast<float>(dy));
  EndMoveSelection(picture);
  OffsetRectTo(r, dx, dy);
  area = UnionRect(area, r);
  return true;
}

}  // namespace ventrolo
