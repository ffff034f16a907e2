#include "platform/ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>

#include "base/path_text.h"
#include "platform/ui/current_printer.h"
#include "platform/ui/form.h"
#include "platform/ui/printers.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

QPrinter& detail::CurrentPrinter() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

namespace {

using detail::CurrentPrinter;

QPrintDialog::PrintDialogOptions DialogOptionsOf(PrintOptions options, bool offerCurrentPage) {
  QPrintDialog::PrintDialogOptions dialog = QPrintDialog::PrintShowPageSize | QPrintDialog::PrintCollateCopies;
  if ((options & kPrintToFileOption) && !(options & kPrintDisableToFile)) dialog |= QPrintDialog::PrintToFile;
  if (options & kPrintPageNumbers) dialog |= QPrintDialog::PrintPageRange;
  if (options & kPrintSelection) dialog |= QPrintDialog::PrintSelection;
  if (offerCurrentPage) dialog |= QPrintDialog::PrintCurrentPage;
  return dialog;
}

}  // namespace

std::string CurrentPrinterName() { return detail::ToCodePage(CurrentPrinter().printerName()); }

int CurrentPrinterCopies() { return CurrentPrinter().copyCount(); }

void SetCurrentPrinterCopies(int copies) { CurrentPrinter().setCopyCount(std::max(copies, 1)); }

bool PrintDialog::Execute() {
  bool unused = false;
  return Run(false, unused);
}

bool PrintDialog::Run(bool offerCurrentPage, bool& currentPage) {
  QPrinter& current = CurrentPrinter();
  // Without a printer the dialog can only print into a file: it proposes the file asked for.
  const bool toFile = PrintToFile || InstalledPrinters().empty();
  if (!DialogsAllowed()) {
    if (toFile && !OutputFile.empty()) current.setOutputFileName(QString::fromStdString(Utf8OfPath(OutputFile)));
    return true;
  }
  // The dialog works on a copy, so that a cancelled dialog leaves the current printer as it was.
  QPrinter chosen(QPrinter::HighResolution);
  chosen.setPrinterName(current.printerName());
  chosen.setPageLayout(current.pageLayout());
  chosen.setCopyCount(current.copyCount());
  chosen.setCollateCopies(Collate);
  chosen.setFromTo(std::max(FromPage, 0), std::max(ToPage, 0));
  if (toFile) {
    chosen.setOutputFormat(QPrinter::PdfFormat);
    if (!OutputFile.empty()) chosen.setOutputFileName(QString::fromStdString(Utf8OfPath(OutputFile)));
  }

  // The dialog is a child of the active window, which stays enabled: disabling it would grey the dialog too.
  const WindowHandle owner = ActiveWindow();
  QPrintDialog dialog(&chosen, detail::WidgetOf(owner));
  dialog.setOptions(DialogOptionsOf(Options, offerCurrentPage));
  if (MaxPage > 0) dialog.setMinMax(std::max(MinPage, 1), MaxPage);
  if (offerCurrentPage && currentPage) {
    dialog.setPrintRange(QAbstractPrintDialog::CurrentPage);
  } else {
    switch (PrintRange) {
      case ui::PrintRange::Selection:
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
        break;
      case ui::PrintRange::PageNumbers:
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        break;
      case ui::PrintRange::AllPages:
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        break;
    }
  }
  const std::vector<WindowHandle> disabled = DisableTaskWindows(owner);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  EnableTaskWindows(disabled);
  if (!accepted) return false;

  current.setPrinterName(chosen.printerName());
  current.setPageLayout(chosen.pageLayout());
  current.setOutputFormat(chosen.outputFormat());
  current.setOutputFileName(chosen.outputFileName());
  Collate = chosen.collateCopies();
  PrintToFile = chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty();
  OutputFile = PrintToFile ? PathFromUtf8(chosen.outputFileName().toStdString()) : std::filesystem::path();
  currentPage = offerCurrentPage && dialog.printRange() == QAbstractPrintDialog::CurrentPage;
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection:
      PrintRange = ui::PrintRange::Selection;
      break;
    case QAbstractPrintDialog::PageRange:
      PrintRange = ui::PrintRange::PageNumbers;
      break;
    default:
      PrintRange = ui::PrintRange::AllPages;
      break;
  }
  FromPage = dialog.fromPage();
  ToPage = dialog.toPage();
  // One copy in the dialog leaves the copies to the printer's own count.
  Copies = chosen.copyCount() == 1 ? current.copyCount() : chosen.copyCount();
  if (chosen.copyCount() != 1) current.setCopyCount(chosen.copyCount());
  return true;
}

bool TPrintDialogEx::Execute() {
  bool current = CurrentPage && !NoCurrentPage;
  const bool printing = Run(!NoCurrentPage, current);
  if (printing && !NoCurrentPage) CurrentPage = current;
  return printing;
}

}  // namespace ventrolo::ui
