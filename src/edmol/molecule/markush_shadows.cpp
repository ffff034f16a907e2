// The Markush shadows of a molecule made anew: after loading, pasting or a change of the program's shadow
// option, the shading groups that came with the molecule are dropped and one shadow is built for each
// attachment tag of its atoms, the tags shared by most atoms first, so that an enclosing group is shaded
// beneath the groups it encloses.
#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "base/profile.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/highlight_groups.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kTypicalBondTarget = 83.0f;
constexpr float kShortestTypicalBond = 1e-6f;
constexpr std::string_view kShadowSection = "GLOBAL";
constexpr std::string_view kShadowKey = "MarkushShadow";

bool IsGroupWithLink(const TGraphObject& object) {
  const auto* group = dynamic_cast<const TDrawGroup*>(&object);
  return group != nullptr && group->HasLinkID();
}

void FreePendingShadingGroups(TEdMol& mol) {
  if (!mol.PendingObjects) return;
  for (std::int32_t i = mol.PendingObjects->Count(); i-- > 0;)
    if (IsGroupWithLink(*mol.PendingObjects->At(i))) mol.PendingObjects->AtFree(i);
}

void FreeShadows(TEdMol& mol) {
  if (!mol.InMolObjects) return;
  for (std::int32_t i = mol.InMolObjects->Count(); i-- > 0;)
    if (dynamic_cast<TNewMarkushShadow*>(mol.InMolObjects->At(i)) != nullptr) mol.InMolObjects->AtFree(i);
}

/// The attachment tags of the atoms, each scored by one plus the number of atoms that link to it, the
/// highest score first.
std::vector<sys::TGUID> TagsByLinkCount(const TEdMol& mol) {
  std::vector<sys::TGUID> tags;
  std::vector<float> scores;
  for (const TEdAtom* atom : mol.Atoms()) {
    if (!atom->AttachmentTag || tags.size() >= kMostMarkushShadows) continue;
    const sys::TGUID& tag = atom->AttachmentTag->Own;
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) continue;
    tags.push_back(tag);
    scores.push_back(1.0f);
  }
  if (tags.empty()) return tags;
  for (const TEdAtom* atom : mol.Atoms()) {
    for (const sys::TGUID& link : atom->Links) {
      const auto found = std::find(tags.begin(), tags.end(), link);
      if (found != tags.end()) scores[static_cast<std::size_t>(found - tags.begin())] += 1.0f;
    }
  }
  SortSinglesWithTags(std::span<float>(scores), std::span<sys::TGUID>(tags), SortOrder::Descending);
  return tags;
}

/// The zoom that brings the typical bond to the length the shading is built for; 1 without one.
float StandardScale(const TEdMol& mol) {
  const TEdBond* typical = mol.FindTypicalBond();
  if (typical == nullptr) return 1.0f;
  const float length = std::fabs(typical->GetLength3D());
  return length > kShortestTypicalBond ? kTypicalBondTarget / length : 1.0f;
}

void AddShadowFor(TEdMol& mol, TPicture& picture, const sys::TGUID& tag, bool includeTagged) {
  const std::int32_t index = BuildHighlightGroup(&mol, &picture, tag, {.withOwners = includeTagged});
  if (index < 0) return;
  std::unique_ptr<TGraphObject> object = picture.RemoveObjectAt(index);
  std::unique_ptr<TDrawGroup> group(dynamic_cast<TDrawGroup*>(object.get()));
  if (group == nullptr) return;
  object.release();
  mol.AddInMolObject(
      std::make_unique<TNewMarkushShadow>(mol, std::move(group), tag, includeTagged, mol.MarkushShadowShown));
}

}  // namespace

void TEdMol::PrunePending(bool scaleToStandard) {
  FreePendingShadingGroups(*this);
  FreeShadows(*this);
  const std::vector<sys::TGUID> tags = TagsByLinkCount(*this);
  if (tags.empty() || Owner == nullptr) return;
  const float scale = scaleToStandard ? StandardScale(*this) : 1.0f;
  if (scale != 1.0f) Zoom({scale, scale}, {0, 0});
  const bool includeTagged = GetMolPref().MarkushShadowsIncludeTagged;
  for (const sys::TGUID& tag : tags) AddShadowFor(*this, *Owner, tag, includeTagged);
  if (scale != 1.0f) Zoom({1.0f / scale, 1.0f / scale}, {0, 0});
}

bool TEdMol::MarkushShadowsStale() const {
  int tagged = 0;
  for (const TEdAtom* atom : Atoms())
    if (atom->AttachmentTag) ++tagged;
  if (tagged >= 2) return true;
  if (tagged != 1 || !HasPendingObjects()) return false;
  for (const TGraphObject* object : *PendingObjects) {
    if (!IsGroupWithLink(*object)) continue;
    for (const TGraphObject* member : static_cast<const TDrawGroup*>(object)->Members) {
      TGrBrushInfo brush;
      bool first = true;
      member->GetStyle(first, kStyleBrush, TStyleRecordRef(brush));
      if (!first) return !SameBrushInfo(brush, GetMolPref().MarkushDrawRecords[0]);
    }
    return false;
  }
  return false;
}

void TEdMol::MarkushShadowChanged() {}

void TEdMol::ReadMarkushShadowOption() {
  const bool show = ReadProfileInt(kShadowSection, kShadowKey, 1) != 0;
  if (show) GetMolPref().ReadMarkushDrawRecords();
  if (show != MarkushShadowShown || MarkushShadowsStale()) MarkushShadowChanged();
  MarkushShadowShown = show;
}

void RebuildMarkushShadows(TPicture& picture) {
  std::vector<TEdMol*> molecules;
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object)) molecules.push_back(mol);
  for (TEdMol* mol : molecules) mol->PrunePending(true);
}

}  // namespace ventrolo
