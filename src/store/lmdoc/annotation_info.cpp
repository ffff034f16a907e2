#include "store/lmdoc/annotation_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/strings.h"
#include "store/lmdoc/doc_history.h"
#include "system/system_info.h"

namespace ventrolo {

namespace {

constexpr std::string_view kLayerTag = "; Layer No.: ";
constexpr std::string_view kCreatedByTag = "; Created by: ";
constexpr std::string_view kCreatedAtTag = "; Created at: ";
constexpr std::string_view kModifiedByTag = "; Modified by: ";
constexpr std::string_view kModifiedAtTag = "; Modified at: ";

constexpr std::string_view kNotGiven = "-";
constexpr double kSecondsPerDay = 86400;
constexpr double kMinutesPerDay = 1440;

/// The value of a tag: after its first occurrence up to the next ";", then the first comma-separated word.
/// False when the tag is missing or that word is empty.
bool TagValue(std::string_view text, std::string_view tag, std::string& value) {
  const std::size_t at = text.find(tag);
  if (at == std::string_view::npos) return false;
  std::string_view rest = text.substr(at + tag.size());
  rest = rest.substr(0, rest.find(';'));
  rest = rest.substr(0, rest.find(','));
  if (rest.empty()) return false;
  value = rest;
  return true;
}

bool ReadDigits(std::string_view text, int& value) {
  if (text.empty()) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

/// The zone text "(GMT-05:00)" as signed minutes; an empty text is zone 0.
bool ParseZone(std::string_view text, int& minutes) {
  const std::string zone = TrimStr(text);
  minutes = 0;
  if (zone.empty()) return true;
  if (zone.size() < 5) return false;
  std::string_view inner = std::string_view(zone).substr(4, zone.size() - 5);
  if (inner.empty()) return true;
  const bool negative = inner.front() == '-';
  if (negative) inner.remove_prefix(1);
  const std::size_t colon = inner.find(':');
  std::int32_t hours = 0, mins = 0;
  if (colon == std::string_view::npos || !TextToInt(inner.substr(0, colon), hours) ||
      !TextToInt(inner.substr(colon + 1), mins) || hours < 0 || hours >= 24 || mins < 0 || mins >= 60) {
    return false;
  }
  minutes = (hours * 60 + mins) * (negative ? -1 : 1);
  return true;
}

std::string ZoneText(double zone) {
  if (zone == 0) return "(GMT)";
  const long long minutes = std::llround(std::fabs(zone) * kMinutesPerDay);
  return fmt::format("(GMT{}{:02}:{:02})", zone < 0 ? "-" : "", minutes / 60, minutes % 60);
}

/// The time in the machine's present zone as the history stamp shows it, without its brackets.
std::string PresentZoneText(const SystemTime& utc, bool withTime) {
  if (utc.IsEmpty()) return {};
  const std::int32_t offset = LocalUtcOffsetSeconds(LocalNow());
  const std::string stamp = HistoryStampText(LocalDateTimeAt(SystemTimeToUnixSeconds(utc), offset), withTime);
  return TrimSet(stamp, " <>");
}

std::string OrNotGiven(std::string text) { return text.empty() ? std::string(kNotGiven) : text; }

/// The line of one signer: "Created by: ann, Sun 2024-05-19", or the time alone.
std::string SignerLine(std::string_view byLabel, std::string_view atLabel, const std::string& name, bool withName,
                       bool withTime, const std::string& time) {
  if (withName && withTime) return fmt::format("{}: {}, {}", byLabel, OrNotGiven(name), OrNotGiven(time));
  if (withName) return fmt::format("{}: {}", byLabel, OrNotGiven(name));
  if (withTime) return fmt::format("{}: {}", atLabel, OrNotGiven(time));
  return {};
}

}  // namespace

std::string AnnotationStampText(const SystemTime& utc, double zone) {
  if (utc.IsEmpty()) return {};
  const std::int64_t offset = std::llround(zone * kSecondsPerDay);
  const SystemTime local = SystemTimeFromUnixSeconds(SystemTimeToUnixSeconds(utc) + offset);
  return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02} {}", local.Month, local.Day, local.Year, local.Hour,
                     local.Minute, local.Second, ZoneText(zone));
}

bool ParseAnnotationStamp(std::string_view text, SystemTime& utc, double& zone) {
  utc = {};
  zone = 0;
  const std::string stamp = TrimStr(text);
  const std::string_view view = stamp;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, zoneMinutes = 0;
  if (view.size() < 19 || !ReadDigits(view.substr(0, 2), month) || !ReadDigits(view.substr(3, 2), day) ||
      !ReadDigits(view.substr(6, 4), year) || !ReadDigits(view.substr(11, 2), hour) ||
      !ReadDigits(view.substr(14, 2), minute) || !ReadDigits(view.substr(17, 2), second) ||
      !ParseZone(view.size() > 20 ? view.substr(20) : std::string_view(), zoneMinutes)) {
    return false;
  }
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
  const std::int64_t local =
      DaysFromCivil(year, month, day) * static_cast<std::int64_t>(kSecondsPerDay) + hour * 3600 + minute * 60 + second;
  const SystemTime parsed = SystemTimeFromUnixSeconds(local - zoneMinutes * 60);
  if (parsed.IsEmpty()) return false;
  utc = parsed;
  zone = zoneMinutes / kMinutesPerDay;
  return true;
}

TBaseAnnotationInfo::TBaseAnnotationInfo(TBaseStream& stream) { FromText(stream.ReadStr()); }

void TBaseAnnotationInfo::Assign(const TBaseAnnotationInfo& source) {
  Text = source.Text;
  Layer = source.Layer;
  CreatedBy = source.CreatedBy;
  CreatedAt = source.CreatedAt;
  CreatedZone = source.CreatedZone;
  ModifiedBy = source.ModifiedBy;
  ModifiedAt = source.ModifiedAt;
  ModifiedZone = source.ModifiedZone;
  PlainText = source.PlainText;
}

void TBaseAnnotationInfo::Store(TBaseStream& stream) const { stream.WriteStr(ToText()); }

std::string TBaseAnnotationInfo::ToText() const {
  std::string text;
  ToText(text);
  return text;
}

void TBaseAnnotationInfo::ToText(std::string& text) const {
  text = Text;
  if (PlainText) return;
  text += fmt::format("{}{}", kLayerTag, Layer + 1);
  if (CreatedBy.empty()) return;
  text += fmt::format("{}{}{}{}", kCreatedByTag, CreatedBy, kCreatedAtTag, AnnotationStampText(CreatedAt, CreatedZone));
  if (ModifiedBy.empty()) return;
  text += fmt::format("{}{}", kModifiedByTag, ModifiedBy);
  const std::string modifiedAt = AnnotationStampText(ModifiedAt, ModifiedZone);
  if (!modifiedAt.empty()) text += fmt::format("{}{}", kModifiedAtTag, modifiedAt);
}

void TBaseAnnotationInfo::FromText(std::string_view text) {
  if (text.empty()) return;
  Text = text;
  Layer = 0;
  CreatedAt = {};
  ModifiedAt = {};
  ModifiedBy.clear();
  PlainText = true;
  CreatedBy = kUnknownAuthor;

  // The writer appends its tags after the text, which may itself hold them: the last layer tag is ours.
  const std::size_t layerAt = text.rfind(kLayerTag);
  std::string value;
  if (layerAt == std::string_view::npos) return;
  text = text.substr(layerAt);
  if (!TagValue(text, kLayerTag, value)) return;
  PlainText = false;
  CreatedBy.clear();
  Text = Text.substr(0, layerAt);
  std::int32_t layer = 0;
  if (!TextToIntHex(value, layer)) layer = 0;
  Layer = layer < 1 ? 0 : std::min(layer - 1, kLastLayer);

  if (TagValue(text, kCreatedByTag, value)) CreatedBy = value;
  if (TagValue(text, kCreatedAtTag, value)) ParseAnnotationStamp(value, CreatedAt, CreatedZone);
  if (TagValue(text, kModifiedByTag, value)) ModifiedBy = value;
  if (TagValue(text, kModifiedAtTag, value)) ParseAnnotationStamp(value, ModifiedAt, ModifiedZone);
}

void TBaseAnnotationInfo::SetText(std::string_view text) {
  if (Text != text) Text = text;
}

void TBaseAnnotationInfo::SetLayerNo(std::uint8_t layer) {
  Layer = layer;
  PlainText = false;
}

void TBaseAnnotationInfo::GetCreatedBy(std::string& name) const {
  if (CreatedBy == kUnknownAuthor)
    name.clear();
  else
    name = CreatedBy;
}

void TBaseAnnotationInfo::CreatedAtText(bool withTime, std::string& text) const {
  text = PresentZoneText(CreatedAt, withTime);
}

void TBaseAnnotationInfo::ModifiedAtText(bool withTime, std::string& text) const {
  text = PresentZoneText(ModifiedAt, withTime);
}

void TBaseAnnotationInfo::Describe(std::uint8_t flags, std::string& text) const {
  std::vector<std::string> lines;
  if (flags & kDescribeLayer) lines.push_back(fmt::format("Layer: {}", (LayerNo() & 0x7F) + 1));
  std::string name, time;
  GetCreatedBy(name);
  CreatedAtText((flags & kDescribeCreatedAtLong) != 0, time);
  lines.push_back(
      SignerLine("Created by", "Created", name, flags & kDescribeCreator, flags & kDescribeCreatedAt, time));
  GetModifiedBy(name);
  ModifiedAtText((flags & kDescribeModifiedAtLong) != 0, time);
  lines.push_back(
      SignerLine("Modified by", "Modified", name, flags & kDescribeModifier, flags & kDescribeModifiedAt, time));

  std::string description;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!description.empty()) description += '\n';
    description += line;
  }
  if (description.empty()) {
    text = Text;
    return;
  }
  const StringPair indent[] = {{"\n", "\n  "}};
  text = "  " + ReplaceStrPairs(Text, indent) + "\n" + description;
}

void TBaseAnnotationInfo::Touch(std::uint8_t layer, std::string_view text) {
  Text = text;
  Layer = layer;
  const LocalDateTime now = LocalNow();
  SystemTime utc = SystemTimeFromUnixSeconds(now.UnixSeconds);
  utc.Milliseconds = static_cast<std::uint16_t>(now.Hundredths * 10);
  const double zone = LocalUtcOffsetSeconds(now) / kSecondsPerDay;
  if (CreatedBy.empty()) {
    CreatedBy = sys::LoginName();
    CreatedAt = utc;
    CreatedZone = zone;
  } else {
    ModifiedBy = sys::LoginName();
    ModifiedAt = utc;
    ModifiedZone = zone;
  }
  PlainText = false;
}

}  // namespace ventrolo
