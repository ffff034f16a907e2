// The program's string table and resources as the base library hands them out. Where an argument is
// "a text or a string id" it is a TextOrResId: a text stands for itself, a ResId for the string of that id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/pchar.h"

namespace ventrolo {

/// The id of a string of the string table.
struct ResId {
  std::uint16_t id = 0;
};

/// Ids of the base library's own strings (resources/strings/base.txt).
namespace res {
inline constexpr ResId kErrorCode{100};
inline constexpr ResId kContinueQuestion{101};
inline constexpr ResId kApplicationError{102};
inline constexpr ResId kNotImplementedYet{103};
inline constexpr ResId kErrorCaption{104};
inline constexpr ResId kObjectFailed{110};
inline constexpr ResId kAbstractCall{111};
inline constexpr ResId kTextTooLong{112};
inline constexpr ResId kTrueRoundOverflow{113};
inline constexpr ResId kTrueRoundUnderflow{114};
inline constexpr ResId kInvalidValue{116};
inline constexpr ResId kRecordFileErrorCaption{117};
inline constexpr ResId kRecordFileErrorText{118};
inline constexpr ResId kXmlEntryMissing{119};
inline constexpr ResId kCaptionInformation{8014};
inline constexpr ResId kCaptionWarning{8030};
inline constexpr ResId kCaptionQuestion{8031};
inline constexpr ResId kCaptionError{8032};
}  // namespace res

class TextOrResId {
 public:
  TextOrResId(std::string_view text) : text_(text) {}         // NOLINT: either form stands where the other does.
  TextOrResId(const char* text) : text_(text ? text : "") {}  // NOLINT
  TextOrResId(const std::string& text) : text_(text) {}       // NOLINT
  TextOrResId(ResId id) : id_(id) {}                          // NOLINT

  bool IsId() const { return id_.has_value(); }
  /// The text, or the string of the id; std::nullopt for an id that has no string.
  std::optional<std::string> Resolve() const;

 private:
  std::string_view text_;
  std::optional<ResId> id_;
};

/// The longest text that LoadResStr and ResStrBuf answer.
inline constexpr std::size_t kMaxResStrLength = 255;

/// The string of the id, cut to kMaxResStrLength; false and an empty text when there is none.
bool LoadResStr(ResId id, std::string& text);
std::string LoadResStr(ResId id);
/// As LoadResStr, but a single blank when there is no such string.
std::string ResStrBuf(ResId id);
/// A new zero-terminated copy of the whole string; two blanks when there is no such string.
PChar LoadResStrNew(ResId id);
/// A new zero-terminated copy of the whole string; nullptr when there is none.
PChar LoadResPChar(ResId id);
/// A new zero-terminated copy of the text or string; nullptr for an empty text or a missing string.
PChar StrNewOrResString(const TextOrResId& value);
/// The format (text or string) with its first "%s" replaced by the argument (an absent argument or a missing
/// string gives an empty one) and "%%" by "%"; nothing else is read as a format, whatever the texts hold.
/// nullptr when the format is a missing string.
PChar FormatResStrNew(const TextOrResId& format, const std::optional<TextOrResId>& argument);
/// The same as a string; std::nullopt for a missing format string.
std::optional<std::string> FormatResStr(const TextOrResId& format, const std::optional<TextOrResId>& argument);

}  // namespace ventrolo
