// The annotation that the spectrum views attach to peaks, assignments and other objects: a text, a layer, and
// who made and last changed it and when. Its stored form is one line of text in which the attributes follow
// the text as "; name: value" parts, so that the annotation also reads where only its text is shown:
//
//   Text; Layer No.: 3; Created by: ann; Created at: 05.19.2024 14:30:00 (GMT02:00); Modified by: bob; …
//
// The layer is stored 1-based. A stamp is the local time of the change "MM.DD.YYYY HH:NN:SS" and the zone
// "(GMT-05:00)", "(GMT03:00)" or "(GMT)"; the annotation keeps the time in UTC and the zone apart, in days.
// A text without a layer part is plain text: it reads as the text alone and writes back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/stream.h"
#include "store/data_model.h"
#include "system/guid.h"

namespace ventrolo {

/// What the spectrum views ask of an annotation.
class IAnnotationInfo {
 public:
  static constexpr sys::TGUID kIID{0x5BF7ED33, 0x218C, 0x4820, {0x9E, 0x10, 0x3B, 0x1C, 0x0E, 0x7E, 0xD0, 0x2D}};

  virtual void GetText(std::string& text) const = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual std::uint8_t LayerNo() const = 0;
  virtual void SetLayerNo(std::uint8_t layer) = 0;
  virtual void GetCreatedBy(std::string& name) const = 0;
  virtual double CreatedAtDateTime() const = 0;
  virtual void CreatedAtText(bool withTime, std::string& text) const = 0;
  virtual void GetModifiedBy(std::string& name) const = 0;
  virtual double ModifiedAtDateTime() const = 0;
  virtual void ModifiedAtText(bool withTime, std::string& text) const = 0;
  virtual void Describe(std::uint8_t flags, std::string& text) const = 0;
  virtual void Touch(std::uint8_t layer, std::string_view text) = 0;

 protected:
  ~IAnnotationInfo() = default;
};

/// What `Describe` puts in, as bits of its flags.
enum : std::uint8_t {
  kDescribeCreator = 1,
  kDescribeModifier = 2,
  kDescribeCreatedAt = 4,
  kDescribeCreatedAtLong = 8,
  kDescribeModifiedAt = 16,
  kDescribeModifiedAtLong = 32,
  kDescribeLayer = 64,
};

class TBaseAnnotationInfo : public TBaseInterfaceProviderObject, public IAnnotationInfo {
 public:
  /// The author of an annotation read from plain text; `GetCreatedBy` answers it as the empty text.
  static constexpr std::string_view kUnknownAuthor = "<Unknown>";
  /// Layers read from text are clamped to 0..kLastLayer.
  static constexpr int kLastLayer = 9;

  TBaseAnnotationInfo() = default;
  /// Reads the text form, stored as one text with a 16-bit length.
  explicit TBaseAnnotationInfo(TBaseStream& stream);
  TBaseAnnotationInfo(const TBaseAnnotationInfo& source) : TBaseInterfaceProviderObject() { Assign(source); }
  TBaseAnnotationInfo& operator=(const TBaseAnnotationInfo&) = delete;

  void Assign(const TBaseAnnotationInfo& source);
  void Store(TBaseStream& stream) const;

  void ToText(std::string& text) const;
  std::string ToText() const;
  /// An empty text leaves the annotation as it is.
  void FromText(std::string_view text);

  void GetText(std::string& text) const override { text = Text; }
  void SetText(std::string_view text) override;
  std::uint8_t LayerNo() const override { return static_cast<std::uint8_t>(Layer); }
  /// Also makes the annotation one with attributes.
  void SetLayerNo(std::uint8_t layer) override;
  void GetCreatedBy(std::string& name) const override;
  void GetCreatedAt(SystemTime& time) const { time = CreatedAt; }
  void GetModifiedBy(std::string& name) const override { name = ModifiedBy; }
  void GetModifiedAt(SystemTime& time) const { time = ModifiedAt; }
  double CreatedAtDateTime() const override { return SystemTimeToDateTime(CreatedAt); }
  double ModifiedAtDateTime() const override { return SystemTimeToDateTime(ModifiedAt); }
  /// The time in the machine's present zone as the history shows it ("Sun 2024-05-19 14:30:00"); empty
  /// for the empty time.
  void CreatedAtText(bool withTime, std::string& text) const override;
  void ModifiedAtText(bool withTime, std::string& text) const override;
  /// The text, and below it, indented, the lines that the flags ask for.
  void Describe(std::uint8_t flags, std::string& text) const override;
  /// Sets text and layer and signs the change: as its author when the annotation has none yet, else as its
  /// last editor, with the present time and zone.
  void Touch(std::uint8_t layer, std::string_view text) override;

  std::string Text;
  /// 0-based; a byte in use, kept in 32 bits as stored objects of the views expect.
  std::int32_t Layer = 0;
  std::string CreatedBy;
  SystemTime CreatedAt;
  /// Local time minus UTC at the creation, in days.
  double CreatedZone = 0;
  std::string ModifiedBy;
  SystemTime ModifiedAt;
  double ModifiedZone = 0;
  /// Read from text without attribute parts: only `Text` is written back.
  bool PlainText = false;
};

/// "MM.DD.YYYY HH:NN:SS (GMT-05:00)": the UTC time seen in the zone (days); empty for the empty time.
std::string AnnotationStampText(const SystemTime& utc, double zone);
/// Reads that form back into the UTC time and the zone; false, the empty time and zone 0, when it does not
/// read, names no date, or its zone has 24 hours or more or 60 minutes or more.
bool ParseAnnotationStamp(std::string_view text, SystemTime& utc, double& zone);

}  // namespace ventrolo
