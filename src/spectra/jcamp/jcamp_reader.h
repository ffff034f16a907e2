// A reader of JCAMP-DX spectra, written from the published IUPAC standard: labelled data records ("##LABEL=")
// in blocks from ##TITLE to ##END, with LINK blocks that nest several spectra in one file. A block gives one
// spectrum from its XYDATA (X++(Y..Y), in AFFN or the compressed ASDF forms SQZ, DIF and DUP, with the DIF
// check value at the start of each following line; or XY..XY, as some writers of mass spectra give it), its
// XYPOINTS (XY..XY), its PEAK TABLE (XY..XY or XYW..XYW) or the real page of an NTUPLES block of 1D pages (an NMR
// spectrum or FID). An AFFN exponent carries its sign ("1E+3"), since "E3" is a squeezed value. Abscissae of
// XYDATA come from FIRSTX, LASTX (or DELTAX) and NPOINTS, every ordinate is scaled by YFACTOR. NMR spectra given
// in Hz with an observe frequency come out in ppm, moved so that the point of ##.SHIFT REFERENCE has its shift.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TJcampPeak {
  double X = 0;
  double Y = 0;
};

/// One line of a spectrum's parameter list: its name and its value as the file writes it.
struct TJcampParameter {
  std::string Name;
  std::string Value;
};

struct TJcampSpectrum {
  std::string Title;
  std::string DataType;
  /// The units in capitals, as the reader compares them.
  std::string XUnits;
  std::string YUnits;
  /// The units as the file writes them, for the axis titles.
  std::string XUnitsText;
  std::string YUnitsText;
  /// The points in the file's units, in the file's order.
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<TJcampPeak> Peaks;
  /// The data are a peak table or a stick spectrum (mass spectra): drawn as sticks.
  bool Sticks = false;
  /// The parameters that the file gives of the sample (who and what was measured) and of the measurement
  /// (how), each list in the file's order.
  std::vector<TJcampParameter> SampleParameters;
  std::vector<TJcampParameter> AcquisitionParameters;
  /// What the reader passed over and the user should hear of, one line each, with its line in the file.
  std::vector<std::string> Warnings;
};

/// The largest number of points that one spectrum may declare or hold.
inline constexpr std::size_t kMaxJcampPoints = 1u << 22;
/// The largest number of inner blocks that a LINK block may declare.
inline constexpr std::size_t kMaxJcampBlocks = 1u << 16;

/// Every spectrum of the text, in the file's order. Raises EFail with a message that says what is wrong
/// for a text that is no JCAMP-DX, a damaged data table, or a file that holds no spectrum.
std::vector<TJcampSpectrum> ReadJcamp(std::string_view text);

/// One labelled data record: the label without blanks, dashes, slashes and underscores, in capitals, and
/// its value with comments removed, over as many lines as it runs.
struct TJcampRecord {
  std::string Label;
  std::string Value;
  std::size_t Line = 0;
};
/// Raises EFail for text before the first record.
std::vector<TJcampRecord> SplitJcampRecords(std::string_view text);
/// An AFFN number; none for anything else.
std::optional<double> JcampNumber(std::string_view text);
/// The comma-separated entries of the first line of a tuple record (SYMBOL, UNITS, FIRST …), trimmed.
std::vector<std::string> JcampTuple(std::string_view value);
/// A text value (a title) in the code page of documents: read as UTF-8 where the file holds valid UTF-8 beyond
/// ASCII, as modern writers give it; else its bytes as they stand, as Windows-1252.
std::string JcampText(std::string_view value);
/// The AFFN number of one entry of a tuple; none where the entry is missing or no number.
std::optional<double> JcampTupleNumber(const std::vector<std::string>& items, std::size_t index);
/// Decodes the lines of an X++(Y..Y) table (AFFN, SQZ, DIF, DUP, with the DIF check values) into y, at most
/// limit values; raises EFail naming the line of a fault. Answers the number of the last line.
std::size_t DecodeJcampOrdinates(std::string_view data, std::size_t firstLine, std::size_t limit,
                                 std::vector<double>& y);

/// Whether the units of an axis run from right to left on a chemist's plot (ppm, wavenumbers, the Hz of an
/// NMR spectrum).
bool AxisFallsToTheRight(std::string_view units, std::string_view dataType = {});
/// The title of an axis in the units as a chemist reads it ("Wavenumber (cm-1)" for 1/CM); the units
/// themselves where no title is known.
std::string AxisTitleOf(std::string_view units, std::string_view dataType = {});

}  // namespace ventrolo
