#include "exchange_sample.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "engines/inchi/inchi_module.h"

namespace ventrolo::test {

void RegisterExchangeKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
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

}  // namespace ventrolo::test
