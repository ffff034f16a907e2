#include "app/shell/bug_report_dialog.h"

#include <memory>

#include "owl/dialog_items.h"
#include "owl/owl_application.h"
#include "owl/owl_messages.h"
#include "platform/ui/message.h"

namespace ventrolo {
namespace {

/// The notification of an edit whose text changed.
constexpr std::uint16_t kEditChanged = 0x300;

}  // namespace

TBugReportSettingsDlg::TBugReportSettingsDlg(Control* owner, TBugReportSettings settings)
    : TBaseDialog(owner, TResId(kBugReportTemplate)), settings_(std::move(settings)) {
  ChildHandlers().Set(kBugMailEdit, [this](std::uint16_t code) { OnMailEdit(code); });
  ChildHandlers().Set(kBugWebEdit, [this](std::uint16_t code) { OnWebEdit(code); });
}

void TBugReportSettingsDlg::SetupWindow() {
  TBaseDialog::SetupWindow();
  if (const ui::WindowHandle mail = GetDlgItemHandle(this, kBugMailEdit)) ui::SetText(mail, settings_.MailAddress);
  if (const ui::WindowHandle web = GetDlgItemHandle(this, kBugWebEdit)) ui::SetText(web, settings_.WebAddress);
  Choose(settings_.SendMail);
}

void TBugReportSettingsDlg::Choose(bool sendMail) {
  CheckDlgItem(this, kBugSendMail, sendMail);
  CheckDlgItem(this, kBugGoToPage, !sendMail);
}

bool TBugReportSettingsDlg::CanClose() {
  if (!TBaseDialog::CanClose()) return false;
  settings_.SendMail = IsDlgItemChecked(this, kBugSendMail);
  if (const ui::WindowHandle mail = GetDlgItemHandle(this, kBugMailEdit)) settings_.MailAddress = TextOf(mail);
  if (const ui::WindowHandle web = GetDlgItemHandle(this, kBugWebEdit)) settings_.WebAddress = TextOf(web);
  return true;
}

void TBugReportSettingsDlg::OnMailEdit(std::uint16_t code) {
  if (code == kEditChanged) Choose(true);
}

void TBugReportSettingsDlg::OnWebEdit(std::uint16_t code) {
  if (code == kEditChanged) Choose(false);
}

void EditBugReportSettings(Control* owner) {
  const auto dialog = std::make_unique<TBugReportSettingsDlg>(owner, ReadBugReportSettings());
  if (ExecDialog(dialog.get(), false) == ui::kModalOk) WriteBugReportSettings(dialog->Settings());
}

}  // namespace ventrolo
