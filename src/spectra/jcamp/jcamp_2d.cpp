#include "spectra/jcamp/jcamp_2d.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "spectra/jcamp/jcamp_reader.h"

namespace ventrolo {
namespace {

[[noreturn]] void Fault(std::size_t line, std::string_view what) {
  throw EFail("The JCAMP-DX file is damaged in line " + std::to_string(line) + ": " + std::string(what));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string out(Trim(text));
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

struct TPage {
  double F1 = 0;
  const TJcampRecord* Table = nullptr;
};

}  // namespace

bool HoldsJcamp2D(std::string_view text) {
  if (text.find("##NTUPLES") == std::string_view::npos) return false;
  // The pages of a 2D spectrum are its rows, each named by its F1 value; 1D pages go by number (N=1).
  constexpr std::string_view kPage = "##PAGE";
  for (std::size_t at = text.find(kPage); at != std::string_view::npos; at = text.find(kPage, at + kPage.size())) {
    const std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos) break;
    const std::string_view key = Trim(text.substr(equals + 1, text.find('=', equals + 1) - equals - 1));
    if (Upper(key) == "F1") return true;
  }
  return false;
}

TJcamp2DSpectrum ReadJcamp2D(std::string_view text) {
  const std::vector<TJcampRecord> records = SplitJcampRecords(text);
  if (records.empty() || records.front().Label != "TITLE")
    throw EFail("The file is not a JCAMP-DX file: it does not begin with ##TITLE=");
  TJcamp2DSpectrum spectrum;
  spectrum.Title = JcampText(records.front().Value.substr(0, records.front().Value.find('\n')));
  std::vector<std::string> symbols, units;
  std::vector<std::string> factors, firsts, lasts, dims, observes;
  std::optional<double> observe;
  std::vector<TPage> pages;
  bool inTuples = false;
  bool tuplesEnded = false;
  for (const TJcampRecord& record : records) {
    const std::string& label = record.Label;
    if (label == "NTUPLES") {
      inTuples = true;
    } else if (label == "ENDNTUPLES") {
      tuplesEnded = !pages.empty();
      if (tuplesEnded) break;
      inTuples = false;
    } else if (label == ".OBSERVEFREQUENCY" && !inTuples) {
      observe = JcampNumber(record.Value);
    } else if (!inTuples) {
      continue;
    } else if (label == "SYMBOL") {
      symbols = JcampTuple(Upper(record.Value));
    } else if (label == "UNITS") {
      units = JcampTuple(Upper(record.Value));
    } else if (label == ".OBSERVEFREQUENCY") {
      observes = JcampTuple(record.Value);
    } else if (label == "FACTOR") {
      factors = JcampTuple(record.Value);
    } else if (label == "FIRST") {
      firsts = JcampTuple(record.Value);
    } else if (label == "LAST") {
      lasts = JcampTuple(record.Value);
    } else if (label == "VARDIM") {
      dims = JcampTuple(record.Value);
    } else if (label == "PAGE") {
      const std::string value = Upper(record.Value);
      const std::size_t equals = value.find('=');
      const std::optional<double> f1 =
          equals == std::string::npos ? std::nullopt : JcampNumber(value.substr(equals + 1));
      if (!f1) Fault(record.Line, "the page gives no F1 value");
      pages.push_back({*f1, nullptr});
    } else if (label == "DATATABLE") {
      if (pages.empty()) Fault(record.Line, "a data table stands before the first page");
      pages.back().Table = &record;
    }
  }
  if (pages.empty()) throw EFail("The JCAMP-DX file holds no 2D spectrum: no NTUPLES block with pages");
  // A file cut between two pages looks whole up to its cut: the end record and the row count tell.
  if (!tuplesEnded) {
    throw EFail("The JCAMP-DX file is cut short: its NTUPLES block has no ##END NTUPLES= after {} pages", pages.size());
  }
  const auto index = [&](std::string_view symbol, std::size_t fallback) {
    const auto at = std::find(symbols.begin(), symbols.end(), symbol);
    return at == symbols.end() ? fallback : static_cast<std::size_t>(at - symbols.begin());
  };
  const std::size_t f1 = index("F1", 0), f2 = index("F2", 1), y = index("Y", 2);
  const double factor = JcampTupleNumber(factors, y).value_or(1.0);
  const std::optional<double> declared = JcampTupleNumber(dims, f2);
  if (declared && (*declared < 1 || *declared > static_cast<double>(kMaxJcamp2DValues)))
    throw EFail("The JCAMP-DX file is damaged: VAR_DIM gives " + std::to_string(*declared) + " points a row");
  std::size_t columns = declared ? static_cast<std::size_t>(*declared) : 0;
  const std::optional<double> rows = JcampTupleNumber(dims, f1);
  if (!rows) throw EFail("The JCAMP-DX file is damaged: VAR_DIM gives no number of rows");
  if (*rows != static_cast<double>(pages.size())) {
    throw EFail("The JCAMP-DX file is damaged: VAR_DIM gives {} rows, but the file holds {} pages", *rows,
                pages.size());
  }
  for (const TPage& page : pages) {
    if (!page.Table) throw EFail("The JCAMP-DX file is damaged: a page has no data table");
    std::string_view data = page.Table->Value;
    const std::string form = Upper(data.substr(0, data.find('\n')));
    if (form.find("++(Y..Y)") == std::string::npos)
      Fault(page.Table->Line, "the table form " + form + " is not one this reader takes");
    data = data.find('\n') == std::string_view::npos ? std::string_view() : data.substr(data.find('\n') + 1);
    const std::size_t room = kMaxJcamp2DValues - spectrum.Values.size();
    std::vector<double> row;
    const std::size_t last = DecodeJcampOrdinates(data, page.Table->Line, columns ? columns : room, row);
    if (columns == 0) columns = row.size();
    if (row.size() != columns)
      Fault(last, "the page holds " + std::to_string(row.size()) + " of its " + std::to_string(columns) + " points");
    if (spectrum.Values.size() + columns > kMaxJcamp2DValues) Fault(last, "the spectrum holds too many values");
    for (const double v : row) spectrum.Values.push_back(v * factor);
  }
  if (columns < 2 || pages.size() < 2) throw EFail("The JCAMP-DX 2D spectrum has fewer than two rows or columns");
  spectrum.Rows = static_cast<int>(pages.size());
  spectrum.Columns = static_cast<int>(columns);
  spectrum.F1First = JcampTupleNumber(firsts, f1).value_or(pages.front().F1);
  spectrum.F1Last = JcampTupleNumber(lasts, f1).value_or(pages.back().F1);
  const std::optional<double> f2First = JcampTupleNumber(firsts, f2), f2Last = JcampTupleNumber(lasts, f2);
  if (!f2First || !f2Last) throw EFail("The JCAMP-DX file is damaged: FIRST or LAST of F2 is missing");
  spectrum.F2First = *f2First;
  spectrum.F2Last = *f2Last;
  spectrum.F1Units = f1 < units.size() ? units[f1] : "";
  spectrum.F2Units = f2 < units.size() ? units[f2] : "";
  const auto frequency = [](std::optional<double> given) { return given && *given > 0 ? *given : 0.0; };
  spectrum.F1Frequency = frequency(JcampTupleNumber(observes, f1));
  spectrum.F2Frequency =
      frequency(JcampTupleNumber(observes, f2).has_value() ? JcampTupleNumber(observes, f2) : observe);
  const auto toPpm = [](double frequency, std::string& units, double& first, double& last) {
    if (frequency <= 0 || units != "HZ") return;
    first /= frequency;
    last /= frequency;
    units = "PPM";
  };
  toPpm(spectrum.F1Frequency, spectrum.F1Units, spectrum.F1First, spectrum.F1Last);
  toPpm(spectrum.F2Frequency, spectrum.F2Units, spectrum.F2First, spectrum.F2Last);
  return spectrum;
}

}  // namespace ventrolo
