#include "chem/molecule/store_molecule.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "support/reader_fuzz.h"
#include "support/stored_bytes.h"

namespace ventrolo {
namespace {

std::unique_ptr<TStoreMolecule> Sample() {
  auto molecule = std::make_unique<TStoreMolecule>();
  for (const char* symbol : {"C", "Cl", "R", "N", "O"}) molecule->AddAtom(symbol);
  molecule->SetBondCode(1, 2, BondWrite::Replace, bond_code::kWedge);
  molecule->SetBondCode(1, 3, BondWrite::Replace, -4);
  molecule->SetBondCode(1, 4, BondWrite::Replace, 184);
  molecule->SetBondCode(4, 5, BondWrite::Replace, bond_code::kChainDouble);
  molecule->SetBondAromatic(1, 4);
  molecule->Atom(1)->X = 500;
  molecule->Atom(4)->Charge = 10;
  molecule->Atom(5)->Charge = -5;
  molecule->Atom(4)->HCount = 15;
  return molecule;
}

using test::Stored;

TEST(StoreMolecule, ConnectionTableRoundTrip) {
  TMemStream stream(Stored(*Sample()));
  auto copy = TStoreMolecule::CreateFromStream(stream);
  ASSERT_EQ(copy->Count(), 5);
  EXPECT_EQ(copy->GetAtomSymbol(2), "CL");
  EXPECT_EQ(copy->GetAtomSymbol(3), "R ") << "a symbol outside the table travels as text";
  EXPECT_EQ(copy->GetBondCode(1, 2), bond_code::kWedge);
  EXPECT_EQ(copy->GetBondCode(2, 1), OppositeBondCode(bond_code::kWedge));
  EXPECT_EQ(copy->GetBondCode(1, 3), -4);
  EXPECT_EQ(copy->GetBondCode(1, 4), 4) << "a code above 127 keeps its order digit";
  EXPECT_TRUE(copy->GetBondAromatic(4, 1));
  EXPECT_EQ(copy->GetAtomCharge(4), 10);
  EXPECT_EQ(copy->GetAtomCharge(5), -5);
  EXPECT_EQ(copy->GetAtomHCount(4), 15);
  EXPECT_EQ(copy->GetAtomX(1), 0) << "coordinates are not kept";
}

TEST(StoreMolecule, NoBondsWriteACountOfZero) {
  TStoreMolecule molecule;
  molecule.AddAtom("C");
  const std::string bytes = Stored(molecule);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
}

TEST(StoreMolecule, ElementsKeepTheNumbersOfEarlierDocuments) {
  // One atom: its element byte and its charge byte stand before the bond count of two zero bytes.
  constexpr std::size_t kElementByteFromEnd = 4;
  const std::pair<const char*, int> cases[] = {{"C", 6}, {"D", 104}, {"T", 105}, {"Rf", 119}, {"Db", 120}, {"Sg", 106}};
  for (const auto& [symbol, stored] : cases) {
    TStoreMolecule molecule;
    molecule.AddAtom(symbol);
    const std::string bytes = Stored(molecule);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[bytes.size() - kElementByteFromEnd]), stored) << symbol;
    TMemStream stream(bytes);
    EXPECT_EQ(TStoreMolecule::CreateFromStream(stream)->GetAtomSymbol(1), molecule.GetAtomSymbol(1)) << symbol;
  }
}

TEST(StoreMolecule, BondRecordsOutsideTheMoleculeAreSkipped) {
  std::string bytes = Stored(*Sample());
  // The last record is the bond 4-5: point its higher atom past the molecule.
  bytes[bytes.size() - 3] = 9;
  TMemStream stream(bytes);
  auto copy = TStoreMolecule::CreateFromStream(stream);
  EXPECT_FALSE(copy->IsBonded(4, 5));
  EXPECT_EQ(copy->NeighbourCount(4), 1);
}

TEST(StoreMolecule, WhatTheFormCannotHoldIsRefused) {
  auto charged = Sample();
  charged->Atom(1)->Charge = 11;
  TMemStream stream;
  charged->Store(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
  TStoreMolecule large;
  for (int i = 0; i <= TStoreMolecule::kMaxAtoms; ++i) large.AddAtom("C");
  EXPECT_FALSE(large.FitsStoredForm());
}

TEST(StoreMolecule, DamagedStreamsFailCleanly) {
  const std::string good = Stored(*Sample());
  test::FuzzStreamReader(good, [](TBaseStream& stream) { TStoreMolecule::CreateFromStream(stream); });
  for (std::size_t length = 0; length < good.size(); ++length) {
    TMemStream stream(good.substr(0, length));
    EXPECT_THROW(TStoreMolecule::CreateFromStream(stream), EBaseStream) << length;
  }
}

}  // namespace
}  // namespace ventrolo
