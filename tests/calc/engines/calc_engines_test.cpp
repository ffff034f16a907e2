// The calculation engines beside the program, through their wrappers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/optimize3d/optimize3d_dll.h"
#include "calc/physchem/kovri_dll.h"
#include "calc/physchem/subst_constants_dll.h"
#include "calc/props/props_dll.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "support/sample_molecules.h"
#include "system/temp_files.h"

namespace ventrolo {
namespace {

// Ethanol, 2-hydroxypyridine and (R)-alanine as drawn: the last with a wedge at its centre.
constexpr const char* kEthanol = test::kEthanolRecord;

constexpr const char* kHydroxypyridine = R"(2-hydroxypyridine

  7  7  0  0  0  0  0  0  0  0999 V2000
    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990   -2.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -3.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -2.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990   -0.7500    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  2  0
  3  4  1  0
  4  5  2  0
  5  6  1  0
  6  7  2  0
  7  2  1  0
M  END
$$$$
)";

std::unique_ptr<TSDFMolecule> Read(const char* text) {
  auto molecule = MoleculeFromSDText(text, sd_text_option::kNoSizeAndKekule);
  EXPECT_TRUE(molecule) << TakeLastErrorText();
  return molecule;
}

TEST(CalcEngines, PropertyLibraryListsAndCalculates) {
  const TVentroloPropsDLL library;
  ASSERT_EQ(library.PropertyCount(), 3);
  EXPECT_EQ(library.GetPropertyKey(0), "logp");
  EXPECT_EQ(library.GetPropertyName(2), "Polar surface area");
  EXPECT_EQ(library.GetPropertyItem(3), "");
  const auto menu = library.BuildPropertyMenu(700);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[1].caption, "Molar refractivity");
  EXPECT_EQ(menu[2].command, 702);
  const auto ethanol = Read(kEthanol);
  EXPECT_EQ(library.CalculateProperty(0, *ethanol), "-0.00");
  EXPECT_EQ(library.CalculateProperty(2, *ethanol), "20.23 \xC5\xB2");
  EXPECT_FALSE(library.CalculateProperty(7, *ethanol));
  // The library makes no stereo marks: the error entry answers the program's own text.
  EXPECT_FALSE(library.HasStereoMarks());
  EXPECT_EQ(library.GetSMCount(1), -1);
  EXPECT_EQ(library.GetLastSMErrorText(), kNoStereoMarksText);
}

TEST(CalcEngines, CalculatorAnswersWhatItHasAndNothingElse) {
  const TKovriDLL calculator;
  ASSERT_TRUE(calculator.Loaded());
  const auto ethanol = Read(kEthanol);
  EXPECT_NEAR(*calculator.LogP(*ethanol), -0.0014, 1e-4);
  EXPECT_NEAR(*calculator.PolarSurface(*ethanol), 20.23, 1e-2);
  // Joback: 198 + CH3 23.58 + CH2 22.88 + OH 92.88; the measured value is 351.4 K.
  EXPECT_NEAR(*calculator.BoilingPoint(*ethanol), 337.34, 1e-2);
  EXPECT_TRUE(calculator.CalculateBoilingPoint(*ethanol, 0));
  // Delaney's equation from logP, weight, rotatable bonds and aromatic proportion; measured 1.10.
  EXPECT_NEAR(*calculator.Solubility(*ethanol), 0.16 - 0.63 * -0.0014 - 0.0062 * 46.069, 1e-3);
  // No pKa, logD or naming: those entries are not there.
  EXPECT_EQ(calculator.Entry("pKa_CalculatepKa"), nullptr);
  EXPECT_EQ(calculator.Entry("LogD_CalcLogDMolFile"), nullptr);
  EXPECT_EQ(calculator.Entry("NoSuchEntry"), nullptr);
  EXPECT_TRUE(calculator.SetParentWindow(0));
}

TEST(CalcEngines, SubstituentConstantsComeFromTheCalculatorAndLeaveNoFile) {
  const TSubstConstantsDll library;
  EXPECT_TRUE(UseKovriLib());
  T3DCoordMolecule nitro;
  for (const char* symbol : {"R", "N", "O", "O"}) nitro.AddAtom(symbol);
  nitro.SetBondCode(1, 2, BondWrite::Replace, 1);
  nitro.SetBondCode(2, 3, BondWrite::Replace, 2);
  nitro.SetBondCode(2, 4, BondWrite::Replace, 1);
  nitro.SetAtomCharge(2, 1);
  nitro.SetAtomCharge(4, -1);
  const auto before = std::distance(std::filesystem::directory_iterator(sys::PrivateTempFolder()), {});
  const auto sigma = library.CalculateForMolecule(nitro, 0);
  ASSERT_TRUE(sigma) << library.GetLastErrorText();
  EXPECT_DOUBLE_EQ((*sigma)[physchem_entries::kSigmaMeta], 0.71);
  EXPECT_DOUBLE_EQ((*sigma)[physchem_entries::kSigmaPara], 0.78);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sys::PrivateTempFolder()), {}), before);
  // Ethanol is no substituent of the table.
  EXPECT_FALSE(library.CalculateForMolecule(*Read(kEthanol), 0));
  // The calculator serves, so its icon and title are shown.
  const TLibraryIconAndTitle shown = library.GetLibraryIconAndTitle();
  EXPECT_EQ(shown.Icon.substr(0, 4), "\x89PNG");
  EXPECT_EQ(shown.Title, "Physico-chemical property calculator");
}

TEST(CalcEngines, TautomerFormsComeBackAsMolecules) {
  const TTautFormsDll library;
  std::int32_t found = -5;
  ASSERT_TRUE(library.CheckTautomers(*Read(kEthanol), 0, false, found));
  EXPECT_EQ(found, 1);
  const auto pyridone = Read(kHydroxypyridine);
  ASSERT_TRUE(library.CheckTautomers(*pyridone, 0, true, found));
  EXPECT_GE(found, 2);
  const auto forms = library.Forms(*pyridone, 0);
  EXPECT_EQ(static_cast<std::int32_t>(forms.size()), found);
  for (const auto& form : forms) EXPECT_EQ(form->Count(), pyridone->Count());
  EXPECT_EQ(library.CallEntry4(0), 1);
}

TEST(CalcEngines, OptimiserKeepsTheAtomsSentFirstAndRepeatsItself) {
  T3DOptimizeDLL library;
  ASSERT_TRUE(library.Loaded());
  const auto pyridone = Read(kHydroxypyridine);
  ASSERT_TRUE(CheckMoleculeFor3DOptimization(*pyridone, false));
  std::string first;
  for (int run = 0; run < 2; ++run) {
    auto coords = T3DCoordMolecule::CreateFromMolecule(pyridone.get());
    pyridone->GetCoordsTo(*coords);
    std::unique_ptr<T3DCoordMolecule> result;
    ASSERT_TRUE(library.Optimize(*coords, 0, &result)) << library.GetLastErrorText();
    ASSERT_EQ(coords->CoordCount(), 7);
    // The five hydrogens come after the seven atoms sent, each bound to one of them.
    ASSERT_EQ(result->Count(), 12);
    for (int atom = 8; atom <= 12; ++atom) {
      EXPECT_EQ(result->GetAtomSymbol(atom), "H ");  // symbols are two characters wide
      EXPECT_LE(result->FirstNeighbour(atom), 7);
    }
    // The ring's C-N bond in Å.
    const auto at = [&](int atom, int axis) { return coords->Coords[static_cast<std::size_t>(3 * (atom - 1) + axis)]; };
    const float cn = std::hypot(at(2, 0) - at(7, 0), at(2, 1) - at(7, 1), at(2, 2) - at(7, 2));
    EXPECT_NEAR(cn, 1.34, 0.05);
    std::string bytes(reinterpret_cast<const char*>(coords->Coords.data()), coords->Coords.size() * sizeof(float));
    if (run == 0)
      first = bytes;
    else
      EXPECT_EQ(bytes, first);
  }
}

}  // namespace
}  // namespace ventrolo
