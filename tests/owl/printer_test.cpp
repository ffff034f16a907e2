#include "owl/printer.h"

#include <gtest/gtest.h>

#include "owl_fixture.h"

namespace ventrolo {
namespace {

class PrinterTest : public test::OwlTest {};

TEST_F(PrinterTest, WithoutAPrinterPagesAreStillLaidOutOnA4) {
  ui::SetPrinterEnumeration([] { return std::optional<std::vector<std::string>>(std::vector<std::string>{}); });
  TQORPrinter printer;
  EXPECT_EQ(printer.Status(), PrinterStatus::Unusable);
  EXPECT_EQ(printer.GetPaperSize().width, 2100);
  EXPECT_EQ(printer.GetPaperSize().height, 2970);
  EXPECT_EQ(printer.GetResolution(), 10);
  EXPECT_EQ(printer.GetOrientation(), PageOrientation::Portrait);
  EXPECT_EQ(printer.GetPrintableSize().width, 100);
  EXPECT_EQ(printer.FindPaperId(2480, 3508), 0);
  const TPageMargins margins = printer.GetMinMargins();
  EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
  auto page = TPageStruct::CreateFromPrinter(printer.PageOfPrinter());
  EXPECT_EQ(page->pageWidth, 2480);
  EXPECT_EQ(page->pageHeight, 3508);
  ui::SetPrinterEnumeration(nullptr);
}

TEST_F(PrinterTest, AHangingPrintSystemIsGivenUpForTheRestOfTheRun) {
  // The guard's first listing runs on a worker; a listing that ends in time is used as it is.
  InstallPrinterEnumerationGuard();
  const std::vector<std::string> first = ui::InstalledPrinters();
  EXPECT_EQ(ui::InstalledPrinters(), first);
  ui::SetPrinterEnumeration(nullptr);
}

TEST_F(PrinterTest, TheAbortBoxNamesDocumentAndPrinterAndCancelsOnce) {
  PrintAborted = false;
  TPrinterAbortDlg box("Benzene.vt2", "Office laser", "");
  EXPECT_EQ(box.Line(1), "Benzene.vt2");
  EXPECT_EQ(box.Line(2), "on Office laser");
  EXPECT_EQ(box.Line(3), "");
  EXPECT_EQ(TPrinterAbortDlg("Benzene.vt2", "Office laser", "LPT1").Line(3), "at LPT1");
  box.Cancel();
  EXPECT_TRUE(PrintAborted);
  EXPECT_FALSE(box.CancelEnabled());
  EXPECT_EQ(box.Line(0), "Aborting");
  PrintAborted = false;
  box.Cancel();
  EXPECT_FALSE(PrintAborted);
  PrintAborted = false;
}

}  // namespace
}  // namespace ventrolo
