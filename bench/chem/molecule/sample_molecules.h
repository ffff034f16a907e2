// Large molecules for the benchmarks: peptides of a chosen length and sheets of fused six-rings.
#pragma once

#include <memory>

#include "chem/molecule/molecule.h"

namespace ventrolo::bench {

/// A chain of residues cycling through glycine, alanine, serine and phenylalanine, drawn with chain-kind
/// bonds and implicit hydrogens; about 11 heavy atoms per residue on average.
inline std::unique_ptr<TMolecule> Peptide(int residues) {
  auto molecule = std::make_unique<TMolecule>();
  const auto add = [&](const char* symbol, int hydrogens) {
    TAtom& atom = molecule->AddAtom(symbol);
    atom.HCount = static_cast<std::uint8_t>(hydrogens);
    return molecule->Count();
  };
  const auto bond = [&](int a, int b, std::int32_t code) { molecule->SetBondCode(a, b, BondWrite::Add, code); };
  int previousCarbonyl = 0;
  for (int r = 0; r < residues; ++r) {
    const int n = add("N", r == 0 ? 2 : 1);
    if (previousCarbonyl != 0) bond(previousCarbonyl, n, bond_code::kChainSingle);
    const int alpha = add("C", 1);
    bond(n, alpha, bond_code::kChainSingle);
    const int carbonyl = add("C", 0);
    bond(alpha, carbonyl, bond_code::kChainSingle);
    bond(carbonyl, add("O", 0), bond_code::kChainDouble);
    switch (r % 4) {
      case 0:
        molecule->Atom(alpha)->HCount = 2;
        break;
      case 1:
        bond(alpha, add("C", 3), bond_code::kChainSingle);
        break;
      case 2: {
        const int beta = add("C", 2);
        bond(alpha, beta, bond_code::kChainSingle);
        bond(beta, add("O", 1), bond_code::kChainSingle);
        break;
      }
      default: {
        const int beta = add("C", 2);
        bond(alpha, beta, bond_code::kChainSingle);
        int ring[6];
        for (int& atom : ring) atom = add("C", 1);
        molecule->Atom(ring[0])->HCount = 0;
        bond(beta, ring[0], bond_code::kChainSingle);
        for (int i = 0; i < 6; ++i) {
          bond(ring[i], ring[(i + 1) % 6], i % 2 == 0 ? bond_code::kChainDouble : bond_code::kChainSingle);
        }
      }
    }
    previousCarbonyl = carbonyl;
  }
  molecule->Atom(previousCarbonyl)->HCount = 0;
  bond(previousCarbonyl, add("O", 1), bond_code::kChainSingle);
  return molecule;
}

/// A sheet of fused six-rings with `rows` x `columns` rings (a brick-wall hexagonal lattice).
inline std::unique_ptr<TMolecule> RingSheet(int rows, int columns) {
  auto molecule = std::make_unique<TMolecule>();
  const int width = 2 * columns + 2;
  const int height = rows + 1;
  for (int i = 0; i < width * height; ++i) molecule->AddAtom("C");
  const auto at = [&](int row, int column) { return row * width + column + 1; };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column + 1 < width; ++column) {
      molecule->SetBondCode(at(row, column), at(row, column + 1), BondWrite::Add, bond_code::kChainSingle);
    }
    if (row + 1 == height) continue;
    for (int column = row % 2; column < width; column += 2) {
      molecule->SetBondCode(at(row, column), at(row + 1, column), BondWrite::Add, bond_code::kChainSingle);
    }
  }
  return molecule;
}

}  // namespace ventrolo::bench
