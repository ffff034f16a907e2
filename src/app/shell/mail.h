// Mail through the desktop's mailer (xdg-email): a message with recipients, subject, body and attachments is
// handed to the user's mail program, which shows it before it goes. The bug report either mails a prepared
// text to the maker or opens the maker's bug page; its settings are the family's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/mail_service.h"

namespace ventrolo {

/// SendMail options.
namespace mail {
/// Asks nothing before sending, also when no mailer is there.
inline constexpr std::uint32_t kSkipConfirm = 1;
/// The attachment files stay; otherwise they are removed once the mailer can have read them.
inline constexpr std::uint32_t kKeepAttachments = 2;
/// No mailer dialog wanted; the desktop's mailer shows its compose window all the same.
inline constexpr std::uint32_t kNoDialog = 4;
}  // namespace mail

struct TMailRecipient {
  std::string Name;
  std::string Address;
};

/// Recipients separated by "," or ";": "Name" <address>, or a bare address.
std::vector<TMailRecipient> ParseRecipients(std::string_view text);

/// The mailer program; tests put another in its place. Empty: "xdg-email" from the PATH.
void SetMailerProgram(std::filesystem::path program);
/// Whether the mailer program is there.
bool IsMailConfigured();
/// True when mail is configured; otherwise asks whether to try all the same (answer remembered under
/// "Common_SendMail").
bool ConfirmMail(QWidget* owner);

/// Hands the message to the mailer. A missing mailer or one that fails shows the failure box and answers
/// false. Only the files named in attachments are attached, each path whole, and only they are removed.
bool SendMail(QWidget* owner, std::string_view recipients, std::string_view subject, std::string_view body,
              const std::vector<std::filesystem::path>& attachments, std::uint32_t options);

/// Removes the attachment files left for the mailer; called at the program's end.
void RemoveMailedAttachments();

/// The frame's mail service on the desktop's mailer.
class TDesktopMailService : public TMailService {
 public:
  bool Available(QWidget* owner) override;
  bool Send(QWidget* owner, const TMailMessage& message) override;
};

/// The bug-report settings and their defaults.
struct TBugReportSettings {
  bool SendMail = false;
  std::string MailAddress;
  std::string WebAddress;
};
TBugReportSettings ReadBugReportSettings();
void WriteBugReportSettings(const TBugReportSettings& settings);
/// The text of a mailed bug report: the program's version, product name, system and date filled in.
std::string BugReportBody();
/// Mails the bug report or opens the bug page, as the settings say.
bool SendBugReport(QWidget* window);
/// The maker's web site, which the Help menu opens.
std::string MakerWebAddress();

}  // namespace ventrolo
