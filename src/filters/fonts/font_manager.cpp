#include "filters/fonts/font_manager.h"

#include <fmt/format.h>

#include <cmath>

#include "base/strings.h"
#include "graphics/device_font.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kMacStyleBold = 0x0001;
constexpr std::uint16_t kMacStyleItalic = 0x0002;

constexpr std::uint16_t kPlatformUnicode = 0;
constexpr std::uint16_t kPlatformMacintosh = 1;
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kEncodingUnicodeBmp = 1;
constexpr std::uint16_t kNamePostScript = 6;
constexpr std::size_t kNameRecordSize = 12;
constexpr std::size_t kNameRecordsStart = 6;
constexpr std::uint16_t kCmapFormat4 = 4;
constexpr std::size_t kCmapRecordSize = 8;
constexpr std::size_t kCmapRecordsStart = 4;

constexpr std::int32_t kSymbolCodeOffset = 0xF000;
constexpr std::int32_t kSingleByteCodes = 256;
constexpr std::int32_t kSpaceCode = 32;
constexpr std::int32_t kUnmeasuredWidth = kMeasuringEm;
constexpr std::int32_t kThousandthsDivisor = kMeasuringEm / 1000;
constexpr std::string_view kDefaultFace = "Arial";

std::string TagText(std::uint32_t tag) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(tag >> (24 - 8 * i));
  return text;
}

std::string FamilyKey(std::string_view face) { return RemoveChars(face, " "); }

std::string LogicalKey(std::string_view familyFace, std::int32_t style) {
  return fmt::format("{}_{}", familyFace, style);
}

TFontRequest MeasuringRequest(std::string_view face, std::int32_t style) {
  TFontRequest request;
  request.Height = -kMeasuringEm;
  request.Face = std::string(face);
  request.Weight = (style & kStyleBold) ? kFontWeightBold : kFontWeightNormal;
  request.Italic = (style & kStyleItalic) != 0;
  return request;
}

std::int32_t StyleFromHead(const TFontBytes& head) {
  const std::uint16_t macStyle = ReadU16BE(head, kHeadMacStyle);
  return StyleIndexOf((macStyle & kMacStyleBold) != 0, (macStyle & kMacStyleItalic) != 0);
}

std::string ReadNameString(const TFontBytes& name, std::size_t offset, std::size_t length, bool eightBit) {
  if (offset + length > name.size()) return {};
  if (eightBit)
    return std::string(name.begin() + static_cast<std::ptrdiff_t>(offset),
                       name.begin() + static_cast<std::ptrdiff_t>(offset + length));
  std::u16string wide;
  for (std::size_t i = 0; i + 1 < length; i += 2) wide.push_back(static_cast<char16_t>(ReadU16BE(name, offset + i)));
  return sys::Utf16ToCp1252(wide);
}

}  // namespace

TPhysicalFont::TPhysicalFont(std::shared_ptr<const TDeviceFont> font, std::string faceName, std::int32_t styleIndex)
    : font_(std::move(font)), faceName_(std::move(faceName)), styleIndex_(styleIndex) {
  if (font_) descent_ = font_->Metrics().Descent;
  postScriptName_ = ReadNameTable();
}

const TFontBytes& TPhysicalFont::Table(std::uint32_t tag) const {
  auto it = tables_.find(tag);
  if (it == tables_.end()) {
    it = tables_.emplace(tag, font_ ? font_->FontTable(TagText(tag)) : TFontBytes{}).first;
  }
  return it->second;
}

std::optional<TFontBytes> TPhysicalFont::TableRange(std::uint32_t tag, std::uint32_t offset,
                                                    std::uint32_t length) const {
  if (!font_) return std::nullopt;
  return font_->FontTableRange(TagText(tag), offset, length);
}

std::optional<std::int32_t> TPhysicalFont::GlyphAdvance(std::uint32_t glyph) const {
  const std::uint16_t unitsPerEm = ReadU16BE(Table(kTagHead), kHeadUnitsPerEm);
  const std::uint32_t longMetrics = ReadU16BE(Table(kTagHhea), kHheaMetricCount);
  const TFontBytes& hmtx = Table(kTagHmtx);
  if (unitsPerEm == 0 || longMetrics == 0 || hmtx.size() < longMetrics * 4) return std::nullopt;
  const std::uint16_t advance = ReadU16BE(hmtx, std::min(glyph, longMetrics - 1) * 4);
  return static_cast<std::int32_t>(std::lround(advance * static_cast<double>(kMeasuringEm) / unitsPerEm));
}

// Name 6 of the Macintosh platform wins; one of the Unicode platform may still give way to it.
std::string TPhysicalFont::ReadNameTable() const {
  const TFontBytes& name = Table(kTagName);
  if (name.empty()) return {};
  const std::uint16_t count = ReadU16BE(name, 2);
  const std::uint16_t storage = ReadU16BE(name, 4);
  std::string result;
  bool taken = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = kNameRecordsStart + i * kNameRecordSize;
    if (record + kNameRecordSize > name.size()) break;
    const std::uint16_t platform = ReadU16BE(name, record);
    if (platform != kPlatformUnicode && platform != kPlatformMacintosh && platform != kPlatformWindows) continue;
    if (ReadU16BE(name, record + 6) != kNamePostScript) continue;
    if (taken && platform != kPlatformMacintosh) continue;
    result = ReadNameString(name, storage + std::size_t{ReadU16BE(name, record + 10)}, ReadU16BE(name, record + 8),
                            platform == kPlatformMacintosh);
    taken = true;
    if (platform != kPlatformUnicode) break;
  }
  return result;
}

bool TPhysicalFont::ReadCmap() {
  const TFontBytes& cmap = Table(kTagCmap);
  if (cmap.empty()) return false;
  const std::uint16_t count = ReadU16BE(cmap, 2);
  std::optional<std::uint32_t> subtable;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = kCmapRecordsStart + i * kCmapRecordSize;
    if (ReadU16BE(cmap, record) != kPlatformWindows) continue;
    if (ReadU16BE(cmap, record + 2) == kEncodingUnicodeBmp) {
      subtable = ReadU32BE(cmap, record + 4);
      break;
    }
    if (!subtable) subtable = ReadU32BE(cmap, record + 4);
  }
  if (!subtable || ReadU16BE(cmap, *subtable) != kCmapFormat4) return false;
  const std::size_t base = *subtable;
  const std::size_t segX2 = ReadU16BE(cmap, base + 6);
  const std::size_t ends = base + 14;
  const std::size_t starts = ends + segX2 + 2;
  const std::size_t deltas = starts + segX2;
  const std::size_t rangeOffsets = deltas + segX2;
  charMap_.Clear();
  for (std::size_t s = 0; s < segX2 / 2; ++s) {
    const std::uint32_t start = ReadU16BE(cmap, starts + 2 * s);
    const std::uint32_t end = ReadU16BE(cmap, ends + 2 * s);
    const std::uint16_t delta = ReadU16BE(cmap, deltas + 2 * s);
    const std::size_t rangePos = rangeOffsets + 2 * s;
    const std::uint16_t rangeOffset = ReadU16BE(cmap, rangePos);
    for (std::uint32_t code = start; code <= end && code <= 0xFFFF; ++code) {
      std::uint32_t glyph = 0;
      if (rangeOffset == 0) {
        glyph = (code + delta) & 0xFFFF;
      } else {
        glyph = ReadU16BE(cmap, rangePos + rangeOffset + 2 * (code - start));
        if (glyph != 0 && glyph != 0xFFFF) glyph = (glyph + delta) & 0xFFFF;
      }
      if (glyph != 0) charMap_.Put(static_cast<std::int32_t>(code), static_cast<std::int32_t>(glyph));
    }
  }
  return true;
}

TLogicalFont::TLogicalFont(std::string name, std::int32_t styleIndex, TPhysicalFont* physical, TLogicalFont* parent)
    : Name(std::move(name)), StyleIndex(styleIndex), Physical(physical), Parent(parent ? parent : this) {}

TFontManager::TFontManager() = default;
TFontManager::~TFontManager() = default;

// A style that the drawing layer serves from another family, or with the file of a style the family
// already holds, is no style of its own.
void TFontManager::AddFont(TPhysicalFamily& family, std::int32_t requestedStyle) {
  std::shared_ptr<const TDeviceFont> device = TDeviceFont::Create(MeasuringRequest(family.FaceName, requestedStyle));
  if (!device || device->FamilyName() != family.FaceName) return;
  const std::int32_t style = StyleFromHead(device->FontTable("head"));
  if (family.Styles[static_cast<std::size_t>(style)]) return;
  auto font = std::make_unique<TPhysicalFont>(std::move(device), family.FaceName, style);
  const std::string& postScript = font->PostScriptName();
  if (postScript.empty() || physicalFonts_.contains(postScript) || !font->ReadCmap()) return;
  family.Styles[static_cast<std::size_t>(style)] = font.get();
  physicalFonts_.emplace(postScript, std::move(font));
}

TPhysicalFamily* TFontManager::EnsureFamily(const std::string& drawnFace) {
  const std::string key = FamilyKey(drawnFace);
  if (auto it = families_.find(key); it != families_.end()) return &it->second;
  TPhysicalFamily& family = families_[key];
  family.FaceName = drawnFace;
  for (std::int32_t style = 0; style < kStyleCount; ++style) AddFont(family, style);
  return &family;
}

TPhysicalFamily* TFontManager::FamilyForFace(std::string_view faceName, bool bold, bool italic) {
  const std::string faceKey = LowStr(faceName);
  if (const auto known = faceFamilies_.find(faceKey); known != faceFamilies_.end()) {
    return &families_[FamilyKey(known->second)];
  }
  const std::shared_ptr<const TDeviceFont> device =
      TDeviceFont::Create(MeasuringRequest(faceName, StyleIndexOf(bold, italic)));
  const std::string drawn = device ? device->FamilyName() : std::string{};
  if (drawn.empty()) return nullptr;
  TPhysicalFamily* family = EnsureFamily(drawn);
  for (const TPhysicalFont* font : family->Styles) {
    if (font) {
      faceFamilies_[faceKey] = drawn;
      return family;
    }
  }
  return nullptr;
}

TLogicalFont* TFontManager::AddLogicalFont(const std::string& key, std::unique_ptr<TLogicalFont> font) {
  TLogicalFont* added = font.get();
  logicalFonts_[key] = std::move(font);
  return added;
}

void TFontManager::SelectLogicalFont(std::string_view faceName, bool bold, bool italic) {
  symbolCodes_ = IsSymbolFace(faceName);
  TPhysicalFamily* family = FamilyForFace(faceName, bold, italic);
  if (!family) family = FamilyForFace(kDefaultFace, bold, italic);
  if (!family) {
    for (const std::string& installed : OutlineFontFamilies()) {
      if ((family = FamilyForFace(installed, bold, italic))) break;
    }
  }
  if (!family) {
    current_ = nullptr;
    return;
  }
  const std::int32_t style = StyleIndexOf(bold, italic);
  const std::string key = LogicalKey(family->FaceName, style);
  if (const auto it = logicalFonts_.find(key); it != logicalFonts_.end()) {
    SetCurrentFont(it->second.get());
    return;
  }
  const std::string name(faceName);
  if (TPhysicalFont* physical = family->Styles[static_cast<std::size_t>(style)]) {
    SetCurrentFont(AddLogicalFont(key, std::make_unique<TLogicalFont>(name, style, physical, nullptr)));
    return;
  }
  std::int32_t substitute = 0;
  while (!family->Styles[static_cast<std::size_t>(substitute)]) ++substitute;
  TPhysicalFont* physical = family->Styles[static_cast<std::size_t>(substitute)];
  const std::string baseKey = LogicalKey(family->FaceName, substitute);
  TLogicalFont* base = nullptr;
  if (const auto it = logicalFonts_.find(baseKey); it != logicalFonts_.end()) {
    base = it->second.get();
  } else {
    base = AddLogicalFont(baseKey, std::make_unique<TLogicalFont>(name, substitute, physical, nullptr));
  }
  SetCurrentFont(AddLogicalFont(key, std::make_unique<TLogicalFont>(name, style, physical, base)));
}

void TFontManager::SetCurrentFont(TLogicalFont* font) { current_ = font; }

std::int32_t TFontManager::CharWidth(std::int32_t code) {
  if (!current_ || !current_->Physical) return kUnmeasuredWidth / kThousandthsDivisor;
  THashInt& used = current_->UsedCodes;
  std::int32_t index = 0;
  if (used.Find(code, index)) return used.ValueAt(index);
  THashInt& charMap = current_->Physical->CharMap();
  // A face that maps no code at all draws every code with its missing glyph, and is measured so.
  if (!charMap.Empty() && !charMap.Contains(code)) {
    // Symbol faces map their bytes from 0xF020 on.
    if (code < kSingleByteCodes && charMap.Get(code + kSymbolCodeOffset) != 0) {
      charMap.Put(code, charMap.Get(code + kSymbolCodeOffset));
      charMap.Put(code + kSymbolCodeOffset, 0);
    } else {
      code = charMap.Contains(kSpaceCode) ? kSpaceCode : charMap.KeyAt(0);
      if (used.Find(code, index)) return used.ValueAt(index);
    }
  }
  const std::int32_t advance =
      current_->Physical->GlyphAdvance(static_cast<std::uint32_t>(charMap.Get(code))).value_or(kUnmeasuredWidth);
  const std::int32_t width = (advance + kThousandthsDivisor / 2) / kThousandthsDivisor;
  used.Put(code, width);
  return width;
}

std::int32_t TFontManager::TextWidth(std::u16string_view text) {
  std::int32_t width = 0;
  for (const char16_t unit : text) width += CharWidth(unit);
  return width;
}

std::int32_t CodeOfByte(char byte, bool symbolFace) {
  const char32_t unicode = symbolFace ? UnicodeOfSymbol(static_cast<unsigned char>(byte)) : sys::Cp1252ToUnicode(byte);
  return static_cast<std::int32_t>(unicode == 0 ? kSpaceCode : unicode);
}

std::int32_t TFontManager::TextWidthA(std::string_view text) {
  std::int32_t width = 0;
  for (const char c : text) width += CharWidth(CodeOfByte(c, symbolCodes_));
  return width;
}

std::int32_t TFontManager::PrepareSubsets() {
  for (const auto& entry : logicalFonts_) {
    TLogicalFont& font = *entry.second;
    if (font.IsBase() || font.UsedCodes.Empty()) continue;
    for (const auto& [code, width] : font.UsedCodes.Pairs()) font.Parent->UsedCodes.Put(code, width);
  }
  std::int32_t number = 0;
  std::int32_t subsets = 0;
  for (const auto& entry : logicalFonts_) {
    TLogicalFont& font = *entry.second;
    font.InUse = font.IsBase() && !font.UsedCodes.Empty();
    if (!font.InUse) continue;
    font.Number = ++number;
    subsets += (font.UsedCodes.Count() + kSubsetCodeLimit - 1) / kSubsetCodeLimit;
  }
  return subsets;
}

TLogicalFont* TFontManager::GetSubsetFont(std::int32_t index) {
  for (const auto& entry : logicalFonts_) {
    TLogicalFont& font = *entry.second;
    if (!font.InUse) continue;
    const std::int32_t subsets = (font.UsedCodes.Count() + kSubsetCodeLimit - 1) / kSubsetCodeLimit;
    if (index >= subsets) {
      index -= subsets;
      continue;
    }
    font.SubsetStart = index * kSubsetCodeLimit;
    font.SubsetCount = std::min(kSubsetCodeLimit, font.UsedCodes.Count() - font.SubsetStart);
    font.ResourceName = index > 0 ? fmt::format("F{}-{}", font.Number, index + 1) : fmt::format("F{}", font.Number);
    return &font;
  }
  return nullptr;
}

// A logical font served by another style's font embeds the subset of that style's base font, which
// holds its codes after PrepareSubsets.
TFontBytes TFontManager::GetSubsetFontFile(TLogicalFont* font) {
  if (!font) return {};
  TLogicalFont* base = font->Parent;
  if (!base->InUse || !base->Physical) return {};
  SetCurrentFont(font);
  std::vector<std::int32_t> codes;
  for (std::int32_t i = base->SubsetStart; i < base->SubsetStart + base->SubsetCount; ++i) {
    codes.push_back(base->UsedCodes.KeyAt(i));
  }
  const std::string name = SubsetFontName(base->SubsetStart / kSubsetCodeLimit, base->Physical->PostScriptName());
  return BuildTrueTypeSubset(*base->Physical, base->Physical->CharMap(), codes, name).value_or(TFontBytes{});
}

TFontBytes TFontManager::GetFontFileForCodes(TLogicalFont* font, std::span<const std::int32_t> codes, std::int32_t n) {
  if (!font || codes.empty()) return {};
  TPhysicalFont* physical = font->Parent ? font->Parent->Physical : font->Physical;
  if (!physical) return {};
  return BuildTrueTypeSubset(*physical, physical->CharMap(), codes, SubsetFontName(n, physical->PostScriptName()))
      .value_or(TFontBytes{});
}

void TFontManager::ClearLogicalFonts() {
  current_ = nullptr;
  logicalFonts_.clear();
  SelectLogicalFont(kDefaultFace, false, false);
}

TFontManager& FontManager() {
  static TFontManager manager;
  return manager;
}

}  // namespace ventrolo
