#include "graphics/pdf_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "base/exceptions.h"
#include "graphics/gui_application.h"
#include "graphics/painter_device.h"

namespace ventrolo {
namespace {

class TQtPdfPrinter final : public TPdfPrinter {
 public:
  TQtPdfPrinter(const std::filesystem::path& path, const TPageSetup& setup)
      : path_(path), writer_(QString::fromStdString(path.string())) {
    writer_.setResolution(setup.PixelsPerInch);
    writer_.setTitle(QString::fromStdString(setup.Title));
    writer_.setCreator(QStringLiteral("Ventrolo"));
    writer_.setPageLayout(QPageLayout(QPageSize(QSizeF(setup.WidthMM, setup.HeightMM), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    device_ = std::make_unique<TPainterDevice>(writer_, TDeviceTechnology::Printer, setup.PixelsPerInch);
  }

  bool IsOpen() const { return device_ && device_->IsActive(); }
  TDeviceContext& Context() override { return *device_; }

  bool NewPage() override {
    if (finished_ || !writer_.newPage()) return false;
    device_->Refresh();
    return true;
  }

  bool Finish() override {
    if (finished_) return true;
    finished_ = true;
    device_.reset();  // ends the painter, which writes the file
    std::error_code error;
    return std::filesystem::file_size(path_, error) > 0 && !error;
  }

 private:
  std::filesystem::path path_;
  QPdfWriter writer_;
  std::unique_ptr<TPainterDevice> device_;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<TPdfPrinter> TPdfPrinter::Open(const std::filesystem::path& path, const TPageSetup& setup) {
  EnsureGuiApplication();
  auto printer = std::make_unique<TQtPdfPrinter>(path, setup);
  if (!printer->IsOpen()) RaiseFail("Cannot write the PDF file \"" + path.string() + "\".");
  return printer;
}

}  // namespace ventrolo
