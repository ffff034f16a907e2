#include "app/frame/mail_service.h"

#include "base/files.h"
#include "base/strings.h"
#include "base/version_texts.h"

namespace ventrolo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::unique_ptr<TMailService>& TheService() {
  static std::unique_ptr<TMailService> service;
  return service;
}

}  // namespace

TMailService* MailService() { return TheService().get(); }

void SetMailService(std::unique_ptr<TMailService> service) { TheService() = std::move(service); }

TMailMessage ComposeDocumentMail(const std::filesystem::path& file, const std::string& description,
                                 const std::string& extra, std::uint32_t flags) {
  const std::string name = file.filename().string();
  const std::string trimmed = TrimStr(description);
  TMailMessage message;
  message.Body = "File attached: " + name;
  if (!trimmed.empty()) message.Body += " (" + trimmed + ")";
  message.Body += std::string(kLineEnd) + "Created with " + GetModuleProductName() + " " + GetModuleVersionText(true) +
                  std::string(kLineEnd);
  if (!extra.empty()) message.Body += extra + std::string(kLineEnd);
  message.Subject = "Emailing: " + (trimmed.empty() ? name : trimmed);
  if (const std::int64_t size = FileSizeByName(file); size >= 0)
    message.Subject += " (Size: " + FileSizeText(size) + ")";
  message.Attachment = file;
  message.Flags = flags | kMailShowDialog;
  return message;
}

}  // namespace ventrolo
