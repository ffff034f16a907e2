#include "json_line.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "base/numbers.h"
#include "system/code_page.h"

namespace ventrolo::probe {

namespace {

/// JSON writes the control characters below this one as escapes.
constexpr unsigned char kFirstUnescaped = 0x20;
constexpr unsigned char kLastAscii = 0x7F;

bool NeedsNoEscape(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= kFirstUnescaped; }

/// Appends the text as a JSON string, written straight onto the line: runs that need no escape in one piece.
void AppendQuotedUtf8(std::string& out, std::string_view utf8) {
  out += '"';
  for (auto at = utf8.begin(); at != utf8.end();) {
    const auto run = std::find_if_not(at, utf8.end(), NeedsNoEscape);
    out.append(at, run);
    if (run == utf8.end()) break;
    const char c = *run;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
    }
    at = run + 1;
  }
  out += '"';
}

/// Code page text is converted only when it holds a byte past ASCII, where the two encodings part. Keys and
/// most values are ASCII that needs no escape: one look at them, and they are appended whole.
void AppendQuoted(std::string& out, std::string_view cp1252) {
  const auto plainAscii = [](char c) { return NeedsNoEscape(c) && static_cast<unsigned char>(c) <= kLastAscii; };
  if (std::all_of(cp1252.begin(), cp1252.end(), plainAscii)) {
    out += '"';
    out += cp1252;
    out += '"';
    return;
  }
  const bool ascii =
      std::all_of(cp1252.begin(), cp1252.end(), [](char c) { return static_cast<unsigned char>(c) <= kLastAscii; });
  if (ascii) return AppendQuotedUtf8(out, cp1252);
  AppendQuotedUtf8(out, sys::Cp1252ToUtf8(cp1252));
}

}  // namespace

void JsonLine::Key(std::string_view key) {
  if (text_.size() > 1) text_ += ',';
  AppendQuoted(text_, key);
  text_ += ':';
}

JsonLine& JsonLine::Int(std::string_view key, std::int64_t value) {
  Key(key);
  AppendIntText(text_, value);
  return *this;
}

JsonLine& JsonLine::Utf8Text(std::string_view key, std::string_view value) {
  Key(key);
  AppendQuotedUtf8(text_, value);
  return *this;
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Null(std::string_view key) {
  Key(key);
  text_ += "null";
  return *this;
}

JsonLine& JsonLine::Number(std::string_view key, double value, int decimals) {
  Key(key);
  text_ += FloatToTextDigits(decimals, value);
  return *this;
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view value) {
  Key(key);
  AppendQuoted(text_, value);
  return *this;
}

JsonLine& JsonLine::Object(std::string_view key, const JsonLine& value) {
  Key(key);
  text_ += value.Finish();
  return *this;
}

JsonLine& JsonLine::Array(std::string_view key, const std::vector<JsonLine>& items) {
  Key(key);
  text_ += '[';
  for (std::size_t i = 0; i < items.size(); ++i) text_ += (i ? "," : "") + items[i].Finish();
  text_ += ']';
  return *this;
}

void TellBadRecord(int number, std::string_view error) {
  const std::string line = JsonLine().Int("record", number).Text("error", error).Finish();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace ventrolo::probe
