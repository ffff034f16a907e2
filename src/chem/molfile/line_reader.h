// The line reader that all readers of one molfile-family file share, and the column helpers of the
// fixed-width lines. Lines are never converted or trimmed when read: each field is cut out of the raw
// line by its columns, which are 1-based and inclusive as the format describes them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

/// The most lines a reader may push back in a row.
inline constexpr int kMaxPushBack = 4;

class TCTFLineReader : public TBaseObject {
 public:
  TCTFLineReader() = default;
  /// The history may point into the reader's own copies, which a copy of the reader would not own.
  TCTFLineReader(const TCTFLineReader&) = delete;
  TCTFLineReader& operator=(const TCTFLineReader&) = delete;

  /// The next line: a pushed-back one first, else one from the file. False at the end of the file (the
  /// line is then empty and the history unchanged) or on a read error (the line is what could be read).
  bool ReadCTFLine(TTextFile& file, std::string& line);
  /// The same without a copy. The view holds until kHistory more lines have come from the file, and a
  /// line given back and read again is the same view. Every line of a table comes through here, so the
  /// step of a line from a file that keeps its lines is taken in line.
  bool ReadCTFLine(TTextFile& file, std::string_view& line) {
    if (pending_ > 0 || !file.KeepsLines() || file.Eof()) return ReadHeldOrCopiedLine(file, line);
    const bool read = ReadIntoHistory(file);
    line = Line(0);
    return read;
  }
  /// The next read delivers the last line again; at most kMaxPushBack lines are held back.
  void UnreadCTFLine();
  /// Pushes back the last line and n more, never more than kMaxPushBack in all.
  void UnreadCTFLines(int n);
  /// Gives back the last `count` lines read, up to the whole history: the header search of a molfile
  /// needs two lines more than a reader pushes back.
  void GiveBackLines(int count);
  int Pending() const { return pending_; }

  /// The lines the reader keeps: as many as it can give back.
  static constexpr int kHistory = kMaxPushBack + 2;

 private:
  /// The line read k lines before the last one that came from the file (k = 0 for that one).
  std::string_view Line(int k) const { return lines_[static_cast<std::size_t>((newest_ + k) % kHistory)]; }
  /// The next line of the file into a new newest slot of the history.
  bool ReadIntoHistory(TTextFile& file) {
    newest_ = newest_ == 0 ? kHistory - 1 : newest_ - 1;
    return file.ReadLine(lines_[static_cast<std::size_t>(newest_)]);
  }
  /// ReadCTFLine for a line given back, a line of a file that keeps none, and the end of the file.
  bool ReadHeldOrCopiedLine(TTextFile& file, std::string_view& line);

  /// The lines of the history, in a ring whose slot newest_ holds the last one read. A file that keeps its
  /// lines is pointed into; the lines of any other are copied into the slot's own text first.
  std::array<std::string_view, kHistory> lines_;
  std::array<std::string, kHistory> copies_;
  int newest_ = 0;
  int pending_ = 0;
};

/// Columns first..last (1-based, inclusive) of a line, clamped to its length; empty beyond its end.
inline std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}
/// The line from column `first` to its end.
inline std::string_view ColumnsFrom(std::string_view line, std::size_t first) {
  if (first < 1 || first > line.size()) return {};
  return line.substr(first - 1);
}
/// `ColumnsInt` for any field: signs, blanks on both sides, long numbers.
bool ColumnsIntField(std::string_view line, std::size_t first, std::size_t last, std::int32_t& value);
/// The integer in columns first..last (blanks trimmed); false when they hold none. Fields are read by the
/// million and most are one or two digits after blanks in two or three columns, or lie beyond the end of a
/// short line: those forms are read here in line.
inline bool ColumnsInt(std::string_view line, std::size_t first, std::size_t last, std::int32_t& value) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (first != 0 && line.size() >= last && line[first - 1] == ' ' && digit(line[last - 1])) {
    if (last == first + 1) {
      value = line[last - 1] - '0';
      return true;
    }
    if (last == first + 2) {
      const char middle = line[first];
      if (middle == ' ') {
        value = line[last - 1] - '0';
        return true;
      }
      if (digit(middle)) {
        value = (middle - '0') * 10 + (line[last - 1] - '0');
        return true;
      }
    }
  }
  return first != 0 && line.size() >= first && ColumnsIntField(line, first, last, value);
}
/// The real in columns first..last, a comma counting as decimal point; false when they hold none.
bool ColumnsReal(std::string_view line, std::size_t first, std::size_t last, float& value);
/// The line without trailing blanks and control characters.
std::string_view TrimTrailingView(std::string_view line);
/// The line that ends an SD file record holds this, then only blanks.
inline constexpr std::string_view kSDEndMark = "$$$$";
/// The line is the end mark of an SD file record.
bool IsSDEndMark(std::string_view line);

/// The decimal text right-justified in the width; a longer number is written whole.
std::string IntToWidth(std::int64_t value, std::size_t width);
/// `IntToWidth`, appended.
void AppendIntField(std::string& line, std::int64_t value, std::size_t width);
/// The first `width` characters of the text, padded with blanks.
void AppendTextField(std::string& line, std::string_view text, std::size_t width);
/// Fixed-point text with that many decimals, the sign bit deciding the "-" (so -0.0000), right-justified
/// in the width and wider when needed.
void AppendRealField(std::string& line, double value, std::size_t width, int decimals);
/// The columns of a coordinate field of an atom line.
inline constexpr std::size_t kCoordFieldWidth = 10;
/// A coordinate in its 10 columns: with 4 decimals, or as many fewer as it needs to fit. One that does
/// not fit with none raises EFail, since a wider field would shift every later column of the line.
void AppendCoordField(std::string& line, double value);
/// The field holds a number as `AppendCoordField` writes it: right-justified, an optional minus sign, digits
/// and, unless the number is too wide for any, a point and decimals.
bool IsWrittenCoordField(std::string_view field);
/// The line and its end.
void WriteCTFLine(TTextFile& file, std::string_view line);

}  // namespace ventrolo
