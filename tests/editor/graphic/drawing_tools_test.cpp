// The drawing tools, driven by pointer and key events as the surface sends them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/selection_style.h"
#include "document/table/table_cell.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/rotate_mode.h"
#include "editor/graphic/text_mode.h"
#include "graphic_fixture.h"
#include "graphics/raster_context.h"
#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

namespace {

class DrawingToolsTest : public GraphicPage {
 protected:
  /// The rows of every part of the table on the page: a row that no longer fits goes on to a new part.
  std::int32_t TableRows() const {
    std::int32_t rows = 0;
    for (TGraphObject* object : Page().Objects()) {
      const auto* table = dynamic_cast<const TTableObject*>(object);
      if (table == nullptr) continue;
      // A part repeats the header row; the copy is no row of its own.
      for (const TTableRow* row : table->Rows) rows += row->HeaderCopy ? 0 : 1;
    }
    return rows;
  }
  /// A table split into two parts, and a line beside it; answers the second part.
  TTableObject* SplitTableBesideALine() {
    Choose(kModeTable);
    Drag({100, 100}, {700, 400});
    Choose(kModeSelect);
    Click({150, 150});
    Command(kCmTableSplitPart);
    Choose(kModeLine);
    Drag({800, 600}, {1000, 700});
    Choose(kModeSelect);
    return Page().ObjectCount() == 3 ? dynamic_cast<TTableObject*>(Page().GetObject(1)) : nullptr;
  }
  /// The part and the line selected, and the part's centre dragged to the point: a press into a table that
  /// is selected alone would pick its cells instead of moving it.
  void DragPartWithTheLine(const TTableObject& part, TPoint to) {
    const TRect r = part.GetBoundsRect();
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Click(centre);
    Click({900, 650}, kWithShift);
    ASSERT_EQ(Selector().Count(), 2);
    Drag(centre, to);
  }
};

}  // namespace

TEST_F(DrawingToolsTest, EachDragToolMakesItsObject) {
  struct Case {
    std::int32_t tool;
    std::uint8_t kind;
  };
  const Case cases[] = {
      {kModeLine, kGraphLine},           {kModeArrow, kGraphLine},      {kModeRect, kGraphRect},
      {kModeRoundRect, kGraphRoundRect}, {kModeEllipse, kGraphEllipse}, {kModeArc, kGraphArc},
      {kModeBrackets, kGraphBrackets},   {kModeCallout, kGraphCallout}, {kModeTable, kGraphTable},
  };
  std::int32_t y = 100;
  for (const Case& c : cases) {
    Choose(c.tool);
    const std::int32_t before = Page().ObjectCount();
    Drag({200, y}, {500, y + 150});
    ASSERT_EQ(Page().ObjectCount(), before + 1) << c.tool;
    TGraphObject* made = Page().GetObject(before);
    EXPECT_EQ(made->Kind, c.kind) << c.tool;
    EXPECT_TRUE(Selector().IsSelected(made)) << c.tool;
    const TRect bounds = made->GetBoundsRect();
    // An arc covers a quarter of its rectangle only.
    if (c.kind != kGraphArc) {
      EXPECT_LE(bounds.Left, 205) << c.tool;
    }
    EXPECT_GE(bounds.Right, 495) << c.tool;
    y += 250;
  }
  EXPECT_EQ(base.History().UndoCount(), std::size(cases));
  Choose(kModeRect);
  Click({100, 100});
  EXPECT_EQ(Page().ObjectCount(), static_cast<std::int32_t>(std::size(cases))) << "a click makes no rectangle";
}

TEST_F(DrawingToolsTest, ShiftMakesSquaresAndStraightLines) {
  Choose(kModeRect);
  Drag({100, 100}, {300, 180}, kWithShift);
  EXPECT_EQ(RRectToRect(Page().GetObject(0)->GetBounds()), (TRect{100, 100, 300, 300}));
  Choose(kModeLine);
  Drag({100, 500}, {400, 520}, kWithShift);
  const TRect line = RRectToRect(Page().GetObject(1)->GetBounds());
  EXPECT_EQ(line.Top, line.Bottom);
}

TEST_F(DrawingToolsTest, PointToolsEndOnADoubleClick) {
  Choose(kModePolygon);
  Click({100, 100});
  Click({300, 100});
  DoubleClick({200, 300});
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(Page().GetObject(0)->Kind, kGraphPolygon);
  Choose(kModeCurve);
  Click({500, 100});
  Click({600, 200});
  Click({700, 100});
  Key(13);
  ASSERT_EQ(Page().ObjectCount(), 2);
  EXPECT_EQ(Page().GetObject(1)->Kind, kGraphPolyline);
  // Through a peak the curve turns smoothly: it neither hooks back above its ends nor overshoots the peak.
  const TRRect curve = Page().GetObject(1)->GetBounds();
  EXPECT_NEAR(curve.Top, 100.0f, 0.5f);
  EXPECT_NEAR(curve.Bottom, 200.0f, 0.5f);
  EXPECT_NEAR(curve.Left, 500.0f, 0.5f);
  EXPECT_NEAR(curve.Right, 700.0f, 0.5f);
}

TEST_F(DrawingToolsTest, PointToolsHoldNoPointerBetweenTheirClicks) {
  // Between two points the pointer may go to a toolbar or a menu: its clicks there are no points.
  for (const std::int32_t tool : {kModeCurve, kModePolyline, kModePolygon}) {
    Choose(tool);
    Click({100, 100});
    Click({300, 200});
    EXPECT_FALSE(base.DragRunning()) << tool;
    Choose(kModeRect);
    EXPECT_EQ(Page().ObjectCount(), 0) << tool << ": another tool drops the points";
  }
  Drag({100, 300}, {300, 400});
  ASSERT_EQ(Page().ObjectCount(), 1);
  EXPECT_EQ(RRectToRect(Page().GetObject(0)->GetBounds()), (TRect{100, 300, 300, 400}));
}

TEST_F(DrawingToolsTest, SelectionMovesStretchesAndBands) {
  TGraphObject* a = AddRect(100, 100, 200, 200);
  TGraphObject* b = AddRect(400, 100, 500, 200);
  Click({150, 150});
  EXPECT_TRUE(Selector().IsSelected(a));
  base.LeftButtonDown({150, 150}, kLeftHeld);
  base.PointerMove({200, 160}, LeftHeld(kWithShift));
  base.LeftButtonUp({250, 170}, kWithShift);
  // Shift keeps the move on the dominant axis, over the full distance of the drag.
  EXPECT_EQ(a->GetBounds().Top, 100);
  EXPECT_NEAR(a->GetBounds().Left, 100 + std::hypot(100.0f, 20.0f), 0.01f);
  Drag({302, 200}, {400, 300});
  EXPECT_EQ(RRectToRect(a->GetBounds()), (TRect{202, 100, 400, 300})) << "the bottom-right handle stretches";
  const std::size_t steps = base.History().UndoCount();
  const TRRect stretched = a->GetBounds();
  Click({401, 302});
  EXPECT_EQ(a->GetBounds(), stretched) << "a click on the handle changes nothing";
  EXPECT_EQ(base.History().UndoCount(), steps);
  Drag({50, 50}, {600, 350});
  EXPECT_EQ(Selector().Count(), 2);
  Click({700, 700});
  EXPECT_TRUE(Selector().IsEmpty());
  Click({450, 150});
  Drag({450, 150}, {450, 400}, kWithControl);
  EXPECT_EQ(Page().ObjectCount(), 3) << "Ctrl drags a copy";
  EXPECT_EQ(RRectToRect(b->GetBounds()), (TRect{400, 100, 500, 200}));
  Key(kVkDelete);
  EXPECT_EQ(Page().ObjectCount(), 2);
  base.Undo();
  base.Undo();
  // The undone page holds copies: the objects are found again by their place.
  ASSERT_EQ(Page().ObjectCount(), 2);
  EXPECT_EQ(RRectToRect(Page().GetObject(0)->GetBounds()), (TRect{202, 100, 400, 300})) << Snapshot();
  Click({300, 200});
  Key(kVkBack);
  EXPECT_EQ(Page().ObjectCount(), 1) << "Backspace deletes as Delete does";
}

TEST_F(DrawingToolsTest, MovesStopAtTheEdgeOfThePage) {
  TGraphObject* a = AddRect(13900, 100, 14000, 200);
  Click({13950, 150});
  Drag({13950, 150}, {14090, 150});
  EXPECT_EQ(a->GetBounds().Right, kPageExtent);
}

TEST_F(DrawingToolsTest, RotationTurnsInStepsWithShift) {
  TGraphObject* a = AddRect(100, 100, 300, 200);
  Selector().Select(a);
  Choose(kModeRotate);
  auto* mode = dynamic_cast<TRotateMode*>(handler->Mode());
  ASSERT_NE(mode, nullptr);
  base.LeftButtonDown({400, 150}, kLeftHeld);
  base.PointerMove({200, 350}, LeftHeld(kWithShift));
  EXPECT_NEAR(mode->Turned(), 90.0f, 1e-3f);
  base.PointerMove({370, 210}, kLeftHeld);
  base.LeftButtonUp({370, 210}, {});
  const float turned = mode->Turned();
  EXPECT_NEAR(turned * 10, std::round(turned * 10), 1e-2f) << "free turns go in tenths of a degree";
  EXPECT_EQ(base.History().UndoCount(), 1u);
}

TEST_F(DrawingToolsTest, TextIsTypedInPlaceWithItsStyles) {
  TypeNewText({300, 300}, "CO");
  auto* mode = dynamic_cast<TTextMode*>(handler->Mode());
  ASSERT_NE(mode, nullptr);
  base.KeyDown(kVkControl, false);
  base.KeyDown(187, false);
  base.KeyUp(187, false);
  base.KeyUp(kVkControl, false);
  Type("2");
  ASSERT_EQ(Page().ObjectCount(), 1);
  auto* text = dynamic_cast<TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text->PlainText(), "CO2");
  const TFontStyle* last = text->Text->FirstItem()->FirstItem()->LastItem()->Font;
  EXPECT_NE(last->Info().Style & kFontSubscript, 0) << "the 2 is a subscript";
  // Select "CO" and make it bold.
  base.KeyDown(36, false);
  base.KeyDown(kVkShift, false);
  Key(kVkRight);
  Key(kVkRight);
  base.KeyUp(kVkShift, false);
  base.KeyDown(kVkControl, false);
  Key('B');
  base.KeyUp(kVkControl, false);
  EXPECT_EQ(text->Text->PlainText(), "CO2");
  EXPECT_NE(text->Text->FirstItem()->FirstItem()->FirstItem()->Font->Info().Style & kFontBold, 0);
  Key(35);  // End
  base.KeyChar(8, false);
  EXPECT_EQ(text->Text->PlainText(), "CO");
  // A click at the text's left edge puts the caret before the first character.
  const TRRect bounds = text->GetBounds();
  Click({static_cast<std::int32_t>(bounds.Left) + 1, static_cast<std::int32_t>((bounds.Top + bounds.Bottom) / 2)});
  EXPECT_EQ(mode->Editor()->CaretIndex(), 0);
  Type("K");
  EXPECT_EQ(text->Text->PlainText(), "KCO");
  base.KeyChar(8, false);
  Choose(kModeSelect);
  EXPECT_EQ(base.History().UndoCount(), 1u) << "one stretch of typing is one edit";
  base.Undo();
  EXPECT_EQ(Page().ObjectCount(), 0);
}

TEST_F(DrawingToolsTest, APanelFontChangeWhileEditingSetsTheSelectedCharactersAndTheFrameFollows) {
  TypeNewText({300, 300}, "Water and ions");
  ASSERT_EQ(Page().ObjectCount(), 1);
  auto* text = dynamic_cast<TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  const auto blockStyles = [text] {
    std::string styles;
    for (const auto& line : *text->Text->FirstItem()) {
      for (const auto& block : *line) styles += (block->Font->Info().Style & kFontBold) != 0 ? 'B' : '-';
    }
    return styles;
  };
  const auto bold = [] {
    TSelectionStyle change;
    change.Parts = kPartFont;
    change.Font.Style = static_cast<std::uint16_t>((change.Font.Style & ~(kFontBold | kFontBoldMixed)) | kFontBold);
    return change;
  };
  // Shift+Ctrl+Left takes the last word.
  base.KeyDown(kVkShift, false);
  base.KeyDown(kVkControl, false);
  Key(kVkLeft);
  base.KeyUp(kVkControl, false);
  base.KeyUp(kVkShift, false);
  const float before = text->GetBounds().Right - text->GetBounds().Left;
  handler->ApplySelectionStyle(bold());
  EXPECT_EQ(text->Text->PlainText(), "Water and ions");
  EXPECT_EQ(text->Text->FirstItem()->Count(), 1) << "the typed text stays one line";
  EXPECT_GT(text->GetBounds().Right - text->GetBounds().Left, before) << "the frame grows with the bold word";
  EXPECT_EQ(blockStyles(), "-B") << "only the selected word is bold";
  const auto boldShown = [this] { return handler->SelectionStyle().Font.Style & (kFontBold | kFontBoldMixed); };
  EXPECT_EQ(boldShown(), kFontBold) << "the panel shows the selected word's font";
  // With the caret alone the change is for the whole text.
  Key(35);  // End
  EXPECT_EQ(boldShown(), kFontBoldMixed) << "and without a selection the whole text's";
  handler->ApplySelectionStyle(bold());
  EXPECT_EQ(blockStyles(), "B");
  Choose(kModeSelect);
  EXPECT_EQ(base.History().UndoCount(), 1u) << "the changes belong to the edit of the text";
}

TEST_F(DrawingToolsTest, AnArrowGivenADoubleBodyHasItsHeadSpanBothLines) {
  Choose(kModeArrow);
  Drag({300, 300}, {900, 300});
  Choose(kModeSelect);
  Click({600, 300});
  ASSERT_EQ(Selector().Count(), 1);
  const auto change = [](auto set) {
    TSelectionStyle style;
    style.Parts = kPartArrow;
    style.Arrow = MixedArrowHeads;
    set(style.Arrow);
    return style;
  };
  const auto heads = [this] { return handler->SelectionStyle().Arrow; };
  ASSERT_EQ(heads().EndHead, kHeadFull | kHeadFilled);
  handler->ApplySelectionStyle(change([](TArrowHeads& a) { a.Double = 4; }));
  EXPECT_EQ(heads().EndHead, kHeadSpanning | kHeadFilled);
  handler->ApplySelectionStyle(change([](TArrowHeads& a) { a.EndHead = kHeadFull; }));
  EXPECT_EQ(heads().EndHead, kHeadSpanning) << "an open head chosen for the double body";
  handler->ApplySelectionStyle(change([](TArrowHeads& a) { a.Double = 0; }));
  EXPECT_EQ(heads().EndHead, kHeadFull);
  // A change of the head's size alone leaves the heads where they are.
  handler->ApplySelectionStyle(change([](TArrowHeads& a) { a.HeadLength = 12; }));
  EXPECT_EQ(heads().EndHead, kHeadFull);
  EXPECT_EQ(heads().HeadLength, 12);
}

TEST_F(DrawingToolsTest, ATextOffersOnlyItsFontAndLeavesTheLineToTheShapesBesideIt) {
  TypeNewText({300, 300}, "caption");
  Choose(kModeSelect);
  ASSERT_EQ(Page().ObjectCount(), 1);
  TGraphObject* text = Page().GetObject(0);
  Selector().Select(text);
  EXPECT_EQ(handler->SelectionStyle().Parts, kPartFont) << "no line, fill, arrow or cell of a text to show";
  TGraphObject* rect = AddRect(400, 600, 900, 900);
  TGrPenInfo pen;
  bool first = true;
  rect->GetStyle(first, kStylePen, TStyleRecordRef(pen));
  Selector().Select(rect);
  ASSERT_EQ(Selector().Count(), 2);
  const TSelectionStyle both = handler->SelectionStyle();
  EXPECT_EQ(both.Parts, kPartFont | kPartPen | kPartBrush);
  EXPECT_EQ(both.Pen.Width, pen.Width) << "the rectangle's line is the only one and shows as it is";
  EXPECT_EQ(both.Pen.Color, pen.Color);
}

TEST_F(DrawingToolsTest, ATypedTextIsAsWideAsWhatWasTypedAndWrapsOnlyPastTheWidthOfANewText) {
  TypeNewText({300, 300}, "heat");
  ASSERT_EQ(Page().ObjectCount(), 1);
  auto* text = dynamic_cast<TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  const auto widthOf = [text] { return text->GetBounds().Right - text->GetBounds().Left; };
  const float short_ = widthOf();
  EXPECT_NEAR(short_, static_cast<float>(text->Text->MaxLineWidth()), 2.0f) << "the frame holds the word, no more";
  EXPECT_NEAR(text->GetBounds().Left, 300.0f, 1.0f);
  Type(" and light");
  EXPECT_GT(widthOf(), short_) << "the frame grows with the line";
  EXPECT_EQ(text->Text->Count(), 1);
  EXPECT_EQ(text->Text->FirstItem()->Count(), 1) << "one line";
  // A long line wraps at the width that a new text starts with.
  Type(std::string(120, 'x') + " " + std::string(40, 'y'));
  EXPECT_LE(widthOf(), 1200.0f + 1.0f);
  EXPECT_GT(text->Text->FirstItem()->Count(), 1);
  // Deleting shrinks the frame again.
  for (int i = 0; i < 161; ++i) base.KeyChar(8, false);
  EXPECT_NEAR(widthOf(), static_cast<float>(text->Text->MaxLineWidth()), 2.0f);
}

TEST_F(DrawingToolsTest, AClickInATableCellTypesIntoItAndTabGoesOnToTheNextCell) {
  Choose(kModeTable);
  Drag({300, 300}, {1200, 600});
  ASSERT_EQ(Page().ObjectCount(), 1);
  auto* table = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(table, nullptr);
  const auto cellText = [table](std::int32_t column, std::int32_t row) {
    return table->RowAt(row)->CellAt(column)->CellText();
  };
  const TRRect first = table->RowAt(0)->CellAt(0)->CellRect;
  const float rowHeight = first.Height();
  // Still with the table tool, a click into the first cell and typing fill it.
  Click({static_cast<std::int32_t>(first.Left) + 20, static_cast<std::int32_t>(first.Top) + 20});
  Type("Yield");
  // The cell centres its contents, and the typed line stands in the middle of the cell with them.
  const auto* typed = dynamic_cast<const TDrawText*>(table->RowAt(0)->CellAt(0)->Members.At(0));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->Text->FirstItem()->Style->Format().Justification, kJustifyCentre);
  EXPECT_NEAR(table->RowAt(0)->CellAt(0)->CellRect.Width(), first.Width(), 0.5f) << "typing keeps the column";
  Key(kVkTab);
  Type("95%");
  EXPECT_EQ(cellText(0, 0), "Yield");
  EXPECT_EQ(cellText(1, 0), "95%");
  // Tab past the end of a row goes on in the next one, Shift+Tab back.
  Key(kVkTab);
  Key(kVkTab);
  Type("b");
  EXPECT_EQ(cellText(0, 1), "b");
  base.KeyDown(kVkShift, false);
  Key(kVkTab);
  base.KeyUp(kVkShift, false);
  Type("c");
  EXPECT_EQ(cellText(2, 0), "c");
  // A long text grows its row.
  Key(kVkTab);
  Type("a text of several words that wraps in its cell");
  EXPECT_GT(table->RowAt(1)->CellAt(0)->CellRect.Height(), rowHeight);
  Key(kVkEscape);
  for (const TGraphObject* object : Page().Objects()) {
    EXPECT_NE(object->Kind, kGraphText) << "the texts live in their cells, not on the page";
  }
}

TEST_F(DrawingToolsTest, ADoubleClickOnATextEditsItInPlace) {
  TypeNewText({300, 300}, "HCl");
  Choose(kModeSelect);
  const TRect bounds = Page().GetObject(0)->GetBoundsRect();
  DoubleClick({(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2});
  EXPECT_EQ(handler->ModeId(), kModeText);
  Key(35);  // End
  Type(" (aq)");
  const auto* text = dynamic_cast<const TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text->PlainText(), "HCl (aq)");
}

TEST_F(DrawingToolsTest, TheCaretRunsAlongTheDrawnCharactersOfATurnedText) {
  TypeNewText({600, 600}, "HHHHHH");
  auto* text = dynamic_cast<TDrawText*>(Page().GetObject(0));
  ASSERT_NE(text, nullptr);
  auto* mode = dynamic_cast<TTextMode*>(handler->Mode());
  ASSERT_NE(mode, nullptr);
  for (const float degrees : {0.0f, 90.0f, 30.0f}) {
    SCOPED_TRACE(degrees);
    const float radians = degrees * 3.14159265f / 180.0f;
    text->Rotate(text->Center, std::sin(radians), std::cos(radians));
    TRPoint origin;
    TRPoint xAxis;
    TRPoint yAxis;
    text->FrameAxes(origin, xAxis, yAxis);
    // Page points in the text's own coordinates: along its lines and down from its top.
    const auto along = [&](float x, float y) { return (x - origin.X) * xAxis.X + (y - origin.Y) * xAxis.Y; };
    const auto down = [&](float x, float y) { return (x - origin.X) * yAxis.X + (y - origin.Y) * yAxis.Y; };
    TPoint firstTop;
    TPoint firstBottom;
    TPoint lastTop;
    TPoint lastBottom;
    mode->Editor()->GoToIndex(0);
    ASSERT_TRUE(mode->CaretLine(firstTop, firstBottom));
    mode->Editor()->GoToIndex(mode->Editor()->LastIndex());
    ASSERT_TRUE(mode->CaretLine(lastTop, lastBottom));

    // At 300 dots an inch a pixel is a page unit.
    TRasterImage image(2000, 2000);
    image.Fill(0xFFFFFF);
    {
      auto dc = CreateRasterContext(image, 300);
      TDCPort port;
      port.BeginDraw(dc.get());
      port.SetResolution(300);
      text->Paint(port);
      port.EndDraw();
    }
    float inkFirst = 1e9f;
    float inkLast = -1e9f;
    float inkTop = 1e9f;
    float inkBottom = -1e9f;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if ((image.Pixel(x, y) & 0xFF) > 0x80) continue;
        const auto px = static_cast<float>(x) + 0.5f;
        const auto py = static_cast<float>(y) + 0.5f;
        inkFirst = std::min(inkFirst, along(px, py));
        inkLast = std::max(inkLast, along(px, py));
        inkTop = std::min(inkTop, down(px, py));
        inkBottom = std::max(inkBottom, down(px, py));
      }
    }
    ASSERT_LT(inkFirst, inkLast) << "the text is drawn";
    constexpr float kSlack = 8.0f;
    const auto fx = static_cast<float>(firstTop.X);
    const auto fy = static_cast<float>(firstTop.Y);
    EXPECT_GE(inkFirst, along(fx, fy) - kSlack);
    EXPECT_LE(inkLast, along(static_cast<float>(lastTop.X), static_cast<float>(lastTop.Y)) + kSlack);
    EXPECT_GE(inkTop, down(fx, fy) - kSlack);
    EXPECT_LE(inkBottom, down(static_cast<float>(firstBottom.X), static_cast<float>(firstBottom.Y)) + kSlack);
  }
}

TEST_F(DrawingToolsTest, TableCommandsChangeRowsAndColumns) {
  Choose(kModeTable);
  Drag({100, 100}, {700, 400});
  auto* table = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RowCount(), 3);
  Choose(kModeSelect);
  Click({150, 150});
  ASSERT_TRUE(Selector().IsSelected(table));
  Click({150, 150});
  ASSERT_TRUE(table->HasSelectedCells());
  EXPECT_EQ(CommandState(kCmTableInsertRow), "enabled");
  Command(kCmTableInsertRow);
  EXPECT_EQ(TableRows(), 4);
  base.Undo();
  EXPECT_EQ(TableRows(), 3);
  table = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(table, nullptr);
  Selector().Select(table);
  table->ClickSelect({150, 150}, 3, false);
  Command(kCmTableDeleteRows);
  EXPECT_EQ(TableRows(), 2);
  table->ClickSelect({150, 150}, 3, false);
  const std::int32_t cells = table->FirstRow()->CellCount();
  Command(kCmTableInsertColumn);
  EXPECT_EQ(table->FirstRow()->CellCount(), cells + 1);
  base.Undo();
  auto* restored = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->FirstRow()->CellCount(), cells);
}

TEST_F(DrawingToolsTest, UndoGivesEachTablePartItsOwnRowsBack) {
  Choose(kModeTable);
  Drag({100, 100}, {700, 400});
  auto* table = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(table, nullptr);
  Choose(kModeSelect);
  Click({150, 150});
  Command(kCmTableSplitPart);
  ASSERT_EQ(Page().ObjectCount(), 2) << "a second part beside the first";
  const auto partRows = [this] {
    std::vector<std::int32_t> rows;
    for (TGraphObject* object : Page().Objects())
      if (const auto* part = dynamic_cast<const TTableObject*>(object)) rows.push_back(part->RowCount());
    return rows;
  };
  const std::vector<std::int32_t> before = partRows();
  const std::int32_t total = TableRows();
  Choose(kModeLine);
  Drag({900, 900}, {1300, 1000});
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(partRows(), before);
  EXPECT_EQ(TableRows(), total);
  ASSERT_TRUE(base.Redo());
  EXPECT_EQ(TableRows(), total);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(partRows(), before) << "the kept copy is not gathered again";
}

TEST_F(DrawingToolsTest, ATablePartDroppedOnItsOwnTableStaysOnThePage) {
  TTableObject* second = SplitTableBesideALine();
  ASSERT_NE(second, nullptr);
  const TRect before = second->GetBoundsRect();
  // The part's centre comes to rest in a cell of the first part. There it would hold itself, and every copy
  // of the table would copy itself without end.
  DragPartWithTheLine(*second, {400, 150});
  ASSERT_NE(second->GetBoundsRect(), before) << "the part moved";
  ASSERT_EQ(Page().IndexOfObject(second), 1) << "and stayed on the page";
  for (TGraphObject* object : Page().Objects()) EXPECT_NE(object->Clone(Page()), nullptr);
}

TEST_F(DrawingToolsTest, ATablePartDroppedIntoAnotherTableBecomesATableOfItsOwn) {
  TTableObject* second = SplitTableBesideALine();
  ASSERT_NE(second, nullptr);
  const auto* first = dynamic_cast<const TTableObject*>(Page().GetObject(0));
  ASSERT_NE(first, nullptr);
  const std::int32_t ownRows = second->RowCount();
  Choose(kModeTable);
  Drag({100, 800}, {1300, 1400});
  Choose(kModeSelect);
  DragPartWithTheLine(*second, {250, 900});
  ASSERT_LT(Page().IndexOfObject(second), 0) << "the part went into a cell of the other table";
  // In the cell it is no part of the table on the page: a copy of it takes its own rows, not those of the
  // first part as well.
  EXPECT_NE(second->TableId, first->TableId);
  const std::unique_ptr<TGraphObject> copy = second->Clone(Page());
  ASSERT_NE(dynamic_cast<TTableObject*>(copy.get()), nullptr);
  EXPECT_EQ(static_cast<TTableObject&>(*copy).RowCount(), ownRows);
}

TEST_F(DrawingToolsTest, CopyingTheWholeTableKeepsItsCellSelection) {
  Choose(kModeTable);
  Drag({100, 100}, {700, 400});
  auto* table = dynamic_cast<TTableObject*>(Page().GetObject(0));
  ASSERT_NE(table, nullptr);
  Choose(kModeSelect);
  Click({150, 150});
  Click({150, 150});
  ASSERT_TRUE(table->HasSelectedCells());
  TPicture clipboard(Page().Owner(), Page().Resolution());
  base.clipboard = &clipboard;
  // An ordinary copy takes only what the selected cells hold: here nothing.
  Command(kCmCopySelection);
  EXPECT_EQ(clipboard.ObjectCount(), 0);
  EXPECT_EQ(CommandState(kCmCopyWholeTable), "enabled");
  Command(kCmCopyWholeTable);
  ASSERT_EQ(clipboard.ObjectCount(), 1);
  const auto* copy = dynamic_cast<const TTableObject*>(clipboard.GetObject(0));
  ASSERT_NE(copy, nullptr) << "the table itself is copied";
  EXPECT_EQ(copy->RowCount(), 3);
  EXPECT_EQ(copy->FirstRow()->CellCount(), table->FirstRow()->CellCount());
  EXPECT_TRUE(table->HasSelectedCells()) << "the cells stay selected";
  EXPECT_TRUE(Selector().IsSelected(table));
  // The mark held for that copy only.
  clipboard.FreeAll();
  Command(kCmCopySelection);
  EXPECT_EQ(clipboard.ObjectCount(), 0);
  EXPECT_EQ(base.History().UndoCount(), 1u) << "copying changes nothing on the page";
}

}  // namespace ventrolo::test
