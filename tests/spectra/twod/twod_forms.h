// The stored forms of the 2D data, for the tests that damage them and for the fuzz target: a sample of
// each form after the byte that chooses its reader, and the readers, each of which writes back what it
// read, as a document does when it is saved.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/mem_stream.h"
#include "spectra/twod/annotations.h"
#include "spectra/twod/assignments.h"
#include "spectra/twod/calc_spectrum.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod/grid.h"
#include "spectra/twod/real_peaks.h"
#include "spectra/twod/short_int_matrix.h"

namespace ventrolo::test {

enum TwoDReader : std::uint8_t {
  kReadProcessedMatrix,
  kReadAnalysisMatrix,
  kReadShortIntMatrix,
  kReadEnvParams,
  kReadViewSettings,
  kReadDarkRegions,
  kReadArea,
  kReadAssignments,
  kReadRealPeaks,
  kReadGrid,
  kReadAnnotations,
  kReadCalcParams,
  kReadCalcData,
  kReadOlderPeaks,
  kTwoDReaders
};

inline void ReadTwoDForm(std::uint8_t reader, TBaseStream& in) {
  TMemStream out;
  switch (reader % kTwoDReaders) {
    case kReadProcessedMatrix: {
      TD2ProcessedMatrix matrix;
      matrix.Load(in);
      if (in.IsOK()) matrix.Store(D2MatrixForm::Delta, out);
      break;
    }
    case kReadAnalysisMatrix: {
      TD2AnalysisMatrix matrix;
      matrix.Load(in);
      if (in.IsOK()) matrix.Analyse(true, true);
      matrix.Store(D2MatrixForm::Scaled16, out);
      break;
    }
    case kReadShortIntMatrix: {
      TD2ShortIntMatrix map;
      map.Load(in);
      map.Store(out);
      break;
    }
    case kReadEnvParams:
      TD2EnvParams::Load(in)->Store(out);
      break;
    case kReadViewSettings: {
      TD2SharedShowParams shared;
      shared.Load(in);
      TD2IndividualShowParams view({}, false);
      view.Load(in);
      TD2ThresholdParams threshold;
      threshold.Load(in);
      shared.Store(out);
      view.Store(out);
      threshold.Store(out);
      break;
    }
    case kReadDarkRegions: {
      TD2DarkRegionsColl regions;
      regions.Load(in);
      regions.Commit();
      regions.Store(out);
      break;
    }
    case kReadArea: {
      TD2Area area;
      area.Load(in);
      area.Transpose();
      area.Store(out);
      break;
    }
    case kReadAssignments: {
      TD2AssignList list;
      list.Load(in);
      for (const TD2Assignment* assignment : list.Assignments) list.AssignmentText(assignment->Peak);
      list.Store(out);
      break;
    }
    case kReadRealPeaks: {
      TD2RealPeaksList peaks;
      peaks.Load(in);
      peaks.Transpose();
      peaks.Store(out);
      break;
    }
    case kReadGrid: {
      TD2Grid grid;
      grid.Load(in);
      grid.Store(out);
      break;
    }
    case kReadAnnotations: {
      TD2Annotations annotations;
      annotations.Load(in);
      annotations.Store(out);
      break;
    }
    case kReadCalcParams: {
      TD2CalcParams params;
      ReadCalcParams(in, params);
      WriteCalcParams(out, params);
      break;
    }
    case kReadCalcData: {
      TD2CalcSpectrumData data;
      auto pending = std::make_unique<TMemStream>();
      pending->CopyAllFrom(in);
      data.PendingStream = std::move(pending);
      data.CurrentMatrix();
      data.Store(out);
      break;
    }
    default: {
      TD2PeaksList peaks;
      peaks.Load(in);
      peaks.Store(out);
    }
  }
}

/// Small good samples of every form, each after its reader's byte.
inline std::vector<std::pair<std::string, std::string>> TwoDFormSamples() {
  std::vector<std::pair<std::string, std::string>> samples;
  const auto add = [&samples](TwoDReader reader, std::string name, const std::function<void(TBaseStream&)>& store) {
    TMemStream stream;
    stream.WriteByte(reader);
    store(stream);
    samples.emplace_back(std::move(name), stream.ToString());
  };
  TD2ProcessedMatrix matrix;
  matrix.SetMatrixSize(5, 4);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 4; ++r)
      matrix.SetValue(c, r, static_cast<float>((c - 2) * (r + 1)) + (c == 3 && r == 1 ? 300 : 0));
  }
  auto region = std::make_unique<TD2DarkRegion>(TRange{1, 2}, TRange{3, 4}, "water", 1, true);
  region->ColumnRange = {2, 3};
  region->RowRange = {0, 1};
  matrix.DarkRegions.Insert(std::move(region));
  matrix.Analyse(false, false);
  for (const auto& [form, name] :
       {std::pair{D2MatrixForm::Scaled16, "matrix_scaled16"}, std::pair{D2MatrixForm::Delta, "matrix_delta"},
        std::pair{D2MatrixForm::Raw, "matrix_raw"}}) {
    add(kReadProcessedMatrix, name, [&, form = form](TBaseStream& s) { matrix.Store(form, s); });
  }
  TD2AnalysisMatrix analysed;
  analysed.Assign(matrix);
  add(kReadAnalysisMatrix, "analysis_delta", [&](TBaseStream& s) { analysed.Store(D2MatrixForm::Delta, s); });
  TD2ShortIntMatrix map;
  map.SetSize(3, 4);
  map.Put(1, 2, -700);
  map.Put(2, 3, 90);
  map.Noise = 12;
  add(kReadShortIntMatrix, "display_map", [&](TBaseStream& s) { map.Store(s); });
  add(kReadShortIntMatrix, "display_map_v1", [&](TBaseStream& s) { map.StoreV1(s); });
  TD2EnvParams env({}, false);
  add(kReadEnvParams, "environment", [&](TBaseStream& s) { env.Store(s); });
  add(kReadViewSettings, "view_settings", [&](TBaseStream& s) {
    TD2SharedShowParams().Store(s);
    TD2IndividualShowParams({}, false).Store(s);
    TD2ThresholdParams threshold;
    threshold.SetLowerFactor(0.2f);
    threshold.Store(s);
  });
  add(kReadDarkRegions, "dark_regions", [&](TBaseStream& s) { matrix.DarkRegions.Store(s); });
  TD2Area area;
  auto polygon = std::make_unique<TD2RPointCollection>();
  polygon->AddVertex(0, 0);
  polygon->AddVertex(10, 0);
  polygon->AddVertex(10, 5);
  area.Insert(std::move(polygon));
  add(kReadArea, "area", [&](TBaseStream& s) { area.Store(s); });
  TD2AssignList assignments;
  assignments.AssignAtom(1, true, 5, "C5", "a");
  assignments.AssignPair(1, {5, "C5", "a", 0, 0}, {12, "H5", {}, 1, 0});
  assignments.AssignAtom(2, false, 12, "H5", {});
  add(kReadAssignments, "assignments", [&](TBaseStream& s) { assignments.Store(s); });
  TD2RealPeaksList peaks;
  auto peak = std::make_unique<TD2ExtRealPeakInfo>();
  peak->X = 3;
  peak->Name = "H7";
  peak->Integral = std::make_unique<TD2RealIntInfo>();
  peak->Integral->Region.AddVertex(1, 1);
  peak->Integral->Region.AddVertex(2, 3);
  peaks.Insert(std::move(peak));
  peaks.SetMaxIntensity(4);
  auto older = std::make_unique<TD2ExtPeakInfo>();
  older->X = 1;
  older->Integral = std::make_unique<TD2IntInfo>();
  older->Integral->Region.AddXY(4, 4);
  peaks.IntPeaks.Insert(std::move(older));
  add(kReadRealPeaks, "real_peaks", [&](TBaseStream& s) { peaks.Store(s); });
  add(kReadOlderPeaks, "older_peaks", [&](TBaseStream& s) { peaks.IntPeaks.Store(s); });
  TD2Grid grid;
  grid.Lines[0].AddPlainLine(true, 0xFF, 1.5f, 2);
  grid.Lines[1].AddLine(true, false, -3, 0, 0);
  add(kReadGrid, "grid", [&](TBaseStream& s) { grid.Store(s); });
  TD2Annotations annotations;
  annotations.AnnotatePeak(4, "overlap", 1);
  annotations.AnnotateArea(2, "impurity", 0);
  annotations.AnnotatedAreas.Assign(area);
  add(kReadAnnotations, "annotations", [&](TBaseStream& s) { annotations.Store(s); });
  TD2CalcParams params;
  params.Mode = 512;
  params.Text1 = "HSQC";
  params.Dims[0].Points = 4;
  params.Dims[1].Points = 5;
  add(kReadCalcParams, "calc_params", [&](TBaseStream& s) { WriteCalcParams(s, params); });
  const std::vector<float> cells = {1, 2, 3, 4, 5, 6};
  const auto data = CreateCalcSpectrumData(params, 3, 2, cells);
  add(kReadCalcData, "calc_data", [&](TBaseStream& s) { data->Store(s); });
  return samples;
}

}  // namespace ventrolo::test
