#include "platform/ui/print_job.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <filesystem>

#include "base/exceptions.h"
#include "base/path_text.h"
#include "graphics/painter_device.h"
#include "platform/ui/current_printer.h"
#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

QPageLayout LayoutOf(const PrintedSheet& sheet, const QMarginsF& margins) {
  const bool landscape = sheet.widthMm > sheet.heightMm;
  const QSizeF portrait(std::min(sheet.widthMm, sheet.heightMm), std::max(sheet.widthMm, sheet.heightMm));
  // A sheet of a standard paper's size is that paper, so that the printer picks the right tray.
  const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter);
}

/// The whole sheet, its corner the origin of the device pixels: what the printer cannot reach stays blank
/// rather than moving the page.
QPageLayout FullSheetOf(const PrintedSheet& sheet) {
  QPageLayout layout = LayoutOf(sheet, {});
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

WindowHandle TopWindowOf(const QWidget* widget) {
  const detail::RecordPtr record = widget ? detail::WindowTable::Get().FindWidget(widget) : nullptr;
  return record ? record->handle : WindowHandle();
}

class QtPrintJob final : public PrintJob {
 public:
  QtPrintJob(QPrinter& printer, std::string_view title, const PrintedSheet& first) : printer_(printer) {
    printer_.setDocName(detail::FromCodePage(title));
    printer_.setCreator(QStringLiteral("Ventrolo"));
    printer_.setPageLayout(FullSheetOf(first));
    device_ = std::make_unique<TPainterDevice>(printer_, TDeviceTechnology::Printer, printer_.resolution());
  }
  ~QtPrintJob() override {
    if (!finished_) Abort();
  }

  bool IsOpen() const { return device_ && device_->IsActive(); }
  TDeviceContext& Context() override { return *device_; }
  int Resolution() const override { return printer_.resolution(); }

  bool NewSheet(const PrintedSheet& sheet) override {
    if (finished_) return false;
    printer_.setPageLayout(FullSheetOf(sheet));
    if (!printer_.newPage()) return false;
    device_->Refresh();
    return true;
  }

  bool Finish() override {
    if (finished_) return false;
    finished_ = true;
    device_.reset();  // ends the painter, which hands the job over or writes the file
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted) return false;
    if (printer_.outputFileName().isEmpty()) return true;
    std::error_code error;
    const std::filesystem::path file = PathFromUtf8(printer_.outputFileName().toStdString());
    return std::filesystem::file_size(file, error) > 0 && !error;
  }

  void Abort() override {
    if (finished_) return;
    finished_ = true;
    printer_.abort();
    device_.reset();
  }

  std::string Destination() const override {
    return detail::ToCodePage(printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName());
  }

 private:
  QPrinter& printer_;
  std::unique_ptr<TPainterDevice> device_;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Start(std::string_view title, const PrintedSheet& first) {
  QPrinter& printer = detail::CurrentPrinter();
  if (PrintsToFile(printer) && printer.outputFileName().isEmpty()) {
    throw EFail("no printer is installed and no file was chosen to print into");
  }
  auto job = std::make_unique<QtPrintJob>(printer, title, first);
  if (!job->IsOpen()) throw EFail("{} cannot be printed on", job->Destination());
  return job;
}

bool RunPageSetupDialog(QWidget* owner, PageLayoutChoice& layout) {
  QPrinter& printer = detail::CurrentPrinter();
  printer.setFullPage(false);
  printer.setPageLayout(
      LayoutOf(layout.sheet, QMarginsF(layout.leftMm, layout.topMm, layout.rightMm, layout.bottomMm)));
  if (!DialogsAllowed()) return true;
  // The dialog is a child of the owner's top window, which stays enabled: disabling it would grey the dialog.
  QWidget* parent = detail::DialogParent(owner);
  QWidget* top = parent ? parent->window() : nullptr;
  QPageSetupDialog dialog(&printer, top);
  const std::vector<WindowHandle> disabled = DisableTaskWindows(TopWindowOf(top));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  EnableTaskWindows(disabled);
  if (!accepted) return false;
  const QPageLayout chosen = printer.pageLayout();
  const QRectF sheet = chosen.fullRect(QPageLayout::Millimeter);
  const QMarginsF margins = chosen.margins(QPageLayout::Millimeter);
  layout = {{sheet.width(), sheet.height()}, margins.left(), margins.top(), margins.right(), margins.bottom()};
  return true;
}

}  // namespace ventrolo::ui
