#include "chem/molecule/data/special_bonds.h"

#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainTag = 0;
constexpr int kBondsDelta = 10;

/// Presence bits of a special bond's block tag.
enum SpecialBondField : std::uint8_t {
  kHasEnd1 = 1,
  kHasEnd2 = 2,
  kHasAuxValue = 4,
  kHasEnd1Label = 8,
  kHasEnd2Label = 16,
  kHasEndFlags = 32,
};

void ReadEnd(TBaseStream& stream, TMolDataAtomsList& end, float& x, float& y, float& z) {
  TMolDataAtomsList atoms(stream);
  end.CopyAtoms(&atoms, false);
  x = stream.ReadSingle();
  y = stream.ReadSingle();
  z = stream.ReadSingle();
}

void WriteEnd(TBaseStream& stream, const TMolDataAtomsList& end, float x, float y, float z) {
  end.Store(stream);
  stream.WriteSingle(x);
  stream.WriteSingle(y);
  stream.WriteSingle(z);
}

}  // namespace

TMolDataSpecialBond::TMolDataSpecialBond(std::int32_t bondCode) : BondCode(bondCode) {}

TMolDataSpecialBond::TMolDataSpecialBond(TBaseStream& stream) {
  std::uint8_t mask = stream.BeginReadBlock();
  if (mask & kHasEnd1) ReadEnd(stream, End1, End1X, End1Y, End1Z);
  if (mask & kHasEnd2) ReadEnd(stream, End2, End2X, End2Y, End2Z);
  BondCode = stream.ReadLong();
  if (mask & kHasAuxValue) AuxValue = stream.ReadLong();
  if (mask & kHasEnd1Label) End1Label = stream.ReadStr();
  if (mask & kHasEnd2Label) End2Label = stream.ReadStr();
  if (mask & kHasEndFlags) EndFlags = stream.ReadByte();
  stream.EndReadBlock();
}

void TMolDataSpecialBond::Store(TBaseStream& stream) const {
  std::uint8_t mask = 0;
  if (End1.GetCount() > 0) mask |= kHasEnd1;
  if (End2.GetCount() > 0) mask |= kHasEnd2;
  if (AuxValue > 0) mask |= kHasAuxValue;
  if (!End1Label.empty()) mask |= kHasEnd1Label;
  if (!End2Label.empty()) mask |= kHasEnd2Label;
  if (EndFlags != 0) mask |= kHasEndFlags;
  stream.BeginWriteBlock(mask);
  if (mask & kHasEnd1) WriteEnd(stream, End1, End1X, End1Y, End1Z);
  if (mask & kHasEnd2) WriteEnd(stream, End2, End2X, End2Y, End2Z);
  stream.WriteLong(BondCode);
  if (mask & kHasAuxValue) stream.WriteLong(AuxValue);
  if (mask & kHasEnd1Label) stream.WriteStr(End1Label);
  if (mask & kHasEnd2Label) stream.WriteStr(End2Label);
  if (mask & kHasEndFlags) stream.WriteByte(EndFlags);
  stream.EndWriteBlock();
}

void TMolDataSpecialBond::SetEnd1Centre(bool centre) {
  EndFlags = static_cast<std::uint8_t>(centre ? EndFlags | kEnd1Centre : EndFlags & ~kEnd1Centre);
}

void TMolDataSpecialBond::SetEnd2Centre(bool centre) {
  EndFlags = static_cast<std::uint8_t>(centre ? EndFlags | kEnd2Centre : EndFlags & ~kEnd2Centre);
}

bool TMolDataSpecialBond::HasMultiAtomPlainEnd() const {
  return (!End1IsCentre() && End1.GetCount() > 1) || (!End2IsCentre() && End2.GetCount() > 1);
}

const TMolDataAtomsList* TMolDataSpecialBond::OtherEndOf(std::uint16_t atom) const {
  if (End1.ContainsAtom(atom)) return &End2;
  return End2.ContainsAtom(atom) ? &End1 : nullptr;
}

TMolDataSpecialBonds::TMolDataSpecialBonds() : TColl(kBondsDelta, kBondsDelta) {}

TMolDataSpecialBonds::TMolDataSpecialBonds(const TMolDataSpecialBonds& source) : TColl(kBondsDelta, kBondsDelta) {
  for (const TMolDataSpecialBond* bond : source) Push(std::make_unique<TMolDataSpecialBond>(*bond));
}

TMolDataSpecialBonds::TMolDataSpecialBonds(TBaseStream& stream) : TColl(kBondsDelta, kBondsDelta) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataSpecialBonds::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TMolDataSpecialBond> TMolDataSpecialBonds::GetItem(TBaseStream& stream) {
  return std::make_unique<TMolDataSpecialBond>(stream);
}

void TMolDataSpecialBonds::PutItem(TBaseStream& stream, const TMolDataSpecialBond* item) const {
  (item ? *item : TMolDataSpecialBond()).Store(stream);
}

std::unique_ptr<TMolDataSpecialBond> TMolDataSpecialBonds::DuplicateItem(const TMolDataSpecialBond& item) {
  return std::make_unique<TMolDataSpecialBond>(item);
}

}  // namespace ventrolo
