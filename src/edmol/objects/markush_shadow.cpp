#include "edmol/objects/markush_shadow.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/objects/kinds.h"
#include "document/objects/stored_fields.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/highlight_groups.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kTagHasVisible = 0x01;
constexpr std::uint8_t kGroupBlockTag = 0;

bool AtomCarries(const TEdAtom& atom, const sys::TGUID& id, bool includeTagged) {
  return atom.HasLink(id) || (includeTagged && atom.AttachmentTagIs(id));
}

}  // namespace

std::unique_ptr<TDrawGroup> BuildMarkushShadowGroup(TEdMol& mol, const sys::TGUID& id, bool includeTagged,
                                                    const TGrBrushInfo* brush) {
  if (mol.Owner == nullptr || id.IsNull()) return nullptr;
  TPicture& picture = *mol.Owner;
  THighlightOptions options{.withOwners = includeTagged};
  if (brush != nullptr) options.brushColour = brush->Color;
  const std::int32_t at = BuildHighlightGroup(&mol, &picture, id, options);
  if (at < 0) return nullptr;
  // The shadow keeps its group out of the picture's list.
  std::unique_ptr<TGraphObject> taken = picture.RemoveObjectAt(at);
  if (dynamic_cast<TDrawGroup*>(taken.get()) == nullptr) return nullptr;
  return std::unique_ptr<TDrawGroup>(static_cast<TDrawGroup*>(taken.release()));
}

TNewMarkushShadow::TNewMarkushShadow(TEdMol& mol, std::unique_ptr<TDrawGroup> group, const sys::TGUID& linkID,
                                     bool includeTagged, bool visible)
    : TInMolObject(1, 1), Group(std::move(group)), LinkID(linkID), IncludeTagged(includeTagged), Visible(visible) {
  if (Group && Group->HasLinkID()) LinkID = Group->LinkID;
  FillAtoms(mol);
  if (!Group) {
    Group = BuildMarkushShadowGroup(mol, LinkID, IncludeTagged, nullptr);
  }
}

TNewMarkushShadow::~TNewMarkushShadow() {
  if (Group) Group->BeforeDelete();
}

void TNewMarkushShadow::FillAtoms(TEdMol& mol) {
  Atoms = std::make_unique<TColl<TEdAtom, Borrowing>>(5, 3);
  for (TEdAtom* atom : mol.Atoms()) {
    if (AtomCarries(*atom, LinkID, IncludeTagged)) Atoms->Insert(atom);
  }
}

std::uint8_t TNewMarkushShadow::ClassMask() const { return kInMolMarkushShadows; }

std::optional<TGrBrushInfo> TNewMarkushShadow::Brush() const {
  if (!Group) return std::nullopt;
  TGrBrushInfo brush;
  bool first = true;
  Group->GetStyle(first, kStyleBrush, TStyleRecordRef(brush));
  if (first) return std::nullopt;
  return brush;
}

void TNewMarkushShadow::SetBrush(const TGrBrushInfo& brush) {
  if (!Group) return;
  TGrBrushInfo record = brush;
  Group->SetStyle(kStyleBrush, TStyleRecordRef(record));
}

void TNewMarkushShadow::Recalculate() {
  const std::optional<TGrBrushInfo> kept = Brush();
  if (Group) Group->BeforeDelete();
  Group.reset();
  TEdMol* mol = GetOwnerMol();
  if (mol == nullptr) return;
  Group = BuildMarkushShadowGroup(*mol, LinkID, IncludeTagged, kept ? &*kept : nullptr);
}

void TNewMarkushShadow::TakeLookOf(const TNewMarkushShadow& source, TEdMol& target) {
  LinkID = source.LinkID;
  IncludeTagged = source.IncludeTagged;
  Visible = source.Visible;
  if (source.Group && target.Owner != nullptr) {
    try {
      auto copy = source.Group->Clone(*target.Owner);
      Group.reset(dynamic_cast<TDrawGroup*>(copy.release()));
    } catch (const EQORException&) {
      Group.reset();
    }
  }
  if (!Group) Recalculate();
}

std::unique_ptr<TInMolObject> TNewMarkushShadow::CloneFor(TEdMol& target) const {
  std::unique_ptr<TNewMarkushShadow> copy(new TNewMarkushShadow());
  try {
    copy->CopyItemsFor(*this, target);
  } catch (const EFail&) {
    return nullptr;
  }
  copy->TakeLookOf(*this, target);
  return copy;
}

std::unique_ptr<TInMolObject> TNewMarkushShadow::CloneByMark(std::int32_t fragmentNo, TEdMol& target) const {
  std::unique_ptr<TNewMarkushShadow> copy(new TNewMarkushShadow());
  try {
    copy->CopyItemsByMark(*this, fragmentNo, target);
  } catch (const EFail&) {
    return nullptr;
  }
  // A group of fewer than two atoms is no variable part any more.
  if (!copy->Atoms || copy->Atoms->Count() < 2) return nullptr;
  copy->TakeLookOf(*this, target);
  return copy;
}

void TNewMarkushShadow::Paint(TGraphPort& port) {
  if (Visible && Group) Group->Paint(port);
}

void TNewMarkushShadow::Rotate(TRPoint /*centre*/, float /*sine*/, float /*cosine*/) { Recalculate(); }

void TNewMarkushShadow::Move(float dx, float dy) {
  if (Group) Group->Move(dx, dy);
}

void TNewMarkushShadow::Transform(const TAffineMatrix& /*matrix*/) { Recalculate(); }

void TNewMarkushShadow::Scale(TRPoint /*factors*/, TRPoint /*offset*/) { Recalculate(); }

TRect TNewMarkushShadow::GetBoundsRect() const {
  if (Group) return Group->GetBoundsRect();
  TRect bounds;
  ResetBounds(bounds);
  return bounds;
}

void TNewMarkushShadow::RemoveAtom(TEdAtom& atom, bool& empty) {
  atom.RemoveLink(LinkID);
  if (Atoms && Atoms->IndexOf(&atom) >= 0) {
    ReportRepaintBounds(GetBoundsRect());
    Atoms->Delete(&atom);
    Recalculate();
    ReportRepaintBounds(GetBoundsRect());
  }
  empty = !Atoms || Atoms->IsEmpty();
}

void TNewMarkushShadow::SetLinkID(const sys::TGUID& id) {
  LinkID = id;
  if (Group) Group->LinkID = id;
}

bool TNewMarkushShadow::HasAtomInState(bool selected, bool isNew) const {
  if (!Atoms) return false;
  return Atoms->FirstThat([&](const TEdAtom* atom) {
    return (selected && atom->HasState(kStateSelected)) || (isNew && atom->HasState(kStateLayoutDue));
  }) != nullptr;
}

std::optional<TGrBrushInfo> TNewMarkushShadow::BrushAt(const TEdMol& mol, TPoint point) {
  if (!mol.InMolObjects) return std::nullopt;
  for (std::int32_t i = mol.InMolObjects->Count(); i-- > 0;) {
    const auto* shadow = dynamic_cast<const TNewMarkushShadow*>(mol.InMolObjects->At(i));
    if (shadow == nullptr || !shadow->Visible || !shadow->Group || !shadow->Group->HitTest(point, 0)) continue;
    if (std::optional<TGrBrushInfo> brush = shadow->Brush()) return brush;
  }
  return std::nullopt;
}

void TNewMarkushShadow::Store(TBaseStream& stream) const {
  const TEdMol* mol = GetOwnerMol();
  TWriteMarker marker(stream);
  marker.BeginBlock();
  stream.WriteByte(kTagHasVisible);
  stream.WriteByte(IncludeTagged ? 1 : 0);
  WriteGUID(stream, LinkID);
  stream.WriteByte(Group ? 1 : 0);
  if (Group) {
    marker.BeginBlock();
    stream.WriteByte(kGroupBlockTag);
    Group->Store(stream);
    marker.EndBlock();
  }
  const std::int32_t count = Atoms && mol != nullptr ? Atoms->Count() : 0;
  stream.WriteSmallInt(static_cast<std::int16_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    stream.WriteSmallInt(static_cast<std::int16_t>(mol->IndexOfAtom(Atoms->At(i))));
  }
  stream.WriteByte(Visible ? 1 : 0);
  marker.EndBlock();
}

std::unique_ptr<TNewMarkushShadow> TNewMarkushShadow::LoadRecord(TBaseStream& stream, TEdMol& mol) {
  std::unique_ptr<TNewMarkushShadow> shadow(new TNewMarkushShadow());
  const std::uint8_t tag = stream.ReadByte();
  shadow->IncludeTagged = stream.ReadByte() != 0;
  shadow->LinkID = ReadGUID(stream);
  const bool hasGroup = stream.ReadByte() != 0;
  if (stream.Status() != 0) RaiseFail(*shadow);
  const auto readGroup = [&](TPicture& picture) { shadow->Group = std::make_unique<TDrawGroup>(stream, &picture); };
  // A group that cannot be read is built anew from the atoms.
  if (hasGroup && !shadow->ReadDrawingBlock(stream, mol, readGroup)) shadow->Group.reset();
  const std::int32_t count = shadow->ReadIndexCount(stream);
  shadow->Atoms = std::make_unique<TColl<TEdAtom, Borrowing>>(std::max(count, 1), 1);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t index = stream.ReadSmallInt();
    // An index that names no atom, or the empty place of one that failed to load, is passed over.
    TEdAtom* atom = index >= 0 && index < mol.Atoms().Count() ? mol.Atoms().At(index) : nullptr;
    if (atom != nullptr) shadow->Atoms->Insert(atom);
  }
  shadow->Visible = (tag & kTagHasVisible) == 0 || stream.ReadByte() != 0;
  if (stream.Status() != 0) RaiseFail(*shadow);
  return shadow;
}

TNewMarkushShadow* TEdMol::FindMarkushShadow(const sys::TGUID& id) const {
  if (!InMolObjects) return nullptr;
  for (TInMolObject* object : *InMolObjects) {
    auto* shadow = dynamic_cast<TNewMarkushShadow*>(object);
    if (shadow != nullptr && shadow->LinkID == id) return shadow;
  }
  return nullptr;
}

void TEdMol::RemoveShadowsOfAtom(TEdAtom& atom) {
  if (!InMolObjects) return;
  for (std::int32_t i = InMolObjects->Count(); i-- > 0;) {
    auto* shadow = dynamic_cast<TNewMarkushShadow*>(InMolObjects->At(i));
    if (shadow == nullptr || !shadow->Atoms || shadow->Atoms->IndexOf(&atom) < 0) continue;
    bool empty = false;
    shadow->RemoveAtom(atom, empty);
    if (empty) InMolObjects->AtFree(i);
  }
}

void TEdMol::UpdateShadowsOfAtom(const TEdAtom& atom) {
  if (!InMolObjects) return;
  for (TInMolObject* object : *InMolObjects) {
    auto* shadow = dynamic_cast<TNewMarkushShadow*>(object);
    if (shadow == nullptr || !shadow->Atoms || shadow->Atoms->IndexOf(&atom) < 0) continue;
    ReportRepaintBounds(shadow->GetBoundsRect());
    shadow->Recalculate();
    ReportRepaintBounds(shadow->GetBoundsRect());
  }
}

void TEdMol::RemoveInMolObjectsOfBond(const TEdBond& bond) {
  if (!InMolObjects) return;
  for (std::int32_t i = InMolObjects->Count(); i-- > 0;) {
    TInMolObject* object = InMolObjects->At(i);
    if (object->ContainsBond(&bond)) TInMolObject::Remove(object);
  }
}

}  // namespace ventrolo
