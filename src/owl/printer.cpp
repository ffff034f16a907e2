#include "owl/printer.h"

#include <cmath>
#include <exception>

#include "base/numbers.h"
#include "base/strings.h"
#include "owl/exec_thread.h"
#include "owl/message_box.h"
#include "owl/owl_application.h"
#include "platform/ui/window_ref.h"

namespace ventrolo {

bool PrintAborted = false;

namespace {

constexpr TPageSize kA4{2100, 2970};
constexpr TPageSize kNoPrintableArea{100, 100};
constexpr int kNoResolution = 10;
constexpr double kTenthMmPerInch = 254.0;
constexpr double kHundredthsPerInch = 100.0;

/// Hundredths of an inch, as paper sizes are matched.
std::int32_t HundredthsOfDots(std::int32_t dots) { return TrueRound(dots * kHundredthsPerInch / kPageDotsPerInch); }
std::int32_t HundredthsOfTenthMm(std::int32_t tenths) {
  return TrueRound(tenths * kHundredthsPerInch / kTenthMmPerInch);
}

struct EnumerationGuard {
  bool first = true;
  bool failed = false;
};

EnumerationGuard& Guard() {
  static EnumerationGuard guard;
  return guard;
}

}  // namespace

// TOWLPrinter

TOWLPrinter::TOWLPrinter() {
  SelectPrinter({});
  if (status_ == PrinterStatus::Ready) return;
  for (const std::string& name : ui::InstalledPrinters()) {
    SelectPrinter(name);
    if (status_ == PrinterStatus::Ready) return;
  }
}

TOWLPrinter::~TOWLPrinter() { status_ = PrinterStatus::Undetermined; }

void TOWLPrinter::SelectPrinter(std::string_view device, std::string_view, std::string_view) {
  status_ = PrinterStatus::Undetermined;
  status_ = device_.Select(device) ? PrinterStatus::Ready : PrinterStatus::Unusable;
}

std::string TOWLPrinter::GetDevice() const { return device_.Name(); }
std::string TOWLPrinter::GetDriver() const { return device_.Driver(); }
std::string TOWLPrinter::GetPort() const { return device_.Port(); }

std::vector<ui::PaperInfo> TOWLPrinter::GetPaperList() const {
  return status_ == PrinterStatus::Ready ? device_.Papers() : std::vector<ui::PaperInfo>{};
}

TPageSize TOWLPrinter::GetPaperSize() const {
  if (status_ != PrinterStatus::Ready) return kA4;
  return {device_.PaperWidth(), device_.PaperHeight()};
}

void TOWLPrinter::SetPaper(std::uint16_t id) {
  if (status_ == PrinterStatus::Ready) device_.SetPaperId(id);
}

std::uint16_t TOWLPrinter::FindPaperId(std::int32_t width, std::int32_t height) const {
  if (status_ != PrinterStatus::Ready) return 0;
  const std::int32_t wantedWidth = HundredthsOfDots(width);
  const std::int32_t wantedHeight = HundredthsOfDots(height);
  for (const ui::PaperInfo& paper : device_.Papers()) {
    if (HundredthsOfTenthMm(paper.width) == wantedWidth && HundredthsOfTenthMm(paper.height) == wantedHeight) {
      return paper.id;
    }
  }
  return device_.PaperId();
}

TPageSize TOWLPrinter::GetPrintableSize() const {
  if (status_ != PrinterStatus::Ready) return kNoPrintableArea;
  return {device_.PrintableWidth(), device_.PrintableHeight()};
}

int TOWLPrinter::GetResolution() const {
  return status_ == PrinterStatus::Ready ? device_.Resolution() : kNoResolution;
}

PageOrientation TOWLPrinter::GetOrientation() const {
  return status_ == PrinterStatus::Ready && device_.Landscape() ? PageOrientation::Landscape
                                                                : PageOrientation::Portrait;
}

void TOWLPrinter::SetOrientation(std::int32_t orientation) {
  if (orientation != static_cast<std::int32_t>(PageOrientation::Portrait) &&
      orientation != static_cast<std::int32_t>(PageOrientation::Landscape)) {
    return;
  }
  device_.SetLandscape(orientation == static_cast<std::int32_t>(PageOrientation::Landscape));
}

std::unique_ptr<TPrinterAbortDlg> TOWLPrinter::CreateAbortDialog(std::string_view title) {
  return std::make_unique<TPrinterAbortDlg>(title, GetDevice(), GetPort());
}

bool TOWLPrinter::PrinterSetup(ui::WindowHandle owner) {
  try {
    return device_.RunSetupDialog(ui::WindowWidget(owner));
  } catch (const std::exception& error) {
    if (*error.what()) {
      const std::int32_t codes[] = {mbc::kOk, mbc::kError};
      MsgBox(ui::WindowWidget(owner), error.what(), "", codes);
    }
    return false;
  }
}

void TOWLPrinter::PrinterProperties(ui::WindowHandle owner) {
  if (status_ == PrinterStatus::Ready) device_.RunPropertiesDialog(ui::WindowWidget(owner));
}

// TQORPrinter

bool TQORPrinter::PrinterSetup(ui::WindowHandle owner) {
  const bool accepted = TOWLPrinter::PrinterSetup(owner);
  marginsDirty_ = true;
  return accepted;
}

TPageMargins TQORPrinter::GetMinMargins() {
  if (!marginsDirty_) return minMargins_;
  if (Status() != PrinterStatus::Ready) {
    minMargins_ = {};
  } else {
    // Computed again for the same printer too: its setup may have changed the paper or the orientation.
    const TPageSize paper = GetPaperSize();
    const TPageSize printable = GetPrintableSize();
    const double dpi = GetResolution();
    const std::int32_t side =
        RoundSingle(static_cast<float>((paper.width - printable.width / dpi * kTenthMmPerInch) / 2));
    const std::int32_t edge =
        RoundSingle(static_cast<float>((paper.height - printable.height / dpi * kTenthMmPerInch) / 2));
    minMargins_ = {side, edge, side, edge};
  }
  marginsDirty_ = false;
  return minMargins_;
}

void TQORPrinter::CopyPrinterTo(TOWLPrinter& other) const { other.SelectPrinter(GetDevice(), GetDriver(), GetPort()); }

TPrinterPage TQORPrinter::PageOfPrinter() {
  const TPageSize paper = GetPaperSize();
  const TPageMargins margins = GetMinMargins();
  return {paper.width, paper.height, GetOrientation(), margins.left, margins.top, margins.right, margins.bottom};
}

TQORPrinter& GetQORPrinter() {
  static TQORPrinter printer;
  return printer;
}

// TPrinterAbortDlg

namespace {

QWidget* AbortBoxOwner() {
  const ui::Form* main = ApplicationMainForm();
  const WindowRef window =
      main && main->HandleAllocated() ? ui::RefOfWidget(ui::WindowWidget(main->HandleIfAllocated())) : WindowRef();
  return ui::WidgetOfRef(OwnerWindowFunc(window));
}

}  // namespace

TPrinterAbortDlg::TPrinterAbortDlg(std::string_view title, std::string_view device, std::string_view port)
    : box_(AbortBoxOwner(), {std::string(title), std::string(device), std::string(port)}, [] { PrintAborted = true; }) {
}

void InstallPrinterEnumerationGuard() {
  ui::SetPrinterEnumeration([]() -> std::optional<std::vector<std::string>> {
    EnumerationGuard& guard = Guard();
    if (guard.failed) return std::nullopt;
    if (!guard.first) return ui::QueryInstalledPrinters();
    guard.first = false;
    auto names = std::make_shared<std::optional<std::vector<std::string>>>();
    const bool finished = ExecInThreadWithTimeOut(
        [names] {
          *names = ui::QueryInstalledPrinters();
          return 1;
        },
        false);
    guard.failed = !finished;
    if (!finished) return std::nullopt;
    return *names;
  });
}

}  // namespace ventrolo
