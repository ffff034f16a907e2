#include "spectra/twod/assignments_old.h"

namespace ventrolo {

namespace {

std::int32_t ReadNumber(TBaseStream& stream) { return stream.ReadSmallInt(); }
void WriteNumber(TBaseStream& stream, std::int32_t value) { WriteInt16Field(stream, value, "A peak or atom number"); }

template <typename T>
std::unique_ptr<T> IfRead(TBaseStream& stream, std::unique_ptr<T> item) {
  return stream.IsOK() ? std::move(item) : nullptr;
}

}  // namespace

void TD2NAtomNAtom2PeaksOld::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteNumber(stream, Atom1);
  stream.WriteShortStr(Label1);
  WriteNumber(stream, Atom2);
  stream.WriteShortStr(Label2);
  Peaks.Store(stream);
}

std::unique_ptr<TD2NAtomNAtom2PeaksOld> TD2NAtomNAtom2PeaksOld::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtomNAtom2PeaksOld>();
  SkipMarkedBlock(stream);
  item->Atom1 = ReadNumber(stream);
  item->Label1 = LabelOrUnknown(stream.ReadShortStr());
  item->Atom2 = ReadNumber(stream);
  item->Label2 = LabelOrUnknown(stream.ReadShortStr());
  item->Peaks.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NPeak2NAtomNAtomsOld::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteNumber(stream, Peak);
  Points.Store(stream);
}

std::unique_ptr<TD2NPeak2NAtomNAtomsOld> TD2NPeak2NAtomNAtomsOld::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NPeak2NAtomNAtomsOld>();
  SkipMarkedBlock(stream);
  item->Peak = ReadNumber(stream);
  item->Points.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NAtom2PeaksOld::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteNumber(stream, Atom);
  stream.WriteShortStr(Label);
  Peaks.Store(stream);
}

std::unique_ptr<TD2NAtom2PeaksOld> TD2NAtom2PeaksOld::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtom2PeaksOld>();
  SkipMarkedBlock(stream);
  item->Atom = ReadNumber(stream);
  item->Label = LabelOrUnknown(stream.ReadShortStr());
  item->Peaks.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NPeak2AtomsOld::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteNumber(stream, Peak);
  Atoms.Store(stream);
}

std::unique_ptr<TD2NPeak2AtomsOld> TD2NPeak2AtomsOld::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NPeak2AtomsOld>();
  SkipMarkedBlock(stream);
  item->Peak = ReadNumber(stream);
  item->Atoms.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NAtomNAtom2PeaksListOld::AddPeak(std::int32_t atom1, std::string_view label1, std::int32_t atom2,
                                         std::string_view label2, std::int32_t peak) {
  TD2NAtomNAtom2PeaksOld key;
  key.Atom1 = atom1;
  key.Label1 = LabelOrUnknown(std::string(label1));
  key.Atom2 = atom2;
  key.Label2 = LabelOrUnknown(std::string(label2));
  FindOrAdd(std::move(key)).Peaks.AddValue(peak);
}

void TD2NPeak2NAtomNAtomsListOld::AddPair(std::int32_t peak, std::int32_t x, std::int32_t y) {
  TD2NPeak2NAtomNAtomsOld key;
  key.Peak = peak;
  FindOrAdd(std::move(key)).Points.AddPoint(x, y);
}

void TD2NAtom2PeaksListOld::AddPeak(std::int32_t atom, std::int32_t peak, std::string_view label) {
  TD2NAtom2PeaksOld key;
  key.Atom = atom;
  key.Label = LabelOrUnknown(std::string(label));
  FindOrAdd(std::move(key)).Peaks.AddValue(peak);
}

void TD2NPeak2AtomsListOld::AddAtom(std::int32_t peak, std::int32_t atom) {
  TD2NPeak2AtomsOld key;
  key.Peak = peak;
  FindOrAdd(std::move(key)).Atoms.AddValue(atom);
}

}  // namespace ventrolo
