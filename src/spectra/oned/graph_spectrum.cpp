#include "spectra/oned/graph_spectrum.h"

#include <algorithm>
#include <cmath>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "ports/port/graph_port.h"
#include "spectra/curve_markers.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

enum TFirstFlags : std::uint8_t {
  kHasLabels = 0x01,
  kHasCurvePens = 0x02,
  kHasRulerTitles = 0x04,
  kHasLabelStyles = 0x08,
  kHasGridPen = 0x10,
  kHasFilledRegions = 0x20,
  kHasWidthMarks = 0x40,
  kHasTriangles = 0x80,
};

enum TSecondFlags : std::uint8_t {
  kHasRulerOptions = 0x01,
  kHasCurveExtensions = 0x02,
  kHasCaption = 0x04,
  kHasIntegralExtension = 0x08,
  kHasValueBlock = 0x10,
};

enum TBlockFlags : std::uint8_t {
  kHasLegend = 0x01,
  kHasRotation = 0x02,
  kHasBackBrush = 0x04,
  kHasBuiltIns = 0x08,
  kHasCurveBrushes = 0x10,
  kHasDeltaItems = 0x20,
};

/// The extern option bit that says the second section follows.
constexpr std::uint8_t kExtSecondSection = 0x01;
/// The grid pen that a record without one gets: dotted light grey.
const TGrPenInfo kDefaultGridPen{.Width = 0, .Style = kPenDot, .Color = TSpRuller::kGridColor};

[[noreturn]] void Unread(std::string_view part) {
  throw EUnreadSpectrumPart("The spectrum holds " + std::string(part) + ", which is kept as stored");
}

/// Page units far beyond any page (some kilometres at 300 dots an inch): a rectangle reaching further comes
/// from a damaged record, and the integer arithmetic of the drawing would overflow on it.
constexpr float kFarthest = 1.0e8f;

bool WithinReach(const TRRect& r) {
  const auto near = [](float v) { return std::isfinite(v) && std::fabs(v) <= kFarthest; };
  return near(r.Left) && near(r.Top) && near(r.Right) && near(r.Bottom);
}

TRect RoundedOrdered(const TRRect& rect) { return RRectToRect(OrderedRRectCopy(rect)); }

void WriteIndex16(TBaseStream& stream, std::int32_t index) { stream.WriteSmallInt(static_cast<std::int16_t>(index)); }

/// The member of a sync group that a 1D spectrum holds: a change of the group lays the spectrum out again.
class T1DGraphSpecSyncItem : public TGraphSpecSyncItem {
 public:
  T1DGraphSpecSyncItem(TGraphSpecSyncGroup* group, const TSyncWindow* window, TGraphSpectrum& spectrum)
      : TGraphSpecSyncItem(group, window), spectrum_(spectrum) {}
  void GroupChanged() override { spectrum_.Relayout(); }

  /// A turned spectrum keeps its axis upright on the page, so its plot is clamped on the turned-back
  /// vertical, whichever extent the group keeps in step.
  void Adjust(TRect& rect) override {
    if (!Group) return;
    if (!spectrum_.IsRotated()) {
      TGraphSpecSyncItem::Adjust(rect);
      return;
    }
    TRect r = ToGroup(rect);
    std::array<TPoint, 2> corners{TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}};
    spectrum_.Rotation->RotatePoints(corners);
    r = OrderedRectCopy({corners[0].X, corners[0].Y, corners[1].X, corners[1].Y});
    Group->ClampVertically(r);
    corners = {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}};
    spectrum_.Rotation->RotatePoints(corners, true);
    r = OrderedRectCopy({corners[0].X, corners[0].Y, corners[1].X, corners[1].Y});
    LastRect = r;
    rect = FromGroup(r);
  }

 private:
  TGraphSpectrum& spectrum_;
};

}  // namespace

TGraphSpectrum::TGraphSpectrum(TPicture* owner) : TSpecGraphObject(kGraphSpectrum, owner) {}

TGraphSpectrum::TGraphSpectrum(const TGraphSpectrum& source, TPicture* owner)
    : TSpecGraphObject(source, owner),
      Margins(source.Margins),
      BackBrushIndex(source.BackBrushIndex),
      CurvePenIndex(source.CurvePenIndex),
      LabelPenIndex(source.LabelPenIndex),
      IntegralPenIndex(source.IntegralPenIndex),
      FWHHPenIndex(source.FWHHPenIndex),
      RullerPenIndex(source.RullerPenIndex),
      AuxPenIndex1(source.AuxPenIndex1),
      AuxPenIndex2(source.AuxPenIndex2),
      GridPenIndex(source.GridPenIndex),
      DeltaStyleIndex1(source.DeltaStyleIndex1),
      LabelFontIndex(source.LabelFontIndex),
      IntegralFontIndex(source.IntegralFontIndex),
      RullerFontIndex(source.RullerFontIndex),
      DeltaStyleIndex2(source.DeltaStyleIndex2),
      XorMode(source.XorMode),
      MarginsFromSync(source.MarginsFromSync) {
  // A curve that cannot be copied is left out together with its own pen and brush, so that the curves
  // after it keep theirs.
  CurveBrushes = std::make_unique<TIntegerColl>();
  for (std::size_t i = 0; i < source.Curves.size(); ++i) {
    std::unique_ptr<TBaseSpectrum> copy = source.Curves[i]->Clone();
    if (!copy) continue;
    Curves.push_back(std::move(copy));
    const int index = static_cast<int>(i);
    if (index < source.CurvePens.Count()) CurvePens.Add(source.CurvePens.Value(index));
    if (source.CurveBrushes && index < source.CurveBrushes->Count()) {
      CurveBrushes->Add(source.CurveBrushes->Value(index));
    }
  }
  if (source.Ruller) Ruller = std::make_unique<TSpRuller>(*source.Ruller);
  if (source.Caption) Caption = std::make_unique<TGraphSpecCaption>(*source.Caption);
  if (source.Legend) Legend = std::make_unique<TGraphSpecLegend>(*source.Legend);
  if (source.Triangles) Triangles = std::make_unique<TGrTriangles>(*source.Triangles);
  if (source.Labels) Labels = std::make_unique<TGraphLabelList>(*source.Labels);
  if (source.Integrals) Integrals = std::make_unique<TGrSpIntegral>(*source.Integrals);
  if (source.Parameters) Parameters = std::make_unique<TGraphSpecParameters>(*source.Parameters);
  if (source.DeltaItems) DeltaItems = std::make_unique<TDeltaGraphItems>(*source.DeltaItems);
  if (source.FilledRegions) FilledRegions = std::make_unique<TFilledRegionList>(*source.FilledRegions);
  if (source.FWHHList) {
    FWHHList = std::make_unique<TGraphFWHHList>();
    FWHHList->Flags = source.FWHHList->Flags;
    for (const TGraphFWHH& mark : source.FWHHList->Marks) FWHHList->Insert(mark);
  }
  if (source.Rotation) {
    Rotation = std::make_unique<TRotationPort>();
    Rotation->CopySettings(*source.Rotation);
  }
  Update();
}

// The record is read whole as a stored spectrum first, so that the document's stream is left right after it
// whatever its own data hold; they are then read from memory.
std::unique_ptr<TGraphObject> TGraphSpectrum::LoadSpectrum(TBaseStream& stream, TPicture& owner) {
  std::unique_ptr<TGraphObject> stored = TStoredSpectrum::LoadStored(stream, owner);
  const auto& kept = static_cast<const TStoredSpectrum&>(*stored);
  auto spectrum = std::make_unique<TGraphSpectrum>(static_cast<const TSpecGraphObject&>(kept), &owner);
  TFixedMemStream data(kept.RawData());
  try {
    spectrum->LoadData(data, static_cast<std::uint32_t>(kept.RawData().size()));
  } catch (const EFail&) {
    return stored;
  }
  if (!data.IsOK()) return stored;
  return spectrum;
}

std::unique_ptr<TGraphObject> TGraphSpectrum::Clone(TPicture& owner) const {
  return std::make_unique<TGraphSpectrum>(*this, &owner);
}

std::uint8_t TGraphSpectrum::GetKind() const {
  const bool many = std::any_of(Curves.begin(), Curves.end(),
                                [](const auto& curve) { return curve->NodeCount() >= TBaseSpectrum::kManyNodes; });
  return many ? kGraphSpectrumNodes : kGraphSpectrum;
}

void TGraphSpectrum::AddCurve(std::unique_ptr<TBaseSpectrum> curve, std::int32_t pen, std::int32_t brush) {
  Curves.push_back(std::move(curve));
  CurvePens.Add(pen);
  if (!CurveBrushes) CurveBrushes = std::make_unique<TIntegerColl>();
  CurveBrushes->Add(brush);
}

// ---- Stored form ---------------------------------------------------------------------------------------------

void TGraphSpectrum::Store(TBaseStream& stream) const {
  if (Curves.size() > kMaxStoredCurves) {
    throw EFail("A spectrum with " + std::to_string(Curves.size()) + " curves cannot be stored: the most is " +
                std::to_string(kMaxStoredCurves));
  }
  if ((Triangles && Triangles->Marks.size() > TGrTriangles::kMaxStored) ||
      (FWHHList && FWHHList->Marks.size() > TGraphFWHHList::kMaxStored) ||
      (Integrals && Integrals->Count() > TGrSpIntegral::kMaxStored) ||
      (FilledRegions && FilledRegions->Regions.size() > TFilledRegionList::kMaxStored)) {
    throw EFail("A spectrum with more than 32767 marks of a kind cannot be stored");
  }
  TSpecGraphObject::Store(stream);
}

void TGraphSpectrum::StoreData(TBaseStream& stream) const {
  if (Curves.size() > kMaxStoredCurves) throw EFail("A spectrum with more than 32767 curves cannot be stored");
  std::uint8_t first = kHasGridPen;
  if (CurvePens.Count() > 0) first |= kHasCurvePens;
  if (Ruller) first |= kHasRulerTitles;
  if (Labels) first |= kHasLabels;
  if (Labels && Labels->HasStyledLabels()) first |= kHasLabelStyles;
  if (Triangles) first |= kHasTriangles;
  if (FWHHList) first |= kHasWidthMarks;
  if (FilledRegions) first |= kHasFilledRegions;
  stream.WriteByte(first);
  for (const std::int32_t margin : Margins) WriteIndex16(stream, margin);
  for (const std::int32_t index : {CurvePenIndex, LabelPenIndex, IntegralPenIndex, RullerPenIndex, AuxPenIndex1,
                                   AuxPenIndex2, LabelFontIndex, IntegralFontIndex, RullerFontIndex}) {
    WriteIndex16(stream, index);
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(Curves.size()));
  for (const auto& curve : Curves) curve->Store(stream);
  stream.WriteBool(Ruller != nullptr);
  if (Ruller) Ruller->Store(stream, false);
  stream.WriteBool(Labels != nullptr);
  if (Labels) Labels->Store(stream);
  stream.WriteBool(Integrals != nullptr);
  if (Integrals) Integrals->StoreRecord(stream, false);
  if (Labels) Labels->StoreRegionSides(stream);
  if (first & kHasCurvePens) CurvePens.Store(stream);
  if (Ruller) Ruller->StoreTitles(stream);
  if (first & kHasLabelStyles) Labels->StoreStyleIndices(stream);
  WriteIndex16(stream, GridPenIndex);
  if (FilledRegions) FilledRegions->Store(stream);
  if (FWHHList) {
    WriteIndex16(stream, FWHHPenIndex);
    FWHHList->Store(stream);
  }
  if (Triangles) Triangles->Store(stream);
  if (!(ExtOption & kExtSecondSection)) return;

  std::uint8_t second = kHasCurveExtensions | kHasValueBlock;
  if (Ruller) second |= kHasRulerOptions;
  if (Caption) second |= kHasCaption;
  if (Integrals) second |= kHasIntegralExtension;
  stream.WriteByte(second);
  if (Ruller) Ruller->StoreOptions(stream);
  for (const auto& curve : Curves) curve->StoreExtension(stream);
  if (Caption) Caption->Store(stream);
  if (Integrals) Integrals->StoreExt(stream);
  std::uint8_t block = kHasBackBrush;
  if (Legend) block |= kHasLegend;
  if (IsRotated()) block |= kHasRotation;
  if (BuiltIns) block |= kHasBuiltIns;
  if (CurveBrushes) block |= kHasCurveBrushes;
  if (DeltaItems) block |= kHasDeltaItems;
  stream.BeginWriteValueBlock(&block, 1);
  if (Legend) Legend->Store(stream);
  if (block & kHasRotation) Rotation->Store(stream);
  stream.WriteLong(BackBrushIndex);
  if (BuiltIns) BuiltIns->Store(stream);
  if (CurveBrushes) CurveBrushes->Store(stream);
  if (DeltaItems) {
    stream.WriteLong(DeltaStyleIndex1);
    stream.WriteLong(DeltaStyleIndex2);
    DeltaItems->Store(stream);
  }
  stream.EndWriteValueBlock();
}

bool TGraphSpectrum::LoadData(TBaseStream& stream, std::uint32_t size) {
  const std::int64_t end = stream.GetPos() + size;
  std::int32_t count = 0;
  Curves.clear();
  ContentRect = kNoContent;
  PlotRect = kNoPlot;
  std::vector<bool> kept;
  LoadSectionOne(stream, count, kept);
  if (stream.IsOK() && stream.GetPos() < end && (ExtOption & kExtSecondSection)) {
    LoadSectionTwo(stream, count, kept);
  }
  if (!stream.IsOK()) RaiseFail(*this);
  return false;
}

void TGraphSpectrum::LoadSectionOne(TBaseStream& stream, std::int32_t& count, std::vector<bool>& kept) {
  const std::uint8_t first = stream.ReadByte();
  for (std::int32_t& margin : Margins) margin = stream.ReadSmallInt();
  for (std::int32_t* index : {&CurvePenIndex, &LabelPenIndex, &IntegralPenIndex, &RullerPenIndex, &AuxPenIndex1,
                              &AuxPenIndex2, &LabelFontIndex, &IntegralFontIndex, &RullerFontIndex}) {
    *index = stream.ReadSmallInt();
  }
  count = stream.ReadSmallInt();
  if (!stream.IsOK()) RaiseFail(*this);
  // A negative count was written by a program that wrapped it; such a record cannot be trusted.
  if (count < 0) throw EFail("The spectrum's curve count is damaged");
  // A curve that cannot be read is dropped; its pen, brush and extension are read later and discarded.
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    try {
      Curves.push_back(TBaseSpectrum::Load(stream));
      kept.push_back(true);
    } catch (const EUnreadSpectrumPart&) {
      throw;
    } catch (const EFail&) {
      kept.push_back(false);
    }
  }
  kept.resize(static_cast<std::size_t>(count), false);
  if (stream.ReadBool()) Ruller = TSpRuller::Load(stream, false);
  if (stream.ReadBool()) Labels = TGraphLabelList::Load(stream);
  if (stream.ReadBool()) {
    try {
      Integrals = TGrSpIntegral::LoadRecord(stream);
    } catch (const EUnreadSpectrumPart&) {
      throw;
    } catch (const EFail&) {
      Integrals.reset();
    }
  }
  if (first & kHasLabels) {
    if (!Labels) Unread("marked regions without labels");
    Labels->LoadRegionSides(stream);
  }
  if (first & kHasCurvePens) {
    TIntegerColl stored;
    stored.Load(stream);
    for (int i = 0; i < stored.Count(); ++i) {
      if (i >= count || kept[static_cast<std::size_t>(i)]) CurvePens.Add(stored.Value(i));
    }
  } else {
    for (std::size_t i = 0; i < Curves.size(); ++i) CurvePens.Add(CurvePenIndex);
  }
  if (first & kHasRulerTitles) {
    if (Ruller) {
      Ruller->LoadTitles(stream);
    } else {
      TSpRuller(0).LoadTitles(stream);
    }
  }
  if (first & kHasLabelStyles) {
    if (!Labels) Unread("label styles without labels");
    Labels->LoadStyleIndices(stream);
  }
  if (first & kHasGridPen) {
    GridPenIndex = stream.ReadSmallInt();
  } else {
    GridPenIndex = AddPenStyle(kDefaultGridPen);
  }
  if (first & kHasFilledRegions) {
    try {
      FilledRegions = TFilledRegionList::Load(stream);
    } catch (const EFail&) {
      FilledRegions.reset();
    }
  }
  if (first & kHasWidthMarks) {
    FWHHPenIndex = stream.ReadSmallInt();
    FWHHList = TGraphFWHHList::Load(stream);
  }
  if (first & kHasTriangles) {
    try {
      Triangles = TGrTriangles::Load(stream);
    } catch (const EFail&) {
      Triangles.reset();
    }
  }
}

void TGraphSpectrum::LoadSectionTwo(TBaseStream& stream, std::int32_t count, const std::vector<bool>& kept) {
  const std::uint8_t second = stream.ReadByte();
  if (second & kHasRulerOptions) {
    if (Ruller) {
      Ruller->LoadOptions(stream);
    } else {
      TSpRuller(0).LoadOptions(stream);
    }
  }
  if (second & kHasCurveExtensions) {
    std::size_t next = 0;
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      if (kept[static_cast<std::size_t>(i)]) {
        Curves[next++]->LoadExtension(stream);
      } else {
        TBaseSpectrum().LoadExtension(stream);
      }
    }
  }
  if (second & kHasCaption) Caption = TGraphSpecCaption::Load(stream);
  if (second & kHasIntegralExtension) {
    if (Integrals) {
      Integrals->LoadExt(stream);
    } else {
      TGrSpIntegral().LoadExt(stream);
    }
  }
  if (!(second & kHasValueBlock)) return;
  std::uint8_t block = 0;
  stream.BeginReadValueBlock(&block, 1);
  if (block & kHasLegend) Legend = TGraphSpecLegend::Load(stream);
  if (block & kHasRotation) {
    if (!Rotation) Rotation = std::make_unique<TRotationPort>();
    Rotation->Load(stream);
  }
  if (block & kHasBackBrush) BackBrushIndex = stream.ReadLong();
  if ((block & kHasBuiltIns) && Owner) BuiltIns = TSpecBuiltInObjectsColl::Load(stream, *Owner);
  CurveBrushes = std::make_unique<TIntegerColl>();
  if (block & kHasCurveBrushes) {
    TIntegerColl stored;
    stored.Load(stream);
    for (int i = 0; i < stored.Count(); ++i) {
      if (i >= count || kept[static_cast<std::size_t>(i)]) CurveBrushes->Add(stored.Value(i));
    }
  } else {
    for (std::size_t i = 0; i < Curves.size(); ++i) CurveBrushes->Add(-1);
  }
  if (block & kHasDeltaItems) {
    DeltaStyleIndex1 = stream.ReadLong();
    DeltaStyleIndex2 = stream.ReadLong();
    try {
      DeltaItems = TDeltaGraphItems::Load(stream);
    } catch (const EFail&) {
      DeltaItems.reset();
    }
  }
  stream.EndReadBlock();
}

// ---- Layout and painting -------------------------------------------------------------------------------------

bool TGraphSpectrum::IsRotated() const { return Rotation && Rotation->GetOrientation() != TSpecOrientation::Upright; }

const TFontStyle* TGraphSpectrum::FontStyleAt(std::int32_t index) const {
  return dynamic_cast<const TFontStyle*>(GetStyleAt(index));
}

TRRect TGraphSpectrum::GetPlotArea() const {
  TRRect area = ContentRect;
  if (Caption) Caption->TakeSpace(area, FontStyleAt(Caption->FontIndex));
  if (Legend)
    Legend->TakeSpace(area, LegendCandidates(), FontStyleAt(RullerFontIndex), Owner ? Owner->Resolution() : 300);
  if (Ruller) Ruller->AdjustPlotRect(area, FontStyleAt(RullerFontIndex));
  return area;
}

TRRect TGraphSpectrum::GetInnerPlotArea() const {
  TRRect area = GetPlotArea();
  if (Ruller) Ruller->InsetPlotRect(area);
  return area;
}

void TGraphSpectrum::Update() {
  if (!(RoundedOrdered(Rect) == RoundedOrdered(ContentRect))) Relayout();
}

void TGraphSpectrum::Relayout() {
  ContentRect = Rect;
  if (IsRotated()) {
    Rotation->SetCentre((ContentRect.Left + ContentRect.Right) / 2, (ContentRect.Top + ContentRect.Bottom) / 2);
    TRPoint corners[2] = {{ContentRect.Left, ContentRect.Top}, {ContentRect.Right, ContentRect.Bottom}};
    Rotation->RotateRPoints(corners);
    ContentRect = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
  }
  ContentRect = OrderedRRectCopy(ContentRect);
  PlotRect = GetPlotArea();
  if (Parameters) {
    Parameters->Prepare(*this);
    Parameters->Layout(PlotRect);
  }
  if (!MarginsFromSync) {
    const auto [left, top, right, bottom] = Margins;
    if (2.0f * (left + right) < PlotRect.Right - PlotRect.Left) {
      PlotRect.Left += left;
      PlotRect.Right -= right;
    }
    if (2.0f * (top + bottom) < PlotRect.Bottom - PlotRect.Top) {
      PlotRect.Top += top;
      PlotRect.Bottom -= bottom;
    }
  }
  if (SyncItem) {
    TRect r = RRectToRect(PlotRect);
    const TRect before = r;
    SyncItem->Adjust(r);
    PlotRect = RectToRRect(r);
    if (MarginsFromSync) {
      Margins = {std::abs(r.Left - before.Left), std::abs(r.Top - before.Top), std::abs(r.Right - before.Right),
                 std::abs(r.Bottom - before.Bottom)};
    }
  }
  PlaceBuiltIns();
  // The integrals and labels take their room around the plot before anything is laid out in it.
  if (Integrals) Integrals->TakeBands(PlotRect, FontStyleAt(IntegralFontIndex));
  if (Labels) Labels->Layout(PlotRect, FontStyleAt(LabelFontIndex));
  if (FWHHList) FWHHList->Layout(PlotRect);
  if (FilledRegions) FilledRegions->MapAll(PlotRect);
  if (Ruller) Ruller->SetPlotRect(PlotRect);
  if (Integrals) Integrals->Relayout(PlotRect);
  for (const auto& curve : Curves) curve->Layout(PlotRect);
  if (Triangles) Triangles->Layout(PlotRect);
  if (DeltaItems) DeltaItems->Layout(PlotRect);
}

void TGraphSpectrum::DrawShape(TGraphPort& target) {
  TGraphPort* port = &target;
  if (IsRotated()) {
    Rotation->SetTarget(&target);
    port = Rotation.get();
  }
  Update();
  if (!WithinReach(ContentRect) || !WithinReach(PlotRect)) {
    if (Rotation) Rotation->SetTarget(nullptr);
    return;
  }
  TGraphPort& p = *port;
  SelectStyle(p, BackBrushIndex);
  if (XorMode) {
    p.SetRop(kRopXor);
    p.Brush().SetColor(p.Brush().Info().Color ^ 0xFFFFFF);
    const TRect frame = RoundedOrdered(ContentRect);
    p.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
    p.SetRop(kRopCopy);
  }
  if (BuiltIns) BuiltIns->PaintAll(p);
  if (FilledRegions) FilledRegions->Paint(p, XorMode);
  if (Caption) {
    // An index without a font style draws in the program's default font.
    const TFontStyle* font = FontStyleAt(Caption->FontIndex);
    Caption->Paint(p, font ? font->Info() : DefaultFontInfo());
  }
  SelectStyle(p, RullerPenIndex);
  SelectStyle(p, RullerFontIndex);
  if (Ruller) {
    if (const auto* grid = dynamic_cast<const TPenStyle*>(GetStyleAt(GridPenIndex))) Ruller->GridPen = grid->Info;
    Ruller->Layout(p);
  }
  if (ClearRectOn) {
    SelectStyle(p, BackBrushIndex);
    p.Pen().SetNone();
    p.Rectangle(ClearRect.Left, ClearRect.Top, ClearRect.Right, ClearRect.Bottom);
  }
  if (Parameters) Parameters->Paint(p);
  SelectStyle(p, CurvePenIndex);
  PaintCurves(p);
  SelectStyle(p, IntegralPenIndex);
  SelectStyle(p, IntegralFontIndex);
  if (Integrals) Integrals->Paint(p);
  // Labels draw their leaders in the colour of their texts, over the background that their boxes clear.
  SelectStyle(p, BackBrushIndex);
  SelectStyle(p, LabelPenIndex);
  SelectStyle(p, LabelFontIndex);
  p.Pen().SetColor(p.Font().Info().Color);
  if (Labels) Labels->Paint(p, [this, &p](std::int32_t index) { SelectStyle(p, index); });
  SelectStyle(p, FWHHPenIndex);
  if (FWHHList) FWHHList->Paint(p);
  if (Triangles) Triangles->Paint(p);
  if (Legend) PaintLegend(p);
  SelectStyle(p, DeltaStyleIndex1);
  SelectStyle(p, DeltaStyleIndex2);
  if (DeltaItems) DeltaItems->Paint(p);
  if (Rotation) Rotation->SetTarget(nullptr);
}

// Within a run of curves of one group the curves on top come after the others; the current curve comes last.
void TGraphSpectrum::PaintCurves(TGraphPort& port) {
  if (Curves.empty()) return;
  std::uint8_t group = Curves.front()->Group;
  std::vector<std::size_t> deferred;
  const auto current = static_cast<std::size_t>(CurrentCurve);
  for (std::size_t i = 0; i < Curves.size(); ++i) {
    if (CurrentCurve >= 0 && i == current) continue;
    if (Curves[i]->Group != group) {
      for (const std::size_t later : deferred) PaintCurve(port, later);
      deferred.clear();
      group = Curves[i]->Group;
    }
    if (Curves[i]->OnTop) {
      deferred.push_back(i);
    } else {
      PaintCurve(port, i);
    }
  }
  for (const std::size_t later : deferred) PaintCurve(port, later);
  if (CurrentCurve >= 0 && current < Curves.size()) PaintCurve(port, current);
}

void TGraphSpectrum::PaintCurve(TGraphPort& port, std::size_t index) {
  const int i = static_cast<int>(index);
  if (i < CurvePens.Count()) SelectStyle(port, CurvePens.Value(i));
  if (CurveBrushes && i < CurveBrushes->Count() && CurveBrushes->Value(i) != -1) {
    SelectStyle(port, CurveBrushes->Value(i));
  }
  Curves[index]->Paint(port);
}

TRPoint TGraphSpectrum::FramePoint(double x, double y) const {
  if (!Ruller) return {static_cast<float>(x), static_cast<float>(y)};
  const double xSpan = Ruller->XTo - Ruller->XFrom, ySpan = Ruller->YTo - Ruller->YFrom;
  double xShare = xSpan != 0 ? (x - Ruller->XFrom) / xSpan : 0.5;
  if (Ruller->GetFlags() & kRulerXLeftwards) xShare = 1 - xShare;
  const double yShare = ySpan != 0 ? (y - Ruller->YFrom) / ySpan : 0.5;
  return {static_cast<float>(kViewFrame.Left + xShare * (kViewFrame.Right - kViewFrame.Left)),
          static_cast<float>(kViewFrame.Bottom - yShare * (kViewFrame.Bottom - kViewFrame.Top))};
}

double TGraphSpectrum::UnitX(float frameX) const {
  double share = (frameX - kViewFrame.Left) / (kViewFrame.Right - kViewFrame.Left);
  if (!Ruller) return kViewFrame.Left + share * (kViewFrame.Right - kViewFrame.Left);
  if (Ruller->GetFlags() & kRulerXLeftwards) share = 1 - share;
  return Ruller->XFrom + share * (Ruller->XTo - Ruller->XFrom);
}

std::optional<double> TGraphSpectrum::AxisXAt(const TRPoint& page) const {
  const TRRect plot = OrderedRRectCopy(PlotRect);
  const float width = plot.Right - plot.Left;
  if (IsRotated() || width <= 0 || page.X < plot.Left || page.X > plot.Right || page.Y < plot.Top ||
      page.Y > plot.Bottom) {
    return std::nullopt;
  }
  const float share = (page.X - plot.Left) / width;
  return UnitX(kViewFrame.Left + share * (kViewFrame.Right - kViewFrame.Left));
}

double TGraphSpectrum::UnitY(float frameY) const {
  const double share = (kViewFrame.Bottom - frameY) / (kViewFrame.Bottom - kViewFrame.Top);
  if (!Ruller) return kViewFrame.Top + share * (kViewFrame.Bottom - kViewFrame.Top);
  return Ruller->YFrom + share * (Ruller->YTo - Ruller->YFrom);
}

TGraphLabelList& TGraphSpectrum::LabelList() {
  // Shown, rotated text, anchored above the frame, a text label.
  constexpr std::uint16_t kLabelsAboveTheFrame = 0x2111;
  if (!Labels) {
    Labels = std::make_unique<TGraphLabelList>();
    Labels->Flags = kLabelsAboveTheFrame;
  }
  return *Labels;
}

TMarkedRegion& TGraphSpectrum::AddMarkedRegion(double x1, double x2, double y, std::string text, bool above) {
  auto region = std::make_unique<TMarkedRegion>();
  const TRPoint from = FramePoint(x1, y), to = FramePoint(x2, y);
  region->X1 = std::min(from.X, to.X);
  region->X2 = std::max(from.X, to.X);
  region->Level = from.Y;
  region->Text = std::move(text);
  region->Above = above;
  TMarkedRegion& added = *region;
  LabelList().Regions->Insert(std::move(region));
  Relayout();
  return added;
}

void TGraphSpectrum::AddPeakLabel(double x, double y, std::string text) {
  LabelList();
  const TRPoint at = FramePoint(x, y);
  Labels->Add(at, kViewFrame.Bottom - at.Y, std::move(text));
  Relayout();
}

namespace {

/// The running area between a curve and its base line over a range of the world frame, from left to right,
/// in world units; the first entry is the range's start with no area.
std::vector<std::pair<float, double>> RunningArea(const TSpVisNodesColl& nodes, float from, float to) {
  std::vector<std::pair<float, double>> running;
  const float base = nodes.RefPoint.Y;
  double area = 0;
  for (std::size_t i = 1; i < nodes.Nodes.size(); ++i) {
    const TSpNode& a = nodes.Nodes[i - 1];
    const TSpNode& b = nodes.Nodes[i];
    if (std::min(a.X, b.X) < from || std::max(a.X, b.X) > to) continue;
    if (running.empty()) running.push_back({a.X, 0.0});
    area += std::fabs(b.X - a.X) * ((base - a.Y) + (base - b.Y)) / 2;
    running.push_back({b.X, area});
  }
  return running;
}

}  // namespace

double TGraphSpectrum::AreaInAxisUnits(double frameArea) const {
  const double xUnit = Ruller ? std::fabs(Ruller->XTo - Ruller->XFrom) / (kViewFrame.Right - kViewFrame.Left) : 1;
  const double yUnit = Ruller ? std::fabs(Ruller->YTo - Ruller->YFrom) / (kViewFrame.Bottom - kViewFrame.Top) : 1;
  return frameArea * xUnit * yUnit;
}

double TGraphSpectrum::IntegralArea(const TGrIntCurve& integral) const {
  if (Curves.empty() || !Curves.front()->Nodes) return 0;
  const auto running = RunningArea(*Curves.front()->Nodes, std::min(integral.Value2, integral.Value3),
                                   std::max(integral.Value2, integral.Value3));
  return running.empty() ? 0 : AreaInAxisUnits(running.back().second);
}

// The integral curve is the running area of the first curve over the range, rising from a little above the
// base line. The first integral rises by a quarter of the frame; the others on its scale, so that their
// heights compare as their areas do.
TGrIntCurve& TGraphSpectrum::AddIntegral(double x1, double x2, std::optional<double> value) {
  if (Curves.empty() || !Curves.front()->Nodes) throw EFail("An integral needs a curve to integrate");
  const TSpVisNodesColl& nodes = *Curves.front()->Nodes;
  float from = FramePoint(x1, 0).X, to = FramePoint(x2, 0).X;
  if (from > to) std::swap(from, to);
  const std::vector<std::pair<float, double>> running = RunningArea(nodes, from, to);
  const double area = running.empty() ? 0 : running.back().second;
  const float frameHeight = kViewFrame.Bottom - kViewFrame.Top;
  double reference = area;
  if (HasIntegrals()) {
    const TGrIntCurve& first = *Integrals->At(0);
    const auto firstRunning =
        RunningArea(nodes, std::min(first.Value2, first.Value3), std::max(first.Value2, first.Value3));
    if (!firstRunning.empty() && firstRunning.back().second > 0) reference = firstRunning.back().second;
  }
  const double rise = reference > 0 ? std::min(0.9, 0.25 * area / reference) * frameHeight : 0;
  const float start = nodes.RefPoint.Y - 0.03f * frameHeight;
  auto curve = std::make_unique<TGrIntCurve>();
  curve->StoredMode = kCurvePolyline;
  curve->DrawMode = kCurvePolyline;
  curve->Nodes = std::make_unique<TSpVisNodesColl>();
  for (const auto& [x, sum] : running) {
    curve->Nodes->AddNode(x, static_cast<float>(start - (area > 0 ? rise * sum / area : 0)));
  }
  if (curve->Nodes->Count() == 0) {
    curve->Nodes->AddNode(from, start);
    curve->Nodes->AddNode(to, start);
  }
  curve->Nodes->RefPoint = nodes.RefPoint;
  curve->Value2 = from;
  curve->Value3 = to;
  curve->Value1 = static_cast<float>(value ? *value : AreaInAxisUnits(area));
  if (!Integrals) {
    Integrals = std::make_unique<TGrSpIntegral>();
    Integrals->Options = kIntegralsShown;
    Integrals->ArrangeLabels = true;
    Integrals->LastPlotRect = PlotRect;
  }
  std::int32_t next = 0;
  for (const TGrIntCurve* other : *Integrals) next = std::max(next, other->RangeIndex + 1);
  curve->RangeIndex = next;
  curve->Rect = Integrals->LastPlotRect;
  TGrIntCurve& added = *curve;
  Integrals->Insert(std::move(curve));
  Relayout();
  return added;
}

void TGraphSpectrum::SetSyncItem(TGraphSpecSyncGroup* group, const TSyncWindow* window) {
  SyncItem.reset();
  if (group) SyncItem = std::make_unique<T1DGraphSpecSyncItem>(group, window, *this);
  Relayout();
}

void TGraphSpectrum::AddDeltaItem(double x1, double y1, double x2, double y2, std::string text) {
  if (!DeltaItems) DeltaItems = std::make_unique<TDeltaGraphItems>();
  const TRPoint first = FramePoint(x1, y1), second = FramePoint(x2, y2);
  DeltaItems->Items.push_back({.Text = std::move(text), .X1 = first.X, .X2 = second.X, .Y1 = first.Y, .Y2 = second.Y});
  Relayout();
}

void TGraphSpectrum::AddFilledRegion(double x1, double x2, std::optional<std::pair<double, double>> y) {
  if (!FilledRegions) FilledRegions = std::make_unique<TFilledRegionList>();
  const float from = FramePoint(x1, 0).X, to = FramePoint(x2, 0).X;
  TRange height;
  if (y) {
    const float a = FramePoint(0, y->first).Y, b = FramePoint(0, y->second).Y;
    height = {std::min(a, b), std::max(a, b)};
  }
  FilledRegions->Add(std::min(from, to), std::max(from, to), height);
  Relayout();
}

void TGraphSpectrum::SetRullerOptions(std::uint16_t mask, std::uint16_t options) {
  if (!Ruller) return;
  Ruller->SetFlags(mask, static_cast<std::uint16_t>(options & mask));
  Relayout();
}

void TGraphSpectrum::ChangeLabelOptions(std::uint16_t options) {
  if (!Labels) return;
  Labels->SetFlags(options);
  Relayout();
}

void TGraphSpectrum::ChangeFWHHOptions(std::uint16_t options) {
  if (!FWHHList) return;
  FWHHList->SetFlags(options);
  Relayout();
}

void TGraphSpectrum::ChangeIntegralOptions(std::uint16_t options) {
  if (!Integrals) return;
  Integrals->Options = options;
  Relayout();
}

void TGraphSpectrum::AddTriangle(double x, double y, TColor colour) {
  if (!Triangles) Triangles = std::make_unique<TGrTriangles>();
  Triangles->Colour = colour;
  const TRPoint at = FramePoint(x, y);
  Triangles->Add(at.X, at.Y);
  Relayout();
}

void TGraphSpectrum::AddWidthMark(double x, double halfY, double x1, double x2, double y1, double y2) {
  if (!FWHHList) FWHHList = std::make_unique<TGraphFWHHList>();
  // A mark asked for is shown, also where the stored list had its marks hidden.
  if (!(FWHHList->Flags & TGraphFWHHList::kShownBits)) FWHHList->SetFlags(FWHHList->Flags | 1);
  TGraphFWHH mark;
  mark.Flags = FWHHList->Flags;
  mark.PeakX = FramePoint(x, 0).X;
  mark.HalfY = FramePoint(0, halfY).Y;
  const TRPoint first = FramePoint(x1, y1), second = FramePoint(x2, y2);
  mark.X1 = first.X;
  mark.Y1 = first.Y;
  mark.X2 = second.X;
  mark.Y2 = second.Y;
  FWHHList->Insert(mark);
  Relayout();
}

std::vector<TGraphSpecLegend::TCandidate> TGraphSpectrum::LegendCandidates() const {
  std::vector<TGraphSpecLegend::TCandidate> candidates;
  for (const auto& curve : Curves) candidates.push_back({curve->Name, curve->NodeCount() > 0 && !curve->NoLegend});
  return candidates;
}

// The band in the ruler's pen, font and the background brush; each sample in its curve's pen and brush.
void TGraphSpectrum::PaintLegend(TGraphPort& port) {
  if (!(Legend->Flags & kLegendShown)) return;
  SelectStyle(port, BackBrushIndex);
  SelectStyle(port, RullerFontIndex);
  SelectStyle(port, RullerPenIndex);
  const std::int32_t resolution = port.Resolution();
  if (Legend->Flags & kLegendFramed) {
    const std::int32_t corner = TrueRound(resolution / 72.0 * 4);
    const TRect& band = Legend->Band;
    port.RoundRect(band.Left, band.Top, band.Right, band.Bottom, corner, corner);
  }
  for (const TGraphSpecLegend::TEntry& entry : Legend->Entries) {
    const int i = static_cast<int>(entry.Curve);
    if (i < CurvePens.Count()) SelectStyle(port, CurvePens.Value(i));
    if (CurveBrushes && i < CurveBrushes->Count() && CurveBrushes->Value(i) != -1) {
      SelectStyle(port, CurveBrushes->Value(i));
    }
    const std::int32_t middle = (entry.Sample.Top + entry.Sample.Bottom) / 2;
    const TBaseSpectrum& curve = *Curves[entry.Curve];
    if (TSpCurveBaseDrawer* drawer = curve.MarkerDrawer()) {
      drawer->Prepare(port);
      drawer->DrawSample(port, entry.Sample, (curve.DrawMode & kMarkerWithLines) != 0);
    } else if (curve.DrawMode == kCurveSticks) {
      for (const float share : {0.2f, 0.5f, 0.8f}) {
        const std::int32_t x = entry.Sample.Left + TrueRound(share * (entry.Sample.Right - entry.Sample.Left));
        port.Line(x, entry.Sample.Bottom, x, entry.Sample.Top + TrueRound((1 - share) * (middle - entry.Sample.Top)));
      }
    } else {
      port.Line(entry.Sample.Left, middle, entry.Sample.Right, middle);
    }
  }
  SelectStyle(port, RullerFontIndex);
  if (const TFontStyle* font = FontStyleAt(RullerFontIndex)) Legend->PaintNames(port, font->Info(), font->GetHeight());
}

void TGraphSpectrum::SetResolution(std::int32_t dpi) {
  const std::int32_t from = Owner ? Owner->Resolution() : dpi;
  if (from > 0) {
    for (std::int32_t i = 0; i < StyleCount(); ++i) {
      if (const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(i))) {
        TGrPenInfo info = pen->Info;
        info.Width = static_cast<std::int32_t>(static_cast<std::int64_t>(info.Width) * dpi / from);
        SetPenStyleAt(info, i);
      }
    }
  }
  if (BuiltIns) BuiltIns->SetResolution(dpi);
  if (Parameters) Parameters->SetResolution(dpi);
}

namespace {

void AddIndexOnce(std::vector<std::int32_t>& indices, std::int32_t index) {
  if (index >= 0 && std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
}

}  // namespace

std::vector<std::int32_t> TGraphSpectrum::CurvePenIndices() const {
  std::vector<std::int32_t> indices;
  AddIndexOnce(indices, CurvePenIndex);
  for (int i = 0; i < CurvePens.Count(); ++i) AddIndexOnce(indices, CurvePens.Value(i));
  return indices;
}

std::vector<std::int32_t> TGraphSpectrum::TextFontIndices() const {
  std::vector<std::int32_t> indices;
  AddIndexOnce(indices, RullerFontIndex);
  AddIndexOnce(indices, LabelFontIndex);
  AddIndexOnce(indices, IntegralFontIndex);
  if (Caption) AddIndexOnce(indices, Caption->FontIndex);
  return indices;
}

void TGraphSpectrum::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  if (styleKind == kStylePen) {
    TGrPenInfo* target = record.Get<TGrPenInfo>();
    if (!target) return;
    for (const std::int32_t index : CurvePenIndices()) {
      const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(index));
      if (!pen) continue;
      if (first) {
        *target = pen->Info;
      } else {
        MergePenInfo(*target, pen->Info);
      }
      first = false;
    }
  } else if (styleKind == kStyleFont) {
    TGrFontInfo* target = record.Get<TGrFontInfo>();
    if (!target) return;
    for (const std::int32_t index : TextFontIndices()) {
      const TFontStyle* font = FontStyleAt(index);
      if (!font) continue;
      if (first) {
        *target = font->Info();
      } else {
        MergeFontInfo(*target, font->Info());
      }
      first = false;
    }
  } else {
    TSpecGraphObject::GetStyle(first, styleKind, record);
  }
}

void TGraphSpectrum::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  if (styleKind == kStylePen) {
    const TGrPenInfo* given = record.Get<TGrPenInfo>();
    if (!given) return;
    for (const std::int32_t index : CurvePenIndices()) {
      const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(index));
      if (!pen) continue;
      TGrPenInfo info = pen->Info;
      ApplyPenInfo(info, *given);
      SetPenStyleAt(info, index);
    }
  } else if (styleKind == kStyleFont) {
    const TGrFontInfo* given = record.Get<TGrFontInfo>();
    if (!given) return;
    for (const std::int32_t index : TextFontIndices()) {
      const TFontStyle* font = FontStyleAt(index);
      if (!font) continue;
      TGrFontInfo info = font->Info();
      ApplyFontInfo(info, *given);
      SetFontStyleAt(info, index);
    }
    Relayout();
  } else {
    TSpecGraphObject::SetStyle(styleKind, record);
  }
}

}  // namespace ventrolo
