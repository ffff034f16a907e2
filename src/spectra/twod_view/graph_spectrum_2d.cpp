#include "spectra/twod_view/graph_spectrum_2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/write_marker.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "ports/port/graph_port.h"
#include "spectra/twod/d2_units.h"
#include "spectra/twod/stream_forms.h"
#include "spectra/twod_view/d2_calc_view.h"
#include "spectra/twod_view/d2_show_bits.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

/// Blocks B2 to B8 that a reader may descend into.
constexpr int kNewestLevel = 7;
constexpr std::uint8_t kBuiltInsFlag = 0x01;
constexpr int kIgnoredSingles = 16;
constexpr int kFalseFillers = 5;
constexpr std::uint8_t kFillerByte = 1;
constexpr float kFillerSingle = 0.1f;
/// Contour pens are this fraction of an inch wide.
constexpr double kContourPenPerInch = 54.0;

/// Show flags of the view settings.
constexpr std::int32_t kShowVertical = 0x02;
constexpr std::int32_t kShowHorizontal = 0x04;
/// Shared show mask bits of the axis titles: the name and the unit of the F2 and of the F1 axis.
constexpr int kF2NameBit = 20, kF1NameBit = 19, kF2UnitBit = 22, kF1UnitBit = 21;
/// The second byte of the show flags: where the scales go, and the frame lines beside them.
constexpr std::uint8_t kVertScaleAtRight = 0x01;
constexpr std::uint8_t kRightFrameLine = 0x02;
constexpr std::uint8_t kHorzScaleAtTop = 0x04;
constexpr std::uint8_t kScaleAlongTopStrip = 0x08;

std::int16_t Int16Of(std::int32_t value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

/// An axis kind beyond the three whose units the settings keep reads as frequency.
std::uint8_t CheckedAxisKind(std::uint8_t kind) { return kind < TD2GraphSpectrum::kAxisKinds ? kind : 0; }

template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& part) {
  return part ? std::make_unique<T>(*part) : nullptr;
}

}  // namespace

TD2GraphSpectrum::TD2GraphSpectrum(std::uint8_t kind, TPicture* owner) : TSpecGraphObject(kind, owner) {}

TD2GraphSpectrum::TD2GraphSpectrum(const TD2GraphSpectrum& source, TPicture* owner)
    : TSpecGraphObject(source, owner),
      PlotArea(source.PlotArea),
      ExtraWord(source.ExtraWord),
      Transposed(source.Transposed),
      ViewParam1(source.ViewParam1),
      ViewParam2(source.ViewParam2),
      ViewParam3(source.ViewParam3),
      ViewRect(source.ViewRect),
      OldHorzAxisFlag(source.OldHorzAxisFlag),
      OldVertAxisFlag(source.OldVertAxisFlag),
      F1AxisKind(source.F1AxisKind),
      F2AxisKind(source.F2AxisKind),
      EnvParams(source.EnvParams ? std::make_shared<TD2EnvParams>(*source.EnvParams) : nullptr),
      SharedShowParams(CopyOf(source.SharedShowParams)),
      IndividualShowParams(CopyOf(source.IndividualShowParams)),
      Bitmap(CopyOf(source.Bitmap)),
      BitmapRect(source.BitmapRect),
      Ruller(CopyOf(source.Ruller)),
      AutoTitles(source.AutoTitles),
      LabelHandler(source.LabelHandler ? source.LabelHandler->Clone() : nullptr),
      ShowHorzTrace(source.ShowHorzTrace),
      ShowVertTrace(source.ShowVertTrace),
      HorzProjection(CopyOf(source.HorzProjection)),
      VertProjection(CopyOf(source.VertProjection)),
      HorzSlice(CopyOf(source.HorzSlice)),
      VertSlice(CopyOf(source.VertSlice)),
      Calc(source.Calc),
      ContourPens(source.ContourPens),
      BackgroundPen(source.BackgroundPen),
      LabelSetStyles(source.LabelSetStyles),
      ScalePen(source.ScalePen),
      ScaleFont(source.ScaleFont),
      TracePen(source.TracePen) {
  if (Bitmap) Bitmap->SetEnvParams(EnvParams);
  UpdateLabelHandler();
}

std::unique_ptr<TGraphObject> TD2GraphSpectrum::LoadSpectrum(TBaseStream& stream, TPicture& owner) {
  std::unique_ptr<TGraphObject> stored = TStoredSpectrum::LoadStored(stream, owner);
  const auto& kept = static_cast<const TStoredSpectrum&>(*stored);
  auto spectrum = std::make_unique<TD2GraphSpectrum>(static_cast<const TSpecGraphObject&>(kept), &owner);
  TFixedMemStream data(kept.RawData());
  try {
    if (!spectrum->LoadData(data, static_cast<std::uint32_t>(kept.RawData().size()))) return stored;
  } catch (const EFail&) {
    return stored;
  }
  return spectrum;
}

std::unique_ptr<TGraphObject> TD2GraphSpectrum::Clone(TPicture& owner) const {
  return std::make_unique<TD2GraphSpectrum>(*this, &owner);
}

std::int32_t TD2GraphSpectrum::OwnerResolution() const { return Owner ? Owner->Resolution() : kAbstractResolution; }

const TFontStyle* TD2GraphSpectrum::FontStyleAt(std::int32_t index) const {
  return dynamic_cast<const TFontStyle*>(GetStyleAt(index));
}

std::uint8_t TD2GraphSpectrum::SecondShowFlags() const {
  return IndividualShowParams ? static_cast<std::uint8_t>(IndividualShowParams->ShowMask >> 8) : 0;
}

bool TD2GraphSpectrum::ShowsHorzScale() const {
  return IndividualShowParams && (IndividualShowParams->ShowMask & (Transposed ? kShowVertical : kShowHorizontal));
}

bool TD2GraphSpectrum::ShowsVertScale() const {
  return IndividualShowParams && (IndividualShowParams->ShowMask & (Transposed ? kShowHorizontal : kShowVertical));
}

// ---- Stored form --------------------------------------------------------------------------------------------

void TD2GraphSpectrum::StoreData(TBaseStream& stream) const {
  if (!Bitmap || !Ruller || !LabelHandler || !HorzProjection || !VertProjection || !EnvParams || !SharedShowParams ||
      !IndividualShowParams)
    throw EFail("A 2D spectrum without its map, rulers, labels or projections cannot be stored");
  TWriteMarker marker(stream);
  for (int block = 1; block <= 8; ++block) marker.BeginBlock();
  WriteEmptyBlock(stream);
  const std::uint8_t flags = BuiltIns ? kBuiltInsFlag : 0;
  stream.BeginWriteValueBlock(&flags, 1);
  if (BuiltIns) BuiltIns->Store(stream);
  stream.EndWriteValueBlock();
  marker.EndBlock();
  marker.BeginBlock();
  Ruller->StoreTitles(stream);
  Ruller->StoreOptions(stream);
  marker.EndBlock();
  marker.EndBlock();
  stream.WriteByte(F1AxisKind);
  stream.WriteByte(F2AxisKind);
  marker.EndBlock();
  for (const auto* slice : {&HorzSlice, &VertSlice}) {
    stream.WriteBool(*slice != nullptr);
    if (*slice) (*slice)->Store(stream);
  }
  marker.EndBlock();
  stream.WriteBool(AutoTitles);
  marker.EndBlock();
  for (int i = 0; i < kIgnoredSingles; ++i) stream.WriteSingle(0);
  stream.WriteBool(OldHorzAxisFlag);
  stream.WriteBool(OldVertAxisFlag);
  IndividualShowParams->Store(stream);
  SharedShowParams->Store(stream);
  EnvParams->Store(stream);
  marker.EndBlock();
  WriteRRect(stream, ViewRect);
  marker.EndBlock();
  stream.WriteWord(ExtraWord);
  stream.WriteBool(Transposed);
  stream.WriteSingle(ViewParam1);
  stream.WriteSingle(ViewParam2);
  for (const float edge : {ViewRect.Left, ViewRect.Top, ViewRect.Right, ViewRect.Bottom})
    stream.WriteSmallInt(Int16Of(RoundSingleClamped(edge)));
  stream.WriteSingle(ViewParam3);
  Bitmap->Store(stream, MatrixStoreMode ? D2MatrixStoreForm::Newer : D2MatrixStoreForm::Older);
  const auto pair = [](const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    return pairs.empty() ? std::pair<std::int32_t, std::int32_t>{-1, -1} : pairs.front();
  };
  for (const std::int32_t index :
       {pair(ContourPens).first, pair(ContourPens).second, BackgroundPen, pair(LabelSetStyles).first, ScalePen,
        TracePen, pair(LabelSetStyles).second, ScaleFont})
    stream.WriteSmallInt(Int16Of(index));
  Ruller->Store(stream, false);
  LabelHandler->Store(stream);
  stream.WriteBool(true);
  for (int i = 0; i < kFalseFillers; ++i) stream.WriteBool(false);
  stream.WriteByte(kFillerByte);
  stream.WriteSingle(kFillerSingle);
  stream.WriteBool(ShowHorzTrace);
  HorzProjection->Store(stream);
  stream.WriteBool(ShowVertTrace);
  VertProjection->Store(stream);
  marker.EndBlock();
}

void TD2GraphSpectrum::LoadSettings(TBaseStream& stream) {
  for (int i = 0; i < kIgnoredSingles; ++i) stream.ReadSingle();
  OldHorzAxisFlag = stream.ReadBool();
  OldVertAxisFlag = stream.ReadBool();
  IndividualShowParams = std::make_unique<TD2IndividualShowParams>(kPreferencesSection, false);
  IndividualShowParams->Load(stream);
  SharedShowParams = std::make_unique<TD2SharedShowParams>();
  SharedShowParams->SaveToProfile = false;
  SharedShowParams->Load(stream);
  EnvParams = TD2EnvParams::Load(stream);
}

bool TD2GraphSpectrum::LoadData(TBaseStream& stream, std::uint32_t) {
  std::array<TReadBlockBounds, kNewestLevel + 1> blocks{};
  blocks[0] = BeginReadMarkedBlock(stream);
  int level = 0;
  while (stream.IsOK() && level < kNewestLevel && MarkedBlockHasData(stream))
    blocks[++level] = BeginReadMarkedBlock(stream);
  if (!stream.IsOK()) return false;
  SkipMarkedBlock(stream);
  if (level == kNewestLevel) {
    std::uint8_t flags = 0;
    stream.BeginReadValueBlock(&flags, 1);
    if ((flags & kBuiltInsFlag) && stream.IsOK() && Owner) BuiltIns = TSpecBuiltInObjectsColl::Load(stream, *Owner);
    stream.EndReadBlock();
  }
  std::int64_t titlesAt = -1;
  for (int at = level; at >= 0 && stream.IsOK(); --at) {
    switch (at) {
      case 6:
        titlesAt = stream.GetPos();
        SkipMarkedBlock(stream);
        break;
      case 5:
        F1AxisKind = CheckedAxisKind(stream.ReadByte());
        F2AxisKind = CheckedAxisKind(stream.ReadByte());
        break;
      case 4:
        for (auto* slice : {&HorzSlice, &VertSlice}) {
          if (stream.ReadBool() && stream.IsOK()) *slice = TD2SliceHandler::Load(stream);
        }
        break;
      case 3:
        AutoTitles = stream.ReadBool();
        break;
      case 2:
        LoadSettings(stream);
        break;
      case 1:
        ViewRect = ReadRRect(stream);
        break;
      case 0:
        LoadCore(stream, level);
        break;
      default:
        break;
    }
    if (at > 0 && stream.IsOK()) EndReadBlockAt(stream, blocks[static_cast<std::size_t>(at)]);
  }
  if (!stream.IsOK()) return false;
  if (titlesAt >= 0) {
    const std::int64_t end = stream.GetPos();
    stream.SeekTo(titlesAt);
    SkipBlockLength(stream);
    Ruller->LoadTitles(stream);
    Ruller->LoadOptions(stream);
    stream.SeekTo(end);
  }
  if (!EnvParams) EnvParams = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  if (!SharedShowParams) SharedShowParams = TD2SharedShowParams::CreateFromProfile();
  if (!IndividualShowParams)
    IndividualShowParams = std::make_unique<TD2IndividualShowParams>(kPreferencesSection, true);
  if (level < 5) {
    (Transposed ? F1AxisKind : F2AxisKind) = OldHorzAxisFlag ? 1 : 0;
    (Transposed ? F2AxisKind : F1AxisKind) = OldVertAxisFlag ? 1 : 0;
  }
  Bitmap->SetEnvParams(EnvParams);
  EnsureContourPens(kSetCount);
  EnsureLabelSetStyles(kSetCount);
  if (level < 6 && AutoTitles) MakeRulerTitles();
  UpdateLabelHandler();
  return stream.IsOK();
}

void TD2GraphSpectrum::LoadCore(TBaseStream& stream, int level) {
  ExtraWord = stream.ReadWord();
  Transposed = stream.ReadBool();
  ViewParam1 = stream.ReadSingle();
  ViewParam2 = stream.ReadSingle();
  TRRect older;
  older.Left = stream.ReadSmallInt();
  older.Top = stream.ReadSmallInt();
  older.Right = stream.ReadSmallInt();
  older.Bottom = stream.ReadSmallInt();
  if (level == 0) ViewRect = older;
  ViewParam3 = stream.ReadSingle();
  if (!stream.IsOK()) return;
  Bitmap = TD2SpectrumBitmap::Load(stream);
  std::array<std::int32_t, 8> indices{};
  for (std::int32_t& index : indices) index = stream.ReadSmallInt();
  ContourPens = {{indices[0], indices[1]}};
  BackgroundPen = indices[2];
  LabelSetStyles = {{indices[3], indices[6]}};
  ScalePen = indices[4];
  TracePen = indices[5];
  ScaleFont = indices[7];
  if (!stream.IsOK()) return;
  Ruller = TSpRuller::Load(stream, false);
  LabelHandler = TD2LabelHandler::Load(stream);
  stream.ReadBool();
  for (int i = 0; i < kFalseFillers; ++i) stream.ReadBool();
  stream.ReadByte();
  stream.ReadSingle();
  ShowHorzTrace = stream.ReadBool();
  if (stream.IsOK()) HorzProjection = TD2Projection::Load(stream);
  ShowVertTrace = stream.ReadBool();
  if (stream.IsOK()) VertProjection = TD2Projection::Load(stream);
}

// ---- Styles -------------------------------------------------------------------------------------------------

namespace {

/// The index of an equal style of the object's own list, so that loading again adds none.
template <class Style, class Info>
std::int32_t FindOwnStyle(const TExternGraphObject& object, const Info& info, std::int32_t resolution) {
  const Style wanted = [&] {
    if constexpr (std::is_same_v<Style, TFontStyle>)
      return Style(info, resolution);
    else
      return Style(info);
  }();
  for (std::int32_t i = 0; i < object.StyleCount(); ++i) {
    if (const auto* style = dynamic_cast<const Style*>(object.GetStyleAt(i)); style && style->IsEqual(wanted)) return i;
  }
  return -1;
}

}  // namespace

void TD2GraphSpectrum::EnsureContourPens(int count) {
  if (!EnvParams) return;
  const std::int32_t width = static_cast<std::int32_t>(std::lround(OwnerResolution() / kContourPenPerInch));
  const auto pen = [&](TColor colour) {
    const TGrPenInfo info{.Width = width, .Style = kPenSolid, .Color = colour};
    const std::int32_t found = FindOwnStyle<TPenStyle>(*this, info, 0);
    return found >= 0 ? found : AddPenStyle(info);
  };
  for (int i = static_cast<int>(ContourPens.size()); i < count; ++i)
    ContourPens.emplace_back(pen(EnvParams->NegativeColor(i)), pen(EnvParams->PositiveColor(i)));
}

void TD2GraphSpectrum::TakeSettingsColours() {
  if (!EnvParams) return;
  // Pens of equal records are shared, so a pen that changes colour becomes another pen rather than
  // changing the one that other pairs may hold.
  const auto recolour = [this](std::int32_t& index, TColor colour) {
    const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(index));
    if (!pen || pen->Info.Color == colour) return;
    TGrPenInfo info = pen->Info;
    info.Color = colour;
    const std::int32_t found = FindOwnStyle<TPenStyle>(*this, info, 0);
    const std::int32_t made = found >= 0 ? found : AddPenStyle(info);
    if (made >= 0) index = made;
  };
  for (std::size_t i = 0; i < ContourPens.size(); ++i) {
    recolour(ContourPens[i].first, EnvParams->NegativeColor(static_cast<int>(i)));
    recolour(ContourPens[i].second, EnvParams->PositiveColor(static_cast<int>(i)));
  }
  recolour(BackgroundPen, EnvParams->BackgroundColor);
}

void TD2GraphSpectrum::EnsureLabelSetStyles(int count) {
  if (!EnvParams) return;
  for (int i = static_cast<int>(LabelSetStyles.size()); i < count; ++i) {
    const TGrPenInfo& penInfo = EnvParams->LabelPen(i);
    const TGrFontInfo& fontInfo = EnvParams->LabelFont(i);
    std::int32_t pen = FindOwnStyle<TPenStyle>(*this, penInfo, 0);
    if (pen < 0) pen = AddPenStyle(penInfo);
    std::int32_t font = FindOwnStyle<TFontStyle>(*this, fontInfo, OwnerResolution());
    if (font < 0) font = AddFontStyle(fontInfo);
    LabelSetStyles.emplace_back(pen, font);
  }
}

void TD2GraphSpectrum::SetResolution(std::int32_t dpi) {
  const std::int32_t from = OwnerResolution();
  for (std::int32_t i = 0; i < StyleCount(); ++i) {
    if (const auto* pen = dynamic_cast<const TPenStyle*>(GetStyleAt(i)); pen && from > 0) {
      TGrPenInfo info = pen->Info;
      info.Width = static_cast<std::int32_t>(std::lround(static_cast<double>(info.Width) * dpi / from));
      SetPenStyleAt(info, i);
    }
  }
  if (LabelHandler) {
    LabelHandler->Resolution = dpi;
    if (EnvParams) LabelHandler->ApplyStyles(*EnvParams);
  }
  TSpecGraphObject::SetResolution(dpi);
}

void TD2GraphSpectrum::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  TSpecGraphObject::SetStyle(styleKind, record);
  if (styleKind == kStyleFont) Relayout();
}

// ---- Rulers -------------------------------------------------------------------------------------------------

void TD2GraphSpectrum::UpdateLabelHandler() {
  if (!LabelHandler) return;
  TD2LabelHandler& h = *LabelHandler;
  if (SharedShowParams) {
    const TD2SharedShowParams& shown = *SharedShowParams;
    h.ShowLabels = shown.Bit(kLabelsBit);
    h.ShowGrid = shown.Bit(kLabelGridBit);
    h.FullGridLines = shown.Bit(kFullGridLinesBit);
    h.ShowDiagonal = shown.Bit(kDiagonalBit);
    h.Labels.ShowFirst = h.Labels.ShowSecond = false;
    h.Labels.ShowIntensity = shown.Bit(kLabelIntensityBit);
    h.Labels.ShowIntegralB = shown.Bit(kLabelIntegralBit);
    h.Labels.ShowAssignments = shown.Bit(kLabelAssignmentsBit);
    h.Labels.ShowAnnotations = shown.Bit(kLabelAnnotationsBit);
    h.Integrals.Visible = shown.Bit(kIntegralOutlinesBit);
  }
  if (EnvParams) {
    h.UnitA = EnvParams->LabelUnits(F1AxisKind, 1);
    h.UnitB = EnvParams->LabelUnits(F2AxisKind, 2);
    h.DarkFill.Color = EnvParams->DarkRegionsColor;
    // Filled callouts of annotations take the map's background.
    for (int i = 0; i < h.SetCount(); ++i) h.SetAt(i).Params.AnnotationColor = EnvParams->BackgroundColor;
  }
  h.SetFirstSetView(Transposed, ViewRect, ViewParam3, ViewParam2, ViewParam1);
}

void TD2GraphSpectrum::SetupRuler(const TRRect* ranges) {
  if (!Ruller || !SharedShowParams || !IndividualShowParams) return;
  // Setting the ruler up always drops the raised look, and the shared mask is saved with it.
  SharedShowParams->SetBit(kRaisedBit, false);
  const std::int32_t show = IndividualShowParams->ShowMask;
  const std::uint8_t extra = SecondShowFlags();
  std::uint16_t flags = 0;
  if (SharedShowParams->Bit(kRaisedBit)) flags |= kRulerRaised;
  if (SharedShowParams->Bit(kGridBit)) flags |= kRulerGrid;
  if (show & (Transposed ? kShowHorizontal : kShowVertical)) flags |= kRulerVertical;
  if (show & (Transposed ? kShowVertical : kShowHorizontal)) flags |= kRulerHorizontal;
  if (extra & kVertScaleAtRight) flags |= kRulerVerticalAtRight;
  if (extra & kHorzScaleAtTop) flags |= kRulerHorizontalAtTop;
  // Frequencies run to the left and down, as NMR spectra are drawn; times to the right and up.
  flags |= HorzAxisKind() != 0 ? kRulerXRightwards : kRulerXLeftwards;
  if (VertAxisKind() == 0) flags |= kRulerYDownwards;
  Ruller->SetFlags(0x0F | 0xF0 | kRulerVerticalAtRight | kRulerHorizontalAtTop, flags);
  if (ranges) {
    Ruller->SetXRange(std::min(ranges->Left, ranges->Right), std::max(ranges->Left, ranges->Right));
    Ruller->SetYRange(std::min(ranges->Top, ranges->Bottom), std::max(ranges->Top, ranges->Bottom));
  }
  MakeRulerTitles();
}

void TD2GraphSpectrum::MakeRulerTitles() {
  if (!Ruller || !SharedShowParams || !IndividualShowParams) return;
  const TD2SharedShowParams& shown = *SharedShowParams;
  bool horzName = shown.Bit(kF2NameBit), vertName = shown.Bit(kF1NameBit);
  bool horzUnit = shown.Bit(kF2UnitBit), vertUnit = shown.Bit(kF1UnitBit);
  if (Transposed) {
    std::swap(horzName, vertName);
    std::swap(horzUnit, vertUnit);
  }
  Ruller->HideXTitle = !horzName && !horzUnit;
  Ruller->HideYTitle = !vertName && !vertUnit;
  const std::uint8_t horzUnits = IndividualShowParams->HorizontalUnits(HorzAxisKind(), Transposed);
  const std::uint8_t vertUnits = IndividualShowParams->VerticalUnits(VertAxisKind(), Transposed);
  Ruller->SetXTitle(AxisCaption(horzUnits, HorzAxisKind(), true, Transposed, horzName, horzUnit));
  Ruller->SetYTitle(AxisCaption(vertUnits, VertAxisKind(), false, Transposed, vertName, vertUnit));
}

// ---- Layout and painting ------------------------------------------------------------------------------------

TRRect TD2GraphSpectrum::GetInnerPlotArea() const {
  TRRect area = GetPlotArea();
  if (Ruller) Ruller->InsetPlotRect(area);
  return area;
}

void TD2GraphSpectrum::Relayout() {
  TRRect r = OrderedRRectCopy(Rect);
  if (Ruller) Ruller->AdjustPlotRect(r, FontStyleAt(ScaleFont));
  PlotArea = r;
  PlaceBuiltIns();
  float h = 0, w = 0;
  if (ShowHorzTrace && HasHorzTrace() && EnvParams) h = std::round(r.Height() * EnvParams->HorzCurveWidth);
  if (ShowVertTrace && HasVertTrace() && EnvParams) w = std::round(r.Width() * EnvParams->VertCurveWidth);
  const bool top = h > 0, left = w > 0;
  TRect topStrip, leftStrip;
  if (top) {
    topStrip = RRectToRect({r.Left + w - 1, r.Top, r.Right, r.Top + h - 1});
    if (HasHorzCurve())
      HorzProjection->SetRect(topStrip);
    else if (HorzSlice)
      HorzSlice->SetRect(topStrip);
  }
  if (left) {
    leftStrip = RRectToRect({r.Left, r.Top + h - 1, r.Left + w - 1, r.Bottom});
    if (HasVertCurve())
      VertProjection->SetRect(leftStrip);
    else if (VertSlice)
      VertSlice->SetRect(leftStrip);
  }
  const TRRect map{r.Left + w - 1, r.Top + h - 1, r.Right, r.Bottom};
  BitmapRect = RRectToRect(map);
  if (LabelHandler) LabelHandler->SetRects(BitmapRect, RRectToRect(PlotArea));
  if (Bitmap) Bitmap->SetBands(LabelHandler ? LabelHandler->Bands() : std::vector<TD2Band>{}, BitmapRect);
  if (Ruller) {
    // A scale runs along a strip only when asked to, or when the other scale is not there to meet it.
    const std::uint8_t extra = SecondShowFlags();
    if (left && ShowsHorzScale() && ((extra & kVertScaleAtRight) || !ShowsVertScale()))
      Ruller->AreaRect.Left = static_cast<float>(leftStrip.Right);
    if (top && ShowsVertScale() && ((extra & kScaleAlongTopStrip) || !ShowsHorzScale()))
      Ruller->AreaRect.Top = static_cast<float>(topStrip.Bottom);
    Ruller->SetPlotRect(map);
  }
}

void TD2GraphSpectrum::DrawShape(TGraphPort& port) {
  Relayout();
  if (Bitmap) Bitmap->Paint(port, BitmapRect, OwnerResolution());
  if (BuiltIns) BuiltIns->PaintAll(port);
  if (Ruller) {
    SelectStyle(port, ScalePen);
    SelectStyle(port, ScaleFont);
    Ruller->Layout(port);
  }
  if (Bitmap) {
    port.Pen().SetSolid(0, 0);
    const TRect& b = BitmapRect;
    const std::uint8_t extra = SecondShowFlags();
    if (!(ShowsVertScale() && !(extra & kRightFrameLine))) port.Line(b.Right - 1, b.Top, b.Right - 1, b.Bottom + 1);
    if (!(ShowsHorzScale() && !(extra & kHorzScaleAtTop))) port.Line(b.Right - 1, b.Bottom, b.Left, b.Bottom);
  }
  if (LabelHandler && port.IsDevicePort()) LabelHandler->Paint(port);
  if (ShowHorzTrace) {
    SelectStyle(port, TracePen);
    if (HasHorzCurve())
      HorzProjection->Paint(port);
    else if (HorzSlice)
      HorzSlice->Paint(port);
  }
  if (ShowVertTrace) {
    SelectStyle(port, TracePen);
    if (HasVertCurve())
      VertProjection->Paint(port);
    else if (VertSlice)
      VertSlice->Paint(port);
  }
}

// ---- A new spectrum -----------------------------------------------------------------------------------------

std::vector<TD2TraceNode> ProjectionNodes(const TD2ShortIntMatrix& m, bool columns) {
  const int count = columns ? m.ColCount() : m.RowCount();
  const int other = columns ? m.RowCount() : m.ColCount();
  std::vector<TD2TraceNode> nodes;
  if (count < 2) return nodes;
  const double top = m.MaxAbsOr1();
  for (int i = 0; i < count; ++i) {
    std::int32_t best = 0;
    for (int k = 0; k < other; ++k) best = std::max(best, columns ? m.Get(k, i) : m.Get(i, k));
    const float along = kViewFrame.Left + kViewFrame.Width() * i / (count - 1);
    const float height = static_cast<float>(best / top) * kViewFrame.Height();
    // The top strip rises from its bottom; the left strip grows from its right edge to the left.
    nodes.push_back(columns ? TD2TraceNode{.X = along, .Y = kViewFrame.Bottom - height}
                            : TD2TraceNode{.X = kViewFrame.Right - height, .Y = along});
  }
  return nodes;
}

namespace {

/// The data as the page shows them: the horizontal axis falls from left to right and the vertical axis
/// rises from top to bottom, as the rulers draw frequencies; F1 runs across when transposed.
struct TOrientation {
  bool Transposed = false, FlipAcross = false, FlipDown = false;
  int Rows = 0, Columns = 0;
  /// Where a cell of the source lies in the shown matrix.
  TRPoint Shown(float column, float row) const {
    float c = Transposed ? row : column, r = Transposed ? column : row;
    if (FlipAcross) c = static_cast<float>(Columns - 1) - c;
    if (FlipDown) r = static_cast<float>(Rows - 1) - r;
    return {c, r};
  }
};

TOrientation OrientationOf(const TSpectrum2DSource& source) {
  const TD2ShortIntMatrix& m = *source.Matrix;
  const bool t = source.Transposed;
  return {.Transposed = t,
          .FlipAcross = t ? source.F1From < source.F1To : source.F2From < source.F2To,
          .FlipDown = t ? source.F2From > source.F2To : source.F1From > source.F1To,
          .Rows = t ? m.ColCount() : m.RowCount(),
          .Columns = t ? m.RowCount() : m.ColCount()};
}

std::shared_ptr<const TD2ShortIntMatrix> Oriented(const TSpectrum2DSource& source) {
  const TD2ShortIntMatrix& m = *source.Matrix;
  const TOrientation o = OrientationOf(source);
  const bool t = o.Transposed, flipAcross = o.FlipAcross, flipDown = o.FlipDown;
  if (!t && !flipAcross && !flipDown) return source.Matrix;
  const int rows = o.Rows, columns = o.Columns;
  auto oriented = std::make_shared<TD2ShortIntMatrix>();
  oriented->SetSize(rows, columns);
  oriented->Noise = m.Noise;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int across = flipAcross ? columns - 1 - c : c, down = flipDown ? rows - 1 - r : r;
      oriented->Put(r, c, t ? m.Get(across, down) : m.Get(down, across));
    }
  }
  return oriented;
}

/// The spectrum as a calculated spectrum of its shown matrix: its entry's processor picks the peaks, and the
/// label sets are made from the entry. The first set keeps the axes' units as the rulers show them.
void PickPeaksOfCalculatedSpectrum(TD2GraphSpectrum& s, const TD2ShortIntMatrix& shown,
                                   const TSpectrum2DSource& source) {
  const TRRect units = s.LabelHandler->SetAt(0).Params.SourceRect;
  // A frequency turns ppm into the Hz of the data set; an axis in Hz already is.
  const float f2 = source.F2InHz ? 0 : source.F2Frequency, f1 = source.F1InHz ? 0 : source.F1Frequency;
  const TD2CalcAxes axes{.Units = units,
                         .AcrossFrequency = source.Transposed ? f1 : f2,
                         .DownFrequency = source.Transposed ? f2 : f1,
                         .Transposed = source.Transposed};
  auto view = std::make_shared<TD2CalcView>(TD2CalcView::DataOf(shown, axes));
  view->PickPeaks(source.Transposed);
  TD2CalcSpectrumEntry* entries[] = {&view->Entry};
  s.LabelHandler->SetFromSpectra(entries);
  s.LabelHandler->SetAt(0).Params.SourceRect = units;
  s.Calc = std::move(view);
}

}  // namespace

std::unique_ptr<TD2GraphSpectrum> CreateSpectrum2D(TPicture& owner, const TSpectrum2DSource& source,
                                                   const TRRect& rect) {
  auto spectrum = std::make_unique<TD2GraphSpectrum>(kGraphSpectrum2D, &owner);
  TD2GraphSpectrum& s = *spectrum;
  s.Rect = rect;
  s.Transposed = source.Transposed;
  s.EnvParams = std::make_shared<TD2EnvParams>(kPreferencesSection, true);
  s.EnvParams->PlotStyle = source.Contours ? 2 : 1;
  s.SharedShowParams = TD2SharedShowParams::CreateFromProfile();
  s.SharedShowParams->SaveToProfile = false;
  s.IndividualShowParams = std::make_unique<TD2IndividualShowParams>(kPreferencesSection, true);
  s.IndividualShowParams->ShowMask |= kShowVertical | kShowHorizontal;
  // This spectrum's own units; the user's preferences stay as they are.
  if (source.F1InHz) s.IndividualShowParams->UnitCodes[kDomainFrequency][0] = kUnitHz;
  if (source.F2InHz) s.IndividualShowParams->UnitCodes[kDomainFrequency][1] = kUnitHz;
  s.Bitmap = std::make_unique<TD2SpectrumBitmap>(s.EnvParams);
  TD2ThresholdParams threshold;
  threshold.SetLowerFactor(0.05f);
  threshold.SetUpperFactor(1);
  const std::shared_ptr<const TD2ShortIntMatrix> shown = Oriented(source);
  const TD2ShortIntMatrix& m = *shown;
  s.Bitmap->AddView(shown, threshold);
  s.ViewRect = {0, 0, static_cast<float>(m.ColCount() - 1), static_cast<float>(m.RowCount() - 1)};
  s.Ruller = std::make_unique<TSpRuller>(0);
  const TRRect ranges = source.Transposed ? TRRect{source.F1From, source.F2From, source.F1To, source.F2To}
                                          : TRRect{source.F2From, source.F1From, source.F2To, source.F1To};
  s.SetupRuler(&ranges);
  s.LabelHandler = std::make_unique<TD2LabelHandler>(owner.Resolution());
  // The label sets' factors of the two dimensions: their frequencies, both 1 when unknown.
  s.ViewParam1 = source.F1Frequency > 0 ? source.F1Frequency : 1;
  s.ViewParam2 = source.F2Frequency > 0 ? source.F2Frequency : 1;
  s.ViewParam3 = 1.0f / m.MaxAbsOr1();
  // The peaks as made, in the order of the source: the list keeps them in its own order.
  std::vector<const TD2ExtRealPeakInfo*> made;
  if (!source.Peaks.empty()) {
    const TOrientation orientation = OrientationOf(source);
    auto peaks = std::make_unique<TD2RealPeaksList>();
    made.reserve(source.Peaks.size());
    for (const TSpectrum2DSource::TPeak& given : source.Peaks) {
      auto peak = std::make_unique<TD2ExtRealPeakInfo>();
      const TRPoint at = orientation.Shown(given.Column, given.Row);
      // A transposed view reads its peaks' coordinates the other way round.
      peak->X = peak->AnchorX = source.Transposed ? at.Y : at.X;
      peak->Y = peak->AnchorY = source.Transposed ? at.X : at.Y;
      // In the units of the matrix, as the labels print it times the inverse of the largest value.
      peak->Intensity = given.Intensity * static_cast<float>(m.MaxAbsOr1());
      peak->Name = given.Name;
      made.push_back(peak.get());
      peaks->Insert(std::move(peak));
    }
    s.LabelHandler->SetAt(0).PeakList = std::move(peaks);
    s.SharedShowParams->Mask |= 1u << kLabelsBit;
  }
  // The axes' values at the window's corners, the larger one first across and the smaller one first down.
  s.LabelHandler->SetAt(0).Params.SourceRect = {
      std::max(ranges.Left, ranges.Right), std::min(ranges.Top, ranges.Bottom), std::min(ranges.Left, ranges.Right),
      std::max(ranges.Top, ranges.Bottom)};
  if (source.PickPeaks) PickPeaksOfCalculatedSpectrum(s, m, source);
  // The first set, which a calculated spectrum has made anew from its entry.
  TD2OneLabelSet& set = s.LabelHandler->SetAt(0);
  if (source.PeakGrid && set.PeakList) {
    set.Grid = std::make_unique<TD2Grid>();
    for (const TD2ExtRealPeakInfo* peak : *set.PeakList) {
      const TRPoint at =
          source.Transposed ? TRPoint{peak->AnchorY, peak->AnchorX} : TRPoint{peak->AnchorX, peak->AnchorY};
      set.Grid->Lines[0].AddPlainLine(false, 0, at.X, 0);
      set.Grid->Lines[1].AddPlainLine(false, 0, at.Y, 0);
    }
  }
  if (!source.Bands.empty()) {
    set.DarkRegions = std::make_unique<TD2DarkRegionsColl>();
    for (const TSpectrum2DSource::TBand& band : source.Bands) {
      set.DarkRegions->Insert(std::make_unique<TD2DarkRegion>(
          TRange{std::min(band.F1From, band.F1To), std::max(band.F1From, band.F1To)},
          TRange{std::min(band.F2From, band.F2To), std::max(band.F2From, band.F2To)}, "", 0, true));
    }
  }
  for (std::size_t i = 0; i < source.PeakAnnotations.size() && i < made.size(); ++i) {
    if (source.PeakAnnotations[i].empty() || !set.PeakList) continue;
    int index = -1;
    for (int k = 0; k < set.PeakList->Count() && index < 0; ++k) {
      if (set.PeakList->At(k) == made[i]) index = k;
    }
    if (index < 0) continue;
    if (!set.Annotations) set.Annotations = std::make_unique<TD2Annotations>();
    set.Annotations->AnnotatePeak(index, source.PeakAnnotations[i], 0);
    // Annotations that come with the data are meant to be seen.
    s.SharedShowParams->Mask |= 1u << kLabelAnnotationsBit;
  }
  s.UpdateLabelHandler();
  s.HorzProjection = std::make_unique<TD2Projection>(D2TraceDirection::Top);
  s.VertProjection = std::make_unique<TD2Projection>(D2TraceDirection::Left);
  s.HorzProjection->Nodes = std::make_unique<TD2NodeList>(ProjectionNodes(m, true));
  s.VertProjection->Nodes = std::make_unique<TD2NodeList>(ProjectionNodes(m, false));
  s.ShowHorzTrace = s.ShowVertTrace = true;
  s.BackgroundPen = s.AddPenStyle({.Width = 0, .Style = kPenSolid, .Color = s.EnvParams->BackgroundColor});
  s.ScalePen = s.AddPenStyle(s.EnvParams->ScalePen);
  s.ScaleFont = s.AddFontStyle(s.EnvParams->ScaleFont);
  s.TracePen = s.AddPenStyle(s.EnvParams->CurvePen);
  s.EnsureContourPens(TD2GraphSpectrum::kSetCount);
  s.EnsureLabelSetStyles(TD2GraphSpectrum::kSetCount);
  s.MatrixStoreMode = true;
  s.Relayout();
  return spectrum;
}

}  // namespace ventrolo
