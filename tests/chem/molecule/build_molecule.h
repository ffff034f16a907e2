// Small molecules for the tests, written as symbols and bonds.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "chem/molecule/molecule.h"

namespace ventrolo::test {

struct BondSpec {
  int a, b;
  std::int32_t code = bond_code::kChainSingle;
};

inline std::unique_ptr<TMolecule> BuildMolecule(std::initializer_list<std::string_view> symbols,
                                                std::initializer_list<BondSpec> bonds) {
  auto molecule = std::make_unique<TMolecule>();
  for (std::string_view symbol : symbols) molecule->AddAtom(symbol);
  for (const BondSpec& bond : bonds) molecule->SetBondCode(bond.a, bond.b, BondWrite::Replace, bond.code);
  return molecule;
}

/// A ring of carbon atoms 1..n, bonds of the given code.
inline std::unique_ptr<TMolecule> Ring(int n, std::int32_t code = bond_code::kChainSingle) {
  auto molecule = std::make_unique<TMolecule>();
  for (int i = 0; i < n; ++i) molecule->AddAtom("C");
  for (int i = 1; i <= n; ++i) molecule->SetBondCode(i, i % n + 1, BondWrite::Replace, code);
  return molecule;
}

}  // namespace ventrolo::test
