// The question of the file types check: which of the program's file types that open with another program
// (or that are offered every time) the program takes back, one check box a type, and whether the check at
// start-up asks again.
#pragma once

#include <span>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct FileTypeChoice {
  /// Code page 1252, as every text.
  std::string description;
  /// Lower case, without dot.
  std::string extension;
  /// The program that opens the type now; empty for none.
  std::string program;
  /// Taken by another program since the last look: shown in bold.
  bool taken = false;
  bool checked = false;
};

struct FileTypesAnswer {
  /// 6 take back the checked types, 7 leave them, 2 cancel.
  int result = 2;
  std::vector<bool> checked;
  bool performCheck = true;
};

/// Runs the dialog modally over the owner. Without types it only says that all of them open with the
/// program and asks about the check. While dialogs are not allowed it shows nothing and answers cancel.
FileTypesAnswer RunFileTypesDialog(QWidget* owner, const std::string& programPath,
                                   std::span<const FileTypeChoice> types, bool performCheck);

}  // namespace ventrolo::ui
