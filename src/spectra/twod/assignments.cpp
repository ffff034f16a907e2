#include "spectra/twod/assignments.h"

#include "base/strings.h"
#include "chem/formula/label_molecules.h"
#include "spectra/twod/assignments_old.h"

namespace ventrolo {

namespace {

template <typename T>
std::unique_ptr<T> IfRead(TBaseStream& stream, std::unique_ptr<T> item) {
  return stream.IsOK() ? std::move(item) : nullptr;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

/// Marks of an assignment text, ordered by the numbered-label comparison of both texts.
struct TD2SortedAtomMark {
  std::string First;
  std::string Second;
};

class TD2SortedAtomMarks : public TSortedColl<TD2SortedAtomMark> {
 public:
  TD2SortedAtomMarks() : TSortedColl(10, 10) {}
  int Compare(const TD2SortedAtomMark& a, const TD2SortedAtomMark& b) const override {
    if (const int order = CompareNumberedLabels(a.First, b.First); order != 0) return order;
    return CompareNumberedLabels(a.Second, b.Second);
  }
  void Add(std::string first, std::string second) {
    Insert(std::make_unique<TD2SortedAtomMark>(TD2SortedAtomMark{std::move(first), std::move(second)}));
  }
  void AppendText(std::string& text) const {
    for (const TD2SortedAtomMark* mark : *this) text += "(" + mark->First + ", " + mark->Second + ")";
  }
};

}  // namespace

std::string AtomText(std::string_view label, std::string_view qualifier) {
  std::string text = Trimmed(label);
  const std::string trimmed = Trimmed(qualifier);
  if (!trimmed.empty()) text += "<" + trimmed + ">";
  return text;
}

// ---- Items ----------------------------------------------------------------------------------------------

namespace {

// An atom's stored fields: its number, then its display label when it has one, then its qualifier.
void StoreAtomFields(TBaseStream& stream, std::int32_t atom, const std::string* label, const std::string& qualifier) {
  stream.WriteLong(atom);
  if (label) stream.WriteStr(*label);
  stream.WriteStr(qualifier);
}

void LoadAtomFields(TBaseStream& stream, std::int32_t& atom, std::string* label, std::string& qualifier) {
  atom = stream.ReadLong();
  if (label) *label = LabelOrUnknown(stream.ReadStr());
  qualifier = stream.ReadStr();
}

}  // namespace

void TD2NAtom::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  StoreAtomFields(stream, Atom, nullptr, Qualifier);
}

std::unique_ptr<TD2NAtom> TD2NAtom::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtom>();
  SkipMarkedBlock(stream);
  LoadAtomFields(stream, item->Atom, nullptr, item->Qualifier);
  return IfRead(stream, std::move(item));
}

void TD2NAtomNAtom::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  StoreAtomFields(stream, Atom1, nullptr, Qualifier1);
  StoreAtomFields(stream, Atom2, nullptr, Qualifier2);
}

std::unique_ptr<TD2NAtomNAtom> TD2NAtomNAtom::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtomNAtom>();
  SkipMarkedBlock(stream);
  LoadAtomFields(stream, item->Atom1, nullptr, item->Qualifier1);
  LoadAtomFields(stream, item->Atom2, nullptr, item->Qualifier2);
  return IfRead(stream, std::move(item));
}

void TD2NAtomNAtom2Peaks::Transpose() {
  std::swap(Atom1, Atom2);
  std::swap(Label1, Label2);
  std::swap(Qualifier1, Qualifier2);
}

void TD2NAtomNAtom2Peaks::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  StoreAtomFields(stream, Atom1, &Label1, Qualifier1);
  StoreAtomFields(stream, Atom2, &Label2, Qualifier2);
  Peaks.Store(stream);
}

std::unique_ptr<TD2NAtomNAtom2Peaks> TD2NAtomNAtom2Peaks::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtomNAtom2Peaks>();
  SkipMarkedBlock(stream);
  LoadAtomFields(stream, item->Atom1, &item->Label1, item->Qualifier1);
  LoadAtomFields(stream, item->Atom2, &item->Label2, item->Qualifier2);
  item->Peaks.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NAtom2Peaks::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  StoreAtomFields(stream, Atom, &Label, Qualifier);
  Peaks.Store(stream);
}

std::unique_ptr<TD2NAtom2Peaks> TD2NAtom2Peaks::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NAtom2Peaks>();
  SkipMarkedBlock(stream);
  LoadAtomFields(stream, item->Atom, &item->Label, item->Qualifier);
  item->Peaks.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2NPeak2Atoms::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteLong(Peak);
  Atoms.StoreList(stream);
}

std::unique_ptr<TD2NPeak2Atoms> TD2NPeak2Atoms::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NPeak2Atoms>();
  SkipMarkedBlock(stream);
  item->Peak = stream.ReadLong();
  item->Atoms.LoadList(stream);
  return IfRead(stream, std::move(item));
}

void TD2NPeak2NAtomNAtoms::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteLong(Peak);
  Pairs.Store(stream);
}

std::unique_ptr<TD2NPeak2NAtomNAtoms> TD2NPeak2NAtomNAtoms::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2NPeak2NAtomNAtoms>();
  SkipMarkedBlock(stream);
  item->Peak = stream.ReadLong();
  item->Pairs.Load(stream);
  return IfRead(stream, std::move(item));
}

void TD2Assignment::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteSingle(Dims[0].Value);
  stream.WriteSingle(Dims[1].Value);
  marker.EndBlock();
  for (const TD2DimAssignment& dim : Dims) {
    stream.WriteLong(dim.Atom);
    stream.WriteStr(dim.Label);
    stream.WriteStr(dim.Qualifier);
    stream.WriteByte(dim.Flag);
  }
  stream.WriteLong(Peak);
}

std::unique_ptr<TD2Assignment> TD2Assignment::Load(TBaseStream& stream) {
  auto item = std::make_unique<TD2Assignment>();
  TReadBlockBounds values;
  if (EnterBlockWithData(stream, values)) {
    SkipMarkedBlock(stream);
    item->Dims[0].Value = stream.ReadSingle();
    item->Dims[1].Value = stream.ReadSingle();
    EndReadBlockAt(stream, values);
  }
  for (TD2DimAssignment& dim : item->Dims) {
    dim.Atom = stream.ReadLong();
    dim.Label = stream.ReadStr();
    dim.Qualifier = stream.ReadStr();
    dim.Flag = stream.ReadByte();
  }
  item->Peak = stream.ReadLong();
  return IfRead(stream, std::move(item));
}

// ---- Adding ---------------------------------------------------------------------------------------------

void TD2NAtomNAtom2PeaksList::AddPeak(std::int32_t atom1, std::string_view label1, std::string_view qualifier1,
                                      std::int32_t atom2, std::string_view label2, std::string_view qualifier2,
                                      std::int32_t peak) {
  TD2NAtomNAtom2Peaks key;
  key.Atom1 = atom1;
  key.Label1 = LabelOrUnknown(std::string(label1));
  key.Qualifier1 = qualifier1;
  key.Atom2 = atom2;
  key.Label2 = LabelOrUnknown(std::string(label2));
  key.Qualifier2 = qualifier2;
  FindOrAdd(std::move(key)).Peaks.AddValue(peak);
}

void TD2NAtom2PeaksList::AddPeak(std::int32_t atom, std::int32_t peak, std::string_view label,
                                 std::string_view qualifier) {
  TD2NAtom2Peaks key;
  key.Atom = atom;
  key.Label = LabelOrUnknown(std::string(label));
  key.Qualifier = qualifier;
  FindOrAdd(std::move(key)).Peaks.AddValue(peak);
}

void TD2NPeak2NAtomNAtomsList::AddPair(std::int32_t peak, std::int32_t atom1, std::string_view qualifier1,
                                       std::int32_t atom2, std::string_view qualifier2) {
  TD2NPeak2NAtomNAtoms key;
  key.Peak = peak;
  FindOrAdd(std::move(key)).Pairs.FindOrAdd({atom1, std::string(qualifier1), atom2, std::string(qualifier2)});
}

void TD2NPeak2AtomsList::AddAtom(std::int32_t peak, std::int32_t atom, std::string_view qualifier) {
  TD2NPeak2Atoms key;
  key.Peak = peak;
  FindOrAdd(std::move(key)).Atoms.FindOrAdd({atom, std::string(qualifier)});
}

TD2Assignment& TD2Assignments::Add(const TD2DimAssignment& first, const TD2DimAssignment& second, std::int32_t peak) {
  TD2Assignment key;
  key.Dims = {first, second};
  for (TD2DimAssignment& dim : key.Dims) dim.Value = 0;
  key.Peak = peak;
  if (TD2Assignment* found = Find(key)) {
    for (int d = 0; d < 2; ++d) {
      if (found->Dims[d].Flag != 1) found->Dims[d].Flag = key.Dims[d].Flag;
    }
    return *found;
  }
  return FindOrAdd(std::move(key));
}

// ---- The list -------------------------------------------------------------------------------------------

TD2AssignList::TD2AssignList(const TD2AssignList& source)
    : FirstPeakAtoms(source.FirstPeakAtoms),
      FirstAtomPeaks(source.FirstAtomPeaks),
      SecondPeakAtoms(source.SecondPeakAtoms),
      SecondAtomPeaks(source.SecondAtomPeaks),
      PeakPairs(source.PeakPairs),
      PairPeaks(source.PairPeaks),
      Assignments(source.Assignments) {}

TD2NAtomNAtom2Peaks* TD2AssignList::FindPairPeaks(std::int32_t atom1, std::string_view qualifier1, std::int32_t atom2,
                                                  std::string_view qualifier2) const {
  TD2NAtomNAtom2Peaks key;
  key.Atom1 = atom1;
  key.Qualifier1 = qualifier1;
  key.Atom2 = atom2;
  key.Qualifier2 = qualifier2;
  return PairPeaks.Find(key);
}

TD2NAtom2Peaks* TD2AssignList::FindAtomPeaks(std::int32_t atom, std::string_view qualifier, bool first) const {
  TD2NAtom2Peaks key;
  key.Atom = atom;
  key.Qualifier = qualifier;
  return (first ? FirstAtomPeaks : SecondAtomPeaks).Find(key);
}

TD2NPeak2NAtomNAtoms* TD2AssignList::FindPeakPairs(std::int32_t peak) const {
  TD2NPeak2NAtomNAtoms key;
  key.Peak = peak;
  return PeakPairs.Find(key);
}

TD2NPeak2Atoms* TD2AssignList::FindPeakAtoms(std::int32_t peak, bool first) const {
  TD2NPeak2Atoms key;
  key.Peak = peak;
  return (first ? FirstPeakAtoms : SecondPeakAtoms).Find(key);
}

void TD2AssignList::AssignAtom(std::int32_t peak, bool first, std::int32_t atom, std::string_view label,
                               std::string_view qualifier) {
  (first ? FirstPeakAtoms : SecondPeakAtoms).AddAtom(peak, atom, qualifier);
  (first ? FirstAtomPeaks : SecondAtomPeaks).AddPeak(atom, peak, label, qualifier);
  const TD2DimAssignment assigned{atom, LabelOrUnknown(std::string(label)), std::string(qualifier), 0, 0};
  const TD2DimAssignment open;
  Assignments.Add(first ? assigned : open, first ? open : assigned, peak);
}

void TD2AssignList::AssignPair(std::int32_t peak, const TD2DimAssignment& first, const TD2DimAssignment& second) {
  PeakPairs.AddPair(peak, first.Atom, first.Qualifier, second.Atom, second.Qualifier);
  PairPeaks.AddPeak(first.Atom, first.Label, first.Qualifier, second.Atom, second.Label, second.Qualifier, peak);
  Assignments.Add(first, second, peak);
}

std::string TD2AssignList::AssignmentText(std::int32_t peak) const {
  std::string text;
  TD2SortedAtomMarks marks;
  for (const bool first : {true, false}) {
    const TD2NPeak2Atoms* atoms = FindPeakAtoms(peak, first);
    if (!atoms) continue;
    for (const TD2NAtom* atom : atoms->Atoms) {
      const TD2NAtom2Peaks* entry = FindAtomPeaks(atom->Atom, atom->Qualifier, first);
      // The maps are kept in step; an atom without its entry shows as unknown.
      const std::string shown = entry ? AtomText(entry->Label, entry->Qualifier) : std::string(kUnknownLabel);
      first ? marks.Add(shown, std::string(kUnknownLabel)) : marks.Add(std::string(kUnknownLabel), shown);
    }
  }
  marks.AppendText(text);
  marks.FreeAll();
  if (const TD2NPeak2NAtomNAtoms* pairs = FindPeakPairs(peak)) {
    for (const TD2NAtomNAtom* pair : pairs->Pairs) {
      if (const TD2NAtomNAtom2Peaks* entry =
              FindPairPeaks(pair->Atom1, pair->Qualifier1, pair->Atom2, pair->Qualifier2)) {
        marks.Add(AtomText(entry->Label1, entry->Qualifier1), AtomText(entry->Label2, entry->Qualifier2));
      }
    }
  }
  marks.AppendText(text);
  return text;
}

void TD2AssignList::RebuildAssignments() {
  Assignments.FreeAll();
  const TD2DimAssignment open;
  for (const TD2NAtomNAtom2Peaks* entry : PairPeaks) {
    for (const TD2MarkedInteger* peak : entry->Peaks) {
      Assignments.Add({entry->Atom1, entry->Label1, entry->Qualifier1, 0, 0},
                      {entry->Atom2, entry->Label2, entry->Qualifier2, 0, 0}, peak->Value);
    }
  }
  for (const bool first : {true, false}) {
    for (const TD2NAtom2Peaks* entry : first ? FirstAtomPeaks : SecondAtomPeaks) {
      const TD2DimAssignment atom{entry->Atom, entry->Label, entry->Qualifier, 0, 0};
      for (const TD2MarkedInteger* peak : entry->Peaks) {
        Assignments.Add(first ? atom : open, first ? open : atom, peak->Value);
      }
    }
  }
}

namespace {

void StoreOlderAtoms(TBaseStream& stream, const TD2NPeak2AtomsList& peaks, const TD2NAtom2PeaksList& atoms) {
  TD2NPeak2AtomsListOld olderPeaks;
  for (const TD2NPeak2Atoms* entry : peaks) {
    for (const TD2NAtom* atom : entry->Atoms) olderPeaks.AddAtom(entry->Peak, atom->Atom);
  }
  TD2NAtom2PeaksListOld olderAtoms;
  for (const TD2NAtom2Peaks* entry : atoms) {
    for (const TD2MarkedInteger* peak : entry->Peaks) olderAtoms.AddPeak(entry->Atom, peak->Value, entry->Label);
  }
  olderPeaks.StoreList(stream);
  olderAtoms.StoreList(stream);
}

void LoadOlderAtoms(TBaseStream& stream, bool convert, TD2NPeak2AtomsList& peaks, TD2NAtom2PeaksList& atoms) {
  TD2NPeak2AtomsListOld olderPeaks;
  TD2NAtom2PeaksListOld olderAtoms;
  olderPeaks.LoadList(stream);
  olderAtoms.LoadList(stream);
  if (!convert) return;
  for (const TD2NPeak2AtomsOld* entry : olderPeaks) {
    for (const TD2MarkedInteger* atom : entry->Atoms) peaks.AddAtom(entry->Peak, atom->Value, {});
  }
  for (const TD2NAtom2PeaksOld* entry : olderAtoms) {
    for (const TD2MarkedInteger* peak : entry->Peaks) atoms.AddPeak(entry->Atom, peak->Value, entry->Label, {});
  }
}

}  // namespace

void TD2AssignList::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  for (int block = 1; block <= 6; ++block) marker.BeginBlock();
  marker.EndBlock();
  Assignments.Store(stream);
  marker.EndBlock();
  FirstPeakAtoms.StoreList(stream);
  FirstAtomPeaks.StoreList(stream);
  SecondPeakAtoms.StoreList(stream);
  SecondAtomPeaks.StoreList(stream);
  PeakPairs.StoreList(stream);
  PairPeaks.StoreList(stream);
  marker.EndBlock();
  TD2NPeak2NAtomNAtomsListOld olderPairs;
  for (const TD2NPeak2NAtomNAtoms* entry : PeakPairs) {
    for (const TD2NAtomNAtom* pair : entry->Pairs) olderPairs.AddPair(entry->Peak, pair->Atom1, pair->Atom2);
  }
  TD2NAtomNAtom2PeaksListOld olderPairPeaks;
  for (const TD2NAtomNAtom2Peaks* entry : PairPeaks) {
    for (const TD2MarkedInteger* peak : entry->Peaks) {
      olderPairPeaks.AddPeak(entry->Atom1, entry->Label1, entry->Atom2, entry->Label2, peak->Value);
    }
  }
  olderPairs.StoreList(stream);
  olderPairPeaks.StoreList(stream);
  marker.EndBlock();
  StoreOlderAtoms(stream, SecondPeakAtoms, SecondAtomPeaks);
  marker.EndBlock();
  StoreOlderAtoms(stream, FirstPeakAtoms, FirstAtomPeaks);
  marker.EndBlock();
}

void TD2AssignList::Load(TBaseStream& stream) {
  FirstPeakAtoms.FreeAll();
  FirstAtomPeaks.FreeAll();
  SecondPeakAtoms.FreeAll();
  SecondAtomPeaks.FreeAll();
  PeakPairs.FreeAll();
  PairPeaks.FreeAll();
  Assignments.FreeAll();

  std::array<TReadBlockBounds, 5> blocks{};
  blocks[0] = BeginReadMarkedBlock(stream);
  int level = 0;
  while (level < 4 && stream.IsOK() && EnterBlockWithData(stream, blocks[static_cast<std::size_t>(level + 1)])) ++level;
  if (level == 4) {
    SkipMarkedBlock(stream);
    Assignments.Load(stream);
    EndReadBlockAt(stream, blocks[4]);
  }
  if (level >= 3) {
    FirstPeakAtoms.LoadList(stream);
    FirstAtomPeaks.LoadList(stream);
    SecondPeakAtoms.LoadList(stream);
    SecondAtomPeaks.LoadList(stream);
    PeakPairs.LoadList(stream);
    PairPeaks.LoadList(stream);
    EndReadBlockAt(stream, blocks[3]);
  }
  const bool convert = level < 3;
  if (level >= 2) {
    TD2NPeak2NAtomNAtomsListOld olderPairs;
    TD2NAtomNAtom2PeaksListOld olderPairPeaks;
    olderPairs.LoadList(stream);
    olderPairPeaks.LoadList(stream);
    if (convert) {
      for (const TD2NPeak2NAtomNAtomsOld* entry : olderPairs) {
        for (const TPoint* pair : entry->Points) PeakPairs.AddPair(entry->Peak, pair->X, {}, pair->Y, {});
      }
      for (const TD2NAtomNAtom2PeaksOld* entry : olderPairPeaks) {
        for (const TD2MarkedInteger* peak : entry->Peaks) {
          PairPeaks.AddPeak(entry->Atom1, entry->Label1, {}, entry->Atom2, entry->Label2, {}, peak->Value);
        }
      }
    }
    EndReadBlockAt(stream, blocks[2]);
  }
  if (level >= 1) {
    LoadOlderAtoms(stream, convert, SecondPeakAtoms, SecondAtomPeaks);
    EndReadBlockAt(stream, blocks[1]);
  }
  LoadOlderAtoms(stream, convert, FirstPeakAtoms, FirstAtomPeaks);
  EndReadBlockAt(stream, blocks[0]);
  if (level < 4) RebuildAssignments();
}

}  // namespace ventrolo
