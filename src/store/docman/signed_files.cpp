#include "store/docman/signed_files.h"

#include "base/prompt.h"
#include "edmol/bridge/bridge_questions.h"
#include "store/el_signature.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr std::string_view kOverwriteText =
    "The file %f carries an electronic signature, which is lost when it is overwritten. Overwrite it?";
constexpr std::string_view kSaveText =
    "The file %f carries an electronic signature. Save the document into it and keep the signature?";
constexpr std::string_view kSignedByText = "The file %f is signed by %u on %g: %d";
constexpr std::string_view kSignedText = "The file %f carries an electronic signature.";

std::string PathText(const std::filesystem::path& file) { return sys::Utf8ToCp1252(file.string()); }

bool Confirm(const std::filesystem::path& file, std::string_view text, std::string_view key) {
  if (!IsFileSigned(file)) return true;
  const std::string message = ReplacePlaceholder(text, "%f", PathText(file));
  return AskRemembered(key, message, std::string_view(), mb::kOkCancel | mb::kIconWarning) == mb::kIdOk;
}

}  // namespace

std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(placeholder, start);
    result += text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start);
    if (found == std::string_view::npos) return result;
    result += value;
    start = found + placeholder.size();
  }
}

bool ConfirmOverwriteSignedFile(const std::filesystem::path& file) {
  return Confirm(file, kOverwriteText, kOverwritingSignedFileKey);
}

bool ConfirmSaveSignedFile(const std::filesystem::path& file) { return Confirm(file, kSaveText, kSavingSignedFileKey); }

bool SaveKeepingSignature(const std::filesystem::path& file,
                          const std::function<bool(const std::filesystem::path&)>& write) {
  if (!ConfirmSaveSignedFile(file)) return false;
  return PreserveSignature(file, write);
}

bool WarnFileIsSigned(const std::filesystem::path& file) {
  const std::unique_ptr<TElSignature> signature = ReadFileSignature(file);
  if (!signature) return false;
  std::string message;
  if (const TElSignatureItem* item = signature->LastItem()) {
    message = ReplacePlaceholder(kSignedByText, "%u", item->Text1);
    message = ReplacePlaceholder(message, "%g", item->DateTimeText());
    message = ReplacePlaceholder(message, "%d", item->Text2);
    message = ReplacePlaceholder(message, "%f", PathText(file));
  } else {
    message = ReplacePlaceholder(kSignedText, "%f", PathText(file));
  }
  AskRemembered(kWarningFileIsSignedKey, message, std::string_view(), mb::kOk | mb::kIconWarning);
  return true;
}

}  // namespace ventrolo
