#include <gtest/gtest.h>

#include <cmath>

#include "base/mem_stream.h"
#include "base/prompt.h"
#include "chem/elements/element_table.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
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
#include "ports/port/graph_port.h"
#include "support/drawing_sandbox.h"

namespace ventrolo::test {
namespace {

using CdxWriter = DrawingSandbox;

TEST_F(CdxWriter, WritesTheHeaderAndReadsBackTheSameCompound) {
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
  while (pos + 2 <= bytes.size()) {
    const std::uint16_t tag = LittleWordAt(bytes, pos);
    pos += 2;
    if (tag & cdx::kObjectBit) {
      pos += 4;
    } else if (tag != 0) {
      const std::size_t length = LittleWordAt(bytes, pos);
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

TEST_F(CdxWriter, WritesThePageSizeAndKeepsBondSizesLabelFontsAndTexts) {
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

/// A memory stream that refuses every write past a size, as a full disk does.
class TCappedStream : public TMemStream {
 public:
  explicit TCappedStream(std::size_t cap) : cap_(cap) {}

 protected:
  bool DoWrite(const void* buffer, std::size_t count) override {
    if (static_cast<std::size_t>(GetPos()) + count > cap_) return false;
    return TMemStream::DoWrite(buffer, count);
  }

 private:
  std::size_t cap_;
};

TEST_F(CdxWriter, HydrogenCountsThatTheValenceDoesNotGiveTravelWithTheAtom) {
  // A boron held at one bond with no hydrogens, as boronic acid drawings leave it, beside a methyl radical
  // held at three.
  constexpr std::string_view kHeldAtoms =
      "\n  held\n\n  4  2  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.0000    0.0000    0.0000 B   0  0  0  0  0  1  0  0  0  0  0  0\n"
      "    0.0000    2.0000    0.0000 C   0  0  0  0  0  3  0  0  0  0  0  0\n"
      "    1.0000    2.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0  0  0  0\n  3  4  1  0  0  0  0\nM  END\n";
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kHeldAtoms);
  const TEdMol& mol = *Molecules(picture)[0];
  ASSERT_EQ(mol.Atoms().At(1)->Hydrogens, 0);
  ASSERT_EQ(mol.Atoms().At(2)->Hydrogens, 2);
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  TMemStream in(out.ToString());
  const std::unique_ptr<TPicture> back = ImportCDX(in, "out.cdx", false);
  ASSERT_TRUE(back);
  std::vector<int> hydrogens;
  for (const TEdMol* read : Molecules(*back))
    for (std::int32_t i = 0; i < read->Atoms().Count(); ++i) hydrogens.push_back(read->Atoms().At(i)->Hydrogens);
  EXPECT_EQ(hydrogens, (std::vector<int>{3, 0, 2, 1}));
}

TEST_F(CdxWriter, AStreamThatFailsIsReported) {
  TPicture picture(nullptr, 300);
  AddMolecule(picture, kChargedMolfile);
  TMemStream out;
  out.Error(1);
  EXPECT_FALSE(ExportCDX(out, picture, "out.cdx", false));
  // A file cut anywhere, also in the font and colour tables or the end tags after the objects, is no success.
  TMemStream whole;
  ASSERT_TRUE(ExportCDX(whole, picture, "out.cdx", false));
  const std::size_t size = whole.ToString().size();
  for (std::size_t cap = 0; cap < size; ++cap) {
    TCappedStream capped(cap);
    EXPECT_FALSE(ExportCDX(capped, picture, "out.cdx", false)) << "cut at " << cap << " of " << size;
  }
  TCappedStream roomy(size);
  EXPECT_TRUE(ExportCDX(roomy, picture, "out.cdx", false));
}

TEST_F(CdxWriter, QueryFeaturesAreNotedOnceUnlessQuiet) {
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  const std::vector<TEdMol*> mols = Molecules(*document->CurrentPicture());
  ASSERT_EQ(mols.size(), 1u);
  int notes = 0;
  const MessageBoxRoutine saved =
      SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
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
  // A file that cannot be made is a failed export.
  EXPECT_FALSE(filter.Export(folder / "missing" / "x.cdx", document.get(), {.quiet = true}));
  SetMessageBoxFunc(saved);
}

TEST_F(CdxWriter, ADamagedCopyGivesTheWholeStructureOrTheReadError) {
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

/// One object of the CDX bytes: its tag, id and own properties in file order.
struct TCdxObject {
  std::uint16_t Tag = 0;
  std::int32_t Id = 0;
  std::vector<std::pair<std::uint16_t, std::string>> Props;

  const std::string* Find(std::uint16_t tag) const {
    for (const auto& [t, data] : Props)
      if (t == tag) return &data;
    return nullptr;
  }
  std::uint16_t Word(std::uint16_t tag) const {
    const std::string* data = Find(tag);
    return data && data->size() >= 2 ? LittleWordAt(*data, 0) : 0xFFFF;
  }
};

/// The document's objects in file order; the document's own properties go to a first entry of tag 0.
std::vector<TCdxObject> Objects(const std::string& bytes) {
  std::vector<TCdxObject> objects(1);
  std::vector<std::size_t> open{0};
  std::size_t pos = cdx::kHeaderSize;
  while (pos + 2 <= bytes.size()) {
    const std::uint16_t tag = LittleWordAt(bytes, pos);
    pos += 2;
    if (tag & cdx::kObjectBit) {
      objects.push_back({tag, Int32(bytes.substr(pos, 4)), {}});
      open.push_back(objects.size() - 1);
      pos += 4;
    } else if (tag == 0) {
      if (open.size() > 1) open.pop_back();
    } else {
      const std::size_t length = LittleWordAt(bytes, pos);
      pos += 2;
      objects[open.back()].Props.emplace_back(tag, bytes.substr(pos, length));
      pos += length;
    }
  }
  return objects;
}

std::vector<const TCdxObject*> OfTag(const std::vector<TCdxObject>& objects, std::uint16_t tag) {
  std::vector<const TCdxObject*> found;
  for (const TCdxObject& object : objects)
    if (object.Tag == tag) found.push_back(&object);
  return found;
}

/// The colour table's entries as 24-bit colours, after its count word.
std::vector<TColor> ColorTable(const TCdxObject& document) {
  const std::string* data = document.Find(cdx::kColorTable);
  std::vector<TColor> colors;
  if (!data) return colors;
  const auto word = [&](std::size_t at) { return static_cast<unsigned char>((*data)[at + 1]); };
  for (std::size_t at = 2; at + 6 <= data->size(); at += 6)
    colors.push_back(RGBColor(word(at), word(at + 2), word(at + 4)));
  return colors;
}

TEST_F(CdxWriter, ShapesChooseTheirObjectsAndColourIndicesAsThePortGivesThem) {
  const TColor red = RGBColor(255, 0, 0);
  TPicture picture(nullptr, 300);
  TPenStyle* black = picture.AddStyleAs(TPenStyle(TGrPenInfo{6, kPenSolid, 0}));
  TPenStyle* dashed = picture.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenDash, red}));
  TBrushStyle* blackFill = picture.AddStyleAs(TBrushStyle(TGrBrushInfo{kBrushSolid, 0}));
  TBrushStyle* redFill = picture.AddStyleAs(TBrushStyle(TGrBrushInfo{kBrushSolid, red}));
  picture.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 100, 100, black, blackFill));
  picture.Insert(std::make_unique<TDrawRect>(&picture, 200, 0, 300, 100, black, redFill));
  const std::vector<TRPoint> zigzag{{0, 200}, {50, 250}, {100, 200}};
  picture.Insert(std::make_unique<TDrawPolyline>(&picture, zigzag, dashed, nullptr));
  for (const TGraphStyle* style : std::initializer_list<const TGraphStyle*>{black, dashed, blackFill, redFill})
    picture.ReleaseStyle(style);

  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::vector<TCdxObject> objects = Objects(out.ToString());
  // The page takes the first id; the first drawn object the second, with z-order 1.
  const std::vector<const TCdxObject*> pages = OfTag(objects, cdx::kPage);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->Id, 1);
  EXPECT_EQ(pages[0]->Find(cdx::kPageWidth), nullptr) << "a picture on no page has no page size";
  const std::vector<const TCdxObject*> curves = OfTag(objects, cdx::kCurve);
  ASSERT_EQ(curves.size(), 4u);
  EXPECT_EQ(curves[0]->Id, 2);
  EXPECT_EQ(curves[0]->Word(cdx::kZOrder), 1);

  // A fill of the pen's colour under a solid pen is one filled curve with the pen's width, black index 3.
  EXPECT_EQ(curves[0]->Word(cdx::kCurveType), cdx::kCurveClosed | cdx::kCurveFilled);
  EXPECT_EQ(Int32(*curves[0]->Find(cdx::kLineWidth)), cdx::UnitsToCoord(6));
  EXPECT_EQ(curves[0]->Word(cdx::kForeColor), 3);
  // Another fill colour: a filled curve without width in the first new colour, then the black outline.
  EXPECT_EQ(curves[1]->Word(cdx::kCurveType), cdx::kCurveClosed | cdx::kCurveFilled);
  EXPECT_EQ(Int32(*curves[1]->Find(cdx::kLineWidth)), 0);
  EXPECT_EQ(curves[1]->Word(cdx::kForeColor), 4);
  EXPECT_EQ(curves[2]->Word(cdx::kCurveType), cdx::kCurveClosed);
  EXPECT_EQ(curves[2]->Word(cdx::kForeColor), 3);
  // A dashed polyline.
  EXPECT_EQ(curves[3]->Word(cdx::kCurveType), cdx::kCurveDashed);
  EXPECT_EQ(curves[3]->Word(cdx::kLineType), cdx::kLineDashed);
  EXPECT_EQ(curves[3]->Word(cdx::kForeColor), 4);

  // Background white (no page), then black and red in the order of first use.
  EXPECT_EQ(ColorTable(objects[0]), (std::vector<TColor>{0xFFFFFF, 0, red}));
}

TEST_F(CdxWriter, AGroupTravelsAsAGroupAndATurnedTextWithItsAngle) {
  TPicture picture(nullptr, 300);
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenSolid, 0}));
  picture.Insert(std::make_unique<TDrawLine>(&picture, 0, 0, 100, 0, pen, nullptr));
  picture.Insert(std::make_unique<TDrawLine>(&picture, 0, 50, 100, 50, pen, nullptr));
  picture.ReleaseStyle(pen);
  ASSERT_NE(TDrawGroup::GroupAll(picture), nullptr);
  TGrFontInfo font{20, 0, 0, "Arial"};
  TGraphObject* text =
      picture.Insert(CreateTextObjectFromString(picture, "heat", {0, 500, 400, 600}, font, false, nullptr));
  // A quarter turn.
  text->Rotate({0, 500}, 1.0f, 0.0f);

  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::vector<TCdxObject> objects = Objects(out.ToString());
  const std::vector<const TCdxObject*> groups = OfTag(objects, cdx::kGroup);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->Find(cdx::kZOrder), nullptr) << "a group opens with its bare tag";
  // The lines paint as curves of their points.
  EXPECT_EQ(OfTag(objects, cdx::kGraphic).size() + OfTag(objects, cdx::kCurve).size(), 2u);
  const std::vector<const TCdxObject*> texts = OfTag(objects, cdx::kText);
  ASSERT_FALSE(texts.empty());
  const std::string* angle = texts[0]->Find(cdx::kRotationAngle);
  ASSERT_NE(angle, nullptr) << "a turned text gives its angle";
  EXPECT_EQ(std::abs(Int32(*angle)), 90 << 16);

  TMemStream in(out.ToString());
  const std::unique_ptr<TPicture> back = ImportCDX(in, "out.cdx", false);
  ASSERT_TRUE(back);
  const auto* group = dynamic_cast<const TDrawGroup*>(back->Objects().At(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Members.Count(), 2);
}

TEST_F(CdxWriter, AnEmptyPageGivesItsSizeItsColourAndEmptyTables) {
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateTemp();
  TDocumentPage* page = document->AddPage();
  ASSERT_NE(page, nullptr);
  page->Color = RGBColor(255, 255, 204);
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, page->Picture(), "out.cdx", false));
  const std::vector<TCdxObject> objects = Objects(out.ToString());
  ASSERT_EQ(objects.size(), 2u) << "the document and its page alone";
  EXPECT_EQ(objects[1].Tag, cdx::kPage);
  EXPECT_NE(objects[1].Find(cdx::kPageWidth), nullptr);
  EXPECT_NE(objects[1].Find(cdx::kPageHeight), nullptr);
  const std::string* fonts = objects[0].Find(cdx::kFontTable);
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(*fonts, std::string("\x01\0\0\0", 4));
  EXPECT_EQ(ColorTable(objects[0]), (std::vector<TColor>{RGBColor(255, 255, 204), 0}));
}

/// An object that draws one quarter of a circle through the port's arc primitive, as spectra do.
class TQuarterArc : public TGraphObject {
 public:
  explicit TQuarterArc(TPicture& owner) : TGraphObject(kGraphArc, &owner) {}
  void Paint(TGraphPort& port) override {
    port.Pen().SetSolid(3, 0);
    // Counter-clockwise on the screen from the east of the circle round (0, 0) to its north.
    port.Arc(-100, -100, 100, 100, 100, 0, 0, -100);
  }
  TRect GetBoundsRect() const override { return {-100, -100, 100, 100}; }
};

TEST_F(CdxWriter, AnArcDrawnOnThePortTravelsAsACurveAlongIt) {
  TPicture picture(nullptr, 300);
  picture.Insert(std::make_unique<TQuarterArc>(picture));
  TMemStream out;
  ASSERT_TRUE(ExportCDX(out, picture, "out.cdx", false));
  const std::vector<TCdxObject> objects = Objects(out.ToString());
  const std::vector<const TCdxObject*> curves = OfTag(objects, cdx::kCurve);
  ASSERT_EQ(curves.size(), 1u);
  const std::string& points = *curves[0]->Find(cdx::kCurvePoints);
  ASSERT_GT(points.size(), 2u);
  // Every point lies on the circle, in the quarter between east and north (y grows downwards).
  for (std::size_t at = 2; at + 8 <= points.size(); at += 8) {
    const double y = Int32(points.substr(at, 4)) / cdx::kCoordPerUnit;
    const double x = Int32(points.substr(at + 4, 4)) / cdx::kCoordPerUnit;
    EXPECT_NEAR(std::hypot(x, y), 100, 1.5);
    EXPECT_GE(x, -0.5);
    EXPECT_LE(y, 0.5);
  }
}

}  // namespace
}  // namespace ventrolo::test
