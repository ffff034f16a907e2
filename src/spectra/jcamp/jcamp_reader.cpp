#include "spectra/jcamp/jcamp_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "base/exceptions.h"
#include "chem/molfile/text_file.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

/// One labelled data record: the label without blanks, dashes, slashes and underscores, in capitals, and
/// its value with comments removed, over as many lines as it runs.
struct TRecord {
  std::string Label;
  std::string Value;
  std::size_t Line = 0;
};

std::string NormalLabel(std::string_view label) {
  std::string out;
  for (const char c : label) {
    if (c == ' ' || c == '-' || c == '/' || c == '_' || c == '\t') continue;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view WithoutComment(std::string_view line) {
  const std::size_t comment = line.find("$$");
  return comment == std::string_view::npos ? line : line.substr(0, comment);
}

std::vector<TRecord> SplitRecords(std::string_view text) {
  std::vector<TRecord> records;
  std::size_t lineNumber = 0;
  // LF, CR LF and a lone CR each end a line, as instruments and systems of every age wrote them.
  const std::unique_ptr<TTextFile> file = TTextFile::OnView(text);
  std::string_view line;
  while (!file->Eof() && file->ReadLine(line)) {
    ++lineNumber;
    line = WithoutComment(line);
    const std::string_view trimmed = Trim(line);
    if (trimmed.starts_with("##")) {
      const std::size_t equals = trimmed.find('=');
      TRecord record;
      record.Line = lineNumber;
      record.Label = NormalLabel(trimmed.substr(2, equals == std::string_view::npos ? trimmed.size() : equals - 2));
      if (equals != std::string_view::npos) record.Value = std::string(trimmed.substr(equals + 1));
      records.push_back(std::move(record));
    } else if (!records.empty()) {
      records.back().Value += '\n';
      records.back().Value += line;
    } else if (!trimmed.empty()) {
      throw EFail("The file is not a JCAMP-DX file: it does not begin with ##TITLE=");
    }
  }
  return records;
}

/// Bytes of the file as a message quotes them: printable ASCII as it stands, every other byte as \xNN, so
/// that a damaged byte can neither break the message's one line nor pass for another character.
std::string Escaped(std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

[[noreturn]] void DataFault(std::size_t line, std::string_view what) {
  throw EFail("The JCAMP-DX file is damaged in line " + std::to_string(line) + ": " + std::string(what));
}

std::optional<double> NumberOf(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }

/// The kinds of token of a data line.
enum class TToken { Absolute, Difference, Duplicate, Missing };

struct TDataToken {
  TToken Kind = TToken::Absolute;
  double Value = 0;
};

/// Reads the digits that follow a compressed lead character, with a fraction where one is written.
double ReadDigits(std::string_view line, std::size_t& at, int lead) {
  std::size_t start = at;
  while (at < line.size() && (IsDigit(line[at]) || line[at] == '.')) ++at;
  const std::string digits = std::to_string(lead) + std::string(line.substr(start, at - start));
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

/// Cuts one data line into tokens of AFFN numbers and the SQZ, DIF and DUP characters.
std::vector<TDataToken> Tokens(std::string_view line, std::size_t lineNumber) {
  std::vector<TDataToken> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsSeparator(c)) {
      ++at;
    } else if (IsDigit(c) || c == '.' || c == '+' || c == '-') {
      std::size_t end = at + 1;
      while (end < line.size() && (IsDigit(line[end]) || line[end] == '.')) ++end;
      // An exponent carries its sign: "E3" after a number is the squeezed value 53.
      if (end + 2 < line.size() && (line[end] == 'E' || line[end] == 'e') &&
          (line[end + 1] == '+' || line[end + 1] == '-')) {
        std::size_t exponent = end + 2;
        if (IsDigit(line[exponent])) {
          end = exponent;
          while (end < line.size() && IsDigit(line[end])) ++end;
        }
      }
      const std::optional<double> value = NumberOf(line.substr(at, end - at));
      if (!value) DataFault(lineNumber, "\"" + Escaped(line.substr(at, end - at)) + "\" is no number");
      tokens.push_back({TToken::Absolute, *value});
      at = end;
    } else if (c == '@' || (c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i')) {
      ++at;
      const int lead = c == '@' ? 0 : (c <= 'I' ? c - 'A' + 1 : c - 'a' + 1);
      const double value = ReadDigits(line, at, lead);
      tokens.push_back({TToken::Absolute, c >= 'a' ? -value : value});
    } else if (c == '%' || (c >= 'J' && c <= 'R') || (c >= 'j' && c <= 'r')) {
      ++at;
      const int lead = c == '%' ? 0 : (c <= 'R' ? c - 'J' + 1 : c - 'j' + 1);
      const double value = ReadDigits(line, at, lead);
      tokens.push_back({TToken::Difference, c >= 'j' ? -value : value});
    } else if ((c >= 'S' && c <= 'Z') || c == 's') {
      ++at;
      const double count = ReadDigits(line, at, c == 's' ? 9 : c - 'S' + 1);
      tokens.push_back({TToken::Duplicate, count});
    } else if (c == '?') {
      ++at;
      tokens.push_back({TToken::Missing, 0});
    } else {
      DataFault(lineNumber, "the character '" + Escaped(std::string_view(&c, 1)) + "' belongs to no data form");
    }
  }
  return tokens;
}

/// The parameters of one block, as its records set them.
struct TBlock {
  TJcampSpectrum Spectrum;
  std::size_t TitleLine = 0;
  std::optional<double> FirstX, LastX, DeltaX, XFactor, YFactor, ObserveFrequency;
  std::optional<std::size_t> Points;
  /// The inner blocks that ##BLOCKS= declares for a LINK block, and those that were read.
  std::optional<std::size_t> DeclaredBlocks;
  std::size_t InnerBlocks = 0;
  /// Values that could not be read where the spectrum does not need them.
  std::vector<std::string> Warnings;
  const TRecord* XYData = nullptr;
  const TRecord* XYPoints = nullptr;
  const TRecord* PeakTable = nullptr;
  const TRecord* ShiftReference = nullptr;
  bool NTuples = false;
  /// The variables of an NTUPLES block, one entry each, and its data tables in the file's order, each with
  /// the NPOINTS of its page.
  std::vector<std::string> Symbols, Units, Firsts, Lasts, Factors;
  struct TTable {
    const TRecord* Record = nullptr;
    std::optional<std::size_t> Points;
  };
  std::vector<TTable> Tables;
};

std::string UpperTrimmed(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

/// The first line of a data record names its form, "(X++(Y..Y))"; the data follow on the next lines.
std::string_view FormOf(const TRecord& record, std::string_view& data) {
  const std::string_view value = record.Value;
  const std::size_t end = value.find('\n');
  data = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
  return Trim(value.substr(0, end));
}

std::string Compact(std::string_view text) { return NormalLabel(text); }

double Factor(const std::optional<double>& factor) { return factor && *factor != 0 ? *factor : 1.0; }

/// XYDATA in the form X++(Y..Y): each line an abscissa, then ordinates in AFFN or ASDF.
/// Decodes the lines of an X++(Y..Y) table into y, at most limit values; answers the number of the last line.
/// With `warnings`, a last line that holds nothing but a check value that differs is told there and passed
/// over, as some instruments end their tables so; the caller then holds the count to NPOINTS.
std::size_t DecodeOrdinateLines(std::string_view data, std::size_t lineNumber, std::size_t limit,
                                std::vector<double>& y, std::vector<std::string>* warnings = nullptr) {
  bool lastWasDifference = false;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    const std::string_view line = data.substr(0, end);
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    ++lineNumber;
    const std::vector<TDataToken> tokens = Tokens(line, lineNumber);
    if (tokens.empty()) continue;
    if (tokens.front().Kind != TToken::Absolute) DataFault(lineNumber, "the line begins with no abscissa");
    bool checkPending = lastWasDifference && !y.empty();
    TToken previous = TToken::Absolute;
    double previousDifference = 0;
    bool lineHasY = false;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const TDataToken& token = tokens[i];
      auto push = [&](double value) {
        if (y.size() >= limit) {
          DataFault(lineNumber,
                    "the table holds more than the " + std::to_string(limit) + " points that NPOINTS gives");
        }
        y.push_back(value);
      };
      switch (token.Kind) {
        case TToken::Absolute:
          if (checkPending) {
            // The ordinate check: the line repeats the last ordinate of the line before.
            const double last = y.back();
            if (std::abs(token.Value - last) > 1e-6 * std::max(1.0, std::abs(last))) {
              const bool lastLineOnlyCheck =
                  tokens.size() == 2 && data.find_first_not_of(" \t\r\n") == std::string_view::npos;
              if (!warnings || !lastLineOnlyCheck) {
                DataFault(lineNumber, "the check value differs from the last ordinate of the line before");
              }
              warnings->push_back("line " + std::to_string(lineNumber) +
                                  ": the check value of the last line differs from the last ordinate before it");
            }
            checkPending = false;
            previous = TToken::Absolute;
            lineHasY = true;
            continue;
          }
          push(token.Value);
          previous = TToken::Absolute;
          break;
        case TToken::Difference:
          if (y.empty() || std::isnan(y.back())) DataFault(lineNumber, "a difference follows no ordinate");
          push(y.back() + token.Value);
          previous = TToken::Difference;
          previousDifference = token.Value;
          break;
        case TToken::Duplicate: {
          if (!lineHasY && previous == TToken::Absolute && y.empty())
            DataFault(lineNumber, "a repeat follows no value");
          if (token.Value < 1 || token.Value > static_cast<double>(limit))
            DataFault(lineNumber, "a repeat count is out of range");
          for (std::size_t k = 1; k < static_cast<std::size_t>(token.Value); ++k) {
            push(previous == TToken::Difference ? y.back() + previousDifference : y.back());
          }
          break;
        }
        case TToken::Missing:
          push(std::numeric_limits<double>::quiet_NaN());
          previous = TToken::Absolute;
          break;
      }
      checkPending = false;
      lineHasY = true;
    }
    lastWasDifference = previous == TToken::Difference;
  }
  return lineNumber;
}

/// Ordinates of an X++(Y..Y) table into the spectrum, each scaled by YFACTOR, at abscissae evenly spaced
/// from FIRSTX to LASTX (or by DELTAX where LASTX is missing).
void DecodeEvenlySpaced(std::string_view data, std::size_t line, const TBlock& block, TJcampSpectrum& spectrum) {
  std::vector<double>& y = spectrum.Y;
  // A check value that differs on the last line is passed over only where NPOINTS confirms the count.
  std::vector<std::string> checkWarnings;
  const std::size_t lineNumber = DecodeOrdinateLines(data, line, block.Points.value_or(kMaxJcampPoints), y,
                                                     block.Points ? &checkWarnings : nullptr);
  spectrum.Warnings.insert(spectrum.Warnings.end(), checkWarnings.begin(), checkWarnings.end());
  if (block.Points && y.size() != *block.Points) {
    DataFault(lineNumber, "the table holds " + std::to_string(y.size()) + " of the " + std::to_string(*block.Points) +
                              " points that NPOINTS gives");
  }
  const std::size_t n = y.size();
  std::optional<double> lastX = block.LastX;
  if (!lastX && block.FirstX && block.DeltaX) lastX = *block.FirstX + *block.DeltaX * (n - 1.0);
  if (n > 1 && (!block.FirstX || !lastX)) DataFault(line, "FIRSTX or LASTX is missing");
  const double yFactor = Factor(block.YFactor);
  std::vector<double>& x = spectrum.X;
  x.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = n == 1 ? block.FirstX.value_or(0) : *block.FirstX + (*lastX - *block.FirstX) * i / (n - 1.0);
    y[i] *= yFactor;
  }
}

void ReadXYData(TBlock& block) {
  std::string_view data;
  const std::string form = Compact(FormOf(*block.XYData, data));
  if (form == "(XY..XY)") {
    // Some writers give a point table under XYDATA.
    block.XYPoints = block.XYData;
    block.XYData = nullptr;
    return;
  }
  if (form != "(X++(Y..Y))") {
    DataFault(block.XYData->Line, "the data form " + Escaped(form) + " is not one this reader takes");
  }
  DecodeEvenlySpaced(data, block.XYData->Line, block, block.Spectrum);
}

/// The numbers of an (XY..XY) or (XYW..XYW) table, grouped by the form's width.
std::vector<TJcampPeak> ReadPairs(const TRecord& record, const TBlock& block) {
  std::string_view data;
  const std::string form = Compact(FormOf(record, data));
  std::size_t width = 0;
  if (form == "(XY..XY)") width = 2;
  if (form == "(XYW..XYW)" || form == "(XYM..XYM)") width = 3;
  if (width == 0) DataFault(record.Line, "the table form " + Escaped(form) + " is not one this reader takes");
  std::vector<double> values;
  std::size_t lineNumber = record.Line;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    const std::string_view line = data.substr(0, end);
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    ++lineNumber;
    for (const TDataToken& token : Tokens(line, lineNumber)) {
      if (token.Kind == TToken::Difference || token.Kind == TToken::Duplicate) {
        DataFault(lineNumber, "a point table holds compressed values");
      }
      if (values.size() >= kMaxJcampPoints * width) DataFault(lineNumber, "the table holds too many points");
      values.push_back(token.Kind == TToken::Missing ? std::numeric_limits<double>::quiet_NaN() : token.Value);
    }
  }
  if (values.size() % width != 0) DataFault(lineNumber, "the table ends inside a point");
  std::vector<TJcampPeak> points;
  points.reserve(values.size() / width);
  for (std::size_t i = 0; i < values.size(); i += width) {
    points.push_back({values[i] * Factor(block.XFactor), values[i + 1] * Factor(block.YFactor)});
  }
  if (block.Points && !block.PeakTable && points.size() != *block.Points) {
    DataFault(lineNumber, "the table holds " + std::to_string(points.size()) + " of the " +
                              std::to_string(*block.Points) + " points that NPOINTS gives");
  }
  return points;
}

std::optional<double> ParameterNumber(const TRecord& record) {
  const std::optional<double> value = NumberOf(record.Value.substr(0, record.Value.find('\n')));
  if (!value) DataFault(record.Line, Escaped(record.Label) + " is no number");
  return value;
}

/// The variables of an NTUPLES block, and its pages' data tables.
void SetTupleParameter(TBlock& block, const TRecord& record) {
  const std::string& label = record.Label;
  if (label == "SYMBOL") {
    block.Symbols = JcampTuple(UpperTrimmed(record.Value));
  } else if (label == "UNITS") {
    block.Units = JcampTuple(UpperTrimmed(record.Value));
  } else if (label == "FIRST") {
    block.Firsts = JcampTuple(record.Value);
  } else if (label == "LAST") {
    block.Lasts = JcampTuple(record.Value);
  } else if (label == "FACTOR") {
    block.Factors = JcampTuple(record.Value);
  } else if (label == "DATATABLE") {
    block.Tables.push_back({&record, block.Points});
  }
}

/// The records that a chemist reads beside the plot, with the name they are shown by and the unit that the
/// standard gives their value in.
struct TShownParameter {
  std::string_view Label;
  std::string_view Name;
  std::string_view Unit;
  bool Acquisition = false;
};
constexpr TShownParameter kShownParameters[] = {
    {"ORIGIN", "Origin", "", false},
    {"OWNER", "Owner", "", false},
    {"LONGDATE", "Date", "", false},
    {"DATE", "Date", "", false},
    {"SAMPLEDESCRIPTION", "Sample", "", false},
    {"MOLFORM", "Formula", "", false},
    {".SOLVENTNAME", "Solvent", "", false},
    {"SOLVENTNAME", "Solvent", "", false},
    {"STATE", "State", "", false},
    {"TEMPERATURE", "Temperature",
     "\xB0"
     "C",
     false},
    {"SPECTROMETERDATASYSTEM", "Spectrometer", "", true},
    {"INSTRUMENTPARAMETERS", "Instrument", "", true},
    {".OBSERVENUCLEUS", "Nucleus", "", true},
    {".OBSERVEFREQUENCY", "Frequency", "MHz", true},
    {".PULSESEQUENCE", "Pulse sequence", "", true},
    {".ACQUISITIONTIME", "Acquisition time", "s", true},
    {".DIGITISERRES", "Digitiser", "bits", true},
    {"RESOLUTION", "Resolution", "", true},
    {"SAMPLINGPROCEDURE", "Sampling", "", true},
    {"PATHLENGTH", "Path length", "cm", true},
    {"NPOINTS", "Points", "", true},
};

/// Keeps the first line of a known record as a parameter; a second record of the same name (DATE after
/// LONGDATE) adds nothing.
void NoteShownParameter(TBlock& block, const TRecord& record, std::string_view firstLine) {
  const auto known = std::ranges::find(kShownParameters, record.Label, &TShownParameter::Label);
  if (known == std::end(kShownParameters) || firstLine.empty()) return;
  std::vector<TJcampParameter>& list =
      known->Acquisition ? block.Spectrum.AcquisitionParameters : block.Spectrum.SampleParameters;
  if (std::ranges::find(list, known->Name, &TJcampParameter::Name) != list.end()) return;
  std::string value = JcampText(firstLine);
  // A nucleus is written "^13C": the caret marks the mass number, which reads as well without it.
  if (value.starts_with('^')) value.erase(0, 1);
  if (!known->Unit.empty() && NumberOf(firstLine)) value += " " + std::string(known->Unit);
  list.push_back({std::string(known->Name), std::move(value)});
}

void SetParameter(TBlock& block, const TRecord& record) {
  const std::string& label = record.Label;
  const std::string firstLine(Trim(std::string_view(record.Value).substr(0, record.Value.find('\n'))));
  NoteShownParameter(block, record, firstLine);
  if (label == "DATATYPE") {
    block.Spectrum.DataType = UpperTrimmed(firstLine);
    if (block.Spectrum.DataType == "LINK") block.Spectrum.DataType.clear();
  } else if (label == "XUNITS") {
    block.Spectrum.XUnits = UpperTrimmed(firstLine);
    block.Spectrum.XUnitsText = JcampText(firstLine);
  } else if (label == "YUNITS") {
    block.Spectrum.YUnits = UpperTrimmed(firstLine);
    block.Spectrum.YUnitsText = JcampText(firstLine);
  } else if (label == "FIRSTX") {
    block.FirstX = ParameterNumber(record);
  } else if (label == "LASTX") {
    block.LastX = ParameterNumber(record);
  } else if (label == "DELTAX") {
    block.DeltaX = ParameterNumber(record);
  } else if (label == "XFACTOR") {
    block.XFactor = ParameterNumber(record);
  } else if (label == "YFACTOR") {
    block.YFactor = ParameterNumber(record);
  } else if (label == ".OBSERVEFREQUENCY") {
    // Needed only to bring an NMR axis in Hz to ppm: one that cannot be read leaves the axis in Hz.
    block.ObserveFrequency = NumberOf(firstLine);
    if (!block.ObserveFrequency) {
      block.Warnings.push_back("line " + std::to_string(record.Line) + ": ##.OBSERVE FREQUENCY= holds no number (\"" +
                               Escaped(firstLine) + "\"), so an axis in Hz stays in Hz");
    }
  } else if (label == "BLOCKS") {
    const double blocks = *ParameterNumber(record);
    if (blocks < 0 || blocks > static_cast<double>(kMaxJcampBlocks) || blocks != std::floor(blocks)) {
      DataFault(record.Line, "BLOCKS is out of range");
    }
    block.DeclaredBlocks = static_cast<std::size_t>(blocks);
  } else if (label == "NPOINTS") {
    const double points = *ParameterNumber(record);
    if (points < 0 || points > static_cast<double>(kMaxJcampPoints) || points != std::floor(points)) {
      DataFault(record.Line, "NPOINTS is out of range");
    }
    block.Points = static_cast<std::size_t>(points);
  } else if (label == ".SHIFTREFERENCE") {
    block.ShiftReference = &record;
  } else if (label == "XYDATA") {
    block.XYData = &record;
  } else if (label == "XYPOINTS") {
    block.XYPoints = &record;
  } else if (label == "PEAKTABLE") {
    block.PeakTable = &record;
  } else if (label == "NTUPLES") {
    block.NTuples = true;
  } else if (block.NTuples) {
    SetTupleParameter(block, record);
  }
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// The symbol of the dependent variable of a page's table, "(X++(R..R)), XYDATA" giving R; empty for a form
/// of no evenly spaced table.
std::string DependentOf(const TRecord& table) {
  std::string_view data;
  const std::string form = Compact(FormOf(table, data));
  const std::size_t open = form.find("++(");
  const std::size_t dots = form.find("..", open);
  if (open == std::string::npos || dots == std::string::npos) return {};
  return form.substr(open + 3, dots - open - 3);
}

/// An NTUPLES block of 1D pages (an NMR FID or spectrum with its real and imaginary pages): the spectrum
/// is the real page, or the first page where none is real. FIRST, LAST and FACTOR of each variable stand
/// in for FIRSTX, LASTX and YFACTOR.
void ReadTuplePages(TBlock& block) {
  const TRecord* table = nullptr;
  std::string dependent;
  for (const TBlock::TTable& candidate : block.Tables) {
    const std::string symbol = DependentOf(*candidate.Record);
    if (symbol.empty() || (table && symbol != "R")) continue;
    table = candidate.Record;
    block.Points = candidate.Points;
    dependent = symbol;
    if (symbol == "R") break;
  }
  std::string_view data;
  if (!table) {
    const std::string form = Compact(FormOf(*block.Tables.front().Record, data));
    DataFault(block.Tables.front().Record->Line,
              "the NTUPLES pages hold the form " + Escaped(form) + ", which this reader does not take");
  }
  const auto index = [&](std::string_view symbol) {
    const auto at = std::find(block.Symbols.begin(), block.Symbols.end(), symbol);
    if (at == block.Symbols.end()) DataFault(table->Line, "SYMBOL names no variable " + Escaped(symbol));
    return static_cast<std::size_t>(at - block.Symbols.begin());
  };
  const std::size_t x = index("X"), y = index(dependent);
  block.FirstX = JcampTupleNumber(block.Firsts, x);
  block.LastX = JcampTupleNumber(block.Lasts, x);
  block.YFactor = JcampTupleNumber(block.Factors, y);
  if (x < block.Units.size()) block.Spectrum.XUnits = block.Spectrum.XUnitsText = block.Units[x];
  if (y < block.Units.size()) block.Spectrum.YUnits = block.Spectrum.YUnitsText = block.Units[y];
  FormOf(*table, data);
  DecodeEvenlySpaced(data, table->Line, block, block.Spectrum);
}

/// ##.SHIFT REFERENCE=(INTERNAL, TMS, point, shift) gives the shift in ppm of one point of the evenly spaced
/// data (counted from 1): the axis moves so that the point stands there. A reference that names no point of
/// the data is left alone.
void ApplyShiftReference(const TBlock& block, TJcampSpectrum& spectrum) {
  std::string value = block.ShiftReference->Value.substr(0, block.ShiftReference->Value.find('\n'));
  std::erase_if(value, [](char c) { return c == '(' || c == ')'; });
  const std::vector<std::string> items = JcampTuple(value);
  constexpr std::size_t kPointItem = 2, kShiftItem = 3;
  const std::optional<double> point = JcampTupleNumber(items, kPointItem);
  const std::optional<double> shift = JcampTupleNumber(items, kShiftItem);
  if (!point || !shift || *point < 1 || *point > static_cast<double>(spectrum.X.size()) ||
      *point != std::floor(*point)) {
    return;
  }
  const double offset = *shift - spectrum.X[static_cast<std::size_t>(*point) - 1];
  for (double& x : spectrum.X) x += offset;
  for (TJcampPeak& peak : spectrum.Peaks) peak.X += offset;
}

/// The spectrum of a block that holds data, once its ##END is reached.
std::optional<TJcampSpectrum> FinishBlock(TBlock& block, std::size_t endLine) {
  if (block.DeclaredBlocks && *block.DeclaredBlocks != block.InnerBlocks) {
    DataFault(endLine, "##BLOCKS= of the block in line " + std::to_string(block.TitleLine) + " gives " +
                           std::to_string(*block.DeclaredBlocks) + " blocks, but it holds " +
                           std::to_string(block.InnerBlocks));
  }
  if (!block.XYData && !block.XYPoints && !block.PeakTable && block.Tables.empty()) {
    // A block that declares points and holds no table lost its table's label.
    if (block.Points && *block.Points > 0 && block.InnerBlocks == 0) {
      DataFault(endLine, "the block of ##TITLE= in line " + std::to_string(block.TitleLine) + " declares " +
                             std::to_string(*block.Points) + " points but holds no XYDATA, XYPOINTS or PEAK TABLE");
    }
    return std::nullopt;
  }
  TJcampSpectrum& spectrum = block.Spectrum;
  spectrum.Warnings = block.Warnings;
  // An XYDATA record may hold a point table, which it hands on as XYPOINTS.
  if (block.XYData) ReadXYData(block);
  if (!block.XYData && !block.XYPoints && !block.PeakTable) ReadTuplePages(block);
  if (block.XYPoints) {
    for (const TJcampPeak& point : ReadPairs(*block.XYPoints, block)) {
      spectrum.X.push_back(point.X);
      spectrum.Y.push_back(point.Y);
    }
    spectrum.Sticks = Contains(spectrum.DataType, "MASS");
  }
  if (block.PeakTable) spectrum.Peaks = ReadPairs(*block.PeakTable, block);
  if (spectrum.X.empty() && !spectrum.Peaks.empty()) {
    for (const TJcampPeak& peak : spectrum.Peaks) {
      spectrum.X.push_back(peak.X);
      spectrum.Y.push_back(peak.Y);
    }
    spectrum.Sticks = true;
  }
  if (Contains(spectrum.DataType, "NMR") && spectrum.XUnits == "HZ" && block.ObserveFrequency &&
      *block.ObserveFrequency > 0) {
    const double frequency = *block.ObserveFrequency;
    for (double& x : spectrum.X) x /= frequency;
    for (TJcampPeak& peak : spectrum.Peaks) peak.X /= frequency;
    spectrum.XUnits = spectrum.XUnitsText = "PPM";
  }
  if (block.ShiftReference && spectrum.XUnits == "PPM" && !spectrum.Sticks) ApplyShiftReference(block, spectrum);
  return std::move(spectrum);
}

}  // namespace

std::vector<TJcampSpectrum> ReadJcamp(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::vector<TRecord> records = SplitRecords(text);
  if (records.empty() || records.front().Label != "TITLE") {
    throw EFail("The file is not a JCAMP-DX file: it does not begin with ##TITLE=");
  }
  // Blocks nest in LINK files; an inner block starts from nothing but its own records.
  constexpr std::size_t kMaxDepth = 16;
  std::vector<TBlock> open;
  std::vector<TJcampSpectrum> spectra;
  bool sawNTuples = false;
  for (const TRecord& record : records) {
    if (record.Label == "TITLE") {
      if (open.size() >= kMaxDepth) DataFault(record.Line, "the blocks nest too deep");
      open.emplace_back();
      open.back().Spectrum.Title = JcampText(record.Value.substr(0, record.Value.find('\n')));
      open.back().TitleLine = record.Line;
    } else if (open.empty()) {
      DataFault(record.Line, "##" + Escaped(record.Label) + " stands outside every block");
    } else if (record.Label == "END") {
      sawNTuples = sawNTuples || open.back().NTuples;
      if (std::optional<TJcampSpectrum> spectrum = FinishBlock(open.back(), record.Line)) {
        spectra.push_back(std::move(*spectrum));
      }
      open.pop_back();
      if (!open.empty()) ++open.back().InnerBlocks;
    } else {
      SetParameter(open.back(), record);
    }
  }
  if (!open.empty()) {
    const TRecord& last = records.back();
    const auto lastLine = last.Line + static_cast<std::size_t>(std::ranges::count(last.Value, '\n'));
    throw EFail("The JCAMP-DX file is cut short in line {}: the block of ##TITLE= in line {} has no ##END=", lastLine,
                open.back().TitleLine);
  }
  if (spectra.empty()) {
    throw EFail(sawNTuples ? "The JCAMP-DX file holds its data as NTUPLES with no page that this reader takes"
                           : "The JCAMP-DX file holds no spectrum: no XYDATA, XYPOINTS or PEAK TABLE");
  }
  return spectra;
}

std::vector<TJcampRecord> SplitJcampRecords(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<TJcampRecord> records;
  for (TRecord& record : SplitRecords(text))
    records.push_back({std::move(record.Label), std::move(record.Value), record.Line});
  return records;
}

std::optional<double> JcampNumber(std::string_view text) { return NumberOf(Trim(text)); }

std::vector<std::string> JcampTuple(std::string_view value) {
  std::vector<std::string> items;
  value = value.substr(0, value.find('\n'));
  while (true) {
    const std::size_t comma = value.find(',');
    items.emplace_back(Trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return items;
}

std::string JcampText(std::string_view value) {
  value = Trim(value);
  // The replacement character stands for a malformed sequence unless the file wrote its three bytes.
  constexpr char32_t kReplacement = 0xFFFD;
  constexpr std::size_t kReplacementBytes = 3;
  constexpr unsigned char kLastAscii = 0x7F;
  bool wide = false;
  for (std::size_t at = 0; at < value.size();) {
    const std::size_t start = at;
    const char32_t code = sys::DecodeUtf8(value, at);
    if (code == kReplacement && at - start != kReplacementBytes) return std::string(value);
    wide = wide || static_cast<unsigned char>(value[start]) > kLastAscii;
  }
  return wide ? sys::Utf8ToCp1252(value) : std::string(value);
}

std::optional<double> JcampTupleNumber(const std::vector<std::string>& items, std::size_t index) {
  return index < items.size() ? JcampNumber(items[index]) : std::nullopt;
}

std::size_t DecodeJcampOrdinates(std::string_view data, std::size_t firstLine, std::size_t limit,
                                 std::vector<double>& y) {
  return DecodeOrdinateLines(data, firstLine, limit, y);
}

bool AxisFallsToTheRight(std::string_view units, std::string_view dataType) {
  const std::string compact = NormalLabel(units);
  // An NMR spectrum in Hz is a shift axis like ppm; its FID runs in seconds, left to right.
  const bool nmrInHertz = compact == "HZ" && Contains(UpperTrimmed(dataType), "NMR");
  return compact == "PPM" || compact == "1CM" || compact == "CM1" || nmrInHertz;
}

std::string AxisTitleOf(std::string_view units, std::string_view dataType) {
  struct TUnitTitle {
    std::string_view Key, Title;
  };
  // Keyed by the units as NormalLabel writes them. The titles are Windows-1252.
  static constexpr TUnitTitle kTitles[] = {
      {"PPM", "ppm"},
      {"1CM", "Wavenumber (cm-1)"},
      {"CM1", "Wavenumber (cm-1)"},
      {"NANOMETERS", "Wavelength (nm)"},
      {"NM", "Wavelength (nm)"},
      {"MICROMETERS", "Wavelength (\xB5m)"},
      {"MICRONS", "Wavelength (\xB5m)"},
      {"UM", "Wavelength (\xB5m)"},
      {"MZ", "m/z"},
      {"HZ", "Hz"},
      {"SECONDS", "Time (s)"},
      {"TRANSMITTANCE", "Transmittance"},
      {"ABSORBANCE", "Absorbance"},
      {"REFLECTANCE", "Reflectance"},
      {"RELATIVEABUNDANCE", "Relative abundance"},
      {"ARBITRARYUNITS", "Arbitrary units"},
  };
  const std::string key = NormalLabel(units);
  // A Raman spectrum's wavenumbers are shifts from the exciting line.
  if ((key == "1CM" || key == "CM1") && Contains(dataType, "RAMAN")) {
    return "Raman shift (cm-1)";
  }
  for (const TUnitTitle& entry : kTitles) {
    if (entry.Key == key) return std::string(entry.Title);
  }
  return std::string(Trim(units));
}

}  // namespace ventrolo
