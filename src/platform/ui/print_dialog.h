// The print dialog of the desktop, and the program's current printer that it chooses. Without a printer
// on the machine the dialog still offers printing to a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ventrolo::ui {

/// The page ranges of the dialog, with the values of the system's dialog.
enum class PrintRange : std::uint8_t { AllPages = 0, Selection = 1, PageNumbers = 2 };

using PrintOptions = std::uint8_t;
inline constexpr PrintOptions kPrintToFileOption = 0x01;
inline constexpr PrintOptions kPrintPageNumbers = 0x02;
inline constexpr PrintOptions kPrintSelection = 0x04;
inline constexpr PrintOptions kPrintWarning = 0x08;
inline constexpr PrintOptions kPrintDisableToFile = 0x10;

/// The printer that printing goes to until a dialog chooses another.
std::string CurrentPrinterName();
/// The number of copies that the current printer makes of its own.
int CurrentPrinterCopies();
void SetCurrentPrinterCopies(int copies);

class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  /// True when the user chose to print; the fields then hold the choice.
  virtual bool Execute();

  bool Collate = false;
  int Copies = 1;
  int FromPage = 0;
  int ToPage = 0;
  int MinPage = 0;
  int MaxPage = 0;
  PrintOptions Options = 0;
  bool PrintToFile = false;
  /// The file that printing to a file proposes (in) and writes (out).
  std::filesystem::path OutputFile;
  ui::PrintRange PrintRange = ui::PrintRange::AllPages;

 protected:
  /// Runs the dialog; `currentPage` is offered (in) and reported (out) when `offerCurrentPage` is set.
  bool Run(bool offerCurrentPage, bool& currentPage);
};

/// The print dialog with the current-page range.
class TPrintDialogEx : public PrintDialog {
 public:
  bool Execute() override;

  /// The dialog opens with, and reports, the current-page range.
  bool CurrentPage = false;
  /// The current-page choice is not offered.
  bool NoCurrentPage = false;
};

}  // namespace ventrolo::ui
