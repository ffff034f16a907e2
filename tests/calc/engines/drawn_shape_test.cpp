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

TEST(DrawnShape, TheShapeKeepsTheCentresConfiguration) {
  RegisterDocument();
  RegisterEdMol();
  RegisterInchiEngine();
  TPicture page(nullptr, 300);
  TMemStream text(kAlanine);
  std::unique_ptr<TEdMol> read = ReadEdMolMolfileStream(text, page, false);
  ASSERT_NE(read, nullptr);
  TEdMol& mol = *read;
  page.Insert(std::move(read));
  const std::string before = InchiOfPage(page);
  ASSERT_NE(before.find("/t2-/m0/s1"), std::string::npos) << before;

  T3DOptimizeDLL library;
  std::string why;
  const auto shape = ShapeDrawnMolecule(mol, library, why);
  ASSERT_TRUE(shape) << why;
  ASSERT_TRUE(Apply3DMolInfo(mol, *shape));
  const TEdAtom& a = *mol.Atoms().At(0);
  const TEdAtom& b = *mol.Atoms().At(1);
  const float bond = std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
  float depth = 0;
  for (const TEdAtom* atom : mol.Atoms()) depth = std::max(depth, std::abs(atom->Z));
  EXPECT_GT(depth, 0.2f * bond) << "the atoms have depth";
  EXPECT_EQ(InchiOfPage(page), before);
}

}  // namespace
}  // namespace ventrolo
