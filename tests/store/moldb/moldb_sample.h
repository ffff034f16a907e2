// A small molecule database in memory, for the fuzz seeds and the tests that need its bytes.
#pragma once

#include <string>

#include "base/mem_stream.h"
#include "store/moldb/molecule_database.h"

namespace ventrolo::test {

/// Three alcohols with NAME and MW values; the bytes of the committed container.
inline std::string SmallMoleculeDatabaseBytes() {
  TMemStream memory;
  {
    auto database = TMoleculeDatabase::OpenOn(
        THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create)), true);
    for (int carbons = 1; carbons <= 3; ++carbons) {
      TMDBMolecule molecule;
      for (int i = 0; i < carbons; ++i) molecule.AddAtom("C").HCount = i == 0 ? 3 : 2;
      molecule.AddAtom("O").HCount = 1;
      for (int i = 1; i <= carbons; ++i) molecule.SetBondCode(i, i + 1, BondWrite::Add, bond_code::kSingle);
      TDBData data;
      SetFieldValue(data, "NAME", "alcohol " + std::to_string(carbons), &database->Fields());
      SetFieldValue(data, "MW", std::to_string(18 + 14 * carbons), &database->Fields());
      database->Add(molecule, data);
    }
    database->Commit();
    database->Container().Close();
  }
  const auto bytes = memory.GetMemory();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace ventrolo::test
