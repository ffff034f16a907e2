// The properties panel of the document window: it follows the selection, changes a bond and a rectangle
// in one step that one Undo (also Ctrl+Z typed in the panel) takes back, edits the defaults of new
// objects when nothing is selected, and keeps its place in the settings.
#include "program/properties_panel.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "base/numbers.h"
#include "base/settings.h"
#include "controls/forms/caption_bar.h"
#include "controls/panel/atom_choices.h"
#include "controls/panel/value_edit_control.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/style/mol_style.h"
#include "filters/document_file.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "program/document_status.h"
#include "program/document_window.h"
#include "program/main_window.h"
#include "program/program_commands.h"
#include "program_fixture.h"
#include "support/sample_molecules.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TGrPenInfo PenOf(const TGraphObject& object) {
  TGrPenInfo pen;
  bool first = true;
  object.GetStyle(first, kStylePen, TStyleRecordRef(pen));
  return pen;
}

std::int32_t BondWidth(const TPicture& page) {
  const TEdBond* bond = PageMolecules(page).at(0)->Bonds().At(0);
  return TrueRound(DrawnBondPen(*bond).Width * bond->SizeFactor);
}

class PropertiesPanelTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    main = Start({"/NOBANNER"});
    ASSERT_NE(main, nullptr);
    window = main->CurrentDocumentWindow();
    ASSERT_NE(window, nullptr);
    const std::filesystem::path molfile = folder.Path() / "ethanol.mol";
    test::WriteFile(molfile, test::kEthanolMolfile);
    ASSERT_TRUE(window->ImportFile(molfile));
    const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0xFF}};
    const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFFFFFF}};
    rect = Page().Insert(std::make_unique<TDrawRect>(&Page(), 1200, 1200, 1600, 1500, &pen, &brush));
    Settle();
  }
  void TearDown() override {
    window->Document().SetModified(false);
    ProgramFixture::TearDown();
  }
  void Settle() {
    ui::Application::Instance()->ProcessMessages();
    application->IdleAction();
  }
  TPicture& Page() const { return *window->Editor().Handler()->Page(); }
  TPropertyPanel& Panel() const { return *window->Properties()->Panel(); }
  std::size_t Steps() const { return window->Editor().Handler()->History().UndoCount(); }

  test::Sandbox sandbox;
  test::TempFolder folder;
  TVentroloMainWindow* main = nullptr;
  TDocumentWindow* window = nullptr;
  TGraphObject* rect = nullptr;
};

TEST_F(PropertiesPanelTest, ABondAndARectangleTakeTheWidthTogetherAndCtrlZInThePanelTakesItBack) {
  ASSERT_NE(window->Properties(), nullptr);
  ASSERT_NE(window->Properties()->Panel(), nullptr);
  EXPECT_GT(window->Properties()->DockedWidth(), 0) << "the panel lies beside the page";
  const std::int32_t bondBefore = BondWidth(Page());
  window->Document().SetModified(false);
  window->RunCommand(cmd::kSelectAll);
  Settle();
  EXPECT_TRUE(Panel().Shown().Has(kPartPen));
  EXPECT_EQ(Panel().FieldText(TPanelField::LineColour), "") << "the bond and the rectangle differ in colour";
  const std::size_t steps = Steps();
  EXPECT_FALSE(window->IsModified()) << "showing the selection changes nothing";

  ASSERT_TRUE(Panel().EnterText(TPanelField::LineWidth, "2 pt"));
  Settle();
  EXPECT_EQ(Steps(), steps + 1);
  const std::int32_t wanted = TrueRound(2.0 * Page().Resolution() / 72.0);
  EXPECT_EQ(BondWidth(Page()), wanted);
  EXPECT_EQ(PenOf(*Page().GetObject(1)).Width, wanted);
  EXPECT_EQ(PenOf(*Page().GetObject(1)).Color, 0xFFu) << "only the width was set";

  // Ctrl+Z typed while the width field has the focus still undoes the document's last step.
  ui::PropertyPanelView& view = Panel().View();
  view.FocusField(Panel().FieldId(TPanelField::LineWidth));
  view.PressKey(Panel().FieldId(TPanelField::LineWidth), {.key = 'Z', .modifiers = ui::kControlModifier});
  Settle();
  EXPECT_EQ(BondWidth(Page()), bondBefore);
  EXPECT_EQ(PenOf(*Page().GetObject(1)).Width, 4);
}

TEST_F(PropertiesPanelTest, CtrlZInTheElementBoxTakesBackTheTypingFirstAndThenTheDocumentsLastStep) {
  window->RunCommand(cmd::kSelectAll);
  Settle();
  ui::PropertyPanelView& view = Panel().View();
  const ui::PanelFieldId charge = Panel().FieldId(TPanelField::Charge);
  const ui::PanelFieldId element = Panel().FieldId(TPanelField::Element);
  const std::string elementShown = Panel().FieldText(TPanelField::Element);
  const std::size_t steps = Steps();

  view.FocusField(charge);
  view.TypeText(charge, "1");
  view.PressKey(charge, {.key = ui::key::kReturn});
  // Leaving the charge box for the element box is no second step.
  view.FocusField(element);
  Settle();
  ASSERT_EQ(Panel().FieldText(TPanelField::Charge), "1");
  EXPECT_EQ(Steps(), steps + 1);

  // Typing not yet entered is what the first Undo takes back; the document keeps its charge.
  view.TypeText(element, "S");
  view.PressKey(element, {.key = 'Z', .modifiers = ui::kControlModifier});
  Settle();
  EXPECT_EQ(view.Text(element), elementShown);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(Panel().FieldText(TPanelField::Charge), "1");

  // With no typing left the next one is the document's, and the box left then commits nothing.
  view.PressKey(element, {.key = 'Z', .modifiers = ui::kControlModifier});
  view.FocusField(charge);
  Settle();
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Panel().FieldText(TPanelField::Charge), "0");
  EXPECT_EQ(Panel().FieldText(TPanelField::Element), elementShown);
}

TEST_F(PropertiesPanelTest, TheMassNumberListKnowsTheElementsIsotopes) {
  struct Case {
    std::string_view symbol;
    std::int32_t known;
  };
  for (const Case& c : {Case{"C", 13}, Case{"Cl", 37}, Case{"O", 18}}) {
    const TElementIsotopes isotopes = window->Properties()->Isotopes(c.symbol);
    EXPECT_NE(std::ranges::find(isotopes.massNumbers, c.known), isotopes.massNumbers.end()) << c.symbol;
  }
  EXPECT_TRUE(window->Properties()->Isotopes("Xx").massNumbers.empty());
  EXPECT_TRUE(window->Properties()->Isotopes("").massNumbers.empty());

  // Natural carbon and oxygen differ in nothing; a chosen mass number goes to every atom in one step.
  window->RunCommand(cmd::kSelectAll);
  window->Structures().Selector()->Clear();
  for (TEdMol* mol : PageMolecules(Page())) mol->IncludeStateInAll(kStateSelected);
  Settle();
  ASSERT_TRUE(Panel().Shown().Has(kPartAtoms));
  EXPECT_EQ(Panel().FieldText(TPanelField::Isotope), "");
  const std::size_t steps = Steps();
  ASSERT_TRUE(Panel().EnterText(TPanelField::Isotope, "13"));
  Settle();
  EXPECT_EQ(Steps(), steps + 1);
  const TEdMol& mol = *PageMolecules(Page()).at(0);
  for (std::int32_t i = 0; i < mol.Atoms().Count(); ++i) EXPECT_EQ(mol.Atoms().At(i)->MassNumber, 13) << i;
  ASSERT_TRUE(Panel().EnterText(TPanelField::Isotope, ""));
  Settle();
  EXPECT_EQ(mol.Atoms().At(0)->MassNumber, kNaturalMass);
}

TEST_F(PropertiesPanelTest, TwoPensOfDifferentColoursShowMixedAndAFillChangeLeavesThemAsTheyWereInTheFile) {
  const TPenStyle bluePen{TGrPenInfo{6, kPenDash, 0xFF0000}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFFFFFF}};
  TGraphObject* blue = Page().Insert(std::make_unique<TDrawRect>(&Page(), 1700, 1200, 1900, 1500, &bluePen, &brush));
  window->RunCommand(cmd::kSelectAll);
  window->Structures().Selector()->Clear();
  for (TEdMol* mol : PageMolecules(Page())) mol->ExcludeStateInAll(kStateSelected);
  window->Structures().Selector()->Select(rect);
  window->Structures().Selector()->Select(blue);
  Settle();
  EXPECT_EQ(Panel().FieldText(TPanelField::LineColour), "");
  EXPECT_EQ(Panel().FieldText(TPanelField::FillColour), "#FFFFFF");
  ASSERT_TRUE(Panel().EnterText(TPanelField::FillColour, "#00C000"));
  const std::filesystem::path saved = folder.Path() / "filled.vt2";
  ASSERT_TRUE(window->SaveTo(saved));
  const std::unique_ptr<TGraphDocument> read = ReadDocumentFile(saved);
  const TPicture& page = *read->CurrentPicture();
  ASSERT_EQ(page.ObjectCount(), 3);
  const TGrPenInfo red = PenOf(*page.GetObject(1));
  const TGrPenInfo dashed = PenOf(*page.GetObject(2));
  EXPECT_EQ(std::tuple(red.Width, red.Style, red.Color), std::tuple(4, std::uint8_t{kPenSolid}, TColor{0xFF}));
  EXPECT_EQ(std::tuple(dashed.Width, dashed.Style, dashed.Color),
            std::tuple(6, std::uint8_t{kPenDash}, TColor{0xFF0000}));
  TGrBrushInfo fill;
  bool first = true;
  page.GetObject(2)->GetStyle(first, kStyleBrush, TStyleRecordRef(fill));
  EXPECT_EQ(fill.Color, RGBColor(0, 0xC0, 0));
}

TEST_F(PropertiesPanelTest, WithNothingSelectedThePanelEditsTheDefaultsOfNewObjects) {
  window->RunCommand(cmd::kSelectAll);
  window->CurrentHandler().SetSelection();
  Settle();
  const std::size_t steps = Steps();
  ASSERT_TRUE(Panel().EnterText(TPanelField::LineWidth, "1.5 pt"));
  EXPECT_EQ(Steps(), steps) << "the document did not change";
  EXPECT_EQ(window->Graphics().Defaults().pen->Info.Width, TrueRound(1.5 * Page().Resolution() / 72.0));
  EXPECT_EQ(PenOf(*Page().GetObject(1)).Width, 4);
}

TEST_F(PropertiesPanelTest, TheZoomFieldOfTheStatusLineTakesATypedOrSteppedPercentage) {
  TValueEditControl* zoom = window->StatusLine()->ZoomField();
  ASSERT_NE(zoom, nullptr);
  ui::ValueEditBox& box = zoom->Box();
  box.TypeText("150");
  box.PressKey({.key = ui::key::kReturn});
  Settle();
  EXPECT_EQ(window->Editor().Handler()->Zoom(), 300);
  EXPECT_EQ(window->StatusLine()->Zoom(), "150 %");
  box.PressKey({.key = ui::key::kUp});
  Settle();
  EXPECT_EQ(window->Editor().Handler()->Zoom(), 320);
  // Beyond the largest zoom the field keeps its end.
  box.TypeText("900 %");
  box.PressKey({.key = ui::key::kReturn});
  Settle();
  EXPECT_EQ(window->StatusLine()->Zoom(), "500 %");
  EXPECT_EQ(window->Editor().Handler()->Zoom(), 1000);
  box.TypeText("big");
  box.PressKey({.key = ui::key::kReturn});
  EXPECT_EQ(box.Text(), "500 %");
}

TEST_F(PropertiesPanelTest, TheViewCommandHidesThePanelAndTheSettingsKeepIt) {
  ASSERT_TRUE(window->IsCommandChecked(cmd::kProperties));
  const TRect wide = window->Editor().Bounds();
  window->RunCommand(cmd::kProperties);
  EXPECT_FALSE(window->IsCommandChecked(cmd::kProperties));
  EXPECT_GT(window->Editor().Bounds().Width(), wide.Width()) << "the page takes the panel's room";
  EXPECT_FALSE(LoadPanelPlacement().shown);
  window->RunCommand(cmd::kProperties);
  EXPECT_TRUE(LoadPanelPlacement().shown);
}

TEST_F(PropertiesPanelTest, FloatingThePanelFitsItRoundItsFieldsAndItCollapsesToItsCaption) {
  window->RunCommand(cmd::kFloatingProperties);
  Settle();
  TFloatingPanel* floating = window->Properties()->Floating();
  ASSERT_NE(floating, nullptr);
  QWidget* frame = window->Properties()->Panel()->View().FloatingWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint) << "the panel draws its own caption";
  const int expanded = frame->height();
  EXPECT_GT(expanded, TQORCaptionBar::BarHeight());
  // The hide button folds the panel to its caption; the settings keep that for the next start.
  floating->HideButton()->click();
  EXPECT_EQ(frame->height(), TQORCaptionBar::BarHeight());
  window->Properties()->SavePlacement();
  bool collapsed = false;
  EXPECT_TRUE(UserRegReadBool(kPanelSettingsKey, kHideButtonPressedValue, collapsed));
  EXPECT_TRUE(collapsed);
  floating->ToggleCollapse();
  EXPECT_FALSE(floating->IsCollapsed());
  // The caption's close button hides the panel, as the View command would.
  floating->Caption().CloseButton().click();
  Settle();
  EXPECT_FALSE(window->IsCommandChecked(cmd::kProperties));
}

TEST_F(PropertiesPanelTest, ALookAtThePanelDockedFloatingAndCollapsed) {
  const char* shots = std::getenv("VENTROLO_SCREENSHOTS");
  if (shots == nullptr) GTEST_SKIP() << "VENTROLO_SCREENSHOTS names no folder";
  const std::string folderName(shots);
  // Atoms C, C and O, a bond and two rectangles of different pens and fills: most fields are mixed.
  const TPenStyle bluePen{TGrPenInfo{6, kPenDash, 0xFF0000}};
  const TBrushStyle green{TGrBrushInfo{kBrushSolid, RGBColor(0, 0xC0, 0)}};
  Page().Insert(std::make_unique<TDrawRect>(&Page(), 1700, 1200, 1900, 1500, &bluePen, &green));
  window->RunCommand(cmd::kSelectAll);
  Settle();
  QWidget* top = Panel().View().Fields()->window();
  top->resize(1100, 800);
  Settle();
  EXPECT_TRUE(top->grab().save(QString::fromStdString(folderName + "/docked.png")));
  window->RunCommand(cmd::kFloatingProperties);
  Settle();
  QWidget* frame = window->Properties()->Panel()->View().FloatingWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->grab().save(QString::fromStdString(folderName + "/floating.png")));
  window->Properties()->Floating()->ToggleCollapse();
  Settle();
  EXPECT_TRUE(frame->grab().save(QString::fromStdString(folderName + "/collapsed.png")));
  window->Properties()->Floating()->ToggleCollapse();
  window->RunCommand(cmd::kFloatingProperties);
  Settle();
}

}  // namespace
}  // namespace ventrolo
