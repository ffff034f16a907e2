#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/prompt.h"
#include "chem/elements/element_table.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/cdx/cdx_filter.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/framework/import_text.h"
#include "owl/page_struct.h"
#include "support/drawing_kinds.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

TEST(CdxWriter, WritesTheHeaderAndReadsBackTheSameCompound) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  TGrPenInfo penInfo;
  penInfo.Width = 3;
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
  picture.Insert(std::make_unique<TDrawLine>(&picture, 10, 400, 300, 400, pen, nullptr));
  picture.ReleaseStyle(pen);
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::string bytes = out.ToString();
  ASSERT_GE(bytes.size(), cdx::kHeaderSize);
  EXPECT_EQ(bytes.substr(0, cdx::kHeaderSize), cdx::kHeaderBlock);

  TMemStream in(bytes);
  const std::unique_ptr<TPicture> back = ImportCDX(in, "out.cdx", false);
  ASSERT_TRUE(back);
  ExpectChargedMolecule(*back);
  EXPECT_EQ(back->ObjectCount(), 2);
}

/// Every property of the tag in the CDX bytes, as its raw data.
std::vector<std::string> Properties(const std::string& bytes, std::uint16_t wanted) {
  std::vector<std::string> found;
  std::size_t pos = cdx::kHeaderSize;
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  while (pos + 2 <= bytes.size()) {
    const std::uint16_t tag = word(pos);
    pos += 2;
    if (tag & cdx::kObjectBit) {
      pos += 4;
    } else if (tag != 0) {
      const std::size_t length = word(pos);
      pos += 2;
      if (tag == wanted) found.push_back(bytes.substr(pos, length));
      pos += length;
    }
  }
  return found;
}

std::int32_t Int32(const std::string& data) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

TEST(CdxWriter, WritesThePageSizeAndKeepsBondSizesLabelFontsAndTexts) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateTemp();
  TDocumentPage* page = document->AddPage();
  ASSERT_NE(page, nullptr);
  TPicture& picture = page->Picture();
  AddMolecule(picture, kChargedMolfile);
  TEdMol& mol = *Molecules(picture)[0];
  // The methylene's label in 12-point Times, the double bond with a wide spacing.
  mol.Atoms().At(2)->SetLabel("CH2", false);
  TAtomStyle atomStyle(mol.Atoms().At(2)->Style());
  atomStyle.SetFontName("Times New Roman", 0, 0);
  atomStyle.ScaleSizes(24, 19, 19);
  mol.Atoms().At(2)->SetAtomStyle(atomStyle);
  // The charged nitrogen shows its label NH without a text of its own.
  mol.Atoms().At(1)->SetAtomStyle(atomStyle);
  TBondStyle bondStyle(mol.Bonds().At(1)->Style());
  bondStyle.ScaleSizes(3, 40);
  mol.Bonds().At(1)->SetBondStyle(&bondStyle);
  const std::int32_t wedgeWidth = mol.Bonds().At(0)->Style().Dims[4];
  TGrFontInfo font{20, 0, 0, "Arial"};
  picture.Insert(CreateTextObjectFromString(picture, "heat", {0, 500, 400, 600}, font, false, nullptr));

  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::string bytes = out.ToString();
  const auto width = Properties(bytes, cdx::kPageWidth);
  ASSERT_EQ(width.size(), 1u);
  EXPECT_NEAR(Int32(width[0]) / (4718592.0 / 300), page->PageFormat().pageWidth, 0.01);
  EXPECT_EQ(Properties(bytes, cdx::kPageHeight).size(), 1u);

  TMemStream in(bytes);
  const std::unique_ptr<TPicture> back = ImportCDX(in, "out.cdx", false);
  ASSERT_TRUE(back);
  const auto mols = Molecules(*back);
  ASSERT_EQ(mols.size(), 1u);
  const TEdMol& read = *mols[0];
  const TGrFontInfo& label = read.Atoms().At(2)->Style().SymbolFont->Info();
  EXPECT_EQ(label.Name, "Times New Roman");
  EXPECT_EQ(label.Size, 24);
  EXPECT_EQ(read.Atoms().At(1)->Element->TrimmedSymbol(), "N");
  EXPECT_EQ(read.Atoms().At(1)->Charge, 1);
  EXPECT_EQ(read.Atoms().At(1)->Style().SymbolFont->Info().Name, "Times New Roman");
  EXPECT_NEAR(read.Bonds().At(1)->Style().Dims[0], 40, 1);
  EXPECT_EQ(read.Bonds().At(1)->Style().Pens[1]->Info.Width, 3);
  // A wedge keeps its width through the file.
  EXPECT_NEAR(read.Bonds().At(0)->Style().Dims[4], wedgeWidth, 1);
  bool text = false;
  for (std::int32_t i = 0; i < back->ObjectCount(); ++i)
    if (auto* t = dynamic_cast<TDrawText*>(back->Objects().At(i))) text = t->Text->PlainText() == "heat";
  EXPECT_TRUE(text);
}

TEST(CdxWriter, AStreamThatFailsIsReported) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  TMemStream out;
  out.Error(1);
  EXPECT_FALSE(ExportCDX(out, picture, "out.cdx", false));
}

TEST(CdxWriter, QueryFeaturesAreNotedOnceUnlessQuiet) {
  Sandbox sandbox;
  TempFolder folder;
  RegisterDrawingKinds();
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  const std::vector<TEdMol*> mols = Molecules(*document->CurrentPicture());
  ASSERT_EQ(mols.size(), 1u);
  int notes = 0;
  const MessageBoxRoutine saved =
      SetMessageBoxFunc([&](WindowId, std::string_view text, std::string_view, std::uint32_t) {
        if (text.find("CDX") != std::string_view::npos) ++notes;
        return mb::kIdOk;
      });
  TCDXFilter filter(nullptr);
  EXPECT_TRUE(filter.Export(folder / "plain.cdx", document.get(), {}));
  EXPECT_EQ(notes, 0);
  mols[0]->Bonds().At(0)->SetCustomShape("Any");
  EXPECT_TRUE(filter.Export(folder / "quiet.cdx", document.get(), {.quiet = true}));
  EXPECT_EQ(notes, 0);
  EXPECT_TRUE(filter.Export(folder / "query.cdx", document.get(), {}));
  EXPECT_EQ(notes, 1);
  SetMessageBoxFunc(saved);
}

TEST(CdxWriter, ADamagedCopyGivesTheWholeStructureOrTheReadError) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  AddMolecule(picture, kEthanolMolfile, 0, 300);
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::string bytes = out.ToString();
  TMemStream whole(bytes);
  const std::unique_ptr<TPicture> original = ImportCDX(whole, "out.cdx", false);
  ASSERT_TRUE(original);
  const std::pair<int, int> expected = StructureSize(*original);
  ASSERT_EQ(expected, std::make_pair(6, 4));

  // The file cut at every byte, and the length of every property made shorter or longer: both misalign
  // what follows. A changed tag or value can make another valid drawing, which no reader can tell.
  std::vector<std::string> copies;
  for (std::size_t at = cdx::kHeaderSize; at < bytes.size(); ++at) copies.push_back(bytes.substr(0, at));
  for (const std::size_t at : CdxLengthPositions(bytes)) {
    for (const int change : {-2, -1, 1, 2}) {
      std::string copy = bytes;
      copy[at] = static_cast<char>(static_cast<unsigned char>(copy[at]) + change);
      copies.push_back(std::move(copy));
    }
    std::string zero = bytes;
    zero[at] = 0;
    if (zero != bytes) copies.push_back(std::move(zero));
  }
  int refused = 0;
  for (const std::string& copy : copies) {
    TMemStream in(copy);
    const std::unique_ptr<TPicture> back = ImportCDX(in, "damaged.cdx", false);
    if (!back) {
      ++refused;
      continue;
    }
    EXPECT_EQ(StructureSize(*back), expected) << "copy " << (&copy - copies.data()) << " of " << copies.size();
  }
  EXPECT_GT(refused, static_cast<int>(copies.size()) / 2);
}

}  // namespace
}  // namespace ventrolo::test
