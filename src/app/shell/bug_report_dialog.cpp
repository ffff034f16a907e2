#include "app/shell/bug_report_dialog.h"

#include "app/shell/mail.h"
#include "owl/window_handles.h"
#include "platform/ui/bug_report_dialog.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {

void EditBugReportSettings(ui::Control* owner) {
  const TBugReportSettings settings = ReadBugReportSettings();
  ui::BeforeModalHook();
  const std::optional<ui::BugReportWay> way =
      ui::RunBugReportDialog(WindowWidgetOf(owner), {settings.SendMail, settings.MailAddress, settings.WebAddress});
  if (way) WriteBugReportSettings({way->sendMail, way->mailAddress, way->webAddress});
}

}  // namespace ventrolo
