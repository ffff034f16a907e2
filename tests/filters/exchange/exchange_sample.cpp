#include "exchange_sample.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "engines/inchi/inchi_module.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {

void RegisterExchangeKinds() {
  static const bool registered = [] {
    RegisterDrawingKinds();
    RegisterInchiEngine();
    return true;
  }();
  (void)registered;
}

void AddMolecule(TPicture& picture, std::string_view molfile, float dx, float dy) {
  TPicture scratch(nullptr, picture.Resolution());
  TMemStream in(molfile);
  std::unique_ptr<TEdMol> mol = ReadEdMolMolfileStream(in, scratch, false);
  ASSERT_TRUE(mol);
  mol.release()->InsertIntoPicture(scratch, -1);
  ResizeOnImport(scratch, true, false);
  for (int i = 0; i < scratch.ObjectCount(); ++i) scratch.Objects().At(i)->Move(dx, dy);
  picture.AddPicture(scratch);
}

std::unique_ptr<TGraphDocument> DocumentWith(std::string_view molfile) {
  RegisterExchangeKinds();
  auto document = TGraphDocument::CreateNamed(std::string("sample.vt2"));
  AddMolecule(*document->CurrentPicture(), molfile, 300, 300);
  return document;
}

std::vector<TEdMol*> Molecules(TPicture& picture) {
  std::vector<TEdMol*> out;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i)
    if (auto* mol = dynamic_cast<TEdMol*>(picture.Objects().At(i))) out.push_back(mol);
  return out;
}

void ExpectChargedMolecule(TPicture& picture) {
  const auto mols = Molecules(picture);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& mol = *mols[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  ASSERT_EQ(mol.Bonds().Count(), 2);
  EXPECT_EQ(mol.Atoms().At(0)->MassNumber, 13);
  EXPECT_EQ(mol.Atoms().At(1)->Element->TrimmedSymbol(), "N");
  EXPECT_EQ(mol.Atoms().At(1)->Charge, 1);
  EXPECT_EQ(mol.Bonds().At(0)->Order, kOrderWedge);
  EXPECT_EQ(mol.Bonds().At(1)->Order, kOrderDouble);
}

}  // namespace ventrolo::test
