#include "edmol/bridge/highlight_groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kTinyCoefficient = 0.000001f;
constexpr int kHighlightMark = 2;
constexpr std::int32_t kNoEllipse = -1;

struct TEllipse {
  TRPoint centre;
  float a = 0;  ///< half-axis in x
  float b = 0;  ///< half-axis in y
};

/// Where the line A x + B y + C = 0 meets the ellipse; false when it misses.
bool CutEllipse(float A, float B, float C, TEllipse e, TRPoint& p1, TRPoint& p2) {
  const bool swapped = std::fabs(A) < kTinyCoefficient;
  if (swapped) {
    std::swap(A, B);
    std::swap(e.centre.X, e.centre.Y);
    std::swap(e.a, e.b);
  }
  if (std::fabs(A) < kTinyCoefficient) return false;
  const double aA = e.a * A;
  const double bB = e.b * B;
  const double t = aA * aA + bB * bB;
  const double d = A * e.centre.X + B * e.centre.Y + C;
  if (t <= 0 || t - d * d < 0) return false;
  const double r = std::fabs(e.a * e.b * A * std::sqrt(t - d * d));
  const double q = aA * aA * e.centre.Y - static_cast<double>(e.b) * e.b * B * (A * e.centre.X + C);
  const double y1 = (q + r) / t;
  const double y2 = (q - r) / t;
  p1 = {static_cast<float>(-(B * y1 + C) / A), static_cast<float>(y1)};
  p2 = {static_cast<float>(-(B * y2 + C) / A), static_cast<float>(y2)};
  if (swapped) {
    std::swap(p1.X, p1.Y);
    std::swap(p2.X, p2.Y);
  }
  return true;
}

/// The chord of the ellipse across the centre line to the other centre.
bool ChordAcross(const TEllipse& e, TRPoint towards, TRPoint& p1, TRPoint& p2) {
  // The perpendicular to the centre line through the centre.
  const float dx = towards.X - e.centre.X;
  const float dy = towards.Y - e.centre.Y;
  if (std::hypot(dx, dy) < kTinyCoefficient) return false;
  return CutEllipse(dx, dy, -(dx * e.centre.X + dy * e.centre.Y), e, p1, p2);
}

bool TiedTo(const TEdAtom& atom, const sys::TGUID& key, bool withOwners) {
  return atom.HasLink(key) || (withOwners && atom.AttachmentTagIs(key));
}

bool HoldsAnyOf(const TGraphObject& object, const sys::TGUID& key, const TKeySet& keys, bool& ends) {
  const auto* group = dynamic_cast<const TDrawGroup*>(&object);
  if (group == nullptr || !group->HasLinkID()) return false;
  if (group->SameLinkID(key)) {
    ends = true;
    return false;
  }
  return keys.count(group->LinkID) != 0;
}

/// An atom tied to the key with a laid-out label gets an ellipse over it; its work mark holds the ellipse's
/// place in the list, or kNoEllipse.
void AddHighlightEllipse(TEdAtom& atom, TPicture& picture, const sys::TGUID& key, bool withOwners, const TPenStyle& pen,
                         const TBrushStyle& brush, std::vector<TEllipse>& ellipses, std::vector<TGraphObject*>& made) {
  atom.Mark(kHighlightMark) = kNoEllipse;
  const TRect& r = atom.LabelRect;
  if (!TiedTo(atom, key, withOwners) || r.Right <= r.Left || r.Bottom <= r.Top) return;
  const TEllipse e{{(r.Left + r.Right) / 2.0f, (r.Top + r.Bottom) / 2.0f},
                   (r.Right - r.Left) / 2.0f + 1,
                   (r.Bottom - r.Top) / 2.0f + 1};
  made.push_back(picture.Insert(std::make_unique<TDrawEllipse>(&picture, e.centre.X - e.a, e.centre.Y - e.b,
                                                               e.centre.X + e.a, e.centre.Y + e.b, &pen, &brush)));
  atom.Mark(kHighlightMark) = static_cast<std::int32_t>(ellipses.size());
  ellipses.push_back(e);
}

void Highlight(TEdMol& mol, TPicture& picture, const sys::TGUID& key, bool withOwners, const TPenStyle& pen,
               const TBrushStyle& brush, std::vector<TGraphObject*>& made) {
  std::vector<std::int32_t> saved;
  for (TEdAtom* atom : mol.Atoms()) saved.push_back(atom->Mark(kHighlightMark));
  std::vector<TEllipse> ellipses;
  for (TEdAtom* atom : mol.Atoms()) AddHighlightEllipse(*atom, picture, key, withOwners, pen, brush, ellipses, made);
  for (const TEdBond* bond : mol.Bonds()) {
    const std::int32_t i = bond->Atom1->Mark(kHighlightMark);
    const std::int32_t j = bond->Atom2->Mark(kHighlightMark);
    if (i == kNoEllipse || j == kNoEllipse) continue;
    const TEllipse& e1 = ellipses[static_cast<std::size_t>(i)];
    const TEllipse& e2 = ellipses[static_cast<std::size_t>(j)];
    std::array<TRPoint, 4> band{};
    if (!ChordAcross(e1, e2.centre, band[0], band[1]) || !ChordAcross(e2, e1.centre, band[3], band[2])) continue;
    made.push_back(picture.Insert(std::make_unique<TDrawPolygon>(&picture, band, &pen, &brush)));
  }
  for (std::size_t n = 0; n < saved.size(); ++n) mol.Atoms().At(static_cast<int>(n))->Mark(kHighlightMark) = saved[n];
}

}  // namespace

int CountEnclosingHighlights(const TEdMol* mol, const TPicture& picture, const sys::TGUID& key) {
  TKeySet own = mol != nullptr ? CollectOwnKeys(*mol) : CollectOwnKeys(picture);
  own.erase(key);
  if (own.empty()) return 0;
  TKeySet shared;
  for (const TGraphObject* object : picture.Objects()) {
    const auto* other = dynamic_cast<const TEdMol*>(object);
    if (other == nullptr) continue;
    for (const TEdAtom* atom : other->Atoms()) {
      if (!atom->HasLink(key)) continue;
      for (const sys::TGUID& link : atom->Links)
        if (own.count(link) != 0) shared.insert(link);
    }
  }
  if (shared.empty()) return 0;
  int count = 0;
  bool ends = false;
  for (const TGraphObject* object : picture.Objects()) {
    count += HoldsAnyOf(*object, key, shared, ends) ? 1 : 0;
    if (ends) return count;
    const auto* other = dynamic_cast<const TEdMol*>(object);
    if (other == nullptr) continue;
    if (other->PendingObjects) {
      for (const TGraphObject* pending : *other->PendingObjects) {
        count += HoldsAnyOf(*pending, key, shared, ends) ? 1 : 0;
        if (ends) return count;
      }
    }
    if (other->InMolObjects) {
      for (const TInMolObject* inMol : *other->InMolObjects) {
        const auto* shadow = dynamic_cast<const TNewMarkushShadow*>(inMol);
        if (shadow == nullptr) continue;
        if (shadow->LinkID == key) return count;
        count += shared.count(shadow->LinkID) != 0 ? 1 : 0;
      }
    }
  }
  return count;
}

std::int32_t BuildHighlightGroup(TEdMol* mol, TPicture* picture, const sys::TGUID& key, THighlightOptions options) {
  if (picture == nullptr && mol != nullptr) picture = mol->Owner;
  if (picture == nullptr) return -1;
  TGrPenInfo penInfo = DefaultPenInfo();
  penInfo.Style = kPenNone;
  const auto& records = GetMolPref().MarkushDrawRecords;
  const auto nesting = static_cast<std::size_t>(std::max(0, CountEnclosingHighlights(mol, *picture, key)));
  const TColor colour = options.brushColour.value_or(records[std::min(nesting, records.size() - 1)].Color);
  const TPenStyle pen(penInfo);
  const TBrushStyle brush(TGrBrushInfo{kBrushSolid, colour});
  std::vector<TGraphObject*> made;
  if (mol != nullptr) {
    Highlight(*mol, *picture, key, options.withOwners, pen, brush, made);
  } else {
    std::vector<TEdMol*> molecules;
    for (TGraphObject* object : picture->Objects())
      if (auto* each = dynamic_cast<TEdMol*>(object)) molecules.push_back(each);
    for (TEdMol* each : molecules) Highlight(*each, *picture, key, options.withOwners, pen, brush, made);
  }
  if (made.empty()) return -1;
  const std::int32_t firstIndex = picture->IndexOfObject(made.front());
  bool scattered = false;
  TDrawGroup* group = made.size() >= 2 ? TDrawGroup::GroupObjects(*picture, made, scattered) : nullptr;
  if (group == nullptr) {
    for (TGraphObject* object : made) picture->FreeObject(object);
    return -1;
  }
  group->LinkID = key;
  const std::int32_t at = picture->IndexOfObject(group);
  if (at != firstIndex && firstIndex >= 0) {
    std::unique_ptr<TGraphObject> held = picture->RemoveObjectAt(at);
    picture->InsertAt(std::min(firstIndex, picture->ObjectCount()), std::move(held));
  }
  return picture->IndexOfObject(group);
}

}  // namespace ventrolo
