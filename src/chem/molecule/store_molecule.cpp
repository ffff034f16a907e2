#include "chem/molecule/store_molecule.h"

#include "base/exceptions.h"
#include "chem/elements/element_table.h"

namespace ventrolo {

namespace {

constexpr std::size_t kSymbolLength = 2;
constexpr int kChargeOffset = 5;
constexpr int kNibble = 16;
constexpr std::int32_t kLargestByteCode = 127;
constexpr int kNegativeCodeBase = 128;
constexpr std::size_t kBondRecordBytes = 4;

std::uint8_t CodeByte(std::int32_t code) {
  if (code >= 0 && code <= kLargestByteCode) return static_cast<std::uint8_t>(code);
  if (code < 0) return static_cast<std::uint8_t>(-code + kNegativeCodeBase);
  return static_cast<std::uint8_t>(code % kMarkFactor);
}

std::int32_t CodeOfByte(std::uint8_t byte) { return byte < kNegativeCodeBase ? byte : -(byte - kNegativeCodeBase); }

}  // namespace

std::unique_ptr<TStoreMolecule> TStoreMolecule::CreateFromStream(TBaseStream& stream) {
  auto molecule = std::make_unique<TStoreMolecule>();
  molecule->Load(stream);
  stream.Check();
  return molecule;
}

std::unique_ptr<TMolecule> TStoreMolecule::Clone() const {
  auto copy = std::make_unique<TStoreMolecule>();
  copy->Assign(*this, true);
  return copy;
}

bool TStoreMolecule::FitsStoredForm() const {
  if (Count() > kMaxAtoms) return false;
  for (const auto& atom : Items()) {
    if (atom->Charge < kMinCharge || atom->Charge > kMaxCharge || atom->HCount > kMaxHydrogens) return false;
  }
  return true;
}

TMolecule::Slot TStoreMolecule::GetItem(TBaseStream& stream) {
  auto atom = std::make_unique<TAtom>();
  const int element = stream.ReadByte();
  const int packed = stream.ReadByte();
  atom->HCount = static_cast<std::uint8_t>(packed / kNibble);
  atom->Charge = packed % kNibble - kChargeOffset;
  if (element == 0) {
    atom->Symbol = stream.ReadFixedShortStr(kSymbolLength);
  } else if (const TElement* record = ElementTable().At(StoredElementPosition(element - 1))) {
    atom->Symbol = NormalAtomSymbol(record->Symbol);
  }
  if (atom->Symbol.empty() && stream.IsOK()) stream.Error(kStreamBadData, element);
  return atom;
}

void TStoreMolecule::PutItem(TBaseStream& stream, const TAtom* item) const {
  const TAtom atom = item ? *item : TAtom{};
  const int index = StoredElementPosition(ElementIndexOf(atom.Symbol, false));
  stream.WriteByte(static_cast<std::uint8_t>(index + 1));
  stream.WriteByte(static_cast<std::uint8_t>(atom.HCount * kNibble + atom.Charge + kChargeOffset));
  if (index < 0) stream.WriteFixedShortStr(atom.Symbol, kSymbolLength);
}

void TStoreMolecule::Store(TBaseStream& stream) const {
  if (!FitsStoredForm()) return stream.Error(kStreamBadData, Count());
  StoreCollection(stream);
  std::vector<std::array<std::uint8_t, kBondRecordBytes>> bonds;
  for (const auto& atom : Items()) {
    for (const TNeighbourEntry& entry : atom->Neighbours) {
      if (entry.Atom <= atom->AtomNo || entry.Atom > Count()) continue;
      bonds.push_back({static_cast<std::uint8_t>(atom->AtomNo), static_cast<std::uint8_t>(entry.Atom),
                       CodeByte(entry.Code), static_cast<std::uint8_t>(entry.Aromatic ? 1 : 0)});
    }
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(bonds.size()));
  for (const auto& bond : bonds) stream.Write(bond.data(), bond.size());
}

void TStoreMolecule::Load(TBaseStream& stream) {
  Clear();
  FragmentCount = 0;
  BondCount = 0;
  StoredText.reset();
  KeyText.reset();
  TColl<TAtom>::Load(stream);
  for (int i = 0; i < Count(); ++i) GetAtom(i)->AtomNo = i + 1;
  const int count = stream.ReadSmallInt();
  if (count <= 0 || !stream.IsOK()) return;
  const std::string records = stream.ReadBytes(static_cast<std::size_t>(count) * kBondRecordBytes);
  if (!stream.IsOK()) return;
  for (std::size_t at = 0; at < records.size(); at += kBondRecordBytes) {
    const int a = static_cast<std::uint8_t>(records[at]);
    const int b = static_cast<std::uint8_t>(records[at + 1]);
    // A record naming an atom that is not there would write outside the molecule: it is skipped.
    if (!IsValidAtom(a) || !IsValidAtom(b)) continue;
    SetBondCode(a, b, BondWrite::Add, CodeOfByte(static_cast<std::uint8_t>(records[at + 2])));
    if (records[at + 3] != 0) SetBondAromatic(a, b);
  }
}

}  // namespace ventrolo
