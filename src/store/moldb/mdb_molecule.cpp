#include "store/moldb/mdb_molecule.h"

#include "base/dates.h"

namespace ventrolo {

TMDBMolecule::TMDBMolecule(const TMolecule* source) {
  if (source) Assign(*source, true);
}

std::unique_ptr<TMDBMolecule> TMDBMolecule::CreateCopy(const TMDBMolecule& source) {
  auto copy = std::make_unique<TMDBMolecule>(&source);
  copy->Tag = source.Tag;
  return copy;
}

std::unique_ptr<TMolecule> TMDBMolecule::Clone() const { return CreateCopy(*this); }

void TMDBMolecule::Store(TBaseStream& stream) const {
  TStoreMolecule::Store(stream);
  stream.WriteDWord(Tag);
}

void TMDBMolecule::Load(TBaseStream& stream) {
  TStoreMolecule::Load(stream);
  Tag = stream.ReadDWord();
}

std::unique_ptr<TMolecule> TMDBMoleculeWithXY::Clone() const {
  auto copy = std::make_unique<TMDBMoleculeWithXY>(this);
  copy->Tag = Tag;
  return copy;
}

void TMDBMoleculeWithXY::Store(TBaseStream& stream) const {
  TMDBMolecule::Store(stream);
  for (int atom = 1; atom <= Count(); ++atom) stream.WriteSmallInt(static_cast<std::int16_t>(GetAtomX(atom)));
  for (int atom = 1; atom <= Count(); ++atom) stream.WriteSmallInt(static_cast<std::int16_t>(GetAtomY(atom)));
}

void TMDBMoleculeWithXY::Load(TBaseStream& stream) {
  TMDBMolecule::Load(stream);
  for (int atom = 1; atom <= Count() && stream.IsOK(); ++atom) Atom(atom)->X = stream.ReadSmallInt();
  for (int atom = 1; atom <= Count() && stream.IsOK(); ++atom) Atom(atom)->Y = stream.ReadSmallInt();
}

TMDBMoleculeWithTime::TMDBMoleculeWithTime(const TMolecule* source) : TMDBMoleculeWithXY(source) { Stamp(); }

std::unique_ptr<TMDBMoleculeWithTime> TMDBMoleculeWithTime::CreateCopy(const TMDBMoleculeWithTime* source) {
  auto copy = std::make_unique<TMDBMoleculeWithTime>(source);
  if (source) {
    copy->Tag = source->Tag;
    copy->CreatedTime = source->CreatedTime;
    copy->CreatedDate = source->CreatedDate;
    copy->ModifiedTime = source->ModifiedTime;
    copy->ModifiedDate = source->ModifiedDate;
  }
  return copy;
}

std::unique_ptr<TMolecule> TMDBMoleculeWithTime::Clone() const { return CreateCopy(this); }

void TMDBMoleculeWithTime::Store(TBaseStream& stream) const {
  TMDBMoleculeWithXY::Store(stream);
  stream.WriteDWord(CreatedTime);
  stream.WriteDWord(CreatedDate);
  stream.WriteDWord(ModifiedTime);
  stream.WriteDWord(ModifiedDate);
}

void TMDBMoleculeWithTime::Load(TBaseStream& stream) {
  TMDBMoleculeWithXY::Load(stream);
  CreatedTime = stream.ReadDWord();
  CreatedDate = stream.ReadDWord();
  ModifiedTime = stream.ReadDWord();
  ModifiedDate = stream.ReadDWord();
}

void TMDBMoleculeWithTime::Stamp() {
  Touch();
  CreatedTime = ModifiedTime;
  CreatedDate = ModifiedDate;
}

void TMDBMoleculeWithTime::Touch() {
  ModifiedTime = static_cast<std::uint32_t>(CurrentTimeSeconds());
  ModifiedDate = TodayDayNumber();
}

}  // namespace ventrolo
