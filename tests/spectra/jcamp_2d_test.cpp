#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "filters/jcamp/jcamp_filter.h"
#include "spectra/jcamp/jcamp_2d.h"
#include "spectra/twod_view/d2_calc_view.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "system/temp_files.h"

namespace ventrolo::test {
namespace {

/// A whole number in the squeezed form: its first digit as a letter that carries the sign.
std::string Squeezed(long value) {
  std::string digits = std::to_string(std::labs(value));
  const int first = digits[0] - '0';
  digits[0] = first == 0 ? '@' : static_cast<char>((value < 0 ? 'a' : 'A') + first - 1);
  return digits;
}

long Cell(int row, int column) {
  return std::lround(5000 * std::sin(0.3 * row) * std::cos(0.2 * column)) + row - column;
}

/// A 2D NMR file of rows x columns whole numbers, F2 from 4000 Hz to 0 at 400 MHz and F1 from 150 to 0 ppm,
/// every second page squeezed.
std::string Jcamp2D(int rows, int columns, double factor = 0.5) {
  std::string text = "##TITLE= synthetic HSQC\n##JCAMP-DX= 6.0\n##DATA TYPE= nD NMR SPECTRUM\n##NUM DIM= 2\n";
  text += "##.OBSERVE FREQUENCY= 400.0\n##NTUPLES= nD NMR SPECTRUM\n##VAR_NAME= FREQUENCY1, FREQUENCY2, SPECTRUM\n";
  text += "##SYMBOL= F1, F2, Y\n##VAR_TYPE= INDEPENDENT, INDEPENDENT, DEPENDENT\n##VAR_FORM= AFFN, AFFN, ASDF\n";
  text += "##VAR_DIM= " + std::to_string(rows) + ", " + std::to_string(columns) + ", " + std::to_string(columns) + "\n";
  text += "##UNITS= PPM, HZ, ARBITRARY UNITS\n##FACTOR= 1, 1, " + std::to_string(factor) + "\n";
  text += "##FIRST= 150, 4000, 0\n##LAST= 0, 0, 0\n";
  for (int r = 0; r < rows; ++r) {
    text += "##PAGE= F1=" + std::to_string(150.0 - 150.0 * r / (rows - 1)) + "\n##NPOINTS= " + std::to_string(columns) +
            "\n##DATA TABLE= (F2++(Y..Y)), PROFILE\n";
    for (int c = 0; c < columns; c += 8) {
      text += std::to_string(4000.0 - 4000.0 * c / (columns - 1));
      for (int k = c; k < std::min(columns, c + 8); ++k)
        text += r % 2 ? Squeezed(Cell(r, k)) : " " + std::to_string(Cell(r, k));
      text += "\n";
    }
  }
  text += "##END NTUPLES= nD NMR SPECTRUM\n##END=\n";
  return text;
}

TEST(Jcamp2DTest, ReadsEveryPointAndItsAxes) {
  const std::string text = Jcamp2D(12, 37);
  ASSERT_TRUE(HoldsJcamp2D(text));
  const TJcamp2DSpectrum spectrum = ReadJcamp2D(text);
  EXPECT_EQ(spectrum.Title, "synthetic HSQC");
  ASSERT_EQ(spectrum.Rows, 12);
  ASSERT_EQ(spectrum.Columns, 37);
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 37; ++c) ASSERT_DOUBLE_EQ(spectrum.At(r, c), 0.5 * Cell(r, c)) << r << "," << c;
  }
  EXPECT_DOUBLE_EQ(spectrum.F2First, 10.0);  // 4000 Hz at 400 MHz
  EXPECT_DOUBLE_EQ(spectrum.F2Last, 0.0);
  EXPECT_EQ(spectrum.F2Units, "PPM");
  EXPECT_DOUBLE_EQ(spectrum.F1First, 150.0);
  EXPECT_DOUBLE_EQ(spectrum.F1Last, 0.0);
}

TEST(Jcamp2DTest, AxesInHzBecomePpmWhereTheirFrequencyIsKnown) {
  struct TCase {
    std::string_view Units, Frequencies;
    double F1First, F2First, F1Frequency, F2Frequency;
    std::string_view F1Units;
  };
  // F1 runs from 150 in its units, F2 from 4000 Hz; the frequency before the block is that of F2.
  const TCase cases[] = {
      {"PPM, HZ", "", 150, 10, 0, 400, "PPM"},
      {"HZ, HZ", "", 150, 10, 0, 400, "HZ"},
      {"HZ, HZ", "##.OBSERVE FREQUENCY= 100, 500, 0\n", 1.5, 8, 100, 500, "PPM"},
      {"HZ, HZ", "##.OBSERVE FREQUENCY= 400, 400\n", 0.375, 10, 400, 400, "PPM"},
  };
  for (const TCase& c : cases) {
    std::string text = Jcamp2D(3, 5);
    text.replace(text.find("PPM, HZ"), 7, c.Units);
    text.insert(text.find("##FACTOR="), c.Frequencies);
    const TJcamp2DSpectrum spectrum = ReadJcamp2D(text);
    EXPECT_DOUBLE_EQ(spectrum.F1First, c.F1First) << c.Frequencies;
    EXPECT_DOUBLE_EQ(spectrum.F2First, c.F2First) << c.Frequencies;
    EXPECT_DOUBLE_EQ(spectrum.F1Frequency, c.F1Frequency) << c.Frequencies;
    EXPECT_DOUBLE_EQ(spectrum.F2Frequency, c.F2Frequency) << c.Frequencies;
    EXPECT_EQ(spectrum.F1Units, c.F1Units) << c.Frequencies;
  }
}

TEST(Jcamp2DTest, DamagedFilesSayWhatIsWrong) {
  const std::string good = Jcamp2D(4, 9);
  // The last page loses its last line, which holds its ninth value.
  std::string shortPage = good;
  const std::size_t end = shortPage.find("##END NTUPLES");
  const std::size_t lastLine = shortPage.rfind('\n', end - 2) + 1;
  shortPage.erase(lastLine, end - lastLine);
  const std::string noPages = good.substr(0, good.find("##PAGE")) + "##END NTUPLES= x\n##END=\n";
  std::string noF2 = good;
  noF2.replace(noF2.find("##FIRST= 150, 4000, 0"), 21, "##FIRST= 150");
  // Cut between two pages, the file ends in a whole page: its end record and the row count tell.
  const std::size_t thirdPage = good.find("##PAGE", good.find("##PAGE", good.find("##PAGE") + 1) + 1);
  const std::string cutBetweenPages = good.substr(0, thirdPage) + "##END=\n";
  const std::string pagesLost = good.substr(0, thirdPage) + "##END NTUPLES= nD NMR SPECTRUM\n##END=\n";
  std::string noRows = good;
  noRows.replace(noRows.find("##VAR_DIM= 4, 9, 9"), 18, "##VAR_DIM= , 9, 9");
  for (const auto& [text, says] : {std::pair{shortPage, "of its 9 points"},
                                   {cutBetweenPages, "no ##END NTUPLES= after 2 pages"},
                                   {pagesLost, "VAR_DIM gives 4 rows, but the file holds 2 pages"},
                                   {noRows, "VAR_DIM gives no number of rows"},
                                   {noPages, "no NTUPLES block with pages"},
                                   {noF2, "FIRST or LAST of F2"},
                                   {std::string("no jcamp"), "not a JCAMP-DX"}}) {
    try {
      ReadJcamp2D(text);
      ADD_FAILURE() << says;
    } catch (const EFail& failure) {
      EXPECT_NE(std::string(failure.what()).find(says), std::string::npos) << failure.what();
    }
  }
}

TEST(Jcamp2DTest, ImportsAsA2DSpectrumWithItsProjections) {
  const std::filesystem::path file = sys::PrivateTempFolder() / "hsqc.jdx";
  std::ofstream(file, std::ios::binary) << Jcamp2D(20, 33);
  TJcampFilter filter;
  const std::unique_ptr<TPicture> picture = filter.ImportObject(file);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Objects().Count(), 1);
  const auto* spectrum = dynamic_cast<const TD2GraphSpectrum*>(picture->Objects().At(0));
  ASSERT_TRUE(spectrum);
  EXPECT_EQ(spectrum->GetKind(), 220);
  const TD2ShortIntMatrix& m = *spectrum->Bitmap->View(0).Matrix;
  ASSERT_EQ(m.RowCount(), 20);
  ASSERT_EQ(m.ColCount(), 33);
  // Scaled so that the largest value is full scale; row 0 (F1 0 ppm at the top) is the file's last page.
  const TJcamp2DSpectrum read = ReadJcamp2D(Jcamp2D(20, 33));
  double largest = 0;
  for (const double v : read.Values) largest = std::max(largest, std::abs(v));
  EXPECT_NEAR(m.Get(0, 5), read.At(19, 5) / largest * TD2ShortIntMatrix::kFullScale, 1);
  EXPECT_FLOAT_EQ(spectrum->Ruller->XFrom, 0);
  EXPECT_FLOAT_EQ(spectrum->Ruller->XTo, 10);
  EXPECT_FLOAT_EQ(spectrum->Ruller->YTo, 150);
  EXPECT_TRUE(spectrum->HasHorzCurve());
  EXPECT_TRUE(spectrum->HasVertCurve());
  // Only F2's frequency is known: the spectrum is not taken for a homonuclear one.
  EXPECT_FLOAT_EQ(spectrum->ViewParam2, 400);
  EXPECT_FLOAT_EQ(spectrum->ViewParam1, 1);
  // The file's data make a calculated spectrum, whose processor picked the peaks that the first set labels.
  ASSERT_NE(spectrum->Calc, nullptr);
  ASSERT_NE(spectrum->Calc->Entry.Processor, nullptr);
  const TD2RealPeaksList* peaks = spectrum->LabelHandler->SetAt(0).PeakList.get();
  ASSERT_NE(peaks, nullptr);
  EXPECT_EQ(peaks->Count(), spectrum->Calc->Entry.Processor->PeaksA.Count());
  EXPECT_GT(peaks->Count(), 0);
  EXPECT_LE(peaks->Count(), TD2CalcView::kMostPeaks);
}

}  // namespace
}  // namespace ventrolo::test
