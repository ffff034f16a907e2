#include "chem/molfile/line_reader.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

constexpr std::size_t kCoordWidth = 10;
constexpr int kCoordDecimals = 4;

}  // namespace

bool TCTFLineReader::ReadCTFLine(TTextFile& file, std::string& line) {
  if (pending_ > 0) {
    --pending_;
    line = lines_[static_cast<std::size_t>(pending_)];
    return true;
  }
  std::rotate(lines_.rbegin(), lines_.rbegin() + 1, lines_.rend());
  if (!file.ReadLine(lines_[0])) {
    lines_[0].clear();
    line.clear();
    return false;
  }
  line = lines_[0];
  return true;
}

void TCTFLineReader::UnreadCTFLine() { pending_ = std::min(kMaxPushBack, pending_ + 1); }

void TCTFLineReader::UnreadCTFLines(int n) { pending_ = std::min(kMaxPushBack, pending_ + std::max(n, 0) + 1); }

void TCTFLineReader::GiveBackLines(int count) { pending_ = std::clamp(pending_ + count, 0, kHistory); }

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

std::string_view ColumnsFrom(std::string_view line, std::size_t first) {
  if (first < 1 || first > line.size()) return {};
  return line.substr(first - 1);
}

bool ColumnsInt(std::string_view line, std::size_t first, std::size_t last, std::int32_t& value) {
  return TextToInt(Columns(line, first, last), value);
}

std::string_view TrimTrailingView(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

bool IsSDEndMark(std::string_view line) { return TrimTrailingView(line) == "$$$$"; }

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

void WriteCTFLine(TTextFile& file, std::string_view line) { file.WriteLn(line); }

}  // namespace ventrolo
