#include <gtest/gtest.h>

#include <tuple>

#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "spectra/register_spectra.h"
#include "spectra/twod_view/d2_annotate.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo::test {
namespace {

// A map of 12 columns from 11 ppm down to 0 and 9 rows from 0 up to 80 ppm, so column c lies at 11 - c in
// F2 and row r at 10 r in F1, with peaks at (8, 20) and (3, 60).
class D2AnnotateTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    RegisterDocument();
    RegisterSpectra();
    document = TGraphDocument::CreateNamed("annotate.vt2");
    auto matrix = std::make_shared<TD2ShortIntMatrix>();
    matrix->SetSize(9, 12);
    matrix->ZeroCells();
    matrix->Put(2, 3, 1000);
    matrix->Put(6, 8, 500);
    TSpectrum2DSource source{
        .Matrix = matrix, .F2From = 11, .F2To = 0, .F1From = 0, .F1To = 80, .Transposed = GetParam()};
    source.Peaks = {{.Column = 3, .Row = 2, .Intensity = 1, .Name = "P1"},
                    {.Column = 8, .Row = 6, .Intensity = 0.5f, .Name = "P2"}};
    TPicture& picture = *document->CurrentPicture();
    spectrum = static_cast<TD2GraphSpectrum*>(picture.Insert(CreateSpectrum2D(picture, source, {0, 0, 1200, 900})));
  }

  TD2OneLabelSet& Set() { return spectrum->LabelHandler->SetAt(0); }
  /// The index of the peak with that name.
  int PeakNamed(std::string_view name) {
    for (int i = 0; i < Set().PeakList->Count(); ++i) {
      if (Set().PeakList->At(i)->Name == name) return i;
    }
    return -1;
  }

  std::unique_ptr<TGraphDocument> document;
  TD2GraphSpectrum* spectrum = nullptr;
};

TEST_P(D2AnnotateTest, ThePeakNearestAPositionOfTheAxesTakesNotesAndAssignments) {
  EXPECT_EQ(NearestPeak2D(*spectrum, 8.1f, 21), PeakNamed("P1"));
  EXPECT_EQ(NearestPeak2D(*spectrum, 3, 59), PeakNamed("P2"));
  EXPECT_EQ(NearestPeak2D(*spectrum, 5.5f, 40), std::nullopt) << "far from both";

  ASSERT_TRUE(AnnotateNearestPeak2D(*spectrum, 8, 20, "solvent"));
  EXPECT_EQ(Set().Annotations->PeakAnnotationText(PeakNamed("P1")).substr(0, 7), "solvent");
  EXPECT_TRUE(spectrum->LabelHandler->Labels.ShowAnnotations);
  EXPECT_TRUE(spectrum->LabelHandler->ShowLabels);
  EXPECT_TRUE(AnnotateNearestPeak2D(*spectrum, 8, 20, {}));
  EXPECT_EQ(Set().Annotations->PeakAnnotationText(PeakNamed("P1")), "");
  EXPECT_FALSE(AnnotateNearestPeak2D(*spectrum, 8, 20, {})) << "no note left to take away";
  EXPECT_FALSE(AnnotateNearestPeak2D(*spectrum, 5.5f, 40, "none near"));

  // Dimension 1 is F1: a pair reads (F1 atom, F2 atom), an atom of F2 alone (?, H7).
  const TD2DimAssignment c5{5, "C5", {}, 0, 0}, h5{5, "H5", {}, 0, 0}, h7{7, "H7", {}, 0, 0}, open;
  ASSERT_TRUE(AssignNearestPeak2D(*spectrum, 3, 60, c5, h5));
  EXPECT_EQ(Set().AssignList->AssignmentText(PeakNamed("P2")), "(C5, H5)");
  ASSERT_TRUE(AssignNearestPeak2D(*spectrum, 8, 20, open, h7));
  EXPECT_EQ(Set().AssignList->AssignmentText(PeakNamed("P1")), "(?, H7)");
  EXPECT_TRUE(spectrum->LabelHandler->Labels.ShowAssignments);
  EXPECT_FALSE(AssignNearestPeak2D(*spectrum, 8, 20, open, open));
}

TEST_P(D2AnnotateTest, GridLinesAndBandsGoWhereTheAxesShowTheirPositions) {
  const bool transposed = GetParam();
  ASSERT_TRUE(AddGridLine2D(*spectrum, D2Axis::F2, 8));
  ASSERT_TRUE(AddGridLine2D(*spectrum, D2Axis::F1, 60));
  EXPECT_FALSE(AddGridLine2D(*spectrum, D2Axis::F2, 20)) << "beyond the axis";
  // A line at an F2 position runs down the map unless it is turned; it stands where the peak P1 or P2 does.
  const TD2Grid& grid = *Set().Grid;
  const TD2Gridlines& f2Lines = grid.Lines[transposed ? 1 : 0];
  const TD2Gridlines& f1Lines = grid.Lines[transposed ? 0 : 1];
  ASSERT_EQ(f2Lines.Count(), 1);
  ASSERT_EQ(f1Lines.Count(), 1);
  const TD2ExtRealPeakInfo& p1 = *Set().PeakList->At(PeakNamed("P1"));
  const TD2ExtRealPeakInfo& p2 = *Set().PeakList->At(PeakNamed("P2"));
  EXPECT_FLOAT_EQ(f2Lines.At(0)->Position, p1.AnchorX);
  EXPECT_FLOAT_EQ(f1Lines.At(0)->Position, p2.AnchorY);
  EXPECT_TRUE(spectrum->LabelHandler->ShowGrid);
  EXPECT_TRUE(spectrum->LabelHandler->FullGridLines);

  ASSERT_TRUE(AddDarkBand2D(*spectrum, D2Axis::F2, 6, 4));
  EXPECT_FALSE(AddDarkBand2D(*spectrum, D2Axis::F2, 5, 5)) << "no width";
  EXPECT_FALSE(AddDarkBand2D(*spectrum, D2Axis::F1, 100, 120)) << "beyond the axis";
  ASSERT_EQ(Set().DarkRegions->Count(), 1);
  const auto& band = static_cast<const TD2DarkRegion&>(*Set().DarkRegions->At(0));
  EXPECT_EQ(band.Range2, (TRange{4, 6}));
  EXPECT_EQ(band.Range1, (TRange{0, 80}));
  // Columns 5 to 7 of the map (F2 falls to the right), every row; turned, F2 rises down rows 4 to 6.
  const TRange alongF2 = transposed ? band.RowRange : band.ColumnRange;
  const TRange alongF1 = transposed ? band.ColumnRange : band.RowRange;
  EXPECT_FLOAT_EQ(alongF2.Lo, transposed ? 4 : 5);
  EXPECT_FLOAT_EQ(alongF2.Hi, transposed ? 6 : 7);
  EXPECT_FLOAT_EQ(alongF1.Lo, 0);
  EXPECT_FLOAT_EQ(alongF1.Hi, 8);
  spectrum->Relayout();
  EXPECT_EQ(spectrum->LabelHandler->Bands().size(), 1u);
}

TEST(D2NumberedAtomTest, TheNumberIdentifiesTheAtomAndWhatFollowsItQualifiesIt) {
  struct Case {
    std::string_view text;
    std::optional<std::tuple<std::int32_t, std::string_view, std::string_view>> atom;
  };
  const Case cases[] = {
      {"C5", {{5, "C5", ""}}}, {"H12a", {{12, "H12", "a"}}}, {"?", {{kOpenAtom, "?", ""}}},
      {"OH", std::nullopt},    {"C40000", std::nullopt},     {"N1'", {{1, "N1", "'"}}},
  };
  for (const Case& c : cases) {
    const std::optional<TD2DimAssignment> atom = NumberedAtom(c.text);
    ASSERT_EQ(atom.has_value(), c.atom.has_value()) << c.text;
    if (!atom) continue;
    EXPECT_EQ(atom->Atom, std::get<0>(*c.atom)) << c.text;
    EXPECT_EQ(atom->Label, std::get<1>(*c.atom)) << c.text;
    EXPECT_EQ(atom->Qualifier, std::get<2>(*c.atom)) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(AsShownAndTurned, D2AnnotateTest, ::testing::Bool());

}  // namespace
}  // namespace ventrolo::test
