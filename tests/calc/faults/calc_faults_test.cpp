// The wrappers against libraries that misbehave: stand-ins registered under the libraries' file names.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/gm_stream.h"
#include "base/help_files.h"
#include "base/mem_stream.h"
#include "calc/dictionary/dictionary_dll.h"
#include "calc/optimize3d/optimize3d_dll.h"
#include "calc/physchem/subst_constants_dll.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/sdf_molecule.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "system/modules.h"
#include "system/temp_files.h"

namespace ventrolo {
namespace {

namespace oe = optimizer_entries;

// A reply of two atoms for any structure sent.
constexpr std::string_view kTwoAtoms = R"(

  2  1  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
M  END
$$$$
)";

std::uint8_t AnswerTwoAtoms(std::uintptr_t block, std::uintptr_t) {
  TGMStream stream = TGMStream::CreateOnHandle(static_cast<sys::GlobalHandle>(block));
  stream.Truncate();
  stream.Write(kTwoAtoms.data(), kTwoAtoms.size());
  return 1;
}

/// A reply block holding the blob, or with truncate a size field that promises more than the block holds.
std::uintptr_t ReplyBlock(const std::string& data, bool truncate) {
  TGMStream stream(64, 64);
  if (truncate) {
    stream.WriteDWord(1000);
    stream.Write(data.data(), data.size());
  } else {
    WriteBlob(stream, data);
  }
  return static_cast<std::uintptr_t>(stream.Handle());
}

std::string requestSeen;
bool structureSeen = false;
std::string helpFileSeen;
std::int32_t optionSeen = 0;
std::int32_t dictionaryVersion = 5;
bool truncateNextReply = false;
void SeeHelpFile(const char* file) { helpFileSeen = file; }
void SeeOption(std::int32_t option) { optionSeen = option; }
std::uintptr_t ReadDictionary(const char*, std::uintptr_t) { return ReplyBlock("old names", false); }
std::uintptr_t WorkOnStructure(std::uintptr_t request, std::uintptr_t) {
  TGMStream stream = TGMStream::CreateOnHandle(static_cast<sys::GlobalHandle>(request));
  stream.BeginReadBlock();
  requestSeen = stream.ReadBool() ? ReadBlob(stream) : "no data";
  structureSeen = stream.ReadBool();
  stream.EndReadBlock();
  return ReplyBlock("new names", truncateNextReply);
}
std::int32_t DictionaryVersion() { return dictionaryVersion; }

int substCalls = 0;
std::int32_t SubstLastError(char* buffer, std::int32_t size) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "no such group");
  return 0x100;  // a 32-bit answer whose low byte is 0
}
std::int32_t RefuseWindow(std::uintptr_t) { return 0; }
std::int32_t CountSubstCall(const char*, double*) {
  ++substCalls;
  return 1;
}

std::unique_ptr<T3DCoordMolecule> Propane() {
  auto molecule = std::make_unique<T3DCoordMolecule>();
  for (int i = 0; i < 3; ++i) molecule->AddAtom("C");
  molecule->SetBondCode(1, 2, BondWrite::Replace, 1);
  molecule->SetBondCode(2, 3, BondWrite::Replace, 1);
  molecule->SetCoordCount(3);
  for (std::size_t i = 0; i < molecule->Coords.size(); ++i) molecule->Coords[i] = static_cast<float>(i);
  return molecule;
}

TEST(CalcFaults, AReplyWithFewerAtomsLeavesTheCoordinatesAlone) {
  sys::RegisterBuiltinModule(oe::kLibraryFile,
                             {{"MolOptimize3D", 0, reinterpret_cast<sys::EntryPoint>(&AnswerTwoAtoms)}});
  T3DOptimizeDLL library;
  auto molecule = Propane();
  const std::vector<float> before = molecule->Coords;
  EXPECT_FALSE(library.Optimize(*molecule, 0));
  EXPECT_EQ(molecule->Coords, before);
  EXPECT_EQ(molecule->CoordCount(), 3);
}

TEST(CalcFaults, ATautomerLibraryWithoutItsCheckIsNeverCalled) {
  sys::RegisterBuiltinModule(tautomer_entries::kLibraryFile, {});
  const TTautFormsDll bare;
  std::int32_t found = 4;
  EXPECT_FALSE(bare.CheckTautomers(*Propane(), 0, false, found));
  EXPECT_EQ(found, 4);
  EXPECT_TRUE(bare.Forms(*Propane(), 0).empty());
}

TEST(CalcFaults, AnUnreadableDictionaryReplyKeepsTheOldData) {
  sys::RegisterBuiltinModule(dictionary_entries::kLibraryFile,
                             {{"", 1, reinterpret_cast<sys::EntryPoint>(&ReadDictionary)},
                              {"", 2, reinterpret_cast<sys::EntryPoint>(&SeeHelpFile)},
                              {"", 3, reinterpret_cast<sys::EntryPoint>(&WorkOnStructure)},
                              {"", 8, reinterpret_cast<sys::EntryPoint>(&DictionaryVersion)},
                              {"", 16, reinterpret_cast<sys::EntryPoint>(&SeeOption)}});
  SetHelpFile("/help/ventrolo.qch");
  TDictionaryDll dictionary(0);
  ASSERT_EQ(dictionary.Data(), "old names");
  truncateNextReply = true;
  EXPECT_FALSE(dictionary.Execute(Propane().get(), 0));
  EXPECT_EQ(requestSeen, "old names");
  EXPECT_TRUE(structureSeen);
  EXPECT_EQ(helpFileSeen, "/help/ventrolo.qch");
  EXPECT_EQ(dictionary.Data(), "old names");
  truncateNextReply = false;
  EXPECT_TRUE(dictionary.Execute(nullptr, 0));
  EXPECT_FALSE(structureSeen);
  EXPECT_EQ(dictionary.Data(), "new names");
  // A library before version 9 is not given the option; one of 9 gets it as a 32-bit True.
  EXPECT_EQ(optionSeen, 0);
  dictionaryVersion = 9;
  EXPECT_TRUE(dictionary.Execute(nullptr, 0));
  EXPECT_EQ(optionSeen, -1);
  SetHelpFile({});
}

TEST(CalcFaults, TheSubstituentLibraryServesWithoutTheCalculatorAndIsNotAskedWithoutAWindow) {
  sys::RegisterBuiltinModule(kSubstConstantsLibrary,
                             {{"GetLastError", 0, reinterpret_cast<sys::EntryPoint>(&SubstLastError)},
                              {"SetParentWindow", 0, reinterpret_cast<sys::EntryPoint>(&RefuseWindow)},
                              {"CalculateSubstConstants", 0, reinterpret_cast<sys::EntryPoint>(&CountSubstCall)}});
  const std::filesystem::path noCalculator = std::filesystem::temp_directory_path() / "no_calculator";
  std::filesystem::create_directories(noCalculator);
  const TSubstConstantsDll library(noCalculator);
  EXPECT_FALSE(UseKovriLib());
  EXPECT_EQ(library.GetLastErrorText(), "no such group");
  const TLibraryIconAndTitle bare = library.GetLibraryIconAndTitle();
  EXPECT_TRUE(bare.Icon.empty());
  EXPECT_TRUE(bare.Title.empty());
  EXPECT_FALSE(library.CalculateForMolecule(*Propane(), 0));
  EXPECT_EQ(substCalls, 0);

  // Without a place for the temporary file the answer is nothing, not an exception.
  const std::filesystem::path temp = sys::PrivateTempFolder();
  const std::filesystem::path aside = temp.string() + ".aside";
  std::filesystem::rename(temp, aside);
  std::fclose(std::fopen(temp.c_str(), "w"));
  std::optional<TSigmaConstants> answer;
  EXPECT_NO_THROW(answer = library.CalculateForMolecule(*Propane(), 0));
  EXPECT_FALSE(answer);
  std::filesystem::remove(temp);
  std::filesystem::rename(aside, temp);
}

TEST(CalcFaults, TheSubstituentLibraryShowsItsOwnIconAndATitleCutToItsBuffer) {
  const std::string icon("\x89PNG icon bytes\0with a zero", 27);
  const std::string longTitle(physchem_entries::kTitleBufferSize + 20, 'Z');
  sys::RegisterBuiltinModule(kSubstConstantsLibrary, {},
                             {{sys::ResourceKind::Icon, physchem_entries::kLibraryIconResource, icon},
                              {sys::ResourceKind::String, physchem_entries::kLibraryTitleResource, longTitle},
                              {sys::ResourceKind::String, physchem_entries::kLibraryIconResource, "not the title"}});
  const std::filesystem::path noCalculator = std::filesystem::temp_directory_path() / "no_calculator";
  std::filesystem::create_directories(noCalculator);
  const TSubstConstantsDll library(noCalculator);
  const TLibraryIconAndTitle shown = library.GetLibraryIconAndTitle();
  EXPECT_EQ(shown.Icon, icon);
  EXPECT_EQ(shown.Title, longTitle.substr(0, physchem_entries::kTitleBufferSize - 1));
  sys::RegisterBuiltinModule(kSubstConstantsLibrary, {});
}

TEST(CalcFaults, AShortResultListMovesNoAtom) {
  RegisterDocument();
  RegisterEdMol();
  TPicture page(nullptr, 300);
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  TEdAtom* first = AddEdAtom(page, carbon, nullptr, 10, 20, 0, 1);
  TEdAtom* second = AddEdAtom(page, carbon, first->Owner, 40, 20, 0, 1);
  AddEdSingleBond(first, second, 1);
  T3DMolInfo4Ventrolo info;
  info.Atoms.push_back({1, 2, 3, 0});
  EXPECT_FALSE(Apply3DMolInfo(*first->Owner, info));
  EXPECT_FLOAT_EQ(first->X, 10);
  EXPECT_FLOAT_EQ(second->X, 40);
  info.Atoms.push_back({4, 5, 6, 0});
  EXPECT_TRUE(Apply3DMolInfo(*first->Owner, info));
  EXPECT_FLOAT_EQ(second->Z, 6);
}

TEST(CalcFaults, AnAddedHydrogenThatOverfillsItsPartnerIsTakenBack) {
  RegisterDocument();
  RegisterEdMol();
  TPicture page(nullptr, 300);
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  // Neopentane: the centre has no room for a hydrogen, a methyl has.
  TEdAtom* centre = AddEdAtom(page, carbon, nullptr, 50, 50, 0, 1);
  TEdMol& mol = *centre->Owner;
  for (const auto& [x, y] : {std::pair{20.0f, 50.0f}, {80.0f, 50.0f}, {50.0f, 20.0f}, {50.0f, 80.0f}}) {
    AddEdSingleBond(centre, AddEdAtom(page, carbon, &mol, x, y, 0, 1), 1);
  }
  centre->IncludeState(kStateSelected);
  T3DMolInfo4Ventrolo info;
  for (const TEdAtom* atom : mol.Atoms()) info.Atoms.push_back({atom->X, atom->Y, 0, 0});
  info.Atoms.push_back({55, 55, 1, 1});
  info.Atoms.push_back({10, 50, 1, 2});
  ASSERT_TRUE(Apply3DMolInfo(mol, info));
  ASSERT_EQ(mol.Atoms().Count(), 6);
  const TEdAtom& hydrogen = *mol.Atoms().At(5);
  ASSERT_EQ(hydrogen.Neighbours.Count(), 1);
  EXPECT_EQ(hydrogen.Neighbours.NeighbourAt(0), mol.Atoms().At(1));
  EXPECT_FLOAT_EQ(hydrogen.X, 10);
  EXPECT_TRUE(hydrogen.IsSelected());
  EXPECT_EQ(mol.Bonds().Count(), 5);
  EXPECT_TRUE(centre->ValenceCorrect);
}

TEST(CalcFaults, ResultListReadsBackAndRefusesACountBeyondItsBlock) {
  T3DMolInfo4Ventrolo info;
  info.Atoms = {{1.5f, -2, 3, 0}, {0, 0, 1, 1}};
  TMemStream stream;
  info.Store(stream);
  stream.SeekTo(0);
  const T3DMolInfo4Ventrolo back = T3DMolInfo4Ventrolo::Load(stream);
  ASSERT_EQ(back.Atoms.size(), 2u);
  EXPECT_FLOAT_EQ(back.Atoms[0].Y, -2);
  EXPECT_EQ(back.Atoms[1].AttachedTo, 1);

  TMemStream damaged;
  damaged.BeginWriteBlock(0);
  damaged.WriteLong(1'000'000);
  damaged.EndWriteBlock();
  damaged.SeekTo(0);
  EXPECT_ANY_THROW(T3DMolInfo4Ventrolo::Load(damaged));
}

TEST(CalcFaults, FitnessCheckRefusesACounterIon) {
  auto molecule = Propane();
  EXPECT_EQ(Check3DFitness(*molecule), T3DFitness::Fit);
  molecule->AddAtom("Na");
  EXPECT_EQ(Check3DFitness(*molecule), T3DFitness::SeveralFragments);
}

}  // namespace
}  // namespace ventrolo
