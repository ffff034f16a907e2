// A sheet of every pen, hatch, shaded fill, shape and text style, drawn at screen and print resolutions and
// through the PDF printer. Set VENTROLO_SHEET_DIR to keep the pictures for a look.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "graphics/pdf_printer.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPageUnits = 300;  // logical units per inch
constexpr std::int32_t kSheetWidth = 2400;
constexpr std::int32_t kSheetHeight = 3000;

void DrawPens(TDCPort& port) {
  const std::uint8_t styles[] = {kPenSolid, kPenDash, kPenDot, kPenDashDot, kPenDashDotDot};
  const std::int32_t widths[] = {0, 4, 12};
  std::int32_t y = 60;
  for (const std::int32_t width : widths) {
    for (const std::uint8_t style : styles) {
      port.Pen().SetAll(style, width, RGBColor(0, 0, 0));
      port.Line(60, y, 1100, y);
      y += 40;
    }
  }
  port.Pen().SetAll(kPenDash, 8, RGBColor(0, 0, 160));
  const std::array<TPoint, 5> zigzag = {TPoint{1200, 60}, {1500, 300}, {1800, 60}, {2100, 300}, {2300, 100}};
  port.Polyline(zigzag);
}

void DrawFills(TDCPort& port) {
  port.Pen().SetSolid(0, RGBColor(0, 0, 0));
  for (std::uint8_t hatch = 0; hatch <= kHatchPattern; ++hatch) {
    port.Brush().SetHatch(hatch, RGBColor(0, 90, 200));
    const std::int32_t x = 60 + hatch * 320;
    port.Rectangle(x, 700, x + 260, 900);
  }
  for (std::uint8_t shade = 0; shade < 8; ++shade) {
    port.Brush().SetKind3(shade, RGBColor(200, 30, 30), shade % 2 ? -90 : 110);
    const std::int32_t x = 60 + shade * 290;
    if (shade < 4) {
      port.Rectangle(x, 950, x + 250, 1150);
    } else {
      port.Ellipse(x, 950, x + 250, 1150);
    }
  }
}

void DrawShapes(TDCPort& port) {
  port.Pen().SetSolid(6, RGBColor(0, 120, 0));
  port.Brush().SetSolid(RGBColor(220, 240, 220));
  port.RoundRect(60, 1200, 460, 1450, 50, 40);
  port.Ellipse(520, 1200, 920, 1450);
  port.Brush().SetNone();
  port.Arc(980, 1200, 1380, 1450, 1380, 1325, 1180, 1200);
  port.Pen().SetAll(kPenDashDot, 6, RGBColor(120, 0, 120));
  port.Arc(1440, 1200, 1840, 1450, 1840, 1325, 1640, 1450);
  port.Pen().SetSolid(0, RGBColor(0, 0, 0));
  port.Brush().SetSolid(RGBColor(0, 0, 0));
  const std::array<TPoint, 4> wedge = {TPoint{1900, 1325}, {2300, 1250}, {2300, 1400}, {1900, 1325}};
  port.Polygon(wedge);
}

void DrawTexts(TDCPort& port) {
  struct TSample {
    std::string_view face;
    std::uint16_t style;
    std::string_view text;
  };
  const TSample samples[] = {
      {"Arial", 0, "Arial regular 1,4-Dioxane"},
      {"Arial", kFontBold, "Arial bold CH3COOH"},
      {"Arial", kFontItalic, "Arial italic trans"},
      {"Arial", kFontUnderline, "Arial underline"},
      {"Times New Roman", kFontStrikeOut, "Times strikeout"},
      {"Courier New", 0, "Courier 0123456789"},
      {"Symbol", 0, "abgdpmW Dn=3 a\xB0"},
  };
  std::int32_t y = 1500;
  for (const TSample& sample : samples) {
    port.Font().Define(sample.face, 28, sample.style, RGBColor(0, 0, 0));
    port.TextOut(60, y, sample.text);
    y += 110;
  }
  // Formula with subscripts and charges written on one baseline.
  port.Font().Define("Arial", 32, 0, RGBColor(0, 0, 0));
  port.MoveTextCursor(1300, 1600);
  for (const auto& [text, style] : {std::pair<std::string_view, std::uint16_t>{"SO", 0},
                                    {"4", kFontSubscript},
                                    {"2-", kFontSuperscript},
                                    {"  Fe", 0},
                                    {"3+", kFontSuperscript}}) {
    port.Font().SetStyle(style);
    port.WriteText(text);
  }
  port.Font().Define("Arial", 28, 0, RGBColor(160, 0, 0));
  for (const std::int32_t escapement : {450, 900, -300}) {
    port.Font().SetEscapement(escapement);
    port.TextOut(1700, 2100, "  Rotated");
  }
  port.Font().SetEscapement(0);
  port.Pen().SetSolid(0, RGBColor(0, 0, 255));
  port.Brush().SetNone();
  const TRect box{1300, 2300, 2300, 2500};
  port.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  port.Font().Define("Times New Roman", 24, 0, RGBColor(0, 0, 0));
  port.TextInRect(box, "centred in its box", kAlignCentre | kAlignMiddle);

  port.BeginFormText();
  port.Font().Define("Times New Roman", 24, 0, RGBColor(0, 0, 0));
  port.WriteText("Justified text breaks its lines at the same words on the screen, on paper and in ");
  port.Font().AddStyle(kFontItalic);
  port.WriteText("exported ");
  port.Font().RemoveStyle(kFontItalic);
  port.WriteText("pictures, because every advance is the face's own.");
  port.EndFormText();
  port.LayoutText(kParagraphJustified, 1100, "");
  port.DrawFormText(60, 2400);
}

void DrawSheet(TDCPort& port) {
  port.Pen().SetSolid(0, RGBColor(180, 180, 180));
  port.Brush().SetNone();
  port.Rectangle(0, 0, kSheetWidth - 1, kSheetHeight - 1);
  DrawPens(port);
  DrawFills(port);
  DrawShapes(port);
  DrawTexts(port);
}

TMapping PageMapping(int pixels_per_inch) {
  return {.WindowExt = {kPageUnits, kPageUnits}, .ViewportExt = {pixels_per_inch, pixels_per_inch}};
}

std::filesystem::path SheetFolder(const test::TempFolder& fallback) {
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  return kept ? std::filesystem::path(kept) : fallback.Path();
}

TEST(Sheet, DrawsAtScreenAndPrintResolutions) {
  const test::TempFolder folder;
  for (const int dpi : {96, 300}) {
    TRasterImage image(kSheetWidth * dpi / kPageUnits, kSheetHeight * dpi / kPageUnits);
    auto dc = CreateRasterContext(image, dpi);
    dc->SetMapping(PageMapping(dpi));
    TDCPort port;
    port.BeginDraw(dc.get());
    port.SetResolution(kPageUnits);
    DrawSheet(port);
    port.EndDraw();
    // Black ink reached the page in every band of the sheet.
    for (const int y : {60, 720, 1000, 1330, 1530}) {
      bool inked = false;
      for (int x = 0; x < image.Width() && !inked; ++x)
        inked = image.Pixel(x, y * dpi / kPageUnits + 1) != RGBColor(255, 255, 255);
      EXPECT_TRUE(inked) << dpi << " dpi, y " << y;
    }
    EXPECT_TRUE(image.SavePng(SheetFolder(folder) / ("sheet-" + std::to_string(dpi) + ".png")));
  }
}

TEST(Sheet, DrawsThroughThePrinterToPdf) {
  const test::TempFolder folder;
  const auto path = SheetFolder(folder) / "sheet.pdf";
  auto printer = TPdfPrinter::Open(
      path,
      {.WidthMM = kSheetWidth * 25.4 / kPageUnits, .HeightMM = kSheetHeight * 25.4 / kPageUnits, .PixelsPerInch = 600});
  printer->Context().SetMapping(PageMapping(600));
  TPrnPort port(kPageUnits);
  port.BeginDraw(&printer->Context());
  DrawSheet(port);
  port.EndDraw();
  EXPECT_TRUE(printer->Finish());
  EXPECT_GT(std::filesystem::file_size(path), 2000u);
}

}  // namespace
}  // namespace ventrolo
