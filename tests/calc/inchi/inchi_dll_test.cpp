#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "calc/inchi/inchi_dll.h"
#include "calc/inchi/inchi_input.h"

#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
#include "chem/stereo/stereo_engine.h"
#include "engines/inchi/inchi_module.h"
#include "engines/layout/layout_module.h"
#include "system/modules.h"

namespace ventrolo {
namespace {

class InchiDll : public testing::Test {
 protected:
  void SetUp() override {
    RegisterChemElements();
    RegisterLayoutEngine();
    RegisterInchiEngine();
    options_.UseDefault = true;
  }
  TInchi_DllOptions options_ = TInchi_DllOptions::CreateDefault();
};

/// (S)-alanine, the centre's hash toward the methyl, y growing downward.
std::unique_ptr<TMolecule> Alanine() {
  auto molecule = std::make_unique<TMolecule>();
  const int points[6][2] = {{1500, -1299}, {750, 0}, {-750, 0}, {-1500, -1299}, {-1500, 1299}, {1500, 1299}};
  const char* symbols[6] = {"C", "C", "C", "O", "O", "N"};
  for (int k = 0; k < 6; ++k) {
    TAtom& atom = molecule->AddAtom(symbols[k]);
    atom.X = points[k][0];
    atom.Y = points[k][1];
  }
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kHash);
  molecule->SetBondCode(2, 3, BondWrite::Replace, bond_code::kChainSingle);
  molecule->SetBondCode(3, 4, BondWrite::Replace, bond_code::kChainDouble);
  molecule->SetBondCode(3, 5, BondWrite::Replace, bond_code::kChainSingle);
  molecule->SetBondCode(2, 6, BondWrite::Replace, bond_code::kChainSingle);
  molecule->FitAllHydrogens();
  return molecule;
}

TEST(InchiOptions, TheOptionTextOfTheDefaults) {
  TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
  EXPECT_EQ(options.BuildOptionText(), " /SPXYZ /SAsXYZ /Fb /Fnud /FixSp3bug /NEWPS");
  options.MobileH = false;
  options.Stereo = 2;
  options.MetallBonds = true;
  EXPECT_EQ(options.BuildOptionText(), " /SPXYZ /SAsXYZ /Fb /Fnud /FixSp3bug /FIXEDH /SREL /NEWPS /RECMET");
  const auto& words = options.GetOptionWords();
  EXPECT_EQ(words[0], "/SPXYZ");
  EXPECT_EQ(words[8], "/RECMET");
  EXPECT_TRUE(words[9].empty());
}

TEST(InchiInput, AtomsAreSentAsTheLibraryNamesThem) {
  auto molecule = std::make_unique<TMolecule>();
  molecule->AddAtom("D");
  molecule->AddAtom("CL");
  molecule->AddAtom("C");
  molecule->SetBondCode(3, 1, BondWrite::Replace, bond_code::kChainSingle);
  molecule->SetBondCode(3, 2, BondWrite::Replace, bond_code::kWedge);
  TInchiInput input(*molecule, {});
  const auto& atoms = input.Atoms();
  EXPECT_STREQ(atoms[0].elname, "H");
  EXPECT_EQ(atoms[0].isotopic_mass, 2);
  EXPECT_STREQ(atoms[1].elname, "Cl");
  EXPECT_STREQ(atoms[2].elname, "C");
  EXPECT_EQ(atoms[2].num_bonds, 2);
  EXPECT_EQ(atoms[2].bond_stereo[1], INCHI_BOND_STEREO_SINGLE_1DOWN);
  EXPECT_EQ(atoms[1].bond_stereo[0], INCHI_BOND_STEREO_SINGLE_2DOWN);
  EXPECT_EQ(input.OptionText(), std::string(kInchiOptionSlots, ' '));
}

TEST_F(InchiDll, LAlanineAndItsKey) {
  TINChI_DLL library;
  const std::string inchi = library.GetInchiOf(*Alanine(), options_);
  EXPECT_EQ(inchi, "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1");
  EXPECT_EQ(library.GetInchiKey(inchi, options_), "QNAYBMKLOCPYGJ-REOHCLBHSA-N");
  EXPECT_TRUE(library.GetErrorText().empty());
}

TEST_F(InchiDll, CoordinatesInSpaceKeepTheirHandedness) {
  // L-alanine in 3D without a wedge, as a structure database hands it out: the turned-down y of the drawing
  // must not give the InChI of its mirror image.
  const std::string molfile =
      "\n     RDKit          3D\n\n"
      "  6  5  0  0  0  0  0  0  0  0999 V2000\n"
      "   -1.5037   -0.1771    0.8648 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "   -0.7341   -0.5143   -0.4815 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "   -1.0261    1.0246   -1.1048 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.7147   -0.1820    0.1307 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.5734   -0.3691   -0.7585 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    0.9758    0.2179    1.3494 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\n  2  3  1  0\n  2  4  1  0\n  4  5  2  0\n  4  6  1  0\nM  END\n";
  std::unique_ptr<TTextFile> file = TTextFile::OnText(molfile);
  auto alanine = TSDFMolecule::CreateFromMolfile(*TMolFile::Read(*file, false, nullptr));
  TINChI_DLL library;
  EXPECT_EQ(library.GetInchiOf(*alanine, options_), "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1");
}

TEST_F(InchiDll, AromaticBondsAreWrittenOutFirst) {
  auto benzene = std::make_unique<TMolecule>();
  for (int k = 0; k < 6; ++k) {
    TAtom& atom = benzene->AddAtom("C");
    atom.X = static_cast<int>(1000 * std::cos(k * 1.0472));
    atom.Y = static_cast<int>(1000 * std::sin(k * 1.0472));
  }
  for (int k = 1; k <= 6; ++k) benzene->SetBondCode(k, k % 6 + 1, BondWrite::Replace, bond_code::kAromatic);
  benzene->FitAllHydrogens();
  benzene->Perceive();
  TINChI_DLL library;
  EXPECT_EQ(library.GetInchiOf(*benzene, options_), "InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H");
}

TEST_F(InchiDll, AnInchiBecomesAStructureWithItsStereo) {
  TINChI_DLL library;
  const std::string inchi = "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1";
  std::unique_ptr<TSDFMolecule> molecule = library.MoleculeFromInchi(inchi);
  ASSERT_TRUE(molecule);
  int heavy = 0;
  for (int atom = 1; atom <= molecule->Count(); ++atom) heavy += molecule->IsHydrogenAtom(atom) ? 0 : 1;
  EXPECT_EQ(heavy, 6);
  EXPECT_EQ(library.GetInchiOf(*molecule, options_), inchi);
  EXPECT_FALSE(library.MoleculeFromInchi("InChI=1S/garbage"));
}

/// A stand-in for the library's builds that records the option text it is called with, answers no InChI
/// but a log, and gives back a fixed structure: a carbon-13 by its mass shift with thirteen fluorines.
struct TFakeInchi {
  static inline std::string Options;
  static inline std::string Called;
  static inline std::array<inchi_Atom, 14> Atoms{};

  static int Full(inchi_Input* input, inchi_Output* output) { return Answer("full", input, output); }
  static int Standard(inchi_Input* input, inchi_Output* output) { return Answer("standard", input, output); }
  static int Answer(const char* build, inchi_Input* input, inchi_Output* output) {
    Called = build;
    Options = input->szOptions;
    static char log[] = "the fake log";
    output->szLog = log;
    return inchi_Ret_ERROR;
  }
  static void Free(inchi_Output* /*output*/) {}
  static int Struct(inchi_InputINCHI* /*input*/, inchi_OutputStruct* output) {
    Atoms = {};
    std::strcpy(Atoms[0].elname, "C");
    Atoms[0].isotopic_mass = 10001;
    Atoms[0].num_iso_H[0] = 0;
    Atoms[0].num_bonds = 13;
    for (int k = 1; k < 14; ++k) {
      std::strcpy(Atoms[static_cast<std::size_t>(k)].elname, "F");
      Atoms[0].neighbor[k - 1] = static_cast<AT_NUM>(k);
      Atoms[0].bond_type[k - 1] = INCHI_BOND_TYPE_SINGLE;
    }
    output->atom = Atoms.data();
    output->num_atoms = static_cast<AT_NUM>(Atoms.size());
    return inchi_Ret_OKAY;
  }
  static void FreeStruct(inchi_OutputStruct* /*output*/) {}

  template <typename Function>
  static sys::BuiltinEntry Entry(const char* name, Function function) {
    return {name, 0, reinterpret_cast<sys::EntryPoint>(function)};
  }
  static void Register(bool withStandard) {
    sys::RegisterBuiltinModule(kInchiFullLibrary,
                               {Entry("_GetINCHI@8", &Full), Entry("_FreeINCHI@4", &Free),
                                Entry("_GetStructFromINCHI@8", &Struct), Entry("_FreeStructFromINCHI@4", &FreeStruct)});
    if (withStandard) {
      sys::RegisterBuiltinModule(kInchiStandardLibrary,
                                 {Entry("_GetStdINCHI@8", &Standard), Entry("_FreeStdINCHI@4", &Free)});
    } else {
      sys::RegisterBuiltinModule(kInchiStandardLibrary, {});
    }
  }
};

TEST_F(InchiDll, StandardInchiTakesTheStandardBuildWithNoWordsWhenItIsThere) {
  const std::string words = " /SPXYZ /SAsXYZ /Fb /Fnud /FixSp3bug /NEWPS";
  const struct {
    bool standardBuild;
    bool useDefault;
    const char* called;
    std::string options;
  } cases[] = {
      {true, true, "standard", std::string(kInchiOptionSlots, ' ')},
      {false, true, "full", words + std::string(kInchiOptionSlots - 6, ' ')},
      {true, false, "full", words + std::string(kInchiOptionSlots - 6, ' ')},
  };
  for (const auto& c : cases) {
    TFakeInchi::Register(c.standardBuild);
    TINChI_DLL library;
    TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
    options.UseDefault = c.useDefault;
    EXPECT_EQ(library.GetInchiOf(*Alanine(), options), "");
    EXPECT_EQ(TFakeInchi::Called, c.called);
    EXPECT_EQ(TFakeInchi::Options, c.options);
    EXPECT_EQ(library.GetErrorText(), "the fake log") << "no InChI and no message: the log";
  }
  RegisterInchiEngine();
}

TEST_F(InchiDll, AStructureFromTheLibraryTakesItsMassShiftAndDropsBondsBeyondTwelve) {
  TFakeInchi::Register(false);
  {
    TINChI_DLL library;
    std::unique_ptr<TSDFMolecule> molecule = library.MoleculeFromInchi("InChI=1/fake");
    ASSERT_TRUE(molecule);
    EXPECT_EQ(molecule->Atom(1)->Isotope, 13) << "rounded average mass 12 and a shift of 1";
    EXPECT_EQ(molecule->NeighbourCount(1, true), 12);
    EXPECT_FALSE(library.Message.empty()) << "the message for too many bonds";
  }
  RegisterInchiEngine();
}

}  // namespace
}  // namespace ventrolo
