// One JSON object on one line, built field by field; texts are Windows-1252 and come out as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo::probe {

class JsonLine {
 public:
  JsonLine() { text_.reserve(kLineRoom); }
  JsonLine& Int(std::string_view key, std::int64_t value);
  /// A number with at most `decimals` decimals.
  JsonLine& Number(std::string_view key, double value, int decimals);
  JsonLine& Text(std::string_view key, std::string_view value);
  /// A text that is UTF-8 already.
  JsonLine& Utf8Text(std::string_view key, std::string_view value);
  JsonLine& Bool(std::string_view key, bool value);
  JsonLine& Null(std::string_view key);
  /// Another object as the value.
  JsonLine& Object(std::string_view key, const JsonLine& value);
  /// A list of objects as the value.
  JsonLine& Array(std::string_view key, const std::vector<JsonLine>& items);
  /// The object, closed.
  std::string Finish() const { return text_ + "}"; }

 private:
  /// Room for a line of a few fields, so that it seldom grows.
  static constexpr std::size_t kLineRoom = 128;

  void Key(std::string_view key);
  std::string text_ = "{";
};

/// The line of a record that cannot be read or written: {"record":N,"error":"…"} on standard output.
void TellBadRecord(int number, std::string_view error);

}  // namespace ventrolo::probe
