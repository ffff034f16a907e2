// The bonded test in constant time, and the pool that recycles its memory between molecules. Rather than an
// (N + 1) x (N + 1) table it keeps, per atom, the neighbours that hold a non-zero code: at most twelve, so a
// lookup is a short scan and the memory grows with N rather than N squared.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chem/molecule/atom.h"

namespace ventrolo {

class TMolecule;

class TMolConnectionMatrix {
 public:
  explicit TMolConnectionMatrix(const TMolecule& molecule);
  /// Rebuilds for a molecule, reusing the memory.
  void Rebuild(const TMolecule& molecule);
  /// Atom a's table lists b with a non-zero code; false for numbers outside 1..N.
  bool IsConnected(int a, int b) const;
  int AtomCount() const { return static_cast<int>(rows_.size()) - 1; }

 private:
  using Row = std::array<std::int32_t, kMaxNeighbours>;
  std::vector<Row> rows_;  ///< row 0 stays empty
};

/// The spare matrices of the process. Holds at most kMaxSpare of them.
class TConnMatrixManager {
 public:
  static constexpr std::size_t kMaxSpare = 50;

  static TConnMatrixManager& Instance();
  /// A matrix built for the molecule, from the pool when it holds one.
  std::unique_ptr<TMolConnectionMatrix> GetMatrix(const TMolecule& molecule);
  /// Takes a matrix back (kept while the pool has room, else freed); the field becomes null.
  void ReleaseMatrix(std::unique_ptr<TMolConnectionMatrix>& matrix);
  std::size_t SpareCount() const { return spare_.size(); }

 private:
  std::vector<std::unique_ptr<TMolConnectionMatrix>> spare_;
};

}  // namespace ventrolo
