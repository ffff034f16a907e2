// The bug-report settings: whether "Report a Bug" opens the bug page or mails a prepared report, and the
// page and the address it uses. Typing into either field chooses its way.
#pragma once

#include <cstdint>

#include "app/shell/mail.h"
#include "owl/base_dialogs.h"

namespace ventrolo {

inline constexpr std::uint16_t kBugReportTemplate = 1135;
inline constexpr std::int32_t kBugGoToPage = 301;
inline constexpr std::int32_t kBugSendMail = 302;
inline constexpr std::int32_t kBugMailEdit = 303;
inline constexpr std::int32_t kBugWebEdit = 304;

class TBugReportSettingsDlg : public TBaseDialog {
 public:
  TBugReportSettingsDlg(Control* owner, TBugReportSettings settings);
  void SetupWindow() override;
  bool CanClose() override;

  const TBugReportSettings& Settings() const { return settings_; }

 private:
  void OnMailEdit(std::uint16_t code);
  void OnWebEdit(std::uint16_t code);
  void Choose(bool sendMail);

  TBugReportSettings settings_;
};

/// Runs the dialog; OK stores what it shows.
void EditBugReportSettings(Control* owner);

}  // namespace ventrolo
