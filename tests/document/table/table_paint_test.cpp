// Draws a table through the raster port into a PNG (kept in VENTROLO_SHEET_DIR when that is set, so that
// it can be looked at) and checks the ink where the parts of a table are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/text/draw_text.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "support/sandbox.h"
#include "table_fixture.h"

namespace ventrolo::test {
namespace {

constexpr int kPageUnits = 300;
constexpr int kDpi = 150;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kHeaderColor = 0xE0C080;

std::filesystem::path SheetFolder(const TempFolder& fallback) {
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  return kept ? std::filesystem::path(kept) : fallback.Path();
}

TEST(TablePaint, DrawsCellsWithTheirBackgroundsOutlinesAndContents) {
  const Sandbox sandbox;
  const TempFolder folder;
  RegisterTableTestKinds();
  RegisterGraphObjectClass(kGraphText, LoadDrawText);
  auto document = TGraphDocument::Create(1);
  TPicture& picture = *document->GetPagePicture(0);
  TTableSetup setup;
  setup.size = {4, 8};
  setup.columnWidth = 250;
  setup.cell = {.Align = 0x33, .Fit = kCellFitNone};
  TTableObject& table = AddTable(picture, setup);
  table.Rect.Bottom = table.Rect.Top + 8 * 60 + 1;
  // The header row on a coloured ground, and a column wider than the frame so that it is clipped.
  for (TTableCell* cell : table.FirstRow()->Cells) table.SelectCell(cell, false, false);
  TGrBrushInfo header{.Kind = kBrushSolid, .Color = kHeaderColor};
  table.SetStyle(kStyleBrush, TStyleRecordRef(header));
  table.ClearCellSelection();
  for (TTableRow* row : table.Rows) row->CellAt(3)->AdjustHorizontal(0, 200);
  const char* headings[] = {"Compound", "Formula", "Mass", "Yield"};
  for (std::int32_t i = 1; i < 4; ++i) table.FirstRow()->CellAt(i)->AddText(headings[i], DefaultFontInfo(), false, 0);
  table.RowAt(1)->CellAt(1)->AddText("C2H6O", DefaultFontInfo(), false, 0);
  table.RowAt(1)->CellAt(2)->AddText("46.07", DefaultFontInfo(), false, 0);

  const TRect frame = RRectToRect(table.Rect);
  TRasterImage image((frame.Right + 100) * kDpi / kPageUnits, (frame.Bottom + 100) * kDpi / kPageUnits);
  image.Fill(kWhite);
  auto dc = CreateRasterContext(image, kDpi);
  dc->SetMapping({.WindowExt = {kPageUnits, kPageUnits}, .ViewportExt = {kDpi, kDpi}});
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(kPageUnits);
  picture.Paint(port);
  port.EndDraw();
  dc.reset();
  ASSERT_TRUE(image.SavePng(SheetFolder(folder) / "table.png"));

  const auto px = [](float units) { return static_cast<int>(units) * kDpi / kPageUnits; };
  const TRRect headerCell = table.FirstRow()->CellAt(1)->CellRect;
  EXPECT_EQ(image.Pixel(px(headerCell.Left + 10), px(headerCell.Top + 10)), kHeaderColor);
  const TRRect bodyCell = table.RowAt(3)->CellAt(1)->CellRect;
  EXPECT_EQ(image.Pixel(px(bodyCell.Left + 10), px(bodyCell.Top + 10)), kWhite);
  // The outline between two cells, and the tagged box centred in its cell.
  bool outlined = false;
  for (int dx = -2; dx <= 2; ++dx) outlined |= image.Pixel(px(bodyCell.Left) + dx, px(bodyCell.Top + 30)) == 0;
  EXPECT_TRUE(outlined);
  const TRRect tagged = table.RowAt(3)->CellAt(0)->CellRect;
  const int cx = px((tagged.Left + tagged.Right) / 2);
  const int cy = px((tagged.Top + tagged.Bottom) / 2);
  int inked = 0;
  for (int y = cy - 4; y <= cy + 4; ++y) {
    for (int x = cx - 4; x <= cx + 4; ++x) inked += image.Pixel(x, y) != kWhite ? 1 : 0;
  }
  EXPECT_GT(inked, 4) << "the hatched box in the middle of the cell";
  // Nothing of the widened last column reaches past the frame.
  EXPECT_EQ(image.Pixel(px(table.Rect.Right + 50), px(bodyCell.Top + 30)), kWhite);
}

}  // namespace
}  // namespace ventrolo::test
