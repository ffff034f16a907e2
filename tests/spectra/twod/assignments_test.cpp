#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/mem_stream.h"
#include "chem/formula/label_molecules.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "spectra/atom_labels.h"
#include "spectra/twod/assignments.h"
#include "spectra/twod/assignments_old.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

TD2DimAssignment Atom(std::int32_t number, std::string label, std::string qualifier = {}) {
  return {number, std::move(label), std::move(qualifier), 0, 0};
}

TEST(AssignmentTextTest, AtomsOfEachDimensionThenThePairs) {
  TD2AssignList list;
  EXPECT_EQ(list.AssignmentText(1), "");
  list.AssignAtom(1, true, 5, "C5", {});
  list.AssignPair(1, Atom(5, "C5"), Atom(12, "H5"));
  EXPECT_EQ(list.AssignmentText(1), "(C5, ?)(C5, H5)");
  list.AssignAtom(2, false, 12, "H5", "a");
  EXPECT_EQ(list.AssignmentText(2), "(?, H5<a>)");
  // Marks sort by their numbered labels: 2C before 10C.
  list.AssignAtom(3, true, 10, "10C", {});
  list.AssignAtom(3, true, 2, "2C", {});
  EXPECT_EQ(list.AssignmentText(3), "(2C, ?)(10C, ?)");
}

TEST(AssignmentMapsTest, KeysAreNumberAndQualifierAndFlagsStaySet) {
  TD2NAtom2PeaksList atoms;
  atoms.AddPeak(5, 1, "C5", {});
  atoms.AddPeak(5, 1, "other", {});
  atoms.AddPeak(5, 2, "", "b");
  ASSERT_EQ(atoms.Count(), 2);
  EXPECT_EQ(atoms.At(0)->Label, "C5");
  EXPECT_EQ(atoms.At(0)->Peaks.Count(), 1);
  EXPECT_EQ(atoms.At(1)->Label, "?");

  TD2Assignments assignments;
  TD2DimAssignment flagged = Atom(1, "C1");
  flagged.Flag = 1;
  assignments.Add(flagged, Atom(2, "H2"), 7);
  assignments.Add(Atom(1, "renamed"), Atom(2, "H2"), 7);
  ASSERT_EQ(assignments.Count(), 1);
  EXPECT_EQ(assignments.At(0)->Dims[0].Flag, 1);
  EXPECT_EQ(assignments.At(0)->Dims[0].Label, "C1");

  TD2NAtomNAtom2PeaksList pairs;
  pairs.AddPeak(3, "C3", {}, 7, "H7", {}, 5);
  pairs.AddPeak(1, "C1", {}, 9, "H9", {}, 6);
  pairs.Transpose();
  EXPECT_EQ(pairs.At(0)->Atom1, 7);
  EXPECT_EQ(pairs.At(0)->Label1, "H7");
  EXPECT_EQ(pairs.At(1)->Atom1, 9);
}

TD2AssignList Sample() {
  TD2AssignList list;
  list.AssignAtom(1, true, 5, "C5", "a");
  list.AssignAtom(2, false, 12, "H5", {});
  list.AssignPair(3, Atom(5, "C5", "a"), Atom(12, "H5"));
  return list;
}

TEST(AssignListFormTest, NewerFormsKeepQualifiersAndCopiesAreIndependent) {
  const TD2AssignList list = Sample();
  TD2AssignList copy(list);
  copy.AssignAtom(9, true, 1, "X", {});
  EXPECT_EQ(list.FindPeakAtoms(9, true), nullptr);

  TD2AssignList source = Sample();
  TMemStream stream;
  source.Store(stream);
  stream.SeekTo(0);
  TD2AssignList read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(read.AssignmentText(1), "(C5<a>, ?)");
  EXPECT_EQ(read.AssignmentText(3), "(C5<a>, H5)");
  EXPECT_EQ(read.Assignments.Count(), 3);
  EXPECT_EQ(Stored(read), Stored(source));
}

/// The older lists of one level: a peak assigned to one atom, and the atom's peak with its label.
void StoreOlderAtomLists(TBaseStream& stream, std::int32_t peak, std::int32_t atom, std::string_view label) {
  TD2NPeak2AtomsListOld peaks;
  peaks.AddAtom(peak, atom);
  TD2NAtom2PeaksListOld atoms;
  atoms.AddPeak(atom, peak, label);
  peaks.StoreList(stream);
  atoms.StoreList(stream);
}

/// What an older writer wrote: only the first blocks hold data, with the older lists.
std::string OlderForm(int level) {
  TMemStream stream;
  TWriteMarker marker(stream);
  marker.BeginBlock();
  if (level >= 1) {
    marker.BeginBlock();
    if (level >= 2) {
      marker.BeginBlock();
      WriteEmptyBlock(stream);
      TD2NPeak2NAtomNAtomsListOld pairs;
      pairs.AddPair(3, 5, 12);
      TD2NAtomNAtom2PeaksListOld pairPeaks;
      pairPeaks.AddPeak(5, "C5", 12, "H5", 3);
      pairs.StoreList(stream);
      pairPeaks.StoreList(stream);
      marker.EndBlock();
    } else {
      WriteEmptyBlock(stream);
    }
    StoreOlderAtomLists(stream, 2, 12, "H5");
    marker.EndBlock();
  } else {
    WriteEmptyBlock(stream);
  }
  StoreOlderAtomLists(stream, 1, 5, "C5");
  marker.EndBlock();
  return stream.ToString();
}

TEST(AssignListFormTest, OlderLayoutsConvertAndAreWrittenBack) {
  for (int level = 0; level <= 2; ++level) {
    const std::string bytes = OlderForm(level);
    TMemStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SeekTo(0);
    TD2AssignList read;
    read.Load(stream);
    ASSERT_TRUE(stream.IsOK()) << level;
    EXPECT_TRUE(stream.AtEnd()) << level;
    EXPECT_EQ(read.AssignmentText(1), "(C5, ?)");
    EXPECT_EQ(read.AssignmentText(2), level >= 1 ? "(?, H5)" : "");
    EXPECT_EQ(read.AssignmentText(3), level >= 2 ? "(C5, H5)" : "");
    EXPECT_EQ(read.Assignments.Count(), 1 + (level >= 1) + (level >= 2));
    const TD2Assignment* first = read.Assignments.At(read.Assignments.Count() - 1);
    if (level == 0) {
      EXPECT_EQ(first->Dims[1].Atom, kOpenAtom);
      EXPECT_EQ(first->Dims[1].Label, "?");
    }
    // Written back in the newest form, the older lists still carry what an older reader needs.
    TMemStream again;
    read.Store(again);
    again.SeekTo(0);
    TD2AssignList reread;
    reread.Load(again);
    EXPECT_EQ(reread.AssignmentText(3), read.AssignmentText(3));
  }
}

TEST(AssignListFormTest, OlderListsCutLongLabelsAndKeepPairsApartByTheirOrder) {
  TD2NAtomNAtom2PeaksListOld pairs;
  pairs.AddPeak(3, "C3", 7, "H7", 5);
  pairs.AddPeak(3, "renamed", 7, "H7", 5);
  pairs.AddPeak(7, "", 3, std::string(300, 'L'), 5);
  ASSERT_EQ(pairs.Count(), 2);
  EXPECT_EQ(pairs.At(0)->Label1, "C3");
  EXPECT_EQ(pairs.At(0)->Peaks.Count(), 1);
  EXPECT_EQ(pairs.At(1)->Label1, "?");

  TMemStream stream;
  pairs.StoreList(stream);
  stream.SeekTo(0);
  TD2NAtomNAtom2PeaksListOld read;
  read.LoadList(stream);
  ASSERT_TRUE(stream.IsOK());
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(1)->Label2, std::string(255, 'L'));

  // Exchanging the dimensions puts (7, H7, 3, C3) after (3, ?, 7, L...) of the other entry.
  read.Transpose();
  EXPECT_EQ(read.At(0)->Atom1, 3);
  EXPECT_EQ(read.At(0)->Label1, std::string(255, 'L'));
  EXPECT_EQ(read.At(1)->Atom1, 7);
  EXPECT_EQ(read.At(1)->Label1, "H7");
  EXPECT_EQ(read.At(1)->Atom2, 3);
  EXPECT_EQ(read.At(1)->Label2, "C3");
}

TEST(AssignListFormTest, NumbersBeyondSixteenBitsFailTheOlderLists) {
  TD2AssignList list;
  list.AssignAtom(40000, true, 5, "C5", {});
  TMemStream stream;
  EXPECT_THROW(list.Store(stream), EFail);
}

std::string& SentText() {
  static std::string text;
  return text;
}

std::uintptr_t FixedLabels(const char* molText, std::int32_t /*reserved*/) {
  SentText() = molText;
  if (std::string_view(molText).find("$$$$") == std::string_view::npos) return 0;
  TAtomNMRLabels labels;
  labels.SetLabel(2, "C2");
  labels.SetLabel(1, "C1a");
  TGMStream stream(64, 0);
  stream.BeginWriteBlock(7);
  labels.Store(stream);
  stream.EndWriteBlock();
  return static_cast<std::uintptr_t>(stream.Handle());
}

std::uintptr_t NotAStreamBlock(const char*, std::int32_t) { return static_cast<std::uintptr_t>(sys::GlobalAlloc(8)); }

TEST(AtomLabelsTest, TheLibraryIsAskedThroughTheModuleTable) {
  EXPECT_THROW(TLabelDLL(), EFail);
  EXPECT_EQ(LibraryPath("/opt/x").filename(), "TAVLIN.DLL");
  EXPECT_EQ(LibraryPath("/opt/x/"), LibraryPath("/opt/x"));

  sys::RegisterBuiltinModule(kAtomLabelLibrary,
                             {{"", kAtomLabelsOrdinal, reinterpret_cast<sys::EntryPoint>(&FixedLabels)}});
  const auto molecule = MoleculeFromSDText(
      "\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0\n"
      "    1.5000    0.0000    0.0000 C   0  0\n  1  2  1  0\nM  END\n$$$$\n",
      0);
  ASSERT_TRUE(molecule);
  auto library = std::make_unique<TLabelDLL>();
  const std::unique_ptr<TAtomNMRLabels> labels = library->GetAtomLabels(*molecule);
  library.reset();
  ASSERT_TRUE(labels);
  EXPECT_EQ(labels->GetLabel(1), "C1a");
  EXPECT_EQ(labels->GetLabel(2), "C2");
  EXPECT_EQ(labels->GetLabel(3), "");
  labels->SetLabel(5, "");
  EXPECT_EQ(labels->Count(), 2);
  labels->SetLabel(1, "");
  EXPECT_EQ(labels->Count(), 1);

  sys::RegisterBuiltinModule(kAtomLabelLibrary,
                             {{"", kAtomLabelsOrdinal, reinterpret_cast<sys::EntryPoint>(&NotAStreamBlock)}});
  TLabelDLL damaged;
  EXPECT_FALSE(damaged.GetAtomLabels(*molecule));
}

TEST(AtomLabelsTest, TheStructureGoesOutAsItStands) {
  sys::RegisterBuiltinModule(kAtomLabelLibrary,
                             {{"", kAtomLabelsOrdinal, reinterpret_cast<sys::EntryPoint>(&FixedLabels)}});
  TLabelDLL library;
  EXPECT_FALSE(library.HasFirstEntry());
  constexpr std::uint32_t kAsDrawn = sd_text_option::kNoSizeAndKekule | sd_text_option::kAllowQueries;
  // Benzene with aromatic bonds, one of them a query bond of any order.
  std::string ring = "\n  test\n\n  6  6  0  0  0  0  0  0  0  0999 V2000\n";
  for (int i = 0; i < 6; ++i)
    ring += fmt::format("{:10.4f}{:10.4f}    0.0000 C   0  0\n", std::cos(i * 1.0472), std::sin(i * 1.0472));
  for (int i = 0; i < 6; ++i) ring += fmt::format("{:3d}{:3d}{:3d}  0\n", i + 1, (i + 1) % 6 + 1, i == 5 ? 8 : 4);
  ring += "M  END\n$$$$\n";
  // A chain longer than the export checks allow.
  std::string chain = "\n  test\n\n300299  0  0  0  0  0  0  0  0999 V2000\n";
  for (int i = 0; i < 300; ++i) chain += fmt::format("{:10.4f}    0.0000    0.0000 C   0  0\n", 1.5 * i);
  for (int i = 1; i < 300; ++i) chain += fmt::format("{:3d}{:3d}  1  0\n", i, i + 1);
  chain += "M  END\n$$$$\n";
  for (const std::string* each : {&ring, &chain}) {
    const std::string& text = *each;
    const auto molecule = MoleculeFromSDText(text, kAsDrawn);
    ASSERT_TRUE(molecule);
    const std::optional<std::string> before = SDFMoleculeToText(molecule.get(), 0);
    EXPECT_TRUE(library.GetAtomLabels(*molecule)) << text.substr(0, 60);
    EXPECT_EQ(SDFMoleculeToText(molecule.get(), 0), before);
    EXPECT_EQ(SentText(), before);
    if (&text == &ring) {
      EXPECT_NE(SentText().find("  1  2  4"), std::string::npos) << SentText();
    }
  }
}

TEST(AtomLabelsTest, LabelTextsCompareByTheirLeadingNumberThenByTheRest) {
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
           {"2", "10"}, {"10", "10a"}, {"10a", "10b"}, {"H", "1"}, {"", "1"}}) {
    EXPECT_EQ(CompareNumberedLabels(a, b), -1) << a << " " << b;
    EXPECT_EQ(CompareNumberedLabels(b, a), 1) << a << " " << b;
  }
  EXPECT_EQ(CompareNumberedLabels("12b", "12b"), 0);
}

TEST(AtomLabelsTest, TheProgramKeepsOneLibraryUntilItIsFreed) {
  FreeAtomLabelLibrary();
  sys::RegisterBuiltinModule(kAtomLabelLibrary,
                             {{"", kAtomLabelsOrdinal, reinterpret_cast<sys::EntryPoint>(&FixedLabels)}});
  TLabelDLL* first = AtomLabelLibrary();
  ASSERT_TRUE(first);
  EXPECT_EQ(AtomLabelLibrary(), first);
  FreeAtomLabelLibrary();
}

}  // namespace
}  // namespace ventrolo::test
