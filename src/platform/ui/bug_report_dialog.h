// The window of the bug-report settings: whether reporting a bug opens a web page or sends a mail, with
// the page and the address. Typing into either field chooses its way.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace ventrolo::ui {

struct BugReportWay {
  bool sendMail = false;
  /// Code page 1252, as every text.
  std::string mailAddress;
  std::string webAddress;
};

/// Runs the dialog modally over the owner: what it shows after OK, nothing after Cancel. While dialogs are
/// not allowed it shows nothing and answers the way given.
std::optional<BugReportWay> RunBugReportDialog(QWidget* owner, const BugReportWay& way);

}  // namespace ventrolo::ui
