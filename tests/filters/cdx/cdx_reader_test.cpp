#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/mem_stream.h"
#include "cdx_sample.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/text/draw_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/cdx/cdx_processor.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// Builds CDX bytes item by item.
class CdxBytes {
 public:
  CdxBytes() { s_.Write(cdx::kHeaderBlock.data(), cdx::kHeaderBlock.size()); }
  CdxBytes& Open(std::uint16_t tag, std::int32_t id) {
    s_.WriteWord(tag);
    s_.WriteLong(id);
    return *this;
  }
  CdxBytes& Close() {
    s_.WriteWord(0);
    return *this;
  }
  CdxBytes& Prop(std::uint16_t tag, std::string_view data) {
    s_.WriteWord(tag);
    s_.WriteWord(static_cast<std::uint16_t>(data.size()));
    s_.Write(data.data(), data.size());
    return *this;
  }
  CdxBytes& Word(std::uint16_t tag, std::uint16_t v) { return Prop(tag, Le(v, 2)); }
  CdxBytes& Long(std::uint16_t tag, std::uint32_t v) { return Prop(tag, Le(v, 4)); }
  /// Position in picture units.
  CdxBytes& Point(float x, float y) {
    return Prop(cdx::kPosition, Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(y * 4718592 / 300)), 4) +
                                    Le(static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 4718592 / 300)), 4));
  }
  CdxBytes& Node(std::int32_t id, float x, float y, int element = -1) {
    Open(cdx::kNode, id).Point(x, y);
    if (element >= 0) Word(cdx::kElement, static_cast<std::uint16_t>(element));
    return *this;
  }
  CdxBytes& Label(std::string_view text) {
    return Open(cdx::kText, 900).Prop(cdx::kTextChars, Le(0, 2) + std::string(text)).Close();
  }
  CdxBytes& Bond(std::int32_t id, std::int32_t a, std::int32_t b, std::uint16_t order = 1, std::uint16_t display = 0) {
    return Open(cdx::kBond, id)
        .Long(cdx::kBondBegin, static_cast<std::uint32_t>(a))
        .Long(cdx::kBondEnd, static_cast<std::uint32_t>(b))
        .Word(cdx::kBondOrder, order)
        .Word(cdx::kBondDisplay, display)
        .Close();
  }
  std::string Str() const { return s_.ToString(); }
  static std::string Le(std::uint32_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  }

 private:
  TMemStream s_;
};

std::unique_ptr<TPicture> Read(std::string_view bytes) {
  TMemStream stream(bytes);
  return ImportCDX(stream, "test.cdx", false);
}

std::vector<TEdMol*> Molecules(TPicture& picture) {
  std::vector<TEdMol*> out;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i)
    if (auto* mol = dynamic_cast<TEdMol*>(picture.Objects().At(i))) out.push_back(mol);
  return out;
}

/// Methanamine cation with a carbon-13 and a hidden-label nitrogen, a wedge and a doubled bond.
std::string SmallFragment() {
  CdxBytes b;
  b.Open(cdx::kPage, 1).Open(cdx::kFragment, 2);
  b.Node(10, 100, 100).Word(cdx::kIsotope, 13).Close();
  b.Node(11, 150, 100, 7).Prop(cdx::kCharge, std::string(1, '\x01')).Close();
  b.Node(12, 150, 150).Label("O").Close();
  b.Bond(20, 10, 11, 1, 6).Bond(21, 11, 12).Bond(22, 12, 11).Bond(23, 10, 99);
  b.Close().Close().Close();
  return b.Str();
}

TEST(CdxReader, ReadsAFragmentWithElementChargeIsotopeAndWedge) {
  Sandbox sandbox;
  RegisterCdxKinds();
  const std::unique_ptr<TPicture> picture = Read(SmallFragment());
  ASSERT_TRUE(picture);
  const auto mols = Molecules(*picture);
  ASSERT_EQ(mols.size(), 1u);
  TEdMol& mol = *mols[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  // The repeated pair and the bond to an unknown node are dropped.
  ASSERT_EQ(mol.Bonds().Count(), 2);
  const TEdAtom& carbon = *mol.Atoms().At(0);
  const TEdAtom& nitrogen = *mol.Atoms().At(1);
  const TEdAtom& oxygen = *mol.Atoms().At(2);
  EXPECT_EQ(carbon.Element->TrimmedSymbol(), "C");
  EXPECT_EQ(carbon.MassNumber, 13);
  EXPECT_EQ(nitrogen.Element->TrimmedSymbol(), "N");
  EXPECT_EQ(nitrogen.Charge, 1);
  EXPECT_EQ(oxygen.Element->TrimmedSymbol(), "O");
  const TEdBond& wedge = *mol.Bonds().At(0);
  EXPECT_EQ(wedge.Order, kOrderWedge);
  EXPECT_EQ(wedge.Atom1, &carbon);
}

TEST(CdxReader, ReadsArrowsAndTexts) {
  Sandbox sandbox;
  RegisterCdxKinds();
  CdxBytes b;
  b.Open(cdx::kPage, 1);
  b.Open(cdx::kGraphic, 2).Word(cdx::kGraphicType, 1).Prop(cdx::kArrowType, std::string(1, '\x02'));
  b.Prop(cdx::kBoundingBox,
         std::string(4, '\0') + std::string(4, '\0') + CdxBytes::Le(0, 4) + CdxBytes::Le(100 << 16, 4));
  b.Close();
  b.Open(cdx::kText, 3).Point(20, 40).Prop(cdx::kTextChars, CdxBytes::Le(0, 2) + "heat").Close();
  b.Close().Close();
  const std::unique_ptr<TPicture> picture = Read(b.Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 2);
  const auto* line = dynamic_cast<const TDrawLine*>(picture->Objects().At(0));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->Arrow(), nullptr);
  EXPECT_NE(line->Arrow()->Heads.StartHead, kHeadNone);
  EXPECT_EQ(line->Arrow()->Heads.EndHead, kHeadNone);
  EXPECT_NE(dynamic_cast<const TDrawText*>(picture->Objects().At(1)), nullptr);
}

TEST(CdxReader, MapsBondOrdersAndDisplays) {
  struct Case {
    std::uint16_t order, display;
    std::uint8_t kind;
    bool reversed;
  };
  const Case cases[] = {
      {1, 0, kOrderSingle, false}, {2, 0, kOrderDouble, false}, {4, 0, kOrderTriple, false},
      {1, 6, kOrderWedge, false},  {1, 7, kOrderWedge, true},   {1, 3, kOrderHash, false},
      {1, 4, kOrderHash, true},    {1, 8, kOrderWavy, false},   {0x1000, 0, kOrderCoordinating, false}};
  Sandbox sandbox;
  RegisterCdxKinds();
  for (const Case& c : cases) {
    CdxBytes b;
    b.Open(cdx::kFragment, 2).Node(10, 0, 0).Close().Node(11, 50, 0).Close().Bond(20, 10, 11, c.order, c.display);
    b.Close().Close();
    const std::unique_ptr<TPicture> picture = Read(b.Str());
    ASSERT_TRUE(picture);
    const auto mols = Molecules(*picture);
    ASSERT_EQ(mols.size(), 1u);
    const TEdBond& bond = *mols[0]->Bonds().At(0);
    EXPECT_EQ(bond.Order, c.kind) << c.order << "/" << c.display;
    EXPECT_EQ(bond.Atom1 == mols[0]->Atoms().At(1), c.reversed) << c.order << "/" << c.display;
  }
}

TEST(CdxReader, RefusesWrongSignatureDamagedLengthsAndDeepNesting) {
  Sandbox sandbox;
  RegisterCdxKinds();
  std::string bad = SmallFragment();
  for (std::size_t i = 0; i < cdx::kSignature.size(); ++i) {
    std::string copy = bad;
    copy[i] ^= 0x20;
    EXPECT_EQ(Read(copy), nullptr) << i;
  }
  // A property whose length passes the end.
  CdxBytes longProp;
  std::string cut = longProp.Str() + CdxBytes::Le(cdx::kBondSpacing, 2) + CdxBytes::Le(0xFFFF, 2) +
                    CdxBytes::Le(0x7FFFFFF0, 4) + "xx";
  EXPECT_EQ(Read(cut), nullptr);
  // Style runs that do not fit their text.
  CdxBytes runs;
  runs.Open(cdx::kText, 5).Prop(cdx::kTextChars, CdxBytes::Le(50, 2) + "abc").Close().Close();
  EXPECT_EQ(Read(runs.Str()), nullptr);
  // Thousands of nested groups and unknown objects.
  for (std::uint16_t tag : {std::uint16_t{cdx::kGroup}, std::uint16_t{0x8013}}) {
    CdxBytes deep;
    for (int i = 0; i < 100000; ++i) deep.Open(tag, i);
    EXPECT_EQ(Read(deep.Str()), nullptr);
  }
}

TEST(CdxReader, SurvivesTruncationsAndDamage) {
  Sandbox sandbox;
  RegisterCdxKinds();
  FuzzOptions options;
  options.mutations = 512;
  FuzzStreamReader(
      SmallFragment(), [](TBaseStream& stream) { ImportCDX(stream, "fuzz.cdx", false); }, options);
}

/// The sample drawings of another program, when the machine has them.
std::filesystem::path SampleFolder() {
  if (const char* dir = std::getenv("VENTROLO_CDX_SAMPLES")) return dir;
  return "/work/shared/samples";
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(CdxReader, OpensTheSampleFilesAndTheirDamagedCopies) {
  Sandbox sandbox;
  RegisterCdxKinds();
  const std::filesystem::path folder = SampleFolder();
  if (!std::filesystem::exists(folder / "ethanol.cdx")) GTEST_SKIP() << "no sample drawings here";
  struct Sample {
    const char* name;
    int molecules;
  };
  for (const Sample s : {Sample{"ethanol.cdx", 1}, Sample{"bonds.cdx", 30}, Sample{"molrxnmix.cdx", 3}}) {
    const std::string bytes = FileBytes(folder / s.name);
    const std::unique_ptr<TPicture> picture = Read(bytes);
    ASSERT_TRUE(picture) << s.name;
    EXPECT_EQ(static_cast<int>(Molecules(*picture).size()), s.molecules) << s.name;
    FuzzOptions options;
    options.maxTruncations = 64;
    options.mutations = 64;
    FuzzStreamReader(
        bytes, [](TBaseStream& stream) { ImportCDX(stream, "fuzz.cdx", false); }, options);
  }
  const std::unique_ptr<TPicture> ethanol = Read(FileBytes(folder / "ethanol.cdx"));
  const TEdMol& mol = *Molecules(*ethanol)[0];
  ASSERT_EQ(mol.Atoms().Count(), 3);
  EXPECT_EQ(mol.Atoms().At(2)->Element->TrimmedSymbol(), "O");
}

}  // namespace
}  // namespace ventrolo::test
