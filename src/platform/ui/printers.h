// The printers of the machine and one printer with its page settings: paper (sizes in tenths of a
// millimetre, ids with the classic paper numbers), orientation, resolution and the printable area, and
// the desktop's page setup and properties dialogs. The list of printers comes through a replaceable
// routine, so that a query that may hang can be guarded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

class QPrinter;

namespace ventrolo::ui {

struct PaperInfo {
  /// The classic paper number (1 Letter, 9 A4 ...); above 255 for sizes that have none.
  std::uint16_t id = 0;
  /// Portrait, in tenths of a millimetre.
  std::int32_t width = 0;
  std::int32_t height = 0;
};

/// The installed printers' names; std::nullopt when they could not be listed.
using PrinterEnumeration = std::function<std::optional<std::vector<std::string>>()>;
/// The routine that InstalledPrinters asks; an empty one brings back the direct query.
void SetPrinterEnumeration(PrinterEnumeration routine);
std::vector<std::string> InstalledPrinters();
/// The direct query of the print system; safe on any thread.
std::optional<std::vector<std::string>> QueryInstalledPrinters();

class PrinterDevice {
 public:
  PrinterDevice();
  ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  /// An empty name selects the default printer; false when there is no such printer.
  bool Select(std::string_view name);
  bool IsValid() const { return valid_; }
  std::string Name() const;
  std::string Driver() const;
  std::string Port() const;

  std::vector<PaperInfo> Papers() const;
  std::uint16_t PaperId() const;
  void SetPaperId(std::uint16_t id);
  /// In the current orientation, tenths of a millimetre.
  std::int32_t PaperWidth() const;
  std::int32_t PaperHeight() const;
  int Resolution() const;
  bool Landscape() const;
  void SetLandscape(bool landscape);
  /// The printable area in printer pixels.
  std::int32_t PrintableWidth() const;
  std::int32_t PrintableHeight() const;

  /// The page setup dialog; true when the user accepted it.
  bool RunSetupDialog(QWidget* owner);
  /// The printer's properties dialog.
  bool RunPropertiesDialog(QWidget* owner);

 private:
  std::unique_ptr<QPrinter> printer_;
  bool valid_ = false;
};

}  // namespace ventrolo::ui
