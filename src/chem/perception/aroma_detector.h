// Finds alternating conjugated carbon systems that the ring rule missed and marks them aromatic when
// their electrons count as Hückel: first a whole component of conjugated carbons, then its cores without
// one branch bond each.
#pragma once

#include <vector>

namespace ventrolo {

class TMolecule;

class TAromaDetector {
 public:
  explicit TAromaDetector(TMolecule& molecule);
  void Run();

  /// The first atom not done, not aromatic, with a ring-kind bond; 0 when none.
  int FindStartAtom() const;
  /// "C " with exactly one ring double bond and at least one ring single bond.
  bool IsConjugatedCarbon(int atom) const;
  /// Breadth-first from the start through conjugated carbons not yet done; empty below 4 atoms.
  std::vector<int> CollectComponent(int start) const;
  /// Pairs (x, y) of the component where x has more than two neighbours in it.
  std::vector<std::pair<int, int>> FindBranchBonds(const std::vector<int>& component) const;
  /// The component pruned to atoms with two neighbours in it once the bond x-y is left out, ascending.
  /// The molecule itself is not touched: the bond keeps its code, its flags and its entries.
  std::vector<int> CoreWithoutBond(const std::vector<int>& component, int x, int y) const;
  bool IsAromaticSet(const std::vector<int>& atoms) const;
  void MarkDetected(const std::vector<int>& atoms);

 private:
  TMolecule& molecule_;
  std::vector<bool> done_;
};

/// Runs a detector over the molecule once.
void RunAromaDetector(TMolecule& molecule);

}  // namespace ventrolo
