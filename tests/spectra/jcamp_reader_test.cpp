#include "spectra/jcamp/jcamp_reader.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "jcamp_writer.h"
#include "spectra/jcamp/jcamp_2d.h"

namespace ventrolo::test {
namespace {

/// A curve that goes up and down, stays flat for runs (DUP of 0 differences and of equal steps), crosses
/// zero and has values of several digits.
JcampCurve KnownCurve() {
  JcampCurve curve;
  curve.firstX = 4000;
  curve.lastX = 400;
  curve.yFactor = 0.5;
  for (int i = 0; i < 137; ++i) {
    std::int64_t y = (i * 37) % 101 - 50;
    if (i >= 20 && i < 35) y = 7;                    // a flat run
    if (i >= 60 && i < 72) y = 1000 + (i - 60) * 3;  // equal steps
    if (i == 90) y = -123456;
    curve.y.push_back(y);
  }
  return curve;
}

void ExpectCurve(const TJcampSpectrum& spectrum, const JcampCurve& curve) {
  ASSERT_EQ(spectrum.Y.size(), curve.y.size());
  ASSERT_EQ(spectrum.X.size(), curve.y.size());
  for (std::size_t i = 0; i < curve.y.size(); ++i) {
    EXPECT_DOUBLE_EQ(spectrum.Y[i], curve.y[i] * curve.yFactor) << "point " << i;
  }
  EXPECT_DOUBLE_EQ(spectrum.X.front(), curve.firstX);
  EXPECT_DOUBLE_EQ(spectrum.X.back(), curve.lastX);
  EXPECT_DOUBLE_EQ(spectrum.X[1], curve.firstX + (curve.lastX - curve.firstX) / (curve.y.size() - 1.0));
}

/// An NMR spectrum with its real and imaginary pages, as instruments write it.
std::string NmrNTuples() {
  return "##TITLE= ethyl acetate\n##JCAMP-DX= 5.01\n##DATA TYPE= NMR SPECTRUM\n##DATA CLASS= NTUPLES\n"
         "##.OBSERVE FREQUENCY= 400.0\n##NTUPLES= NMR SPECTRUM\n"
         "##VAR_NAME= FREQUENCY, SPECTRUM/REAL, SPECTRUM/IMAG, PAGE NUMBER\n##SYMBOL= X, R, I, N\n"
         "##VAR_DIM= 5, 5, 5, 2\n##UNITS= HZ, ARBITRARY UNITS, ARBITRARY UNITS,\n##FIRST= 4000, 0, 0, 1\n"
         "##LAST= 0, 0, 0, 2\n##FACTOR= 1, 0.5, 0.25, 1\n"
         "##PAGE= N=1\n##NPOINTS= 5\n##DATA TABLE= (X++(R..R)), XYDATA $$ real\n4000 A0KV\n0 A8\n"
         "##PAGE= N=2\n##NPOINTS= 5\n##DATA TABLE= (X++(I..I)), XYDATA $$ imaginary\n4000 9 8 7 6 5\n"
         "##END NTUPLES= NMR SPECTRUM\n##END=\n";
}

TEST(JcampReader, EveryXYDataFormGivesEveryPoint) {
  const JcampCurve curve = KnownCurve();
  for (const JcampForm form : {JcampForm::Affn, JcampForm::Sqz, JcampForm::Dif, JcampForm::DifDup}) {
    SCOPED_TRACE(static_cast<int>(form));
    const std::vector<TJcampSpectrum> spectra = ReadJcamp(WriteJcampXYData(curve, form));
    ASSERT_EQ(spectra.size(), 1u);
    ExpectCurve(spectra[0], curve);
    EXPECT_EQ(spectra[0].Title, "test spectrum");
    EXPECT_EQ(spectra[0].XUnits, "1/CM");
    EXPECT_EQ(spectra[0].YUnits, "ABSORBANCE");
    EXPECT_FALSE(spectra[0].Sticks);
  }
}

TEST(JcampReader, ReadsTheCompressedFormsOfTheStandardsExample) {
  // The same six ordinates 1, 2, 3, 3, 2, 1 in SQZ, DIF and DIF with DUP.
  for (const std::string_view data : {"1 A B C C B A", "1 AJJ%jj", "1 AJT%jT"}) {
    SCOPED_TRACE(data);
    const std::string text =
        "##TITLE=t\n##FIRSTX=1\n##LASTX=6\n##NPOINTS=6\n##XYDATA=(X++(Y..Y))\n" + std::string(data) + "\n##END=\n";
    const std::vector<TJcampSpectrum> spectra = ReadJcamp(text);
    EXPECT_EQ(spectra[0].Y, (std::vector<double>{1, 2, 3, 3, 2, 1}));
  }
}

TEST(JcampReader, PointTablesPeakTablesAndLinkBlocks) {
  JcampCurve mass;
  mass.title = "mass";
  mass.dataType = "MASS SPECTRUM";
  mass.xUnits = "M/Z";
  mass.yUnits = "RELATIVE ABUNDANCE";
  mass.y = {100, 25, 999, 3};
  const std::vector<double> x{15, 29.5, 43, 58};
  JcampCurve uv = mass;
  uv.title = "uv";
  uv.dataType = "UV/VIS SPECTRUM";
  uv.xUnits = "NANOMETERS";
  const std::string link = "##TITLE=linked\n##JCAMP-DX=5.01\n##DATA TYPE=LINK\n##BLOCKS=2\n" +
                           WriteJcampPairs(mass, x, true) + WriteJcampPairs(uv, x, false) + "##END=\n";
  const std::vector<TJcampSpectrum> spectra = ReadJcamp(link);
  ASSERT_EQ(spectra.size(), 2u);
  EXPECT_EQ(spectra[0].Title, "mass");
  EXPECT_TRUE(spectra[0].Sticks);
  EXPECT_EQ(spectra[0].X, x);
  EXPECT_EQ(spectra[0].Y, (std::vector<double>{100, 25, 999, 3}));
  ASSERT_EQ(spectra[0].Peaks.size(), 4u);
  EXPECT_EQ(spectra[1].Title, "uv");
  EXPECT_EQ(spectra[1].XUnits, "NANOMETERS");
  EXPECT_FALSE(spectra[1].Sticks);
  EXPECT_EQ(spectra[1].X, x);
}

TEST(JcampReader, NmrInHertzComesOutInPpm) {
  JcampCurve nmr;
  nmr.dataType = "NMR SPECTRUM";
  nmr.xUnits = "HZ";
  nmr.firstX = 4000;
  nmr.lastX = -400;
  nmr.y = {1, 5, 2, 8};
  std::string text = WriteJcampXYData(nmr, JcampForm::Dif);
  text.insert(text.find("##XYDATA"), "##.OBSERVE FREQUENCY=400.0\n");
  const TJcampSpectrum spectrum = ReadJcamp(text).at(0);
  EXPECT_EQ(spectrum.XUnits, "PPM");
  EXPECT_DOUBLE_EQ(spectrum.X.front(), 10.0);
  EXPECT_DOUBLE_EQ(spectrum.X.back(), -1.0);
  EXPECT_TRUE(AxisFallsToTheRight(spectrum.XUnits));
  EXPECT_TRUE(AxisFallsToTheRight("1/CM"));
  EXPECT_FALSE(AxisFallsToTheRight("NANOMETERS"));
  // Without an observe frequency an NMR spectrum stays in Hz, which runs the way ppm runs; its FID does not.
  EXPECT_TRUE(AxisFallsToTheRight("HZ", "NMR SPECTRUM"));
  EXPECT_FALSE(AxisFallsToTheRight("HZ", "INFRARED INTERFEROGRAM"));
  EXPECT_FALSE(AxisFallsToTheRight("SECONDS", "NMR FID"));
}

TEST(JcampReader, TheShiftReferencePlacesItsPointOnTheAxis) {
  JcampCurve nmr;
  nmr.dataType = "NMR SPECTRUM";
  nmr.xUnits = "PPM";
  nmr.firstX = 10.02;
  nmr.lastX = 0.02;
  nmr.y = {1, 5, 2, 8, 3, 1};
  const std::string text = WriteJcampXYData(nmr, JcampForm::Dif);
  const std::string labels = "##.SHIFT REFERENCE=(INTERNAL, TMS, 6, 0.0)\n";
  const TJcampSpectrum spectrum = ReadJcamp(std::string(text).insert(text.find("##XYDATA"), labels)).at(0);
  EXPECT_NEAR(spectrum.X.front(), 10.0, 1e-12);
  EXPECT_NEAR(spectrum.X.back(), 0.0, 1e-12);
  // A reference to a point that the data do not have moves nothing.
  const std::string beyond = "##.SHIFT REFERENCE=(INTERNAL, TMS, 7, 0.0)\n";
  EXPECT_NEAR(ReadJcamp(std::string(text).insert(text.find("##XYDATA"), beyond)).at(0).X.back(), 0.02, 1e-12);
}

TEST(JcampReader, NTuplesOfOneDimensionalPagesGiveTheRealPage) {
  // The ordinates of the real page scaled by the FACTOR of its variable, the abscissae from FIRST and LAST of X.
  const std::string text = NmrNTuples();
  EXPECT_FALSE(HoldsJcamp2D(text));
  const std::vector<TJcampSpectrum> spectra = ReadJcamp(text);
  ASSERT_EQ(spectra.size(), 1u);
  EXPECT_EQ(spectra[0].Title, "ethyl acetate");
  EXPECT_EQ(spectra[0].XUnits, "PPM");
  EXPECT_EQ(spectra[0].Y, (std::vector<double>{5, 6, 7, 8, 9}));
  EXPECT_EQ(spectra[0].X, (std::vector<double>{10, 7.5, 5, 2.5, 0}));
  // The real page must hold what its own NPOINTS gives, and a page of peaks is no form these spectra take.
  std::string short_page = text;
  short_page.replace(short_page.find("##NPOINTS= 5"), 12, "##NPOINTS= 6");
  std::string peaks = text;
  peaks.replace(peaks.find("(X++(R..R)), XYDATA"), 19, "(XY..XY), PEAKS");
  peaks.replace(peaks.find("(X++(I..I)), XYDATA"), 19, "(XY..XY), PEAKS");
  for (const auto& [damaged, message] :
       {std::pair{short_page, std::string("line 18")},
        std::pair{peaks, std::string("line 16: the NTUPLES pages hold the form (XY..XY),PEAKS")}}) {
    try {
      ReadJcamp(damaged);
      ADD_FAILURE() << "read without an error";
    } catch (const EFail& failure) {
      EXPECT_NE(std::string(failure.what()).find(message), std::string::npos) << failure.what();
    }
  }
}

TEST(JcampReader, TitlesComeInUtf8OrAsTheirBytes) {
  const struct {
    std::string_view file, title;
  } cases[] = {
      {"  IR of ethanol ", "IR of ethanol"},
      {"M\xC3\xA9thyl at 25 \xC2\xB0", "M\xE9thyl at 25 \xB0"},  // UTF-8
      {"M\xE9thyl at 25 \xB0", "M\xE9thyl at 25 \xB0"},          // Windows-1252 already
      {"\xC3\xA9 then \xE9", "\xC3\xA9 then \xE9"},              // no valid UTF-8: the bytes as they stand
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JcampText(c.file), c.title);
    const std::string text = "##TITLE=" + std::string(c.file) + "\n##XYPOINTS=(XY..XY)\n1,2\n##END=\n";
    EXPECT_EQ(ReadJcamp(text).at(0).Title, c.title);
  }
}

TEST(JcampReader, PointTablesUnderXYDataAndAbscissaeByDeltaX) {
  const std::string pairs =
      "##TITLE=ms\n##DATA TYPE=MASS SPECTRUM\n##XUNITS=M/Z\n##NPOINTS=3\n##XYDATA=(XY..XY)\n"
      "14,21 15,6.6E+01\n16,999\n##END=\n";
  const TJcampSpectrum mass = ReadJcamp(pairs).at(0);
  EXPECT_TRUE(mass.Sticks);
  EXPECT_EQ(mass.X, (std::vector<double>{14, 15, 16}));
  EXPECT_EQ(mass.Y, (std::vector<double>{21, 66, 999}));
  const std::string deltaX =
      "##TITLE=t\n##FIRSTX=4000\n##DELTAX=-2\n##NPOINTS=4\n##XYDATA=(X++(Y..Y))\n4000 1 2 3 4\n##END=\n";
  EXPECT_EQ(ReadJcamp(deltaX).at(0).X, (std::vector<double>{4000, 3998, 3996, 3994}));
}

TEST(JcampReader, AxisTitlesKeepTheFilesOwnWordsAndARamanAxisIsAShift) {
  const auto titleOf = [](const std::string& type, const std::string& units) {
    const TJcampSpectrum spectrum = ReadJcamp("##TITLE=t\n##DATA TYPE=" + type + "\n##XUNITS=" + units +
                                              "\n##NPOINTS=2\n##XYDATA=(XY..XY)\n1,2 3,4\n##END=\n")
                                        .at(0);
    return AxisTitleOf(spectrum.XUnitsText, spectrum.DataType);
  };
  const struct {
    const char *type, *units, *title;
  } cases[] = {{"UV/VIS SPECTRUM", "Wavelength (nm)", "Wavelength (nm)"},
               {"UV/VIS SPECTRUM", "NANOMETERS", "Wavelength (nm)"},
               {"RAMAN SPECTRUM", "1/CM", "Raman shift (cm-1)"},
               {"INFRARED SPECTRUM", "1/CM", "Wavenumber (cm-1)"}};
  for (const auto& c : cases) EXPECT_EQ(titleOf(c.type, c.units), c.title) << c.units;
}

TEST(JcampReader, DamagedFilesGiveAClearError) {
  const std::string good = WriteJcampXYData(KnownCurve(), JcampForm::DifDup);
  std::string wrongCheck = good;
  // The second data line's first value is the check of the first line's last ordinate.
  const std::size_t secondLine = wrongCheck.find('\n', wrongCheck.find("##XYDATA") + 22) + 1;
  const std::size_t check = wrongCheck.find_first_of("@ABCDEFGHIabcdefghi", wrongCheck.find(' ', secondLine));
  wrongCheck[check] = wrongCheck[check] == 'A' ? 'B' : 'A';
  std::string fewer = good;
  fewer.replace(fewer.find("##NPOINTS=137"), 13, "##NPOINTS=200");
  std::string more = good;
  more.replace(more.find("##NPOINTS=137"), 13, "##NPOINTS=100");
  const std::string noEnd = good.substr(0, good.rfind("##END="));
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"CDX\x01\x02 not a spectrum", "is not a JCAMP-DX file"},
      {"", "is not a JCAMP-DX file"},
      {good.substr(0, good.size() / 2), "cut short in line"},
      {noEnd, "the block of ##TITLE= in line 1 has no ##END="},
      {more, "more than the 100 points that NPOINTS gives"},
      {wrongCheck, "check value"},
      {fewer, "of the 200 points"},
      {"##TITLE=t\n##XYDATA=(X++(Y..Y))\n1 2 # 3\n##END=\n", "belongs to no data form"},
      {"##TITLE=t\n##NTUPLES=NMR\n##END=\n", "NTUPLES"},
      {"##TITLE=t\n##NPOINTS=1e12\n##XYDATA=(X++(Y..Y))\n1 2\n##END=\n", "NPOINTS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ReadJcamp(c.text);
      ADD_FAILURE() << "read without an error";
    } catch (const EFail& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
    }
  }
}

/// What reading the text reports, or nothing when it reads.
std::string ErrorOf(std::string_view text) {
  try {
    ReadJcamp(text);
  } catch (const EFail& failure) {
    return failure.what();
  }
  return {};
}

TEST(JcampReader, ImportsThatWouldGiveLessAreErrorsThatSayWhatIsMissing) {
  JcampCurve mass;
  mass.title = "mass";
  mass.dataType = "MASS SPECTRUM";
  mass.xUnits = "M/Z";
  mass.yUnits = "RELATIVE ABUNDANCE";
  mass.y = {100, 25, 999, 3};
  const std::vector<double> x{15, 29.5, 43, 58};
  const std::string block = WriteJcampPairs(mass, x, true);
  const auto link = [&](int declared, int blocks) {
    std::string text = "##TITLE=linked\n##JCAMP-DX=5.01\n##DATA TYPE=LINK\n##BLOCKS=" + std::to_string(declared) + "\n";
    for (int i = 0; i < blocks; ++i) text += block;
    return text + "##END=\n";
  };
  EXPECT_EQ(ReadJcamp(link(3, 3)).size(), 3u);
  std::string lostLabel = block;
  lostLabel.replace(lostLabel.find("##PEAK TABLE"), 12, "##PEAK TABL\x01");
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {link(3, 2), "##BLOCKS= of the block in line 1 gives 3 blocks, but it holds 2"},
      {link(1, 2), "gives 1 blocks, but it holds 2"},
      {"##TITLE=linked\n##DATA TYPE=LINK\n##BLOCKS=1\n" + lostLabel + "##END=\n",
       "declares 4 points but holds no XYDATA, XYPOINTS or PEAK TABLE"},
      {"##TITLE=t\n##XYDATA=(X++(Y..Y))\n1 2 \x07\n##END=\n", "the character '\\x07' belongs to no data form"},
      {"##TITLE=t\n##XYDATA=(X\n++(Y..Y))\n1 2\n##END=\n", "the data form (X is not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(JcampReader, AValueTheSpectrumDoesNotNeedIsAWarning) {
  // The last line holds only a check value that differs: kept with a warning where NPOINTS confirms the count.
  const std::string good = WriteJcampXYData(KnownCurve(), JcampForm::DifDup);
  const std::size_t end = good.find("##END=");
  const std::size_t lastLine = good.rfind('\n', end - 2) + 1;
  const std::string checkOnly =
      good.substr(0, end) +
      std::string(good.substr(lastLine, good.find_first_of(" @ABCDEFGHIabcdefghi", lastLine) - lastLine)) +
      "A999\n##END=\n";
  const std::vector<TJcampSpectrum> kept = ReadJcamp(checkOnly);
  ExpectCurve(kept.at(0), KnownCurve());
  ASSERT_EQ(kept[0].Warnings.size(), 1u);
  EXPECT_NE(kept[0].Warnings[0].find("check value of the last line"), std::string::npos) << kept[0].Warnings[0];
  std::string withoutCount = checkOnly;
  withoutCount.erase(withoutCount.find("##NPOINTS=137\n"), 14);
  EXPECT_NE(ErrorOf(withoutCount).find("check value"), std::string::npos);

  // An observe frequency that cannot be read leaves an NMR axis in Hz, and says so.
  JcampCurve nmr;
  nmr.dataType = "NMR SPECTRUM";
  nmr.xUnits = "HZ";
  nmr.firstX = 4000;
  nmr.lastX = -400;
  nmr.y = {1, 5, 2, 8};
  std::string text = WriteJcampXYData(nmr, JcampForm::Affn);
  text.insert(text.find("##XYDATA"), "##.OBSERVE FREQUENCY= $$ unknown\n");
  const TJcampSpectrum spectrum = ReadJcamp(text).at(0);
  EXPECT_EQ(spectrum.XUnits, "HZ");
  EXPECT_DOUBLE_EQ(spectrum.X.front(), 4000);
  ASSERT_EQ(spectrum.Warnings.size(), 1u);
  EXPECT_NE(spectrum.Warnings[0].find("OBSERVE FREQUENCY= holds no number"), std::string::npos);
}

/// The text with each LF replaced by another line end.
std::string WithLineEnds(std::string_view text, std::string_view end) {
  std::string out;
  for (const char c : text) {
    if (c == '\n')
      out.append(end);
    else
      out.push_back(c);
  }
  return out;
}

/// Files with lone CR line ends, as older instruments wrote them, and with CR LF read as with LF, and a
/// damaged one names the same line.
TEST(JcampReader, EveryLineEndReadsAlikeAndErrorsNameTheSameLine) {
  const std::string curve = WriteJcampXYData(KnownCurve(), JcampForm::DifDup);
  std::string cut = curve.substr(0, curve.size() * 2 / 3);
  std::string wrongCount = curve;
  wrongCount.replace(wrongCount.find("##NPOINTS=137"), 13, "##NPOINTS=100");
  const std::string shortError = ErrorOf(cut), countError = ErrorOf(wrongCount);
  ASSERT_NE(shortError.find("in line"), std::string::npos) << shortError;
  ASSERT_NE(countError.find("line"), std::string::npos) << countError;
  for (const std::string_view end : {"\r\n", "\r"}) {
    SCOPED_TRACE(end.size());
    const std::vector<TJcampSpectrum> spectra = ReadJcamp(WithLineEnds(curve, end));
    ASSERT_EQ(spectra.size(), 1u);
    ExpectCurve(spectra[0], KnownCurve());
    EXPECT_EQ(spectra[0].Title, "test spectrum");
    EXPECT_EQ(ReadJcamp(WithLineEnds(NmrNTuples(), end)).size(), ReadJcamp(NmrNTuples()).size());
    EXPECT_EQ(ErrorOf(WithLineEnds(cut, end)), shortError);
    EXPECT_EQ(ErrorOf(WithLineEnds(wrongCount, end)), countError);
  }
}

TEST(JcampReader, AFileCutAtAnyByteReadsOrRefuses) {
  for (const std::string& good : {WriteJcampXYData(KnownCurve(), JcampForm::DifDup), NmrNTuples()}) {
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
      try {
        ReadJcamp(std::string_view(good).substr(0, cut));
      } catch (const EFail&) {
        // Refused with the read error.
      }
    }
  }
}

}  // namespace
}  // namespace ventrolo::test
