#include "graphics/device_font.h"

#include <fontconfig/fontconfig.h>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>

#include "graphics/gui_application.h"
#include "graphics/qt_device_font.h"

namespace ventrolo {
namespace {

constexpr int kDefaultEmHeight = 12;
constexpr int kLoadPixelSize = 100;
constexpr std::size_t kSharedFontLimit = 64;
constexpr char16_t kAverageWidthSample = u'x';
constexpr std::uint32_t kFaceIndexMask = 0xFFFF;

int RoundedUp(double value) { return static_cast<int>(std::ceil(value - 1e-6)); }
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

QRawFont LoadFace(const TFontRequest& request) {
  QFont font(QString::fromStdString(FaceForRequest(request.Face)));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
  font.setPixelSize(kLoadPixelSize);
  font.setWeight(request.Weight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(request.Italic);
  return QRawFont::fromFont(font);
}

double EmHeightOf(const TFontRequest& request, const QRawFont& raw) {
  if (request.Height < 0) return -static_cast<double>(request.Height);
  if (request.Height == 0) return kDefaultEmHeight;
  const double cell = raw.ascent() + raw.descent();
  return cell > 0 ? request.Height * raw.pixelSize() / cell : request.Height;
}

// Most recently used first; drawing alternates between a handful of fonts, measuring ports ask again and again.
class TSharedFonts {
 public:
  std::shared_ptr<const TDeviceFont> Find(const TFontRequest& request) {
    std::lock_guard lock(mutex_);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
      if ((*it)->Request() == request) {
        fonts_.splice(fonts_.begin(), fonts_, it);
        return fonts_.front();
      }
    }
    return nullptr;
  }
  void Add(std::shared_ptr<const TDeviceFont> font) {
    std::lock_guard lock(mutex_);
    fonts_.push_front(std::move(font));
    if (fonts_.size() > kSharedFontLimit) fonts_.pop_back();
  }

 private:
  std::mutex mutex_;
  std::list<std::shared_ptr<const TDeviceFont>> fonts_;
};

TSharedFonts& SharedFonts() {
  static TSharedFonts fonts;
  return fonts;
}

int FontconfigSlant(QFont::Style style) {
  switch (style) {
    case QFont::StyleItalic:
      return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
      return FC_SLANT_OBLIQUE;
    case QFont::StyleNormal:
      break;
  }
  return FC_SLANT_ROMAN;
}

/// The file and face that the font configuration gives for the family, weight and style of a face.
TSfntFileDirectory MatchedFontFile(const QRawFont& raw) {
  FcPattern* pattern = FcPatternCreate();
  const QByteArray family = raw.familyName().toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(raw.weight()));
  FcPatternAddInteger(pattern, FC_SLANT, FontconfigSlant(raw.style()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  TSfntFileDirectory directory;
  FcChar8* file = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch && index >= 0) {
    // The upper half of the index numbers a named instance of a variable face; the file's face is the lower.
    directory =
        ReadSfntDirectory(reinterpret_cast<const char*>(file), static_cast<std::uint32_t>(index) & kFaceIndexMask);
  }
  if (match) FcPatternDestroy(match);
  return directory;
}

}  // namespace

std::shared_ptr<const TDeviceFont> TDeviceFont::Create(const TFontRequest& request) {
  if (auto found = SharedFonts().Find(request)) return found;
  auto font = std::make_shared<const TQtDeviceFont>(request);
  SharedFonts().Add(font);
  return font;
}

TQtDeviceFont::TQtDeviceFont(const TFontRequest& request) {
  EnsureGuiApplication();
  request_ = request;
  symbol_ = IsSymbolFace(request.Face);
  raw_ = LoadFace(request);
  if (raw_.isValid()) raw_.setPixelSize(EmHeightOf(request, raw_));
  Measure();
}

void TQtDeviceFont::Measure() {
  if (!raw_.isValid()) return;
  std::array<QChar, 256> text{};
  for (unsigned code = 0; code < 256; ++code) {
    const char32_t unicode = UnicodeOf(static_cast<unsigned char>(code));
    text[code] = QChar(static_cast<char16_t>(unicode <= 0xFFFF ? unicode : 0));
  }
  const QList<quint32> indexes = raw_.glyphIndexesForString(QString(text.data(), static_cast<qsizetype>(text.size())));
  for (unsigned code = 0; code < 256 && code < static_cast<unsigned>(indexes.size()); ++code) {
    glyphs_[code] = text[code].unicode() == 0 ? 0 : indexes[code];
  }
  const QList<quint32> glyphs(glyphs_.begin(), glyphs_.end());
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);

  const quint32 sample = raw_.glyphIndexesForString(QString(QChar(kAverageWidthSample))).value(0);
  const double natural_average = raw_.advancesForGlyphIndexes({sample}, QRawFont::UseDesignMetrics).value(0).x();
  if (request_.Width > 0 && natural_average > 0) stretch_ = request_.Width / natural_average;

  for (unsigned code = 0; code < 256 && code < static_cast<unsigned>(advances.size()); ++code) {
    widths_[code] = Rounded(advances[code].x() * stretch_);
  }

  metrics_.Ascent = RoundedUp(raw_.ascent());
  metrics_.Descent = RoundedUp(raw_.descent());
  metrics_.Height = metrics_.Ascent + metrics_.Descent;
  metrics_.InternalLeading = std::max(0, metrics_.Height - Rounded(raw_.pixelSize()));
  metrics_.ExternalLeading = std::max(0, Rounded(raw_.leading()));
  metrics_.AveCharWidth = Rounded(natural_average * stretch_);
  metrics_.MaxCharWidth = *std::max_element(widths_.begin(), widths_.end());
  metrics_.Weight = request_.Weight >= 600 ? kFontWeightBold : kFontWeightNormal;
  metrics_.Italic = request_.Italic;
  metrics_.Underlined = request_.Underline;
  metrics_.StruckOut = request_.StrikeOut;
  metrics_.Scalable = true;
}

std::string TQtDeviceFont::FamilyName() const { return raw_.familyName().toStdString(); }

std::vector<std::uint8_t> TQtDeviceFont::FontTable(std::string_view tag) const {
  if (tag.size() != 4 || !raw_.isValid()) return {};
  const QByteArray table = raw_.fontTable(std::string(tag).c_str());
  return {table.begin(), table.end()};
}

const TSfntFileDirectory& TQtDeviceFont::FileDirectory() const {
  std::call_once(directoryOnce_, [this] {
    if (!raw_.isValid()) return;
    TSfntFileDirectory found = MatchedFontFile(raw_);
    const QByteArray head = raw_.fontTable("head");
    const auto fileHead = ReadSfntRange(found, "head", 0, static_cast<std::uint64_t>(head.size()));
    const auto* headBytes = reinterpret_cast<const std::uint8_t*>(head.constData());
    const bool sameFace = !head.isEmpty() && fileHead &&
                          found.Tables.find("head")->second.Length == static_cast<std::uint64_t>(head.size()) &&
                          std::equal(fileHead->begin(), fileHead->end(), headBytes);
    if (sameFace) directory_ = std::move(found);
  });
  return directory_;
}

std::optional<std::vector<std::uint8_t>> TQtDeviceFont::FontTableRange(std::string_view tag, std::uint32_t offset,
                                                                       std::uint32_t length) const {
  if (tag.size() != 4 || !raw_.isValid()) return std::nullopt;
  const TSfntFileDirectory& directory = FileDirectory();
  if (!directory.Path.empty()) return ReadSfntRange(directory, tag, offset, length);
  // A face held in memory rather than in a file of its own: the range comes from the whole table.
  const QByteArray table = raw_.fontTable(std::string(tag).c_str());
  const auto size = static_cast<std::uint64_t>(table.size());
  if (offset > size || length > size - offset) return std::nullopt;
  return std::vector<std::uint8_t>(table.begin() + offset, table.begin() + offset + length);
}

std::vector<std::string> OutlineFontFamilies() {
  EnsureGuiApplication();
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isSmoothlyScalable(family)) names.push_back(family.toStdString());
  }
  std::sort(names.begin(), names.end());
  const std::size_t installed = names.size();
  for (const std::string_view name : StandInFaceNames()) {
    if (std::binary_search(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(installed), FaceForRequest(name)))
      names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace ventrolo
