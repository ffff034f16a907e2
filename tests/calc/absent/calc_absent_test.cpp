// Without the engine objects every calculation fails with a message and nothing else goes wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/exceptions.h"
#include "calc/optimize3d/optimize3d_dll.h"
#include "calc/physchem/kovri_dll.h"
#include "calc/physchem/subst_constants_dll.h"
#include "calc/props/props_dll.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/molecule/coord_molecule.h"

namespace ventrolo {
namespace {

TEST(CalcAbsent, EveryLibraryAnswersItsFailure) {
  // A folder without the engines: the module table finds none of them.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "no_engines";
  std::filesystem::create_directories(empty);
  EXPECT_FALSE(VelsparDllExists(empty));
  EXPECT_THROW(TVentroloPropsDLL{empty}, EFail);
  EXPECT_THROW(TTautFormsDll{empty}, EFail);
  EXPECT_THROW(TSubstConstantsDll{empty}, EFail);
  EXPECT_FALSE(UseKovriLib());
  const TKovriDLL calculator(empty);
  EXPECT_FALSE(calculator.Loaded());
  EXPECT_EQ(calculator.GetLastErrorText(), "");
  T3DCoordMolecule molecule;
  molecule.AddAtom("C");
  EXPECT_FALSE(calculator.LogP(molecule));
  EXPECT_FALSE(calculator.CalculateBoilingPoint(molecule, 0));
  EXPECT_FALSE(calculator.SetParentWindow(0));
  T3DOptimizeDLL optimiser(empty);
  EXPECT_FALSE(optimiser.Optimize(molecule, 0));
  EXPECT_EQ(optimiser.GetLastErrorText(), "Unable to load library MOLSHAPE.DLL");
  EXPECT_FALSE(Optimizer3DExists(empty));
}

}  // namespace
}  // namespace ventrolo
