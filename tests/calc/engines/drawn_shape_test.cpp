// A drawn structure given its 3D shape keeps its configuration: the drawing's y axis points down and the
// molfile's up, so a turn of y missed on either way would give the enantiomer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/mem_stream.h"
#include "calc/inchi/inchi_dll.h"
#include "calc/optimize3d/drawn_shape.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/stereo/drawings.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "edmol/settings/mol_pref.h"
#include "engines/inchi/inchi_module.h"

namespace ventrolo {
namespace {

/// L-alanine as a molfile, its centre drawn with a hash.
const std::string kAlanine = std::string("L-alanine\n\n") + test::kLAlanineBlock;

std::string InchiOfPage(TPicture& page) {
  TMemStream molfile;
  EXPECT_TRUE(WritePictureMolfile(page, molfile, {}));
  const auto molecule = MoleculeFromSDText(molfile.ToString() + "$$$$\n", sd_text_option::kNoSizeAndKekule);
  if (!molecule) return {};
  TINChI_DLL library;
  TInchi_DllOptions options = TInchi_DllOptions::CreateDefault();
  options.UseDefault = true;
  return library.GetInchiOf(*molecule, options);
}

/// The molfile's structure drawn on a page of its own.
struct TDrawnPage {
  explicit TDrawnPage(const std::string& molfile) {
    RegisterDocument();
    RegisterEdMol();
    TMemStream text(molfile);
    std::unique_ptr<TEdMol> read = ReadEdMolMolfileStream(text, page, false);
    if (read == nullptr) return;
    mol = read.get();
    page.Insert(std::move(read));
  }
  TPicture page{nullptr, 300};
  TEdMol* mol = nullptr;
};

TEST(DrawnShape, TheShapeKeepsTheCentresConfiguration) {
  RegisterInchiEngine();
  TDrawnPage drawnPage(kAlanine);
  ASSERT_NE(drawnPage.mol, nullptr);
  TPicture& page = drawnPage.page;
  TEdMol& mol = *drawnPage.mol;
  const std::string before = InchiOfPage(page);
  ASSERT_NE(before.find("/t2-/m0/s1"), std::string::npos) << before;

  T3DOptimizeDLL library;
  std::string why;
  const auto shape = ShapeDrawnMolecule(mol, library, why);
  ASSERT_TRUE(shape) << why;
  const int drawn = mol.Atoms().Count();
  ASSERT_TRUE(Apply3DMolInfo(mol, *shape));
  // The optimiser's seven hydrogens are drawn, each bound to the atom it belongs to.
  ASSERT_EQ(mol.Atoms().Count(), drawn + 7);
  for (int i = drawn; i < mol.Atoms().Count(); ++i) {
    const TEdAtom& hydrogen = *mol.Atoms().At(i);
    EXPECT_EQ(hydrogen.Element->TrimmedSymbol(), "H");
    ASSERT_EQ(hydrogen.Neighbours.Count(), 1);
    EXPECT_EQ(hydrogen.Neighbours.NeighbourAt(0),
              mol.Atoms().At(shape->Atoms[static_cast<std::size_t>(i)].AttachedTo - 1));
  }
  for (int i = 0; i < drawn; ++i) EXPECT_TRUE(mol.Atoms().At(i)->ValenceCorrect);
  const TEdAtom& a = *mol.Atoms().At(0);
  const TEdAtom& b = *mol.Atoms().At(1);
  const float bond = std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
  float depth = 0;
  for (const TEdAtom* atom : mol.Atoms()) depth = std::max(depth, std::abs(atom->Z));
  EXPECT_GT(depth, 0.2f * bond) << "the atoms have depth";
  EXPECT_EQ(InchiOfPage(page), before);
}

TEST(DrawnShape, WithoutThePreferenceOnlyTheDrawnAtomsMove) {
  TDrawnPage drawnPage(kAlanine);
  ASSERT_NE(drawnPage.mol, nullptr);
  TEdMol& mol = *drawnPage.mol;
  T3DOptimizeDLL library;
  std::string why;
  const auto shape = ShapeDrawnMolecule(mol, library, why);
  ASSERT_TRUE(shape) << why;
  const int drawn = mol.Atoms().Count();
  ASSERT_GT(static_cast<int>(shape->Atoms.size()), drawn);
  GetMolPref().DrawOptimizerHydrogens = false;
  EXPECT_TRUE(Apply3DMolInfo(mol, *shape));
  GetMolPref().DrawOptimizerHydrogens = true;
  EXPECT_EQ(mol.Atoms().Count(), drawn);
  EXPECT_FLOAT_EQ(mol.Atoms().At(0)->Z, shape->Atoms[0].Z);
}

/// Aspirin as drawn, flat: its acetoxy group turns out of the ring's plane in 3D.
const std::string kAspirin =
    "\n"
    "     RDKit          2D\n"
    "\n"
    " 13 13  0  0  0  0  0  0  0  0999 V2000\n"
    "   -3.8123   -1.2868    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -2.6987   -0.2818    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -3.0122    1.1850    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2716   -0.7438    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.1580    0.2612    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.4715    1.7281    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.6420    2.7330    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.0691    2.2711    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.3827    0.8043    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2691   -0.2007    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.5826   -1.6676    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    3.0097   -2.1295    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.4690   -2.6725    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n"
    "  2  3  2  0\n"
    "  2  4  1  0\n"
    "  4  5  1  0\n"
    "  5  6  2  0\n"
    "  6  7  1  0\n"
    "  7  8  2  0\n"
    "  8  9  1  0\n"
    "  9 10  2  0\n"
    " 10 11  1  0\n"
    " 11 12  2  0\n"
    " 11 13  1  0\n"
    " 10  5  1  0\n"
    "M  END\n";

TEST(DrawnShape, TheShapeIsSeenFromWhereNoTwoAtomsHideEachOther) {
  TDrawnPage drawnPage(kAspirin);
  ASSERT_NE(drawnPage.mol, nullptr);
  TEdMol& mol = *drawnPage.mol;
  T3DOptimizeDLL library;
  std::string why;
  const auto shape = ShapeDrawnMolecule(mol, library, why);
  ASSERT_TRUE(shape) << why;
  ASSERT_TRUE(Apply3DMolInfo(mol, *shape));
  const TEdAtoms& atoms = mol.Atoms();
  const float bond =
      std::hypot(atoms.At(0)->X - atoms.At(1)->X, atoms.At(0)->Y - atoms.At(1)->Y, atoms.At(0)->Z - atoms.At(1)->Z);
  float closest = bond;
  for (int i = 0; i < atoms.Count(); ++i) {
    for (int j = i + 1; j < atoms.Count(); ++j) {
      closest = std::min(closest, std::hypot(atoms.At(i)->X - atoms.At(j)->X, atoms.At(i)->Y - atoms.At(j)->Y));
    }
  }
  EXPECT_GT(closest, 0.4f * bond) << "two atoms stand (nearly) on one another on the page";
}

}  // namespace
}  // namespace ventrolo
