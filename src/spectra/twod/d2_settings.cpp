#include "spectra/twod/d2_settings.h"

#include <fmt/format.h>

#include <cmath>

#include "base/mem_stream.h"
#include "base/profile.h"
#include "base/write_marker.h"
#include "spectra/nuclei.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

constexpr std::size_t kFontNameField = 31;
constexpr std::int32_t kDefaultLabelSize = 16;
constexpr std::int32_t kDefaultAtomSize = 20;
constexpr std::uint16_t kThresholdTrailer = 6;

void WriteFont(TBaseStream& stream, const TGrFontInfo& font) {
  WriteInt16Field(stream, font.Size, "A font size");
  stream.WriteWord(font.Style);
  stream.WriteDWord(font.Color);
  stream.WriteFixedShortStr(font.Name, kFontNameField);
}

void ReadFont(TBaseStream& stream, TGrFontInfo& font) {
  font.Size = stream.ReadSmallInt();
  font.Style = stream.ReadWord();
  font.Color = stream.ReadDWord();
  font.Name = stream.ReadFixedShortStr(kFontNameField);
}

void WritePen(TBaseStream& stream, const TGrPenInfo& pen) {
  WriteInt16Field(stream, pen.Width, "A pen width");
  stream.WriteByte(pen.Style);
  stream.WriteDWord(pen.Color);
}

void ReadPen(TBaseStream& stream, TGrPenInfo& pen) {
  pen.Width = stream.ReadSmallInt();
  pen.Style = stream.ReadByte();
  pen.Color = stream.ReadDWord();
}

void WriteLevel(TBaseStream& stream, TWriteMarker& marker, int level, int count, bool framed,
                const std::function<void(TBaseStream&, int)>& writer) {
  const bool opens = level > 1 || framed;
  if (opens) marker.BeginBlock();
  if (level < count) {
    WriteLevel(stream, marker, level + 1, count, framed, writer);
  } else {
    WriteEmptyBlock(stream);
  }
  writer(stream, level);
  if (opens) marker.EndBlock();
}

void ReadLevel(TBaseStream& stream, int level, int count, const std::function<void(TBaseStream&, int)>& reader) {
  if (level < count) {
    TReadBlockBounds inner;
    if (EnterBlockWithData(stream, inner)) {
      ReadLevel(stream, level + 1, count, reader);
      EndReadBlockAt(stream, inner);
    }
  } else {
    SkipMarkedBlock(stream);
  }
  if (stream.IsOK()) reader(stream, level);
}

}  // namespace

void WriteVersionedSections(TBaseStream& stream, int count, bool framed,
                            const std::function<void(TBaseStream&, int)>& writer) {
  TWriteMarker marker(stream);
  WriteLevel(stream, marker, 1, count, framed, writer);
}

void ReadVersionedSections(TBaseStream& stream, int count, bool framed,
                           const std::function<void(TBaseStream&, int)>& reader) {
  if (!framed) return ReadLevel(stream, 1, count, reader);
  const TReadBlockBounds outer = BeginReadMarkedBlock(stream);
  if (stream.IsOK()) ReadLevel(stream, 1, count, reader);
  EndReadBlockAt(stream, outer);
}

// ---- Shared show mask -----------------------------------------------------------------------------------

std::unique_ptr<TD2SharedShowParams> TD2SharedShowParams::CreateFromProfile(std::string_view section) {
  auto params = std::make_unique<TD2SharedShowParams>();
  params->Mask = static_cast<std::uint32_t>(ReadProfileInt(section.empty() ? kShowMaskSection : section, "SHOWMASK",
                                                           static_cast<std::int32_t>(params->Mask)));
  params->Normalize();
  return params;
}

void TD2SharedShowParams::Normalize() {
  if (!(Mask & kBit16Written)) Mask |= 1u << 16;
  if (!(Mask & kBits19To22Written)) {
    constexpr std::uint32_t kBits19To22 = 0xFu << 19;
    Mask = Bit(15) ? Mask | kBits19To22 : Mask & ~kBits19To22;
  }
}

void TD2SharedShowParams::Save(std::string_view section) {
  Mask |= kBit16Written | kBits19To22Written;
  if (SaveToProfile) {
    WriteProfileIntText(section.empty() ? kShowMaskSection : section, "SHOWMASK", static_cast<std::int32_t>(Mask));
  }
}

void TD2SharedShowParams::SetBit(int bit, bool on) {
  Mask = on ? Mask | (1u << bit) : Mask & ~(1u << bit);
  Save();
}

void TD2SharedShowParams::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteDWord(Mask | kBit16Written | kBits19To22Written);
}

void TD2SharedShowParams::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  Mask = stream.ReadDWord();
  SaveToProfile = false;
  Normalize();
}

// ---- View settings --------------------------------------------------------------------------------------

TD2IndividualShowParams::TD2IndividualShowParams(std::string_view section, bool load) {
  for (int domain = 0; domain < kDomainCount; ++domain) UnitCodes[domain].fill(kDefaultDomainUnits[domain]);
  SetUpSection(section.empty() ? kPreferencesSection : section, load);
}

TD2IndividualShowParams::TD2IndividualShowParams(const TD2IndividualShowParams& source)
    : TNLBaseRegistryObject(),
      ShowMask(source.ShowMask),
      UnitCodes(source.UnitCodes),
      ScalePosition(source.ScalePosition),
      StructurePosition(source.StructurePosition),
      CurrentUnitsDimension(source.CurrentUnitsDimension) {
  AssignKey(source);
  DeclareParams();
}

void TD2IndividualShowParams::DeclareParams() {
  DropParams();
  AddParam("Show Mask", ShowMask);
  AddParam("F2 Units", UnitCodes[kDomainFrequency][1]);
  AddParam("F1 Units", UnitCodes[kDomainFrequency][0]);
  AddParam("t2 Units", UnitCodes[kDomainTime][1]);
  AddParam("t1 Units", UnitCodes[kDomainTime][0]);
  AddParam("tR2 Units", UnitCodes[kDomainThird][1]);
  AddParam("tR1 Units", UnitCodes[kDomainThird][0]);
  AddParam("Scale Position", ScalePosition);
  AddParam("Structure Position", StructurePosition);
  AddParam("Current Units Dimension", CurrentUnitsDimension);
}

std::uint8_t TD2IndividualShowParams::Units(int domain, int dim) const {
  if (domain < 0 || domain >= kDomainCount || dim < 1 || dim > 2) return kDefaultDomainUnits[0];
  return UnitCodes[domain][dim - 1];
}

void TD2IndividualShowParams::SetUnits(int domain, int dim, std::uint8_t code) {
  if (domain < 0 || domain >= kDomainCount || dim < 1 || dim > 2) return;
  UnitCodes[domain][dim - 1] = code;
  Save();
}

void TD2IndividualShowParams::SetShowBit1(bool on) {
  ShowMask = on ? ShowMask | 0x2 : ShowMask & ~0x2;
  Save();
}

void TD2IndividualShowParams::SetShowBit2(bool on) {
  ShowMask = on ? ShowMask | 0x4 : ShowMask & ~0x4;
  Save();
}

void TD2IndividualShowParams::SetScalePosition(std::uint8_t value) {
  ScalePosition = value;
  Save();
}

void TD2IndividualShowParams::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteDWord(static_cast<std::uint32_t>(ShowMask));
  for (int domain = 0; domain < kDomainCount; ++domain) {
    stream.WriteByte(UnitCodes[domain][1]);
    stream.WriteByte(UnitCodes[domain][0]);
  }
  stream.WriteByte(ScalePosition);
  stream.WriteByte(StructurePosition);
}

void TD2IndividualShowParams::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  ShowMask = static_cast<std::int32_t>(stream.ReadDWord());
  for (int domain = 0; domain < kDomainCount; ++domain) {
    UnitCodes[domain][1] = stream.ReadByte();
    UnitCodes[domain][0] = stream.ReadByte();
  }
  ScalePosition = stream.ReadByte();
  StructurePosition = stream.ReadByte();
  CurrentUnitsDimension = 2;
  SetUpSection(kPreferencesSection, false);
}

// ---- Display environment --------------------------------------------------------------------------------

const std::array<std::uint8_t, 3> TD2EnvParams::kAssignmentNuclei = {kNucleus1H, kNucleus13C, kNucleus15N};
const std::array<TColor, 4> TD2EnvParams::kCorrelationColors = {0x0000FF, 0x00A000, 0xFF0000, 0x0080FF};

TD2EnvParams::TD2EnvParams(std::string_view section, bool load) {
  SetDefaults();
  SetUpSection(section.empty() ? kPreferencesSection : section, load);
}

TD2EnvParams::TD2EnvParams(const TD2EnvParams& source) : TNLBaseRegistryObject() {
  CopyFrom(source);
  AltPlotStyle = 0;
  AssignKey(source);
  DeclareParams();
}

void TD2EnvParams::SetDefaults() {
  Colors.fill({0xFF0000, 0x0000FF});
  TGrFontInfo labelFont = DefaultFontInfo();
  labelFont.Size = kDefaultLabelSize;
  for (TD2LabelSet& set : LabelSets) set = {labelFont, DefaultPenInfo()};
  ScaleFont = labelFont;
  AtomFont = DefaultFontInfo();
  AtomFont.Name = "Arial";
  AtomFont.Size = kDefaultAtomSize;
  AtomFont.Style = 0;
  NumberFont = AtomFont;
  NumberFont.Size = kDefaultLabelSize;
  NumberFont.Color = 0xFF0000;
  ScalePen = CurvePen = BondPen = DefaultPenInfo();
  constexpr std::array<TColor, 7> kPresetColors = {0xFF0000, 0x800000, 0x0000FF, 0x000080,
                                                   0xC0C0C0, 0x808080, 0xFFFFFF};
  for (std::size_t i = 0; i < PresetPens.size(); ++i) {
    PresetPens[i] = DefaultPenInfo();
    PresetPens[i].Color = kPresetColors[i];
  }
  for (int domain = 0; domain < kDomainCount; ++domain) LabelUnitCodes[domain].fill(kDefaultDomainUnits[domain]);
  for (std::size_t i = 0; i < Correlations.size(); ++i) Correlations[i] = {true, kCorrelationColors[i]};
  ShiftThresholds = {{{0.7f, 0.3f}, {7.0f, 3.0f}, {20.0f, 7.0f}}};
}

void TD2EnvParams::CopyFrom(const TD2EnvParams& s) {
  Colors = s.Colors;
  BackgroundColor = s.BackgroundColor;
  DarkRegionsColor = s.DarkRegionsColor;
  PlotStyle = s.PlotStyle;
  UseIntegerMaximum = s.UseIntegerMaximum;
  LabelSets = s.LabelSets;
  ScaleFont = s.ScaleFont;
  AtomFont = s.AtomFont;
  NumberFont = s.NumberFont;
  ScalePen = s.ScalePen;
  CurvePen = s.CurvePen;
  BondPen = s.BondPen;
  PresetPens = s.PresetPens;
  LabelUnitCodes = s.LabelUnitCodes;
  AssignedAtomColor = s.AssignedAtomColor;
  Correlations = s.Correlations;
  ShowAllCorrelations = s.ShowAllCorrelations;
  VertCurveWidth = s.VertCurveWidth;
  HorzCurveWidth = s.HorzCurveWidth;
  PhaseCurveWidth = s.PhaseCurveWidth;
  LinearSpacing = s.LinearSpacing;
  Contours = s.Contours;
  NegativeContours = s.NegativeContours;
  LowResolution = s.LowResolution;
  DrawZeroContour = s.DrawZeroContour;
  AltPlotStyle = s.AltPlotStyle;
  ShowAssignmentsOnStructure = s.ShowAssignmentsOnStructure;
  ShowMatchFactorOnStructure = s.ShowMatchFactorOnStructure;
  StructureAssignmentsAxis = s.StructureAssignmentsAxis;
  ShiftThresholds = s.ShiftThresholds;
  RedYellowMatchFactor = s.RedYellowMatchFactor;
  YellowGreenMatchFactor = s.YellowGreenMatchFactor;
  UseNewDialogs = s.UseNewDialogs;
}

void TD2EnvParams::DeclareParams() {
  DropParams();
  for (int n = 0; n < kSetCount; ++n) AddParam(fmt::format("Positive Color {}", n), Colors[n].second);
  for (int n = 0; n < kSetCount; ++n) AddParam(fmt::format("Negative Color {}", n), Colors[n].first);
  for (int n = 0; n < kSetCount; ++n) {
    const std::string suffix = n == 0 ? std::string() : fmt::format(" {}", n);
    AddParam("Label Font Name" + suffix, LabelSets[n].Font.Name);
    AddParam("Label Font Size" + suffix, LabelSets[n].Font.Size);
    AddParam("Label Color" + suffix, LabelSets[n].Font.Color);
    AddParam("Label Line Width" + suffix, LabelSets[n].Pen.Width);
    AddParam("Label Line Color" + suffix, LabelSets[n].Pen.Color);
  }
  AddParam("Show Correlation", ShowAllCorrelations);
  for (int n = 1; n <= 4; ++n) AddParam(fmt::format("Show Correlation {}", n), Correlations[n - 1].Show);
  for (int n = 1; n <= 4; ++n) AddParam(fmt::format("Correlation Color {}", n), Correlations[n - 1].Color);
  AddParam("Background Color", BackgroundColor);
  AddParam("Dark Regions Color", DarkRegionsColor);
  AddParam(
      "Plot Style", [this] { return Value(std::int32_t{PlotStyle} | (UseIntegerMaximum ? 1 << 8 : 0)); },
      [this](const Value& value) {
        const std::int32_t packed = std::holds_alternative<std::int32_t>(value) ? std::get<std::int32_t>(value) : 257;
        PlotStyle = static_cast<std::uint8_t>(packed & 0xFF);
        UseIntegerMaximum = ((packed >> 8) & 0xFF) != 0;
      });
  AddParam("Scale Font Name", ScaleFont.Name);
  AddParam("Scale Font Size", ScaleFont.Size);
  AddParam("Scale Color", ScaleFont.Color);
  AddParam("Atom Font Name", AtomFont.Name);
  AddParam("Atom Font Style", AtomFont.Style);
  AddParam("Atom Color", AtomFont.Color);
  AddParam("Number Font Name", NumberFont.Name);
  AddParam("Number Font Style", NumberFont.Style);
  AddParam("Number Color", NumberFont.Color);
  AddParam("Scale Line Width", ScalePen.Width);
  AddParam("Scale Line Color", ScalePen.Color);
  AddParam("Curve Line Width", CurvePen.Width);
  AddParam("Curve Line Color", CurvePen.Color);
  AddParam("Bond Color", BondPen.Color);
  AddParam("F1 Label Units", LabelUnitCodes[kDomainFrequency][0]);
  AddParam("tR Label Units", LabelUnitCodes[kDomainThird][0]);
  AddParam("F2 Label Units", LabelUnitCodes[kDomainFrequency][1]);
  AddParam("Vert Curve Width", VertCurveWidth);
  AddParam("Horz Curve Width", HorzCurveWidth);
  AddParam("Phase Curve Width", PhaseCurveWidth);
  AddParam("Contours", Contours);
  AddParam("Negative Contours", NegativeContours);
  AddParam("Assigned Atom Color", AssignedAtomColor);
  AddParam("Low Resolution", LowResolution);
  AddParam("Draw Zero Contour", DrawZeroContour);
  AddParam("Use New Dialogs", UseNewDialogs);
  AddParam("Show Assignments on Structure", ShowAssignmentsOnStructure);
  AddParam("Show Match Factor on Structure", ShowMatchFactorOnStructure);
  AddParam("Structure Assignments Axis", StructureAssignmentsAxis);
  for (std::size_t i = 0; i < kAssignmentNuclei.size(); ++i) {
    const std::string_view nucleus = kNucleusNames[kAssignmentNuclei[i]];
    AddParam(fmt::format("Red-Yellow Shift Diff Threshold {}", nucleus), ShiftThresholds[i].RedYellow);
    AddParam(fmt::format("Yellow-Green Shift Diff Threshold {}", nucleus), ShiftThresholds[i].YellowGreen);
  }
  const std::string_view third = kNucleusNames[kAssignmentNuclei[2]];
  AddParam(fmt::format("Red-Yellow Match Factor Threshold {}", third), RedYellowMatchFactor);
  AddParam(fmt::format("Yellow-Green Match Factor Threshold {}", third), YellowGreenMatchFactor);
}

void TD2EnvParams::WriteSection(TBaseStream& stream, int section) const {
  switch (section) {
    case 1:
      stream.WriteByte(PlotStyle);
      stream.WriteDWord(Colors[0].first);
      stream.WriteDWord(Colors[0].second);
      stream.WriteDWord(BackgroundColor);
      WriteFont(stream, LabelSets[0].Font);
      stream.WriteBool(UseIntegerMaximum);
      break;
    case 2:
      WriteFont(stream, ScaleFont);
      WriteFont(stream, AtomFont);
      WriteFont(stream, NumberFont);
      WritePen(stream, LabelSets[0].Pen);
      WritePen(stream, ScalePen);
      WritePen(stream, CurvePen);
      WritePen(stream, BondPen);
      stream.WriteByte(LabelUnitCodes[kDomainFrequency][0]);
      stream.WriteByte(LabelUnitCodes[kDomainFrequency][1]);
      break;
    case 3:
      stream.WriteSingle(VertCurveWidth);
      stream.WriteSingle(HorzCurveWidth);
      stream.WriteSingle(PhaseCurveWidth);
      stream.WriteLong(kSetCount);
      for (int i = 1; i < kSetCount; ++i) {
        stream.WriteDWord(Colors[i].first);
        stream.WriteDWord(Colors[i].second);
      }
      break;
    case 4:
      stream.WriteLong(Contours);
      break;
    case 5:
      stream.WriteLong(kSetCount);
      for (int i = 1; i < kSetCount; ++i) {
        WritePen(stream, LabelSets[i].Pen);
        WriteFont(stream, LabelSets[i].Font);
      }
      break;
    case 6:
      stream.WriteDWord(AssignedAtomColor);
      break;
    case 7:
      stream.WriteBool(LowResolution);
      break;
    case 8:
      stream.WriteBool(DrawZeroContour);
      break;
    case 9:
      stream.WriteBool(ShowAllCorrelations);
      for (const TD2Correlation& correlation : Correlations) {
        stream.WriteBool(correlation.Show);
        stream.WriteDWord(correlation.Color);
      }
      break;
    case 10:
      stream.WriteBool(ShowAssignmentsOnStructure);
      stream.WriteByte(StructureAssignmentsAxis);
      for (const TD2ShiftThreshold& threshold : ShiftThresholds) {
        stream.WriteSingle(threshold.RedYellow);
        stream.WriteSingle(threshold.YellowGreen);
      }
      break;
    case 11:
      stream.WriteDWord(DarkRegionsColor);
      break;
    case 12:
      stream.WriteLong(NegativeContours);
      break;
    case 13:
      stream.WriteBool(ShowMatchFactorOnStructure);
      stream.WriteSingle(RedYellowMatchFactor);
      stream.WriteSingle(YellowGreenMatchFactor);
      break;
    default:
      break;
  }
}

void TD2EnvParams::ReadSection(TBaseStream& stream, int section) {
  // The table holds ten entries: a stored count says how many follow from index 1 on, and entries beyond
  // the table are read and dropped.
  const auto entries = [&stream](std::int64_t minBytes) {
    const std::int32_t count = stream.ReadLong();
    return static_cast<int>(BoundedCount(stream, std::max(count - 1, 0), minBytes));
  };
  switch (section) {
    case 1:
      PlotStyle = stream.ReadByte();
      Colors[0].first = stream.ReadDWord();
      Colors[0].second = stream.ReadDWord();
      BackgroundColor = stream.ReadDWord();
      ReadFont(stream, LabelSets[0].Font);
      stream.ReadBool();
      break;
    case 2:
      ReadFont(stream, ScaleFont);
      ReadFont(stream, AtomFont);
      ReadFont(stream, NumberFont);
      ReadPen(stream, LabelSets[0].Pen);
      ReadPen(stream, ScalePen);
      ReadPen(stream, CurvePen);
      ReadPen(stream, BondPen);
      LabelUnitCodes[kDomainFrequency][0] = stream.ReadByte();
      LabelUnitCodes[kDomainFrequency][1] = stream.ReadByte();
      break;
    case 3: {
      VertCurveWidth = stream.ReadSingle();
      HorzCurveWidth = stream.ReadSingle();
      PhaseCurveWidth = stream.ReadSingle();
      const int count = entries(8);
      for (int i = 1; i <= count && stream.IsOK(); ++i) {
        const TColor negative = stream.ReadDWord();
        const TColor positive = stream.ReadDWord();
        if (i < kSetCount) Colors[i] = {negative, positive};
      }
      break;
    }
    case 4:
      Contours = stream.ReadLong();
      break;
    case 5: {
      const int count = entries(7 + 40);
      for (int i = 1; i <= count && stream.IsOK(); ++i) {
        TD2LabelSet set;
        ReadPen(stream, set.Pen);
        ReadFont(stream, set.Font);
        if (i < kSetCount) LabelSets[i] = set;
      }
      break;
    }
    case 6:
      AssignedAtomColor = stream.ReadDWord();
      break;
    case 7:
      LowResolution = stream.ReadBool();
      break;
    case 8:
      DrawZeroContour = stream.ReadBool();
      break;
    case 9:
      ShowAllCorrelations = stream.ReadBool();
      for (TD2Correlation& correlation : Correlations) {
        correlation.Show = stream.ReadBool();
        correlation.Color = stream.ReadDWord();
      }
      break;
    case 10:
      ShowAssignmentsOnStructure = stream.ReadBool();
      StructureAssignmentsAxis = stream.ReadByte();
      for (TD2ShiftThreshold& threshold : ShiftThresholds) {
        threshold.RedYellow = stream.ReadSingle();
        threshold.YellowGreen = stream.ReadSingle();
      }
      break;
    case 11:
      DarkRegionsColor = stream.ReadDWord();
      break;
    case 12:
      NegativeContours = stream.ReadLong();
      break;
    case 13:
      ShowMatchFactorOnStructure = stream.ReadBool();
      RedYellowMatchFactor = stream.ReadSingle();
      YellowGreenMatchFactor = stream.ReadSingle();
      break;
    default:
      break;
  }
}

void TD2EnvParams::Store(TBaseStream& stream) const {
  WriteVersionedSections(stream, kSections, true,
                         [this](TBaseStream& out, int section) { WriteSection(out, section); });
}

std::shared_ptr<TD2EnvParams> TD2EnvParams::Load(TBaseStream& stream) {
  auto params = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  params->DropParams();
  ReadVersionedSections(stream, kSections, true,
                        [&params](TBaseStream& in, int section) { params->ReadSection(in, section); });
  params->SetUpSection(kPreferencesSection, false);
  return params;
}

bool TD2EnvParams::SameSettings(const TD2EnvParams& a, const TD2EnvParams& b) {
  TMemStream first, second;
  a.Store(first);
  b.Store(second);
  return first.ToString() == second.ToString();
}

void TD2EnvParams::SetNegativeColor(int index, TColor color) {
  if (!ValidSet(index)) return;
  Colors[index].first = color;
  Save();
}

void TD2EnvParams::SetPositiveColor(int index, TColor color) {
  if (!ValidSet(index)) return;
  Colors[index].second = color;
  Save();
}

void TD2EnvParams::SetLabelFont(int index, const TGrFontInfo& font) {
  if (!ValidSet(index)) return;
  LabelSets[index].Font = font;
  Save();
}

void TD2EnvParams::SetLabelPen(int index, const TGrPenInfo& pen) {
  if (!ValidSet(index)) return;
  LabelSets[index].Pen = pen;
  Save();
}

void TD2EnvParams::SetBackgroundColor(TColor color) {
  BackgroundColor = color;
  Save();
}

std::uint8_t TD2EnvParams::LabelUnits(int domain, int dim) const {
  if (domain < 0 || domain >= kDomainCount || dim < 1 || dim > 2) return kDefaultDomainUnits[0];
  return LabelUnitCodes[domain][dim - 1];
}

void TD2EnvParams::SetLabelUnits(int domain, int dim, std::uint8_t code) {
  if (domain < 0 || domain >= kDomainCount || dim < 1 || dim > 2) return;
  LabelUnitCodes[domain][dim - 1] = code;
  Save();
}

void TD2EnvParams::SetPlotStyle(std::uint8_t style) {
  PlotStyle = style;
  if (style != kStyleWithAltColours) Save();
}

void TD2EnvParams::SetContours(std::int32_t count) {
  Contours = count;
  Save();
}

void TD2EnvParams::SetNegativeContours(std::int32_t count) {
  NegativeContours = count;
  Save();
}

void TD2EnvParams::SetLowResolution(bool on) {
  LowResolution = on;
  Save();
}

// ---- Level factors and integration ----------------------------------------------------------------------

float TD2ThresholdParams::Clamp(float factor) {
  if (std::isnan(factor)) return 0;
  if (factor > 1.0f) return 1.0f;
  if (factor < 0.9f * kMinLevelFraction) return 0;
  return factor;
}

void TD2ThresholdParams::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  stream.WriteSingle(LowerFactor);
  stream.WriteSingle(UpperFactor);
  stream.WriteBool(false);
  stream.WriteWord(kThresholdTrailer);
}

void TD2ThresholdParams::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  SetLowerFactor(stream.ReadSingle());
  SetUpperFactor(stream.ReadSingle());
  stream.ReadBool();
  stream.ReadWord();
}

TD2IntegrationParameters::TD2IntegrationParameters() { SetUpSection(kIntegrationSection, true); }

TD2IntegrationParameters::TD2IntegrationParameters(const TD2IntegrationParameters& source)
    : TNLBaseRegistryObject(),
      NoiseFactor(source.NoiseFactor),
      HeightFactor(source.HeightFactor),
      Positive(source.Positive),
      Negative(source.Negative),
      UsePeakSign(source.UsePeakSign),
      Reference(source.Reference),
      BucketIntegration(source.BucketIntegration),
      UseBucketWidth(source.UseBucketWidth),
      BucketCount(source.BucketCount),
      BucketWidth(source.BucketWidth) {
  AssignKey(source);
  DeclareParams();
}

void TD2IntegrationParameters::DeclareParams() {
  DropParams();
  AddParam("Noise v12+", NoiseFactor);
  AddParam("Height", HeightFactor);
  AddParam("Positive", Positive);
  AddParam("Negative", Negative);
  AddParam("Use Peak Sign", UsePeakSign);
  AddParam("Reference", Reference);
  AddParam("Bucket Integration", BucketIntegration);
  AddParam("Use Width of Bucket", UseBucketWidth);
  for (int dim = 1; dim <= 2; ++dim) {
    AddParam(fmt::format("F{} {}", dim, "Number of Buckets"), BucketCount[dim - 1]);
    AddParam(fmt::format("F{} {}", dim, "Width of Bucket"), BucketWidth[dim - 1]);
  }
}

}  // namespace ventrolo
