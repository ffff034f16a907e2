// Printing on the current printer, the one that the print dialog chose, or into the PDF file it named: the
// printer back end of the device context. Each page takes its own paper size and orientation, and the
// context's device pixels cover the whole sheet, so that a page drawn at the printer's resolution comes out
// at true size.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "graphics/device_context.h"
#include "platform/ui/window.h"

namespace ventrolo::ui {

/// A sheet in millimetres, as it lies on the desk: a width above the height is landscape.
struct PrintedSheet {
  double widthMm = 210;
  double heightMm = 297;
};

class PrintJob {
 public:
  /// Starts the document on the current printer with its first sheet; raises EFail when the printer or the
  /// file cannot take it.
  static std::unique_ptr<PrintJob> Start(std::string_view title, const PrintedSheet& first);
  virtual ~PrintJob() = default;

  virtual TDeviceContext& Context() = 0;
  /// Device pixels an inch.
  virtual int Resolution() const = 0;
  /// Ends the sheet and starts the next; false when the printer refuses it.
  virtual bool NewSheet(const PrintedSheet& sheet) = 0;
  /// Ends the last sheet and hands the job to the printer or closes the file; false when it failed.
  virtual bool Finish() = 0;
  /// Drops the job: nothing more is printed.
  virtual void Abort() = 0;
  /// Where the job goes: the printer's name, or the file it writes.
  virtual std::string Destination() const = 0;
};

/// The page layout of the page setup dialog, in millimetres, the sheet as it lies.
struct PageLayoutChoice {
  PrintedSheet sheet;
  double leftMm = 0;
  double topMm = 0;
  double rightMm = 0;
  double bottomMm = 0;
};

/// The desktop's page setup dialog for the current printer, opened on the layout; true (the layout holding
/// the choice) when the user accepted it. Without dialogs (tests, quiet mode) it accepts the layout as it is.
bool RunPageSetupDialog(QWidget* owner, PageLayoutChoice& layout);

}  // namespace ventrolo::ui
