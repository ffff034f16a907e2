#include "chem/elements/table_text.h"

#include <charconv>

#include "base/exceptions.h"
#include "base/numbers.h"

namespace ventrolo {

namespace {

constexpr std::string_view kEmptyField = "-";

std::string_view StripCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void ForEachTableLine(std::string_view text, std::size_t columns,
                      const std::function<void(const std::vector<std::string_view>&, std::size_t)>& visit) {
  std::size_t lineNumber = 0;
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = StripCarriageReturn(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    fields.clear();
    for (std::size_t start = 0;;) {
      std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (fields.size() != columns) {
      throw EFail(TableLineError(lineNumber, std::to_string(columns) + " fields separated by tabs"));
    }
    visit(fields, lineNumber);
  }
}

std::string_view TableText(std::string_view field) { return field == kEmptyField ? std::string_view() : field; }

std::int32_t ParseTableInt(std::string_view field, std::size_t line) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
    throw EFail(TableLineError(line, "a whole number"));
  }
  return value;
}

double TableNumberOrZero(std::string_view text) {
  double value = 0;
  return TextToDouble(text, value) ? value : 0;
}

std::string TableLineError(std::size_t line, std::string_view expected) {
  return "Line " + std::to_string(line) + " of the table does not hold " + std::string(expected) + ".";
}

}  // namespace ventrolo
