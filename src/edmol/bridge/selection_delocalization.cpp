#include "edmol/bridge/selection_delocalization.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/geometry.h"
#include "document/pages/picture.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"

namespace ventrolo {

namespace {

/// The centre of an open chain keeps twice the curve's distance from the bonds away from the curve.
constexpr float kCentreDistanceCurves = 2.0f;

TEdMol* FirstSelectedMolecule(TPicture& picture) {
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object); mol != nullptr && mol->HasSelection()) return mol;
  return nullptr;
}

std::vector<TEdAtom*> SelectedNeighbours(const TEdAtom& atom) {
  std::vector<TEdAtom*> result;
  for (int i = 0; i < atom.Neighbours.Count(); ++i) {
    TEdAtom* neighbour = atom.Neighbours.NeighbourAt(i);
    if (neighbour != nullptr && neighbour->IsSelected()) result.push_back(neighbour);
  }
  return result;
}

/// The chain from the start: never an atom twice, ending where no unvisited selected neighbour is left.
std::vector<TEdAtom*> WalkChain(TEdAtom* start) {
  std::vector<TEdAtom*> chain{start};
  std::set<const TEdAtom*> visited{start};
  for (TEdAtom* current = start;;) {
    TEdAtom* next = nullptr;
    for (TEdAtom* neighbour : SelectedNeighbours(*current)) {
      if (visited.count(neighbour) == 0) {
        next = neighbour;
        break;
      }
    }
    if (next == nullptr) return chain;
    visited.insert(next);
    chain.push_back(next);
    current = next;
  }
}

/// The centre of an open chain moves off the curve, to the side away from the chain's ends.
void PlaceOpenChainCentre(TEdAtom& centre, const TDelocalization& system, const std::vector<TEdAtom*>& chain) {
  if (!system.Shape) return;
  const TRPoint m{(chain.front()->X + chain.back()->X) / 2, (chain.front()->Y + chain.back()->Y) / 2};
  const TRPoint c{centre.X, centre.Y};
  const TRPoint direction{c.X - m.X, c.Y - m.Y};
  if (std::hypot(direction.X, direction.Y) < 1e-6f) return;
  const std::vector<TPoint>& points = system.Shape->Points();
  bool found = false;
  TRPoint h{};
  for (std::size_t i = 0; i + 1 < points.size() && !found; ++i) {
    const TRPoint a{static_cast<float>(points[i].X), static_cast<float>(points[i].Y)};
    const TRPoint b{static_cast<float>(points[i + 1].X), static_cast<float>(points[i + 1].Y)};
    found = SegmentLineIntersect(a, b, m, direction, h);
  }
  if (!found) return;
  const float d = kCentreDistanceCurves * system.CurveDistance();
  const bool insideBox =
      c.X >= std::min(m.X, h.X) && c.X <= std::max(m.X, h.X) && c.Y >= std::min(m.Y, h.Y) && c.Y <= std::max(m.Y, h.Y);
  float x = c.X;
  float y = c.Y;
  if (insideBox) {
    if (std::hypot(c.X - h.X, c.Y - h.Y) < d) PointAtDistance(x, y, c.X, c.Y, h.X, h.Y, d);
  } else {
    PointAtDistance(x, y, c.X, c.Y, h.X, h.Y, -d);
  }
  centre.X = x;
  centre.Y = y;
}

}  // namespace

bool MakeDelocalizationFromSelection(TPicture& picture, std::int8_t charge, std::uint8_t radical) {
  TEdMol* mol = FirstSelectedMolecule(picture);
  if (mol == nullptr) return false;
  mol->RebuildNeighbours();
  std::vector<TEdAtom*> selected;
  for (TEdAtom* atom : mol->Atoms())
    if (atom->IsSelected()) selected.push_back(atom);
  if (selected.empty()) return false;
  const auto end = std::find_if(selected.begin(), selected.end(),
                                [](const TEdAtom* atom) { return SelectedNeighbours(*atom).size() == 1; });
  const bool closed = end == selected.end();
  const std::vector<TEdAtom*> chain = WalkChain(closed ? selected.front() : *end);
  if (chain.size() < 2) return false;

  auto system = std::make_unique<TDelocalization>(4, 2, closed, false);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    TEdBond* bond = FindBondBetween(chain[i], chain[i + 1]);
    if (bond == nullptr) return false;
    system->Insert(bond);
  }
  if (closed) {
    TEdBond* closing = FindBondBetween(chain.back(), chain.front());
    system->Closed = closing != nullptr && chain.size() > 2;
    if (system->Closed) system->Insert(closing);
  }
  float cx = 0;
  float cy = 0;
  for (const TEdAtom* atom : chain) {
    cx += atom->X;
    cy += atom->Y;
  }
  const auto count = static_cast<float>(chain.size());
  TEdAtom* centre = AddEdAtom(picture, AttachmentElement(), mol, cx / count, cy / count, 0, 1.0f);
  if (centre == nullptr) return false;
  centre->ChargeHolder = true;
  centre->Charge = charge;
  centre->ChargeGiven = charge != 0 || radical != 0;
  if (radical != 0) centre->SetRadical(radical);
  system->CentreAtom = centre;
  TDelocalization* added = system.get();
  mol->AddInMolObject(std::move(system));
  added->Recalculate();
  if (!added->Closed) PlaceOpenChainCentre(*centre, *added, chain);
  for (TEdAtom* atom : mol->Atoms()) atom->Refresh();
  return true;
}

}  // namespace ventrolo
