#include "chem/perception/bond_graph.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace ventrolo {

namespace {

std::int64_t BondKey(int a, int b, int atomCount) {
  const auto [low, high] = std::minmax(a, b);
  return static_cast<std::int64_t>(low) * (atomCount + 1) + high;
}

/// The distinct neighbours of every atom, read once from the tables.
std::vector<std::vector<int>> AdjacencyOf(const TMolecule& molecule) {
  const int count = AtomCountOf(molecule);
  std::vector<std::vector<int>> adjacency(count + 1);
  for (int atom = 1; atom <= count; ++atom)
    ForEachNeighbour(molecule, atom, [&](int neighbour, const TNeighbourEntry&) {
      auto& list = adjacency[atom];
      if (neighbour != atom && std::find(list.begin(), list.end(), neighbour) == list.end()) list.push_back(neighbour);
    });
  return adjacency;
}

/// Bridges by depth-first search with low links, kept iterative so that long chains need no deep stack.
std::unordered_set<std::int64_t> FindBridges(const std::vector<std::vector<int>>& adjacency) {
  const int count = static_cast<int>(adjacency.size()) - 1;
  std::vector<int> order(count + 1, 0), low(count + 1, 0);
  std::unordered_set<std::int64_t> bridges;
  struct Frame {
    int atom, parent;
    std::size_t next;
  };
  std::vector<Frame> stack;
  int clock = 0;
  for (int root = 1; root <= count; ++root) {
    if (order[root] != 0) continue;
    order[root] = low[root] = ++clock;
    stack.push_back({root, 0, 0});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next < adjacency[frame.atom].size()) {
        const int neighbour = adjacency[frame.atom][frame.next++];
        if (neighbour == frame.parent) continue;
        if (order[neighbour] == 0) {
          order[neighbour] = low[neighbour] = ++clock;
          stack.push_back({neighbour, frame.atom, 0});
        } else {
          low[frame.atom] = std::min(low[frame.atom], order[neighbour]);
        }
        continue;
      }
      const int atom = frame.atom, parent = frame.parent;
      stack.pop_back();
      if (parent == 0) continue;
      low[parent] = std::min(low[parent], low[atom]);
      if (low[atom] > order[parent]) bridges.insert(BondKey(atom, parent, count));
    }
  }
  return bridges;
}

}  // namespace

TRingComponents::TRingComponents(const TMolecule& molecule) {
  adjacency_ = AdjacencyOf(molecule);
  const auto& adjacency = adjacency_;
  const int count = static_cast<int>(adjacency.size()) - 1;
  const auto bridges = FindBridges(adjacency);
  component_.assign(count + 1, 0);
  std::vector<int> queue;
  for (int start = 1; start <= count; ++start) {
    if (component_[start] != 0) continue;
    const bool onCycle = std::any_of(adjacency[start].begin(), adjacency[start].end(),
                                     [&](int n) { return !bridges.contains(BondKey(start, n, count)); });
    if (!onCycle) continue;
    component_[start] = ++count_;
    queue.assign(1, start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int atom = queue[head];
      for (const int neighbour : adjacency[atom])
        if (component_[neighbour] == 0 && !bridges.contains(BondKey(atom, neighbour, count))) {
          component_[neighbour] = count_;
          queue.push_back(neighbour);
        }
    }
  }
}

}  // namespace ventrolo
