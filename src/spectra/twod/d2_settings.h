// The settings of a 2D spectrum: the shared show mask, the show and unit settings of one view, the display
// environment (colours, fonts, pens, contours, assignment thresholds), the level factors of one bitmap
// view and the parameters of 2D integration. The registry-bound ones read and save the private-profile
// sections "2D NMR\Preferences" and "2D NMR\Integration"; settings read from a stream take the stored values
// as their reference, so that only later changes reach the user's settings.
//
// Stored forms (marked blocks):
//   shared show mask   empty block; mask: u32 (bits 17 and 18 set)
//   view settings      empty block; show mask: u32; units (0,2) (0,1) (1,2) (1,1) (2,2) (2,1): u8; scale
//                      position, structure position: u8
//   level factors      empty block; lower, upper: f32; false: bool; 6: i16
//   environment        13 sections in the versioned framing: each newer section is nested one block
//                      deeper and written first, the innermost block empty, so that a reader skips the
//                      sections it does not know and leaves those that a file lacks at their defaults.
//                      Fonts are size, style: i16, colour: u32, name: fixed text of 31; pens are width: i16,
//                      style: u8, colour: u32.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/registry_object.h"
#include "ports/port/attribute_records.h"
#include "spectra/twod/d2_units.h"

namespace ventrolo {

class TBaseStream;

inline constexpr std::string_view kPreferencesSection = "2D NMR\\Preferences";
inline constexpr std::string_view kIntegrationSection = "2D NMR\\Integration";
inline constexpr std::string_view kShowMaskSection = "2D NMR";

/// Writes sections 1 to count, each newer one nested inside the block of the one before it.
void WriteVersionedSections(TBaseStream& stream, int count, bool framed,
                            const std::function<void(TBaseStream&, int)>& writer);
/// Reads sections 1 to count of what the file holds; newer ones are skipped.
void ReadVersionedSections(TBaseStream& stream, int count, bool framed,
                           const std::function<void(TBaseStream&, int)>& reader);

class TD2SharedShowParams {
 public:
  static constexpr std::uint32_t kDefaultMask = 0xFFFEEFFF;
  static constexpr std::uint32_t kBit16Written = 1u << 17;
  static constexpr std::uint32_t kBits19To22Written = 1u << 18;

  /// Mask and its section's value "SHOWMASK" (section "2D NMR" when empty).
  static std::unique_ptr<TD2SharedShowParams> CreateFromProfile(std::string_view section = {});
  void Save(std::string_view section = {});
  /// Masks of older writers get the defaults of the newer bits.
  void Normalize();
  bool Bit(int bit) const { return (Mask >> bit) & 1u; }
  /// Changes the bit and saves.
  void SetBit(int bit, bool on);

  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

  std::uint32_t Mask = kDefaultMask;
  bool SaveToProfile = true;
};

class TD2IndividualShowParams : public TNLBaseRegistryObject {
 public:
  static constexpr std::int32_t kDefaultShowMask = 158;

  TD2IndividualShowParams(std::string_view section, bool load);
  TD2IndividualShowParams(const TD2IndividualShowParams& source);

  std::uint8_t Units(int domain, int dim) const;
  void SetUnits(int domain, int dim, std::uint8_t code);
  std::uint8_t HorizontalUnits(int domain, bool transposed) const { return Units(domain, transposed ? 1 : 2); }
  std::uint8_t VerticalUnits(int domain, bool transposed) const { return Units(domain, transposed ? 2 : 1); }
  bool ShowBit1() const { return ShowMask & 0x2; }
  bool ShowBit2() const { return ShowMask & 0x4; }
  void SetShowBit1(bool on);
  void SetShowBit2(bool on);
  void SetScalePosition(std::uint8_t value);

  void Store(TBaseStream& stream) const;
  /// The stored values become the reference of the settings of "2D NMR\Preferences".
  void Load(TBaseStream& stream);

  std::int32_t ShowMask = kDefaultShowMask;
  /// By domain (0 to 2) and dimension (1, 2).
  std::array<std::array<std::uint8_t, 2>, kDomainCount> UnitCodes{};
  std::uint8_t ScalePosition = 9;
  std::uint8_t StructurePosition = 1;
  std::uint8_t CurrentUnitsDimension = 2;

 protected:
  void DeclareParams() override;
};

struct TD2LabelSet {
  TGrFontInfo Font;
  TGrPenInfo Pen;
};

struct TD2Correlation {
  bool Show = true;
  TColor Color = 0;
};

struct TD2ShiftThreshold {
  float RedYellow = 0;
  float YellowGreen = 0;
};

class TD2EnvParams : public TNLBaseRegistryObject {
 public:
  static constexpr int kSetCount = 10;
  static constexpr int kSections = 13;
  static constexpr std::uint8_t kStyleWithAltColours = 6;
  /// The nuclei whose assignments are checked: 1H, 13C, 15N.
  static const std::array<std::uint8_t, 3> kAssignmentNuclei;
  static const std::array<TColor, 4> kCorrelationColors;

  TD2EnvParams(std::string_view section, bool load);
  TD2EnvParams(const TD2EnvParams& source);
  /// Defaults, then the stored sections; the stored values become the reference of the user's settings.
  static std::shared_ptr<TD2EnvParams> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
  void WriteSection(TBaseStream& stream, int section) const;
  void ReadSection(TBaseStream& stream, int section);
  static bool SameSettings(const TD2EnvParams& a, const TD2EnvParams& b);

  /// An index outside 0 to 9 reads set 0; the setters ignore it.
  TColor NegativeColor(int index) const { return Colors[ValidSet(index) ? index : 0].first; }
  TColor PositiveColor(int index) const { return Colors[ValidSet(index) ? index : 0].second; }
  void SetNegativeColor(int index, TColor color);
  void SetPositiveColor(int index, TColor color);
  const TGrFontInfo& LabelFont(int index) const { return LabelSets[ValidSet(index) ? index : 0].Font; }
  const TGrPenInfo& LabelPen(int index) const { return LabelSets[ValidSet(index) ? index : 0].Pen; }
  void SetLabelFont(int index, const TGrFontInfo& font);
  void SetLabelPen(int index, const TGrPenInfo& pen);
  void SetBackgroundColor(TColor color);
  /// K from 1 to 7; others give the first.
  const TGrPenInfo& PresetPen(int k) const { return PresetPens[k >= 1 && k <= 7 ? k - 1 : 0]; }
  std::uint8_t LabelUnits(int domain, int dim) const;
  void SetLabelUnits(int domain, int dim, std::uint8_t code);
  /// Saves unless the style is 6, which only shows the alternative colours for a while.
  void SetPlotStyle(std::uint8_t style);
  std::uint8_t ColourMode() const { return PlotStyle == kStyleWithAltColours ? AltPlotStyle : PlotStyle; }
  void SetContours(std::int32_t count);
  void SetNegativeContours(std::int32_t count);
  void SetLowResolution(bool on);
  std::int32_t ContourCount() const { return PlotStyle == 1 ? 32 : Contours; }

  std::array<std::pair<TColor, TColor>, kSetCount> Colors{};
  TColor BackgroundColor = 0xFFFFFF;
  TColor DarkRegionsColor = 0xB5E6E6;
  std::uint8_t PlotStyle = 1;
  bool UseIntegerMaximum = true;
  std::array<TD2LabelSet, kSetCount> LabelSets{};
  TGrFontInfo ScaleFont, AtomFont, NumberFont;
  TGrPenInfo ScalePen, CurvePen, BondPen;
  std::array<TGrPenInfo, 7> PresetPens{};
  std::array<std::array<std::uint8_t, 2>, kDomainCount> LabelUnitCodes{};
  TColor AssignedAtomColor = 0x00A000;
  std::array<TD2Correlation, 4> Correlations{};
  bool ShowAllCorrelations = true;
  float VertCurveWidth = 0.15f, HorzCurveWidth = 0.15f, PhaseCurveWidth = 0.15f;
  bool LinearSpacing = false;
  std::int32_t Contours = 6, NegativeContours = 6;
  bool LowResolution = false, DrawZeroContour = false;
  std::uint8_t AltPlotStyle = 0;
  bool ShowAssignmentsOnStructure = true, ShowMatchFactorOnStructure = false;
  std::uint8_t StructureAssignmentsAxis = 1;
  std::array<TD2ShiftThreshold, 3> ShiftThresholds{};
  float RedYellowMatchFactor = 0.5f, YellowGreenMatchFactor = 0.75f;
  bool UseNewDialogs = false;

 protected:
  void DeclareParams() override;

 private:
  static bool ValidSet(int index) { return index >= 0 && index < kSetCount; }
  void SetDefaults();
  void CopyFrom(const TD2EnvParams& source);
};

class TD2ThresholdParams {
 public:
  /// The smallest level fraction of a map; factors below 0.9 of it become 0.
  static constexpr float kMinLevelFraction = 0.001f;

  void SetLowerFactor(float factor) { LowerFactor = Clamp(factor); }
  void SetUpperFactor(float factor) { UpperFactor = Clamp(factor); }
  float Lower() const { return LowerFactor; }
  float Upper() const { return UpperFactor; }
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

 private:
  static float Clamp(float factor);
  float LowerFactor = 0;
  float UpperFactor = 0;
};

class TD2IntegrationParameters : public TNLBaseRegistryObject {
 public:
  TD2IntegrationParameters();
  TD2IntegrationParameters(const TD2IntegrationParameters& source);

  float NoiseFactor = 3.0f;
  float HeightFactor = 0.3f;
  bool Positive = true, Negative = true, UsePeakSign = false;
  float Reference = 1.0f;
  bool BucketIntegration = false, UseBucketWidth = false;
  /// First and second dimension.
  std::array<std::int32_t, 2> BucketCount{128, 128};
  std::array<float, 2> BucketWidth{0.07f, 0.07f};

 protected:
  void DeclareParams() override;
};

}  // namespace ventrolo
