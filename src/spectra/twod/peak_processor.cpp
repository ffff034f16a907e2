#include "spectra/twod/peak_processor.h"

#include <cmath>
#include <optional>

namespace ventrolo {

TD2PeakProcessor::TD2PeakProcessor(std::shared_ptr<TD2CalcSpectrumData> data,
                                   const TD2IntegrationParameters* integration, TD2EntryLink* link)
    : TBase2DCalcSpectrum(std::move(data)), EntryLink(link) {
  if (EntryLink) EntryLink->ProcessorMade = true;
  SetIntegrationParams(integration);
}

void TD2PeakProcessor::SetIntegrationParams(const TD2IntegrationParameters* integration) {
  IntegrationParams = integration ? std::make_unique<TD2IntegrationParameters>(*integration)
                                  : std::make_unique<TD2IntegrationParameters>();
}

void TD2PeakProcessor::UpdateDataRect() {
  if (!Data || AnyAxisBit0(Data->Params) || !PeaksA.DataRect.IsEmpty()) return;
  const TRRect points = PointRect(Data->Params);
  PeaksA.SetDataRect(
      {static_cast<std::int32_t>(std::lround(points.Left)), static_cast<std::int32_t>(std::lround(points.Top)),
       static_cast<std::int32_t>(std::lround(points.Right)), static_cast<std::int32_t>(std::lround(points.Bottom))});
}

const TD2DarkRegionsColl* TD2PeakProcessor::GetSourceDarkRegions() const {
  return Data ? &Data->CurrentMatrix().DarkRegions : nullptr;
}

TD2PeakProcessor* TD2CalcSpectrumEntry::GetProcessor() {
  if (!Processor && CalcData) {
    Processor = std::make_unique<TD2PeakProcessor>(CalcData, EntryIntegrationParams.get(), &Link);
  }
  if (!Processor) {
    EntryArea = EntryAreaList = nullptr;
    EntryAnnotations = nullptr;
    return nullptr;
  }
  EntryAreaList = &Processor->Annotations.AnnotatedAreas;
  EntryArea = &Processor->Area;
  EntryAnnotations = &Processor->Annotations;
  Processor->PeaksA.SetMaxIntensity(IntensityScale());
  Processor->UpdateDataRect();
  Processor->EntryValue = EntryValue;
  return Processor.get();
}

float TD2CalcSpectrumEntry::IntensityScale() const {
  if (!CalcData) return 1.0f;
  TD2AnalysisMatrix& current = CalcData->CurrentMatrix();
  return current.IsEmpty() ? 1.0f : current.AbsMaxValue();
}

TRRect TD2CalcSpectrumEntry::MapWindow(std::uint8_t unitX, std::uint8_t unitY) const {
  if (!CalcData) return {};
  return MapRectToUnits(CalcData->Params, unitX, unitY, Window);
}

bool TD2CalcSpectrumEntry::AxisKindIs3(std::uint8_t code) const {
  if (code == static_cast<std::uint8_t>(D2AxisCode::First)) return AxisRecord1.Kind == 3;
  if (code == static_cast<std::uint8_t>(D2AxisCode::Second)) return AxisRecord2.Kind == 3;
  return false;
}

namespace {

/// The slot of an axis record that answers for its kind: the first trace or value when b, else the second.
std::optional<std::size_t> AnswerSlot(std::uint8_t kind, bool b) {
  switch (kind) {
    case 1:
      return b ? std::optional<std::size_t>(3) : std::nullopt;
    case 3:
      return b ? 1 : 2;
    case 4:
      return b ? std::optional<std::size_t>(0) : std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::int32_t TD2CalcSpectrumEntry::AxisRecords(std::uint8_t code, bool b, TD2AxisRecord& a, TD2AxisRecord& r) const {
  a = r = {};
  if (code == static_cast<std::uint8_t>(D2AxisCode::First)) {
    a = AxisRecord1;
    r = AxisRecord2;
  } else if (code == static_cast<std::uint8_t>(D2AxisCode::Second)) {
    a = AxisRecord2;
    r = AxisRecord1;
  } else {
    return 0;
  }
  const std::optional<std::size_t> slot = AnswerSlot(a.Kind, b);
  return slot ? a.Values[*slot] : 0;
}

const TD2MRealArray* TD2CalcSpectrumEntry::AxisTrace(std::uint8_t code, bool b) const {
  const TD2AxisRecord* record = code == static_cast<std::uint8_t>(D2AxisCode::First)    ? &AxisRecord1
                                : code == static_cast<std::uint8_t>(D2AxisCode::Second) ? &AxisRecord2
                                                                                        : nullptr;
  const std::optional<std::size_t> slot = record ? AnswerSlot(record->Kind, b) : std::nullopt;
  return slot ? record->Traces[*slot].get() : nullptr;
}

TD2RealPeaksList* TD2CalcSpectrumEntry::ProcessorPeaks() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? &processor->PeaksA : nullptr;
}

TD2RealPeaksList* TD2CalcSpectrumEntry::ProcessorPeaksC() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? &processor->PeaksC : nullptr;
}

TD2AssignList* TD2CalcSpectrumEntry::ProcessorAssignments() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? &processor->AssignList : nullptr;
}

TD2Annotations* TD2CalcSpectrumEntry::ProcessorAnnotations() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? &processor->Annotations : nullptr;
}

TD2Grid* TD2CalcSpectrumEntry::ProcessorGrid() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? &processor->Grid : nullptr;
}

const TD2DarkRegionsColl* TD2CalcSpectrumEntry::ProcessorDarkRegions() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? processor->GetSourceDarkRegions() : nullptr;
}

TD2PPArea* TD2CalcSpectrumEntry::ProcessorRangeArea() {
  TD2PeakProcessor* processor = GetProcessor();
  return processor ? processor->RangeArea.get() : nullptr;
}

}  // namespace ventrolo
