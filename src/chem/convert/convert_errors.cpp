#include "chem/convert/convert_errors.h"

#include "base/prompt.h"
#include "base/resources.h"

namespace ventrolo {
namespace {

/// The general message; the message of reason code c has the id kGeneralMessage + c.
constexpr std::uint16_t kGeneralMessage = 12810;
constexpr int kFirstRunLow = 2;
constexpr int kFirstRunHigh = 16;
constexpr int kSecondRunLow = 21;
constexpr int kSecondRunHigh = 27;

}  // namespace

std::uint8_t& MolConvertErrorCode() {
  static std::uint8_t code = 0;
  return code;
}

std::string MolConvertErrorText() {
  const int code = MolConvertErrorCode();
  std::uint16_t id = kGeneralMessage;
  const bool ownMessage =
      (code >= kFirstRunLow && code <= kFirstRunHigh) || (code >= kSecondRunLow && code <= kSecondRunHigh);
  if (ownMessage) id = static_cast<std::uint16_t>(kGeneralMessage + code);
  std::string text;
  return LoadResStr(ResId{id}, text) ? text : LoadResStr(ResId{kGeneralMessage});
}

void ShowMolConvertError(std::string_view caption) {
  const std::string title = caption.empty() ? LoadResStr(ResId{kGeneralMessage}) : std::string(caption);
  MessageBoxRes(title, MolConvertErrorText(), mb::kOk | mb::kIconError, OwnerWindowFunc(WindowRef()));
}

}  // namespace ventrolo
