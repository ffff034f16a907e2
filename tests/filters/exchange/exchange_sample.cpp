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
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "engines/inchi/inchi_module.h"
#include "filters/cdx/cdx_processor.h"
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

std::pair<int, int> StructureSize(const TPicture& picture) {
  std::pair<int, int> size{0, 0};
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    size.first += mol.Atoms().Count();
    size.second += mol.Bonds().Count();
  });
  return size;
}

std::uint16_t LittleWordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::vector<std::size_t> CdxLengthPositions(std::string_view bytes) {
  constexpr std::size_t kLongLengthBytes = 4;
  const auto word = [&](std::size_t at) -> std::size_t { return LittleWordAt(bytes, at); };
  std::vector<std::size_t> found;
  std::size_t pos = cdx::kHeaderSize;
  while (pos + 4 <= bytes.size()) {
    const std::size_t tag = word(pos);
    pos += 2;
    if (tag & cdx::kObjectBit) {
      pos += 4;
      continue;
    }
    if (tag == 0) continue;
    found.push_back(pos);
    std::size_t length = word(pos);
    pos += 2;
    if (length == cdx::kLongLength) {
      if (pos + kLongLengthBytes > bytes.size()) break;
      length = word(pos) | (word(pos + 2) << 16);
      pos += kLongLengthBytes;
    }
    pos += length;
  }
  return found;
}

}  // namespace ventrolo::test
