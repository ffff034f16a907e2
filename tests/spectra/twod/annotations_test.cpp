#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "spectra/twod/annotations.h"
#include "spectra/twod/peak_processor.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

TEST(AnnotationsTest, BothDirectionsStayInStepAndCopiesAreIndependent) {
  TD2Annotations annotations;
  EXPECT_EQ(annotations.PeakAnnotationText(4), "");
  annotations.AnnotatePeak(4, "overlap", 2);
  annotations.AnnotatePeak(9, "overlap", 2);
  annotations.AnnotatePeak(11, "solvent", 0);
  ASSERT_EQ(annotations.PeakAnnotationNumbers.Count(), 2);
  EXPECT_EQ(annotations.PeakAnnotationNumbers.Find("overlap")->Numbers.Count(), 2);
  EXPECT_EQ(annotations.PeakAnnotationText(9).substr(0, 7), "overlap");
  annotations.AnnotatePeak(9, "", 0);
  EXPECT_EQ(annotations.PeakAnnotationNumbers.Find("overlap")->Numbers.Count(), 1);

  TD2Annotations copy(annotations);
  copy.AnnotatePeak(4, "", 0);
  EXPECT_EQ(copy.PeakAnnotationNumbers.Find("overlap"), nullptr);
  EXPECT_EQ(annotations.PeakAnnotationNumbers.Find("overlap")->Numbers.Count(), 1);

  annotations.AnnotateArea(1, "impurity", 1);
  TMemStream stream;
  annotations.Store(stream);
  stream.SeekTo(0);
  TD2Annotations read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(Stored(read), Stored(annotations));
  EXPECT_EQ(read.PeakAnnotations.Find(11)->Text, "solvent");
  EXPECT_EQ(read.AreaAnnotations.Find(1)->LayerNo(), 1);

  annotations.AnnotatePeak(40000, "far", 0);
  TMemStream refused;
  EXPECT_THROW(annotations.Store(refused), EFail);
}

TEST(AnnotationsTest, WithoutALayerDescriptionOnlyTheTextShows) {
  TD2Number2Annotation annotation;
  annotation.Touch(200, "beyond the layers");
  std::string plain;
  annotation.Describe(0, plain);
  EXPECT_EQ(AnnotationDisplayText(annotation), plain);
}

TEST(PeakProcessorTest, MadeOnceOnDemandAndRefreshedOnEachDemand) {
  TD2CalcSpectrumEntry empty;
  EXPECT_EQ(empty.GetProcessor(), nullptr);
  EXPECT_EQ(empty.ProcessorPeaks(), nullptr);
  EXPECT_EQ(empty.IntensityScale(), 1.0f);

  TD2CalcParams params;
  params.Dims[0].Points = 2;
  params.Dims[1].Points = 3;
  const std::vector<float> cells = {1, -8, 2, 3, 4, 5};
  TD2CalcSpectrumEntry entry;
  entry.CalcData = CreateCalcSpectrumData(params, 3, 2, cells);
  entry.EntryValue = 17;
  TD2PeakProcessor* processor = entry.GetProcessor();
  ASSERT_NE(processor, nullptr);
  EXPECT_TRUE(entry.Link.ProcessorMade);
  EXPECT_EQ(processor->EntryValue, 17);
  EXPECT_EQ(processor->PeaksA.GetMaxIntensity(), 8);
  EXPECT_EQ(processor->PeaksA.DataRect, (TRect{0, 0, 2, 1}));
  EXPECT_EQ(entry.EntryAnnotations, &processor->Annotations);
  processor->PeaksA.SetDataRect({0, 0, 9, 9});
  EXPECT_EQ(entry.GetProcessor(), processor);
  EXPECT_EQ(processor->PeaksA.DataRect, (TRect{0, 0, 9, 9}));
  EXPECT_EQ(entry.CalcData.use_count(), 2);

  entry.AxisRecord1 = {.Kind = 3, .Values = {10, 20, 30, 40, 0, 0}};
  TD2AxisRecord a, r;
  EXPECT_EQ(entry.AxisRecords(16, true, a, r), 20);
  EXPECT_EQ(entry.AxisRecords(16, false, a, r), 30);
  EXPECT_EQ(entry.AxisRecords(48, true, a, r), 0);
  EXPECT_EQ(a.Kind, 0);
}

}  // namespace
}  // namespace ventrolo::test
