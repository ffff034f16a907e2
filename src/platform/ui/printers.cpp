#include "platform/ui/printers.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <array>
#include <cmath>
#include <mutex>

#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr double kTenthsPerMm = 10.0;
/// Sizes without a classic number get this plus their own id.
constexpr std::uint16_t kOwnPaperIds = 256;

struct ClassicPaper {
  std::uint16_t id;
  QPageSize::PageSizeId size;
};
constexpr std::array<ClassicPaper, 9> kClassicPapers{{{1, QPageSize::Letter},
                                                      {3, QPageSize::Tabloid},
                                                      {5, QPageSize::Legal},
                                                      {7, QPageSize::Executive},
                                                      {8, QPageSize::A3},
                                                      {9, QPageSize::A4},
                                                      {11, QPageSize::A5},
                                                      {13, QPageSize::B5},
                                                      {20, QPageSize::Comm10E}}};

std::uint16_t IdOf(QPageSize::PageSizeId size) {
  for (const ClassicPaper& paper : kClassicPapers) {
    if (paper.size == size) return paper.id;
  }
  return static_cast<std::uint16_t>(kOwnPaperIds + static_cast<int>(size));
}

QPageSize::PageSizeId SizeOf(std::uint16_t id) {
  for (const ClassicPaper& paper : kClassicPapers) {
    if (paper.id == id) return paper.size;
  }
  return id >= kOwnPaperIds ? static_cast<QPageSize::PageSizeId>(id - kOwnPaperIds) : QPageSize::A4;
}

PaperInfo InfoOf(const QPageSize& size) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  return {IdOf(size.id()), static_cast<std::int32_t>(std::lround(mm.width() * kTenthsPerMm)),
          static_cast<std::int32_t>(std::lround(mm.height() * kTenthsPerMm))};
}

struct Enumeration {
  std::mutex mutex;
  PrinterEnumeration routine;
};
Enumeration& TheEnumeration() {
  static Enumeration enumeration;
  return enumeration;
}

QWidget* OwnerWidget(QWidget* owner) { return owner ? owner->window() : nullptr; }

}  // namespace

void SetPrinterEnumeration(PrinterEnumeration routine) {
  std::lock_guard lock(TheEnumeration().mutex);
  TheEnumeration().routine = std::move(routine);
}

std::optional<std::vector<std::string>> QueryInstalledPrinters() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(detail::ToCodePage(name));
  return names;
}

std::vector<std::string> InstalledPrinters() {
  PrinterEnumeration routine;
  {
    std::lock_guard lock(TheEnumeration().mutex);
    routine = TheEnumeration().routine;
  }
  const auto names = routine ? routine() : QueryInstalledPrinters();
  return names.value_or(std::vector<std::string>{});
}

PrinterDevice::PrinterDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
PrinterDevice::~PrinterDevice() = default;

bool PrinterDevice::Select(std::string_view name) {
  const std::vector<std::string> installed = InstalledPrinters();
  std::string chosen(name);
  if (chosen.empty()) chosen = detail::ToCodePage(QPrinterInfo::defaultPrinterName());
  valid_ = false;
  for (const std::string& printer : installed) {
    if (printer != chosen) continue;
    printer_->setPrinterName(detail::FromCodePage(printer));
    valid_ = printer_->isValid();
  }
  return valid_;
}

std::string PrinterDevice::Name() const { return valid_ ? detail::ToCodePage(printer_->printerName()) : std::string(); }

std::string PrinterDevice::Driver() const {
  return valid_ ? detail::ToCodePage(QPrinterInfo::printerInfo(printer_->printerName()).makeAndModel()) : std::string();
}

std::string PrinterDevice::Port() const {
  return valid_ ? detail::ToCodePage(QPrinterInfo::printerInfo(printer_->printerName()).location()) : std::string();
}

std::vector<PaperInfo> PrinterDevice::Papers() const {
  std::vector<PaperInfo> papers;
  if (!valid_) return papers;
  for (const QPageSize& size : QPrinterInfo::printerInfo(printer_->printerName()).supportedPageSizes()) {
    papers.push_back(InfoOf(size));
  }
  return papers;
}

std::uint16_t PrinterDevice::PaperId() const { return IdOf(printer_->pageLayout().pageSize().id()); }

void PrinterDevice::SetPaperId(std::uint16_t id) { printer_->setPageSize(QPageSize(SizeOf(id))); }

std::int32_t PrinterDevice::PaperWidth() const {
  const PaperInfo info = InfoOf(printer_->pageLayout().pageSize());
  return Landscape() ? info.height : info.width;
}

std::int32_t PrinterDevice::PaperHeight() const {
  const PaperInfo info = InfoOf(printer_->pageLayout().pageSize());
  return Landscape() ? info.width : info.height;
}

int PrinterDevice::Resolution() const { return printer_->resolution(); }

bool PrinterDevice::Landscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

void PrinterDevice::SetLandscape(bool landscape) {
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::int32_t PrinterDevice::PrintableWidth() const {
  return printer_->pageLayout().paintRectPixels(Resolution()).width();
}

std::int32_t PrinterDevice::PrintableHeight() const {
  return printer_->pageLayout().paintRectPixels(Resolution()).height();
}

bool PrinterDevice::RunSetupDialog(QWidget* owner) {
  QPageSetupDialog dialog(printer_.get(), OwnerWidget(owner));
  return dialog.exec() == QDialog::Accepted;
}

bool PrinterDevice::RunPropertiesDialog(QWidget* owner) {
  QPrintDialog dialog(printer_.get(), OwnerWidget(owner));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ventrolo::ui
