#include "cdx_sample.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"

namespace ventrolo::test {

void RegisterCdxKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

void AddMoleculeFromMolfile(TPicture& picture, std::string_view molfile) {
  TPicture scratch(nullptr, picture.Resolution());
  TMemStream in(molfile);
  std::unique_ptr<TEdMol> mol = ReadEdMolMolfileStream(in, scratch, false);
  ASSERT_TRUE(mol);
  mol.release()->InsertIntoPicture(scratch, -1);
  ResizeOnImport(scratch, true, false);
  picture.AddPicture(scratch);
}

}  // namespace ventrolo::test
