#include "chem/molfile/line_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

constexpr std::size_t kCoordWidth = kCoordFieldWidth;
/// Digits that a 32-bit value always holds.
constexpr std::size_t kMaxFastDigits = 9;
constexpr int kCoordDecimals = 4;

}  // namespace

bool TCTFLineReader::ReadCTFLine(TTextFile& file, std::string& line) {
  std::string_view view;
  const bool read = ReadCTFLine(file, view);
  line.assign(view);
  return read;
}

bool TCTFLineReader::ReadHeldOrCopiedLine(TTextFile& file, std::string_view& line) {
  if (pending_ > 0) {
    --pending_;
    line = Line(pending_);
    return true;
  }
  if (file.Eof()) {
    // The history stays as it is, so that lines given back after the end are the last lines read.
    line = {};
    return false;
  }
  const bool read = ReadIntoHistory(file);
  const auto slot = static_cast<std::size_t>(newest_);
  if (!file.KeepsLines()) lines_[slot] = copies_[slot].assign(lines_[slot]);
  line = lines_[slot];
  return read;
}

void TCTFLineReader::UnreadCTFLine() { pending_ = std::min(kMaxPushBack, pending_ + 1); }

void TCTFLineReader::UnreadCTFLines(int n) { pending_ = std::min(kMaxPushBack, pending_ + std::max(n, 0) + 1); }

void TCTFLineReader::GiveBackLines(int count) { pending_ = std::clamp(pending_ + count, 0, kHistory); }

bool ColumnsIntField(std::string_view line, std::size_t first, std::size_t last, std::int32_t& value) {
  // A plain run of digits is taken here; anything else goes to TextToInt.
  std::string_view field = Columns(line, first, last);
  while (!field.empty() && static_cast<unsigned char>(field.front()) <= ' ') field.remove_prefix(1);
  while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') field.remove_suffix(1);
  if (field.empty()) return false;
  const bool negative = field.front() == '-';
  std::size_t at = field.front() == '-' || field.front() == '+' ? 1 : 0;
  if (at == field.size() || field.size() - at > kMaxFastDigits) return TextToInt(field, value);
  std::int64_t magnitude = 0;
  for (; at < field.size(); ++at) {
    if (!IsDecDigit(field[at])) return false;
    magnitude = magnitude * 10 + (field[at] - '0');
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

namespace {

constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
/// Digits below this fit the 24 bits of a float's significand.
constexpr std::int64_t kExactMantissa = 1 << 24;

/// A decimal of at most seven significant digits read exactly: its digits and its power of ten are both
/// floats, and one correctly rounded division gives the float nearest to the decimal. The field is read as
/// cut from its line, blanks on either side of the number included, so that the common form costs one pass.
bool ShortDecimal(std::string_view field, float& value) {
  const char* at = field.data();
  const char* end = at + field.size();
  while (at != end && IsBlankChar(*at)) ++at;
  while (at != end && IsBlankChar(end[-1])) --end;
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  if (end - at > static_cast<std::ptrdiff_t>(kMaxFastDigits)) return false;
  // The digits before the point and after it, in two plain runs.
  std::int64_t mantissa = 0;
  const char* const whole = at;
  for (; at != end && IsDecDigit(*at); ++at) mantissa = mantissa * 10 + (*at - '0');
  std::ptrdiff_t digits = at - whole;
  int decimals = 0;
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    for (; at != end && IsDecDigit(*at); ++at) mantissa = mantissa * 10 + (*at - '0');
    decimals = static_cast<int>(at - fraction);
    digits += decimals;
  }
  if (at != end || digits == 0 || mantissa >= kExactMantissa) return false;
  const float magnitude = static_cast<float>(mantissa) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

/// A coordinate as atom lines write it, filling its ten columns (the field holds them all) with four decimals after a
/// point in the sixth: blanks, an optional minus sign and the digits of the whole part before the point. Read to the
/// same float as ShortDecimal reads it, without looking for the point: the decimals are four fixed digits,
/// and the whole part is read from the point back to its sign or the blanks before it.
bool CoordinateField(std::string_view field, float& value) {
  constexpr std::size_t kPoint = kCoordWidth - kCoordDecimals - 1;
  if (field[kPoint] != '.') return false;
  const auto digit = [&field](std::size_t k) { return static_cast<unsigned>(field[k]) - unsigned{'0'}; };
  constexpr unsigned kMaxDigit = 9;
  static_assert(kCoordDecimals == 4, "the decimals are read as four digits");
  const unsigned d1 = digit(kPoint + 1), d2 = digit(kPoint + 2), d3 = digit(kPoint + 3), d4 = digit(kPoint + 4);
  if (d1 > kMaxDigit || d2 > kMaxDigit || d3 > kMaxDigit || d4 > kMaxDigit) return false;
  std::int32_t mantissa = static_cast<std::int32_t>(((d1 * 10 + d2) * 10 + d3) * 10 + d4);
  auto place = static_cast<std::int32_t>(kPowersOfTen[kCoordDecimals]);
  std::size_t at = kPoint;
  for (; at > 0 && digit(at - 1) <= kMaxDigit; --at, place *= 10) {
    mantissa += static_cast<std::int32_t>(digit(at - 1)) * place;
  }
  const bool negative = at > 0 && field[at - 1] == '-';
  if (negative) --at;
  while (at > 0) {
    if (field[--at] != ' ') return false;
  }
  if (mantissa >= kExactMantissa) return false;
  const float magnitude = static_cast<float>(mantissa) / kPowersOfTen[kCoordDecimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ColumnsReal(std::string_view line, std::size_t first, std::size_t last, float& value) {
  if (first >= 1 && last == first + kCoordWidth - 1 && line.size() >= last &&
      CoordinateField(line.substr(first - 1, kCoordWidth), value)) {
    return true;
  }
  const std::string_view columns = Columns(line, first, last);
  if (ShortDecimal(columns, value)) return true;
  const std::string_view field = TrimView(columns);
  const bool plain = !field.empty() && field.front() != '+' && field.find(',') == std::string_view::npos;
  if (plain) {
    float parsed = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed);
    if (error == std::errc() && end == field.data() + field.size() && std::isfinite(parsed)) {
      value = parsed;
      return true;
    }
  }
  return TextToSingle(field, value, DecimalComma::Yes);
}

std::string_view TrimTrailingView(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

bool IsSDEndMark(std::string_view line) { return TrimTrailingView(line) == kSDEndMark; }

std::string IntToWidth(std::int64_t value, std::size_t width) {
  std::string text = IntToText(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void AppendIntField(std::string& line, std::int64_t value, std::size_t width) { line += IntToWidth(value, width); }

void AppendTextField(std::string& line, std::string_view text, std::size_t width) {
  const std::string_view cut = text.substr(0, std::min(text.size(), width));
  line += cut;
  line.append(width - cut.size(), ' ');
}

void AppendRealField(std::string& line, double value, std::size_t width, int decimals) {
  const std::string text = FormatFixed(value, decimals, NegativeZero::Keep);
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

void AppendCoordField(std::string& line, double value) {
  for (int decimals = kCoordDecimals; decimals >= 0; --decimals) {
    const std::string text = FormatFixed(value, decimals, NegativeZero::Keep);
    if (text.size() <= kCoordWidth) {
      line.append(kCoordWidth - text.size(), ' ');
      line += text;
      return;
    }
  }
  throw EFail("The coordinate {} does not fit the 10 columns of an atom line", value);
}

bool IsWrittenCoordField(std::string_view field) {
  std::size_t at = field.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  if (field[at] == '-') ++at;
  const auto skipDigits = [&] {
    const std::size_t start = at;
    while (at < field.size() && IsDecDigit(field[at])) ++at;
    return at > start;
  };
  if (!skipDigits()) return false;
  if (at < field.size() && field[at] == '.') {
    ++at;
    skipDigits();
  }
  return at == field.size();
}

void WriteCTFLine(TTextFile& file, std::string_view line) { file.WriteLn(line); }

}  // namespace ventrolo
