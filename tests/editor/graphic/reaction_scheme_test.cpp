// A reaction scheme made with the tools as a chemist makes it: two structures, a plus sign, an arrow with
// its conditions over it, a caption with a subscript and a table; arranged with the commands, saved and
// read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <tuple>

#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/table/table_object.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/graphic_ids.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "graphic_fixture.h"
#include "graphics/raster_context.h"
#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {

namespace {

constexpr std::int32_t kSheetScale = 100;

class ReactionSchemeTest : public GraphicPage {
 protected:
  /// A chain of atoms in one new molecule, each bonded to the one before with the order given for it.
  TGraphObject* PlaceChain(std::initializer_list<std::tuple<const char*, float, float, std::uint8_t>> atoms) {
    TEdAtom* previous = nullptr;
    for (const auto& [symbol, x, y, order] : atoms) {
      const TElement* element = FindElement(symbol, true);
      TEdAtom* atom = AddEdAtom(Page(), element, previous != nullptr ? previous->Owner : nullptr, x, y, 0.0f, 1.0f);
      if (atom == nullptr) return nullptr;
      if (previous != nullptr) AddEdBond(previous, atom, order, 1.0f);
      previous = atom;
    }
    if (previous == nullptr) return nullptr;
    // What the molecule handler does in idle time: valences, hydrogen sides, double bonds and outlines.
    TEdMol* mol = previous->Owner;
    mol->CheckAllValences();
    mol->UpdateHydrogenSides();
    mol->PlaceDoubleBonds();
    mol->RefreshAtoms();
    mol->RecomputeBondOutlines();
    mol->Update();
    return previous->Owner;
  }

  /// Types a text at the point with the text tool; the pieces in braces are subscripts.
  void TypeText(TPoint at, std::string_view text) {
    Choose(kModeText);
    Click(at);
    for (const char c : text) {
      if (c == '{' || c == '}') {
        base.KeyDown(kVkControl, false);
        Key(kSubscriptKey);
        base.KeyUp(kVkControl, false);
      } else {
        base.KeyChar(static_cast<unsigned char>(c), false);
      }
    }
    Choose(kModeSelect);
  }

  /// The structures of the picture as one molfile.
  static std::string Molfile(TPicture& picture) {
    TMemStream stream;
    WritePictureMolfile(picture, stream, {});
    return stream.ToString();
  }

  /// Kinds and bounds of the objects other than structures.
  static std::string Graphics(const TPicture& picture) {
    std::string text;
    for (const TGraphObject* object : picture.Objects()) {
      if (object->Kind == kGraphEdMol) continue;
      const TRect r = object->GetBoundsRect();
      text += std::to_string(object->Kind) + "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
              std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ") ";
    }
    return text;
  }

  static std::vector<std::string> Texts(const TPicture& picture) {
    std::vector<std::string> texts;
    for (const TGraphObject* object : picture.Objects()) {
      if (const auto* text = dynamic_cast<const TDrawText*>(object)) texts.push_back(text->Text->PlainText());
    }
    return texts;
  }

  static constexpr std::uint16_t kSubscriptKey = 187;
};

std::int32_t CountOfKind(const TPicture& picture, std::uint8_t kind) {
  std::int32_t count = 0;
  for (const TGraphObject* object : picture.Objects()) count += object->Kind == kind ? 1 : 0;
  return count;
}

void SaveSheet(TPicture& picture, const std::filesystem::path& file) {
  const TRect area = picture.GetBoundsRect();
  TRasterImage image(area.Right * kSheetScale / 300 + 40, area.Bottom * kSheetScale / 300 + 40);
  image.Fill(0xFFFFFF);
  auto dc = CreateRasterContext(image, kSheetScale);
  dc->SetMapping({.WindowExt = {300, 300}, .ViewportExt = {kSheetScale, kSheetScale}});
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(300);
  picture.Paint(port);
  port.EndDraw();
  dc.reset();
  EXPECT_TRUE(image.SavePng(file));
}

}  // namespace

TEST_F(ReactionSchemeTest, IsDrawnArrangedSavedAndReadBack) {
  const TempFolder folder;
  ASSERT_NE(PlaceChain({{"C", 300, 490, 0}, {"C", 372, 448, kOrderSingle}, {"O", 444, 490, kOrderSingle}}), nullptr);
  ASSERT_NE(PlaceChain({{"C", 1500, 470, 0}, {"C", 1583, 470, kOrderDouble}}), nullptr);
  TypeText({1680, 430}, "+ H{2}O");
  Choose(kModeArrow);
  Drag({800, 460}, {1350, 460});
  TypeText({830, 330},
           "H{2}SO{4}, 170 \xB0"
           "C");
  TypeText({300, 700}, "Dehydration of ethanol to ethene, C{2}H{4}");
  Choose(kModeTable);
  Drag({300, 900}, {1500, 1200});
  ASSERT_EQ(CountOfKind(Page(), kGraphEdMol), 2);
  ASSERT_EQ(CountOfKind(Page(), kGraphText), 3);
  ASSERT_EQ(CountOfKind(Page(), kGraphLine), 1);
  ASSERT_EQ(CountOfKind(Page(), kGraphTable), 1);

  // The two structures and the plus sign stand on one line: their tops go to the highest top.
  Choose(kModeSelect);
  Selector().Clear();
  for (TGraphObject* object : Page().Objects()) {
    if (object->Kind == kGraphEdMol) Selector().SelectQuiet(object);
  }
  Selector().RecomputeBounds();
  Command(kCmAlignTop);
  std::vector<float> tops;
  for (const TGraphObject* object : Page().Objects()) {
    if (object->Kind == kGraphEdMol) tops.push_back(object->GetBounds().Top);
  }
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_FLOAT_EQ(tops[0], tops[1]);

  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  SaveSheet(Page(), (kept ? std::filesystem::path(kept) : folder.Path()) / "reaction-scheme.png");

  TMemStream stream;
  ASSERT_TRUE(base.Document()->SaveToStream("Scheme.vt", stream));
  const std::string graphics = Graphics(Page());
  const std::string molfile = Molfile(Page());
  const std::vector<std::string> texts = Texts(Page());
  TMemStream readBack(stream.GetMemory());
  std::unique_ptr<TGraphDocument> loaded = TGraphDocument::Load("Scheme.vt", readBack);
  ASSERT_NE(loaded, nullptr);
  TPicture* page = loaded->GetPagePicture(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Texts(*page), texts);
  EXPECT_EQ(texts[0], "+ H2O");
  EXPECT_EQ(CountOfKind(*page, kGraphEdMol), 2);
  EXPECT_EQ(CountOfKind(*page, kGraphTable), 1);
  EXPECT_EQ(Graphics(*page), graphics);
  EXPECT_EQ(Molfile(*page), molfile);

  const auto* caption = dynamic_cast<const TDrawText*>(page->GetObject(5));
  ASSERT_NE(caption, nullptr);
  const TFontStyle* last = caption->Text->FirstItem()->FirstItem()->LastItem()->Font;
  EXPECT_NE(last->Info().Style & kFontSubscript, 0) << "the subscript survives the file";
}

TEST_F(ReactionSchemeTest, StructuresTurnFlipAndGroupWithTheGraphics) {
  TGraphObject* mol = PlaceChain({{"C", 300, 490, 0}, {"C", 372, 448, kOrderSingle}, {"O", 444, 490, kOrderSingle}});
  ASSERT_NE(mol, nullptr);
  TGraphObject* frame = AddRect(250, 400, 520, 560);
  const std::string start = Molfile(Page()) + Graphics(Page());
  Selector().Select(mol);
  Selector().Select(frame);
  Command(kCmFlipLeftRight);
  Command(kCmQuarterTurn);
  Command(kCmGroup);
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(Page().GetObject(0)->Kind, kGraphGroup);
  Command(kCmGroup);
  ASSERT_EQ(Page().ObjectCount(), 2);
  EXPECT_EQ(CountOfKind(Page(), kGraphEdMol), 1);
  EXPECT_NE(Molfile(Page()) + Graphics(Page()), start);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(base.Undo());
  EXPECT_EQ(Molfile(Page()) + Graphics(Page()), start);
}

TEST_F(ReactionSchemeTest, AFlipMirrorsWhereATextStandsNeverItsLettersAndKeepsEverythingInPlace) {
  TGraphObject* mol = PlaceChain({{"C", 300, 490, 0}, {"C", 372, 448, kOrderSingle}, {"O", 444, 490, kOrderSingle}});
  ASSERT_NE(mol, nullptr);
  TypeText({700, 300}, "heat");
  Choose(kModeSelect);
  auto* text = dynamic_cast<TDrawText*>(Page().GetObject(Page().ObjectCount() - 1));
  ASSERT_NE(text, nullptr);
  Selector().Select(mol);
  Selector().Select(text);
  const TRRect all = Selector().SelectionDrawBounds();
  for (const std::int32_t flip : {kCmFlipLeftRight, kCmFlipTopBottom}) {
    const TRRect before = text->GetDrawBounds();
    const TRPoint across = text->CornerB - text->CornerA;
    const TRPoint down = text->Center - text->CornerA;
    Command(flip);
    const TRRect after = text->GetDrawBounds();
    // The text's frame keeps its axes (its letters stay upright) and its mirrored place.
    EXPECT_NEAR((text->CornerB - text->CornerA).X, across.X, 0.01f);
    EXPECT_NEAR((text->CornerB - text->CornerA).Y, across.Y, 0.01f);
    EXPECT_NEAR((text->Center - text->CornerA).X, down.X, 0.01f);
    EXPECT_NEAR((text->Center - text->CornerA).Y, down.Y, 0.01f);
    if (flip == kCmFlipLeftRight) {
      EXPECT_NEAR(after.Left - all.Left, all.Right - before.Right, 1.0f);
    } else {
      EXPECT_NEAR(after.Top - all.Top, all.Bottom - before.Bottom, 1.0f);
    }
    // What was flipped stays where it was.
    const TRRect now = Selector().SelectionDrawBounds();
    EXPECT_NEAR(now.Left, all.Left, 2.0f);
    EXPECT_NEAR(now.Right, all.Right, 2.0f);
    EXPECT_NEAR(now.Top, all.Top, 2.0f);
    EXPECT_NEAR(now.Bottom, all.Bottom, 2.0f);
  }
}

}  // namespace ventrolo::test
