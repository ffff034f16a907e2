// The program's printer: the current printer's names, its papers and paper size (tenths of a millimetre),
// resolution, orientation and printable area, its setup and properties dialogs, the box shown while
// printing, and the minimum margins that the printer cannot print on. Without a usable printer the
// printer reports A4 paper, portrait, no margins, so that pages can still be laid out.
//
// The first listing of printers in a run happens on a worker thread with the time-out "PrnTimeOut": a
// print system that hangs then leaves the program without printers for the rest of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/pages/page_struct.h"
#include "platform/ui/print_abort_box.h"
#include "platform/ui/printers.h"

namespace ventrolo {

enum class PrinterStatus : std::int32_t { Undetermined = -2, Unusable = -1, Ready = 0 };

class TPrinterAbortDlg;

class TOWLPrinter {
 public:
  /// Selects the default printer, else the first usable one.
  TOWLPrinter();
  virtual ~TOWLPrinter();
  TOWLPrinter(const TOWLPrinter&) = delete;
  TOWLPrinter& operator=(const TOWLPrinter&) = delete;

  /// An empty device selects the default printer.
  void SelectPrinter(std::string_view device, std::string_view driver = {}, std::string_view port = {});
  PrinterStatus Status() const { return status_; }
  std::string GetDevice() const;
  std::string GetDriver() const;
  std::string GetPort() const;

  std::vector<ui::PaperInfo> GetPaperList() const;
  /// In the printer's orientation; 2100 by 2970 without a usable printer.
  TPageSize GetPaperSize() const;
  void SetPaper(std::uint16_t id);
  /// The paper whose size, in hundredths of an inch, is that of the page (dots of 1/300 inch); the current
  /// paper when none is; 0 without a printer.
  std::uint16_t FindPaperId(std::int32_t width, std::int32_t height) const;
  /// In printer pixels; 100 by 100 without a usable printer.
  TPageSize GetPrintableSize() const;
  /// Dots per inch; 10 without a usable printer.
  int GetResolution() const;
  PageOrientation GetOrientation() const;
  /// Values other than portrait and landscape are ignored.
  void SetOrientation(std::int32_t orientation);

  std::unique_ptr<TPrinterAbortDlg> CreateAbortDialog(std::string_view title);
  /// The page setup dialog; a failure is shown in a box and answers false.
  virtual bool PrinterSetup(ui::WindowHandle owner);
  void PrinterProperties(ui::WindowHandle owner);

 protected:
  ui::PrinterDevice& Device() { return device_; }

 private:
  ui::PrinterDevice device_;
  PrinterStatus status_ = PrinterStatus::Undetermined;
};

class TQORPrinter : public TOWLPrinter {
 public:
  bool PrinterSetup(ui::WindowHandle owner) override;
  /// Computed again whenever the setup or a selection may have changed them, also for the same printer.
  TPageMargins GetMinMargins();
  void CopyPrinterTo(TOWLPrinter& other) const;
  /// What a page needs of the printer.
  TPrinterPage PageOfPrinter();
  void MarkMarginsDirty() { marginsDirty_ = true; }

 private:
  TPageMargins minMargins_;
  bool marginsDirty_ = true;
};

/// The one printer of the program, made on first use.
TQORPrinter& GetQORPrinter();

/// Set by the box shown while printing when the user cancels; the printing code reads and clears it.
extern bool PrintAborted;

/// The box shown while printing, over the main window: Cancel sets PrintAborted and says "Aborting"; the
/// printing code closes the box by destroying it.
class TPrinterAbortDlg {
 public:
  TPrinterAbortDlg(std::string_view title, std::string_view device, std::string_view port);

  void Show() { box_.Show(); }
  /// The lines as shown: the status, the document, the printer and the port.
  std::string Line(int index) const { return box_.Line(index); }
  /// What Cancel does.
  void Cancel() { box_.Cancel(); }
  bool CancelEnabled() const { return box_.CancelEnabled(); }

 private:
  ui::PrintAbortBox box_;
};

/// Makes the first listing of printers a guarded one (see above).
void InstallPrinterEnumerationGuard();

}  // namespace ventrolo
