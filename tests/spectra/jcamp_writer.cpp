#include "jcamp_writer.h"

#include <fmt/format.h>

namespace ventrolo::test {
namespace {

constexpr std::size_t kPerLine = 10;

/// A compressed value: its first digit as a letter of the form's alphabet, then the other digits.
std::string Compressed(std::int64_t value, char zero, char positive, char negative) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const int lead = digits[0] - '0';
  char first = zero;
  if (lead > 0) first = static_cast<char>((value < 0 ? negative : positive) + lead - 1);
  return first + digits.substr(1);
}

std::string Sqz(std::int64_t value) { return Compressed(value, '@', 'A', 'a'); }
std::string Dif(std::int64_t value) { return Compressed(value, '%', 'J', 'j'); }
std::string Dup(std::size_t count) {
  const std::string digits = std::to_string(count);
  const int lead = digits[0] - '0';
  return (lead == 9 ? std::string("s") : std::string(1, static_cast<char>('S' + lead - 1))) + digits.substr(1);
}

std::string Header(const JcampCurve& curve, std::size_t points) {
  return fmt::format(
      "##TITLE={}\n##JCAMP-DX=4.24 $$ written by the test writer\n##DATA TYPE={}\n##XUNITS={}\n##YUNITS={}\n"
      "##FIRSTX={}\n##LASTX={}\n##XFACTOR=1\n##YFACTOR={}\n##NPOINTS={}\n",
      curve.title, curve.dataType, curve.xUnits, curve.yUnits, curve.firstX, curve.lastX, curve.yFactor, points);
}

double XAt(const JcampCurve& curve, std::size_t i) {
  const std::size_t n = curve.y.size();
  return n < 2 ? curve.firstX : curve.firstX + (curve.lastX - curve.firstX) * static_cast<double>(i) / (n - 1.0);
}

/// A DIF line from start: the first ordinate squeezed, then differences, runs folded with DUP when asked.
std::string DifLine(const JcampCurve& curve, std::size_t start, std::size_t end, bool dup) {
  std::vector<std::string> tokens{Sqz(curve.y[start])};
  for (std::size_t i = start + 1; i <= end; ++i) tokens.push_back(Dif(curve.y[i] - curve.y[i - 1]));
  std::string line = fmt::format("{}", XAt(curve, start)) + " " + tokens[0];
  for (std::size_t i = 1; i < tokens.size();) {
    std::size_t run = 1;
    while (dup && i + run < tokens.size() && tokens[i + run] == tokens[i]) ++run;
    line += tokens[i];
    if (run > 1) line += Dup(run);
    i += run;
  }
  return line;
}

}  // namespace

std::string WriteJcampXYData(const JcampCurve& curve, JcampForm form) {
  std::string text = Header(curve, curve.y.size()) + "##XYDATA=(X++(Y..Y))\n";
  const std::size_t n = curve.y.size();
  if (form == JcampForm::Affn || form == JcampForm::Sqz) {
    for (std::size_t start = 0; start < n; start += kPerLine) {
      text += fmt::format("{}", XAt(curve, start));
      for (std::size_t i = start; i < std::min(n, start + kPerLine); ++i) {
        text += form == JcampForm::Affn ? fmt::format(" {}", curve.y[i]) : Sqz(curve.y[i]);
      }
      text += '\n';
    }
  } else {
    // Each line after the first repeats the last ordinate of the line before as its check value.
    std::size_t start = 0;
    while (start + 1 < n) {
      const std::size_t end = std::min(n - 1, start + kPerLine);
      text += DifLine(curve, start, end, form == JcampForm::DifDup) + '\n';
      start = end;
    }
    if (n == 1) text += fmt::format("{} {}\n", XAt(curve, 0), Sqz(curve.y[0]));
  }
  return text + "##END=\n";
}

std::string WriteJcampPairs(const JcampCurve& curve, const std::vector<double>& x, bool peaks) {
  std::string text = Header(curve, x.size()) + (peaks ? "##PEAK TABLE=(XY..XY)\n" : "##XYPOINTS=(XY..XY)\n");
  for (std::size_t i = 0; i < x.size(); ++i) {
    text += fmt::format("{}, {}{}", x[i], curve.y[i], i % 4 == 3 || i + 1 == x.size() ? "\n" : "; ");
  }
  return text + "##END=\n";
}

}  // namespace ventrolo::test
