#include "chem/molecule/conn_matrix.h"

#include <algorithm>

#include "chem/molecule/molecule.h"

namespace ventrolo {

TMolConnectionMatrix::TMolConnectionMatrix(const TMolecule& molecule) { Rebuild(molecule); }

void TMolConnectionMatrix::Rebuild(const TMolecule& molecule) {
  rows_.assign(static_cast<std::size_t>(molecule.Count()) + 1, Row{});
  for (int a = 1; a <= molecule.Count(); ++a) {
    Row& row = rows_[a];
    int used = 0;
    for (const TNeighbourEntry& entry : molecule.Atom(a)->Neighbours) {
      if (entry.IsOccupied() && entry.Code != 0) row[used++] = entry.Atom;
    }
  }
}

bool TMolConnectionMatrix::IsConnected(int a, int b) const {
  if (a < 1 || a > AtomCount() || b < 1) return false;
  const Row& row = rows_[a];
  return std::find(row.begin(), row.end(), b) != row.end();
}

TConnMatrixManager& TConnMatrixManager::Instance() {
  static TConnMatrixManager manager;
  return manager;
}

std::unique_ptr<TMolConnectionMatrix> TConnMatrixManager::GetMatrix(const TMolecule& molecule) {
  if (spare_.empty()) return std::make_unique<TMolConnectionMatrix>(molecule);
  std::unique_ptr<TMolConnectionMatrix> matrix = std::move(spare_.back());
  spare_.pop_back();
  matrix->Rebuild(molecule);
  return matrix;
}

void TConnMatrixManager::ReleaseMatrix(std::unique_ptr<TMolConnectionMatrix>& matrix) {
  if (!matrix) return;
  if (spare_.size() < kMaxSpare) spare_.push_back(std::move(matrix));
  matrix.reset();
}

}  // namespace ventrolo
