#include "app/shell/mail.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "app/shell/shell_open.h"
#include "base/prompt.h"
#include "base/settings.h"
#include "base/strings.h"
#include "base/version_texts.h"
#include "owl/message_box.h"
#include "platform/ui/dialog_results.h"
#include "platform/ui/window_ref.h"
#include "system/process.h"
#include "system/system_info.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultMailer = "xdg-email";
/// A mailer that fails does so at once; one still running after this has its compose window open, and the
/// program does not wait for the user to finish the message.
constexpr std::chrono::milliseconds kMailerWait{2000};

constexpr std::string_view kConfirmKey = "Common_SendMail";
constexpr std::string_view kConfirmText =
    "No mail program was found (xdg-email is not installed). Try to send the message all the same?";
constexpr std::string_view kConfirmCaption = "Send Mail";
constexpr std::string_view kFailureText = "The message could not be handed to the mail program.";
/// The question look with OK and Cancel.
constexpr std::array<std::int32_t, 3> kConfirmCodes{mbc::kOk, mbc::kCancel, mbc::kQuestion};
constexpr std::string_view kMailCaption = "Ventrolo";

constexpr std::string_view kBugReportActValue = "BugRepAct";
constexpr std::string_view kBugReportMailValue = "BugRepMailAddr";
constexpr std::string_view kBugReportWebValue = "BugRepWebAddr";
constexpr std::string_view kDefaultBugMail = "bugs@ventrolo.org";
constexpr std::string_view kDefaultBugPage = "https://ventrolo.org/bugs";
constexpr std::string_view kWebSite = "https://ventrolo.org";
constexpr std::string_view kBugReportSubject = "Bug Report for Zovuvov Software";
constexpr std::string_view kBugReportTemplate =
    "Program: %m, version %k of %r\r\n"
    "System: %n\r\n"
    "\r\n"
    "What I did:\r\n"
    "\r\n"
    "What I expected:\r\n"
    "\r\n"
    "What happened instead:\r\n";

std::filesystem::path& MailerProgram() {
  static std::filesystem::path program;
  return program;
}

std::filesystem::path Mailer() {
  return MailerProgram().empty() ? std::filesystem::path(kDefaultMailer) : MailerProgram();
}

/// The program file that the name stands for: the path itself when it holds a "/", else the first match
/// in the PATH; empty when there is none that may be run.
std::filesystem::path FindProgram(const std::filesystem::path& program) {
  const auto runnable = [](const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           (std::filesystem::status(file, error).permissions() & std::filesystem::perms::owner_exec) !=
               std::filesystem::perms::none;
  };
  if (program.string().find('/') != std::string::npos) return runnable(program) ? program : std::filesystem::path();
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / program;
      if (runnable(candidate)) return candidate;
    }
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

std::vector<std::filesystem::path>& PendingAttachments() {
  static std::vector<std::filesystem::path> files;
  return files;
}

/// The text between the first opening character and the next closing one, trimmed; nullopt without both.
std::optional<std::string> Enclosed(std::string_view text, char open, char close) {
  const std::size_t start = text.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find(close, start + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return TrimStr(text.substr(start + 1, end - start - 1));
}

/// An address that the mailer could read as one of its options is no address.
bool UsableAddress(std::string_view address) { return !address.empty() && address.front() != '-'; }

}  // namespace

std::vector<TMailRecipient> ParseRecipients(std::string_view text) {
  std::vector<TMailRecipient> recipients;
  while (!text.empty()) {
    const std::size_t at = text.find_first_of(",;");
    const std::string entry = TrimStr(text.substr(0, at));
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    if (entry.empty()) continue;
    TMailRecipient recipient;
    recipient.Name = Enclosed(entry, '"', '"').value_or("");
    recipient.Address = Enclosed(entry, '<', '>').value_or(entry);
    if (recipient.Name.empty()) recipient.Name = recipient.Address;
    recipients.push_back(std::move(recipient));
  }
  return recipients;
}

void SetMailerProgram(std::filesystem::path program) { MailerProgram() = std::move(program); }

bool IsMailConfigured() { return !FindProgram(Mailer()).empty(); }

bool ConfirmMail(QWidget* owner) {
  if (IsMailConfigured()) return true;
  return ShowMsgBox(owner, kConfirmText, kConfirmCaption, kConfirmCodes, 0, kConfirmKey) == ui::kIdOk;
}

bool SendMail(QWidget* owner, std::string_view recipients, std::string_view subject, std::string_view body,
              const std::vector<std::filesystem::path>& attachments, std::uint32_t options) {
  if ((options & mail::kSkipConfirm) == 0 && !ConfirmMail(owner)) return false;
  std::vector<std::string> arguments{"--utf8"};
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", std::string(subject)});
  if (!body.empty()) arguments.insert(arguments.end(), {"--body", std::string(body)});
  std::vector<std::filesystem::path> kept;
  for (const std::filesystem::path& file : attachments) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    arguments.insert(arguments.end(), {"--attach", (error ? file : whole).string()});
    kept.push_back(file);
  }
  for (const TMailRecipient& recipient : ParseRecipients(recipients)) {
    if (UsableAddress(recipient.Address)) arguments.push_back(recipient.Address);
  }
  bool handedOver = false;
  try {
    sys::Process mailer = sys::Process::Start(Mailer(), arguments);
    const std::optional<sys::ProcessExit> exit = mailer.Wait(kMailerWait);
    handedOver = !exit || exit->Succeeded();
  } catch (const std::system_error&) {
    handedOver = false;
  }
  if (!handedOver) MessageBoxFunc(ui::RefOfWidget(owner), kFailureText, kMailCaption, mb::kIconError | mb::kOk);
  if ((options & mail::kKeepAttachments) == 0) {
    // The mailer reads the files after it answered, perhaps much later: they go when the program ends.
    std::vector<std::filesystem::path>& pending = PendingAttachments();
    pending.insert(pending.end(), kept.begin(), kept.end());
  }
  return handedOver;
}

void RemoveMailedAttachments() {
  for (const std::filesystem::path& file : PendingAttachments()) {
    std::error_code error;
    std::filesystem::remove(file, error);
  }
  PendingAttachments().clear();
}

bool TDesktopMailService::Available(QWidget*) { return IsMailConfigured(); }

bool TDesktopMailService::Send(QWidget* owner, const TMailMessage& message) {
  std::vector<std::filesystem::path> attachments;
  if (!message.Attachment.empty()) attachments.push_back(message.Attachment);
  const std::uint32_t options = (message.Flags & kMailShowDialog) != 0 ? 0 : mail::kNoDialog;
  return SendMail(owner, {}, message.Subject, message.Body, attachments, options);
}

TBugReportSettings ReadBugReportSettings() {
  const std::string key = MakeMakerRegPath(kCommonSettingsKey);
  TBugReportSettings settings;
  settings.SendMail = UserRegReadBoolDef(key, kBugReportActValue, false);
  settings.MailAddress = UserRegReadStrDef(key, kBugReportMailValue, kDefaultBugMail);
  settings.WebAddress = UserRegReadStrDef(key, kBugReportWebValue, kDefaultBugPage);
  return settings;
}

void WriteBugReportSettings(const TBugReportSettings& settings) {
  const std::string key = MakeMakerRegPath(kCommonSettingsKey);
  UserRegWriteBool(key, kBugReportActValue, settings.SendMail);
  UserRegWriteStr(key, kBugReportMailValue, settings.MailAddress);
  UserRegWriteStr(key, kBugReportWebValue, settings.WebAddress);
}

std::string BugReportBody() {
  const std::optional<TVersionNumbers> numbers = GetModuleVersionNumbers();
  const std::string version = numbers ? fmt::format("{:.2f}", (*numbers)[0]) : std::string("?");
  const std::string product = GetModuleProductName();
  const std::string system = sys::OperatingSystemName();
  const std::string date = GetModuleDateShort();
  const std::array<StringPair, 4> pairs{StringPair{"%k", version}, StringPair{"%m", product}, StringPair{"%n", system},
                                        StringPair{"%r", date}};
  return ReplaceStrPairs(kBugReportTemplate, pairs);
}

bool SendBugReport(QWidget* window) {
  const TBugReportSettings settings = ReadBugReportSettings();
  if (settings.SendMail) return SendMail(window, settings.MailAddress, kBugReportSubject, BugReportBody(), {}, 0);
  const ShellOpenResult result = ShellOpen(settings.WebAddress);
  if (result == ShellOpenResult::Opened) return true;
  MessageBoxFunc(ui::RefOfWidget(window), ShellOpenFailureText(settings.WebAddress, result), kMailCaption,
                 mb::kIconError | mb::kOk);
  return false;
}

std::string MakerWebAddress() { return std::string(kWebSite); }

}  // namespace ventrolo
