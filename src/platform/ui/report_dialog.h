// A dialog that shows a report of a few lines as it stands, with OK and one button of the caller's that
// acts without closing it.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ventrolo::ui {

struct ReportDialogContent {
  /// Code page 1252, as every text; the report's lines end by CR LF.
  std::string title;
  std::string text;
  /// The caller's button, with "&" before its mnemonic; none when empty.
  std::string actionCaption;
  std::function<void()> action;
};

/// Runs the dialog modally over the owner until OK, Escape or closing. While dialogs are not allowed it
/// shows nothing.
void RunReportDialog(QWidget* owner, const ReportDialogContent& content);

}  // namespace ventrolo::ui
