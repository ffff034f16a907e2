#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "build_molecule.h"
#include "chem/molecule/store_molecule.h"
#include "chem/switches.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

using test::BuildMolecule;

std::string Stored(const TMolecule& molecule, bool withAttachedData) {
  TMemStream stream;
  molecule.StoreToStream(stream, withAttachedData);
  EXPECT_TRUE(stream.IsOK());
  return stream.ToString();
}

std::unique_ptr<TMolecule> ReadBack(const std::string& bytes) {
  TMemStream stream(bytes);
  return TMolecule::CreateFromStream(stream);
}

/// An atom with nine neighbours, a label, exact coordinates, a radical, an isotope, a far coordinate
/// and a charge outside what the compact record is taken to carry.
std::unique_ptr<TMolecule> RichMolecule() {
  auto molecule = std::make_unique<TMolecule>();
  molecule->AddAtom("C");
  for (int i = 0; i < 9; ++i) {
    molecule->AddAtom(i % 2 ? "O" : "N");
    molecule->SetBondCode(1, molecule->Count(), BondWrite::Replace,
                          i == 8 ? bond_code::kWedge : bond_code::kChainSingle);
  }
  molecule->SetBondAromatic(1, 9);
  TAtom& atom = *molecule->Atom(2);
  atom.Label = "COOH";
  atom.ExtraLabel = "x1";
  atom.HasExactCoords = true;
  atom.ExactX = 1.5f;
  atom.ExactY = -2.25f;
  atom.ExactZ = 0.125f;
  atom.Radical = 2;
  atom.Isotope = 13;
  atom.X = 40000;
  atom.Charge = -6;
  atom.ExplicitValence = 4;
  atom.AuxFlag2 = true;
  atom.Alias = "CA";
  TAtom& other = *molecule->Atom(3);
  other.Charge = 10;
  other.Y = -40000;
  other.HCount = 2;
  other.FragmentNo = 1;
  other.AuxValue = -7;
  other.AuxValue2 = 70000;
  other.AuxValue3 = -3;
  other.AuxFlag1 = true;
  molecule->Atom(4)->Charge = 9;
  molecule->StoredText = "stored";
  molecule->KeyText = "C9H";
  return molecule;
}

TEST(MoleculeStream, RoundTripKeepsEverythingStored) {
  auto molecule = RichMolecule();
  auto copy = ReadBack(Stored(*molecule, true));
  ASSERT_EQ(copy->Count(), molecule->Count());
  for (int a = 1; a <= molecule->Count(); ++a) EXPECT_EQ(*copy->Atom(a), *molecule->Atom(a)) << "atom " << a;
  EXPECT_EQ(copy->StoredText, "stored");
  EXPECT_EQ(copy->KeyText, "C9H");
  EXPECT_EQ(copy->NeighbourCount(1), 9);
  EXPECT_EQ(copy->GetBondCode(1, 10), bond_code::kWedge);
}

TEST(MoleculeStream, TagsTravelOnlyWhenTheSwitchAsksForThem) {
  auto molecule = RichMolecule();
  molecule->SetAtomTag(5, 12, -9);
  molecule->SetAtomTag(5, 1, 4);
  EXPECT_EQ(ReadBack(Stored(*molecule, true))->GetAtomTag(5, 12), 0);
  const bool saved = ChemSwitches().StoreAtomTags;
  ChemSwitches().StoreAtomTags = true;
  auto copy = ReadBack(Stored(*molecule, true));
  ChemSwitches().StoreAtomTags = saved;
  for (int a = 1; a <= molecule->Count(); ++a) EXPECT_EQ(*copy->Atom(a), *molecule->Atom(a)) << "atom " << a;
}

TEST(MoleculeStream, LargeCodesTravelByTheRankOfTheirNeighbour) {
  constexpr std::int32_t kLargeCode = 184;
  TStoreMolecule written;
  for (const char* symbol : {"C", "N", "O"}) written.AddAtom(symbol);
  written.SetBondCode(1, 3, BondWrite::Replace, kLargeCode);
  written.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  // The reader's table lists the two neighbours the other way round: the code goes by neighbour, not entry.
  TStoreMolecule read;
  for (const char* symbol : {"C", "N", "O"}) read.AddAtom(symbol);
  read.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  read.SetBondCode(1, 3, BondWrite::Replace, bond_code::kAromatic);
  TMemStream stream;
  written.StoreAttachedData(stream);
  TMemStream block(stream.ToString());
  ASSERT_TRUE(read.LoadAttachedData(block));
  EXPECT_EQ(read.GetBondCode(1, 3), kLargeCode);
  EXPECT_EQ(read.GetBondCode(3, 1), kLargeCode);
  EXPECT_EQ(read.GetBondCode(1, 2), bond_code::kChainSingle);
  // A plain molecule keeps such a code in its compact record and needs no block for it.
  auto plain = BuildMolecule({"C", "O"}, {{1, 2, kLargeCode}});
  EXPECT_FALSE(plain->NeedsAttachedData());
  EXPECT_EQ(ReadBack(Stored(*plain, true))->GetBondCode(1, 2), kLargeCode);
}

TEST(MoleculeStream, UnnumberedExtensionsGoToTheAtomsInOrder) {
  // A block whose mask leaves the numbered-extensions bit clear holds one extension per atom, in order.
  constexpr std::uint8_t kIsotopeExtension = 1;
  auto molecule = BuildMolecule({"C", "O"}, {{1, 2}});
  TMemStream stream;
  molecule->StoreToStream(stream, false);
  stream.Write("\x03MAD", 4);
  stream.BeginWriteBlock(0);
  for (std::int32_t isotope : {13, 18}) {
    stream.BeginWriteBlock(kIsotopeExtension);
    stream.WriteLong(isotope);
    stream.EndWriteBlock();
  }
  stream.EndWriteBlock();
  auto copy = ReadBack(stream.ToString());
  EXPECT_EQ(copy->GetAtomIsotope(1), 13);
  EXPECT_EQ(copy->GetAtomIsotope(2), 18);
}

TEST(MoleculeStream, WithoutTheBlockOnlyTheCompactRecordsRemain) {
  auto molecule = RichMolecule();
  auto copy = ReadBack(Stored(*molecule, false));
  EXPECT_EQ(copy->NeighbourCount(1), 6);
  EXPECT_TRUE(copy->IsBonded(8, 1)) << "the neighbours still list the atom";
  EXPECT_EQ(copy->GetAtomLabel(2), "");
  EXPECT_EQ(copy->GetAtomIsotope(2), 0);
  EXPECT_EQ(copy->GetAtomX(2), static_cast<std::int16_t>(40000));
  EXPECT_EQ(copy->GetAtomCharge(4), 9);
}

TEST(MoleculeStream, PlainMoleculeWritesNoBlockAndTheNextObjectReadsOn) {
  auto molecule = BuildMolecule({"C", "O"}, {{1, 2, bond_code::kChainDouble}});
  const std::string plain = Stored(*molecule, false);
  EXPECT_EQ(Stored(*molecule, true), plain);
  TMemStream stream(plain + "\x07next");
  auto copy = TMolecule::CreateFromStream(stream);
  EXPECT_EQ(copy->GetBondCode(2, 1), bond_code::kChainDouble);
  EXPECT_EQ(stream.ReadShortStr(), "") << "the byte 7 is read as the next record's text length";
}

TEST(MoleculeStream, StoringLeavesTheLiveTableAsItIs) {
  auto molecule = BuildMolecule({"C", "O"}, {{1, 2}});
  std::swap(molecule->Atom(1)->Entry(1), molecule->Atom(1)->Entry(5));
  auto copy = ReadBack(Stored(*molecule, true));
  EXPECT_EQ(molecule->Atom(1)->Entry(5).Atom, 2);
  EXPECT_EQ(copy->Atom(1)->Entry(1).Atom, 2) << "the stored form holds the occupied entries first";
}

TEST(MoleculeStream, DamagedStreamsFailCleanly) {
  // A damaged stream either fails or gives a molecule whose numbers and bonds are all in range.
  const auto report = test::FuzzStreamReader(Stored(*RichMolecule(), true), [](TBaseStream& stream) {
    auto molecule = TMolecule::CreateFromStream(stream);
    for (int a = 1; a <= molecule->Count(); ++a) {
      ASSERT_EQ(molecule->Atom(a)->AtomNo, a);
      for (const TNeighbourEntry& entry : molecule->Atom(a)->Neighbours) {
        if (entry.IsOccupied()) {
          ASSERT_TRUE(molecule->IsValidAtom(entry.Atom) && entry.Atom != a);
        }
      }
    }
  });
  EXPECT_GT(report.cleanFailures, 0);
  TMemStream truncated(Stored(*RichMolecule(), true).substr(0, 40));
  EXPECT_THROW(TMolecule::CreateFromStream(truncated), EBaseStream);
}

}  // namespace
}  // namespace ventrolo
