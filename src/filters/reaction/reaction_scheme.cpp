#include "filters/reaction/reaction_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/prompt.h"
#include "base/resources.h"
#include "base/strings.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_object.h"
#include "document/styles/arrow_style.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {
namespace {

constexpr ResId kNoSchemeText{64691};
constexpr ResId kNoSchemeCaption{64692};
constexpr std::string_view kPlusText = "+";
/// Candidates beside the arrow whose distances from its line differ less than this part are one distance.
constexpr float kSameDistanceTolerance = 0.001f;
/// The wrapped scheme: an arrow pointing right, from a little above the horizontal down to straight down.
constexpr double kWrapUpperAngle = std::numbers::pi / 8;
constexpr double kWrapLowerAngle = 3 * std::numbers::pi / 2;

struct TArrowEnd {
  TRPoint Point{0, 0};
  TRPoint Dir{0, 0};
};

struct TCandidate {
  TEdMol* Mol;
  float X;
  float Y;
};

TRPoint Centre(const TRRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
float Dot(TRPoint a, TRPoint b) { return a.X * b.X + a.Y * b.Y; }
TRPoint Minus(TRPoint a, TRPoint b) { return {a.X - b.X, a.Y - b.Y}; }

bool EndHasHead(const TArrowHeads& heads) { return heads.EndHead != kHeadNone || heads.EndHead2 != kHeadNone; }
bool StartHasHead(const TArrowHeads& heads) { return heads.StartHead != kHeadNone || heads.StartHead2 != kHeadNone; }

const TBaseDrawObject* AsArrowCarrier(const TGraphObject* object) {
  if (!object) return nullptr;
  const std::uint8_t kind = object->GetKind();
  if (kind != kGraphLine && kind != kGraphPolyline && kind != kGraphArc) return nullptr;
  const auto* shape = dynamic_cast<const TBaseDrawObject*>(object);
  return shape && shape->Arrow() ? shape : nullptr;
}

TEdMol* AsMolecule(TGraphObject* object) {
  return object && object->GetKind() == kGraphEdMol ? dynamic_cast<TEdMol*>(object) : nullptr;
}

/// The mean of the atom positions; nothing for a molecule without atoms.
std::optional<TRPoint> AtomCentre(const TEdMol& mol) {
  const TEdAtoms& atoms = mol.Atoms();
  if (atoms.Count() == 0) return std::nullopt;
  double x = 0;
  double y = 0;
  for (int i = 0; i < atoms.Count(); ++i) {
    x += atoms.At(i)->X;
    y += atoms.At(i)->Y;
  }
  return TRPoint{static_cast<float>(x / atoms.Count()), static_cast<float>(y / atoms.Count())};
}

/// The centre by which a side collects an object: a plus sign's bounds, a molecule's atoms.
std::optional<TRPoint> SideCentre(TGraphObject* object, bool countPlus) {
  if (countPlus && IsPlusSign(object)) return Centre(object->GetBounds());
  if (const TEdMol* mol = AsMolecule(object)) return AtomCentre(*mol);
  return std::nullopt;
}

TArrowEnd SingleArrowEnd(const TBaseDrawObject& arrow, bool atHead) {
  const std::vector<TPoint>& points = arrow.Points();
  if (points.size() < 2) return {};
  const bool atEnd = EndHasHead(arrow.Arrow()->Heads) == atHead;
  return {PointToRPoint(atEnd ? points.back() : points.front()), arrow.Arrow()->ArrowEndDirection(points, atEnd, 1.0f)};
}

/// Of a two-headed arrow, the head is the end right of the centre, failing that the one below it.
TArrowEnd DoubleArrowEnd(const TBaseDrawObject& arrow, bool atHead) {
  const std::vector<TPoint>& points = arrow.Points();
  if (points.size() < 2) return {};
  const TRect bounds = arrow.GetBoundsRect();
  const TPoint centre{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  TPoint a = points.front();
  TPoint b = points.back();
  if (!(b.X - centre.X > 0) && !(b.Y - centre.Y > 0)) std::swap(a, b);
  const TPoint end = atHead ? b : a;
  const TPoint from = atHead ? a : b;
  TRPoint dir{static_cast<float>(end.X - from.X), static_cast<float>(end.Y - from.Y)};
  const float length = std::hypot(dir.X, dir.Y);
  if (length > 0) dir = {dir.X / length, dir.Y / length};
  return {PointToRPoint(end), dir};
}

TArrowEnd ArrowEnd(const TBaseDrawObject& arrow, bool bothEnds, bool atHead) {
  return bothEnds ? DoubleArrowEnd(arrow, atHead) : SingleArrowEnd(arrow, atHead);
}

/// The one arrow of the picture; null when there is none or more than one.
const TBaseDrawObject* FindSingleArrow(const TPicture& picture, bool anyHead, bool& bothEnds) {
  const TBaseDrawObject* found = nullptr;
  bothEnds = false;
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    const TGraphObject* object = picture.Objects().At(i);
    bool both = false;
    if (!IsArrowObject(object, anyHead, &both)) continue;
    if (found) return nullptr;
    found = AsArrowCarrier(object);
    bothEnds = both;
  }
  return found;
}

bool Holds(const std::vector<TEdMol*>& list, const TGraphObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

void AddOnce(std::vector<TEdMol*>& list, TEdMol* mol) {
  if (!Holds(list, mol)) list.push_back(mol);
}

/// Structures across the arrow's span, and those far off its line beyond the widest gap of distances.
std::vector<TEdMol*> FindAgents(TPicture& picture, TArrowEnd head, float length) {
  std::vector<TEdMol*> agents;
  std::vector<TCandidate> candidates;
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    TEdMol* mol = AsMolecule(picture.Objects().At(i));
    if (!mol) continue;
    const TRPoint d = Minus(Centre(mol->GetDrawBounds()), head.Point);
    const float x = Dot(d, head.Dir);
    const float y = std::fabs(d.X * head.Dir.Y - d.Y * head.Dir.X);
    if (x >= -length && x <= 0) {
      AddOnce(agents, mol);
      continue;
    }
    const bool same = std::any_of(candidates.begin(), candidates.end(), [&](const TCandidate& c) {
      return std::fabs(c.Y - y) <= kSameDistanceTolerance * std::max(std::fabs(c.Y), std::fabs(y));
    });
    if (!same) candidates.push_back({mol, x, y});
  }
  std::sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) { return a.Y < b.Y; });
  if (candidates.size() <= 2) return agents;
  double mean = 0;
  for (const TCandidate& c : candidates) {
    const TRRect b = c.Mol->GetDrawBounds();
    mean += ((b.Right - b.Left) + (b.Bottom - b.Top)) / 2.0;
  }
  mean /= static_cast<double>(candidates.size());
  float widest = 0;
  std::size_t widestAt = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const float gap = candidates[i].Y - candidates[i - 1].Y;
    if (gap > widest) {
      widest = gap;
      widestAt = i;
    }
  }
  if (widest > mean) {
    for (std::size_t i = widestAt; i < candidates.size(); ++i) AddOnce(agents, candidates[i].Mol);
  }
  return agents;
}

/// The molecules (and with countPlus the plus signs, which only count) on the side of the line through
/// the point that the direction points to.
std::vector<TEdMol*> CollectSide(TPicture& picture, TRPoint point, TRPoint dir, bool countPlus,
                                 const std::vector<TEdMol*>& excluded) {
  std::vector<TEdMol*> side;
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    TGraphObject* object = picture.Objects().At(i);
    const std::optional<TRPoint> centre = SideCentre(object, countPlus);
    TEdMol* mol = AsMolecule(object);
    if (!centre || !mol || Holds(excluded, mol)) continue;
    if (Dot(dir, Minus(*centre, point)) >= 0) AddOnce(side, mol);
  }
  return side;
}

/// Above the tail's line, or left of the tail within the row of structures that the tail crosses.
std::vector<TEdMol*> CollectWrappedReactants(TPicture& picture, TRPoint tail, bool countPlus) {
  float rowBottom = tail.Y;
  for (bool grown = true; grown;) {
    grown = false;
    for (int i = 0; i < picture.ObjectCount(); ++i) {
      const TEdMol* mol = AsMolecule(picture.Objects().At(i));
      if (!mol) continue;
      const TRect b = mol->GetBoundsRect();
      if (b.Top <= rowBottom && rowBottom < b.Bottom) {
        rowBottom = static_cast<float>(b.Bottom);
        grown = true;
        break;
      }
    }
  }
  std::vector<TEdMol*> reactants;
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    TGraphObject* object = picture.Objects().At(i);
    const std::optional<TRPoint> c = SideCentre(object, countPlus);
    TEdMol* mol = AsMolecule(object);
    if (!c || !mol) continue;
    if (c->Y < tail.Y || (c->Y < rowBottom && c->X < tail.X)) AddOnce(reactants, mol);
  }
  return reactants;
}

bool PointsRightOrDown(TRPoint dir) {
  double angle = std::atan2(-dir.Y, dir.X);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return angle < kWrapUpperAngle || angle > kWrapLowerAngle;
}

void SortLeftToRight(std::vector<TEdMol*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const TEdMol* a, const TEdMol* b) {
    return Centre(a->GetBounds()).X < Centre(b->GetBounds()).X;
  });
}

bool EveryMoleculePlaced(const TPicture& picture, const TReactionScheme& scheme, const std::vector<TEdMol*>& agents) {
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    const TGraphObject* object = picture.Objects().At(i);
    if (object->GetKind() != kGraphEdMol) continue;
    if (!Holds(scheme.Reactants, object) && !Holds(scheme.Products, object) && !Holds(agents, object)) return false;
  }
  return true;
}

std::optional<TReactionScheme> AnalyseScheme(TPicture& picture, TSchemeOptions options, const TPicture& arrowPicture) {
  bool bothEnds = false;
  const TBaseDrawObject* arrow = FindSingleArrow(arrowPicture, options.AnyArrow, bothEnds);
  if (!arrow) return std::nullopt;
  const TRect bounds = arrow->GetBoundsRect();
  const float length =
      std::hypot(static_cast<float>(bounds.Right - bounds.Left), static_cast<float>(bounds.Bottom - bounds.Top));
  const TArrowEnd head = ArrowEnd(*arrow, bothEnds, true);
  const TArrowEnd tail = ArrowEnd(*arrow, bothEnds, false);
  std::vector<TEdMol*> agents = FindAgents(picture, head, length);
  TReactionScheme scheme;
  scheme.Products = CollectSide(picture, head.Point, head.Dir, options.CountPlus, agents);
  if (scheme.Products.empty() && PointsRightOrDown(head.Dir)) {
    scheme.Reactants = CollectWrappedReactants(picture, tail.Point, options.CountPlus);
    std::vector<TEdMol*> excluded = agents;
    excluded.insert(excluded.end(), scheme.Reactants.begin(), scheme.Reactants.end());
    scheme.Products = CollectSide(picture, tail.Point, {0, 1}, options.CountPlus, excluded);
  } else {
    scheme.Reactants = CollectSide(picture, tail.Point, tail.Dir, options.CountPlus, agents);
  }
  if (options.Strict && (scheme.Reactants.empty() || scheme.Products.empty())) return std::nullopt;
  if (scheme.Reactants.empty() && scheme.Products.empty()) return std::nullopt;
  for (const TEdMol* mol : scheme.Reactants) {
    if (Holds(scheme.Products, mol)) return std::nullopt;
  }
  if (!EveryMoleculePlaced(picture, scheme, agents)) return std::nullopt;
  SortLeftToRight(scheme.Reactants);
  SortLeftToRight(scheme.Products);
  scheme.Agents = std::move(agents);
  SortLeftToRight(scheme.Agents);
  return scheme;
}

}  // namespace

bool IsArrowObject(const TGraphObject* object, bool anyHead, bool* bothEnds) {
  const TBaseDrawObject* shape = AsArrowCarrier(object);
  if (!shape) return false;
  const bool endHead = EndHasHead(shape->Arrow()->Heads);
  const bool startHead = StartHasHead(shape->Arrow()->Heads);
  if (anyHead) {
    if (bothEnds) *bothEnds = endHead && startHead;
    return endHead || startHead;
  }
  return endHead != startHead;
}

bool IsPlusSign(const TGraphObject* object) {
  if (!object || object->GetKind() != kGraphText) return false;
  const auto* text = dynamic_cast<const TDrawText*>(object);
  return text && text->Text && TrimView(text->Text->PlainText()) == kPlusText;
}

bool HasForeignObjects(const TPicture& picture) {
  for (int i = 0; i < picture.ObjectCount(); ++i) {
    const TGraphObject* object = picture.Objects().At(i);
    if (!IsNonChemicalObject(object) || IsPlusSign(object) || IsArrowObject(object, true, nullptr)) continue;
    return true;
  }
  return false;
}

bool IsSchemeGraphic(const TGraphObject* object) {
  return object && (object->GetKind() == kGraphText || IsArrowObject(object, true, nullptr));
}

bool PictureHasSchemeGraphics(TPicture& picture) {
  UngroupAll(picture, true);
  for (int i = 0; i < picture.ObjectCount(); ++i)
    if (IsSchemeGraphic(picture.Objects().At(i))) return true;
  return false;
}

std::optional<TReactionScheme> FindReactionScheme(TPicture& picture, TSchemeOptions options,
                                                  const TPicture* arrowPicture) {
  const bool ownArrow = arrowPicture == nullptr || GetMolPref().SearchArrowInExport;
  std::optional<TReactionScheme> scheme = AnalyseScheme(picture, options, ownArrow ? picture : *arrowPicture);
  if (!scheme && options.ShowMessages) MessageBoxRes(kNoSchemeCaption, kNoSchemeText, mb::kOk | mb::kIconError);
  return scheme;
}

}  // namespace ventrolo
