// The service through which the program sends a document by mail. The frame composes the message; the
// service hands it to the user's mailer. Without a service installed no mail command is offered.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QWidget;

namespace ventrolo {

struct TMailMessage {
  std::string Subject;
  std::string Body;
  std::filesystem::path Attachment;
  std::uint32_t Flags = 0;
};

/// Mail flag: the mailer shows the message to the user before it goes.
inline constexpr std::uint32_t kMailShowDialog = 1;

class TMailService {
 public:
  virtual ~TMailService() = default;
  /// Whether mail can be sent for the window now.
  virtual bool Available(QWidget* owner) = 0;
  /// False when the message could not be handed over; a user's cancel is no failure.
  virtual bool Send(QWidget* owner, const TMailMessage& message) = 0;
};

/// The installed service, or null.
TMailService* MailService();
void SetMailService(std::unique_ptr<TMailService> service);

/// The message that sends a prepared document file: subject, body (first line the attachment's name, then
/// the program and its version, then the extra text) and the flags with the mailer's dialog.
TMailMessage ComposeDocumentMail(const std::filesystem::path& file, const std::string& description,
                                 const std::string& extra, std::uint32_t flags);

}  // namespace ventrolo
