#include "filters/fonts/truetype_subset.h"

#include <bit>
#include <map>
#include <vector>

#include "filters/fonts/glyph_names.h"

namespace ventrolo {
namespace {

constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;
constexpr std::uint32_t kSfntVersion = 0x00010000;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kShortLocaLimit = 0x20000;
constexpr std::uint16_t kCmapPlatformWindows = 3;
constexpr std::uint16_t kCmapEncodingUnicode = 1;
constexpr std::uint16_t kCmapFormat4 = 4;
constexpr std::uint16_t kNameEncoding = 0;
constexpr std::uint16_t kNameLanguageUsEnglish = 0x0409;
constexpr std::uint32_t kPostVersion2 = 0x00020000;
constexpr std::int32_t kFirstCustomGlyphName = 258;
constexpr std::uint32_t kLastCode = 0xFFFF;
constexpr std::string_view kStyleName = "Regular";
constexpr std::string_view kVersionName = "Version 1.0";

// Composite glyph component flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHasScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHasXYScale = 0x0040;
constexpr std::uint16_t kHasTwoByTwo = 0x0080;
constexpr std::size_t kGlyphHeaderSize = 10;

struct TGlyph {
  bool read = false;
  TFontBytes data;
};

/// Source glyph number to its glyph; ascending order is the order of the subset.
using TGlyphSet = std::map<std::uint32_t, TGlyph>;

/// The "loca" offsets of the glyphs and the end of the last, as far as the table holds whole entries; a
/// glyph past them counts as empty.
std::vector<std::uint32_t> ReadLoca(const TFontBytes& head, const TFontBytes& loca, std::size_t glyphCount) {
  const bool longOffsets = ReadU16BE(head, kHeadLocaFormat) != 0;
  const std::size_t entrySize = longOffsets ? 4 : 2;
  const std::size_t entries = std::min(loca.size() / entrySize, glyphCount + 1);
  std::vector<std::uint32_t> offsets(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    offsets[i] = longOffsets ? ReadU32BE(loca, i * 4) : ReadU16BE(loca, i * 2) * 2u;
  }
  return offsets;
}

/// The bytes of one glyph, read at its own offset; empty for a glyph outside "loca" or outside "glyf", or one
/// whose end comes before its start.
TFontBytes ReadGlyph(const TSfntSource& source, const std::vector<std::uint32_t>& loca, std::uint32_t glyph) {
  if (static_cast<std::size_t>(glyph) + 1 >= loca.size()) return {};
  const std::uint32_t begin = loca[glyph];
  const std::uint32_t end = loca[glyph + 1];
  if (end <= begin) return {};
  return source.TableRange(kTagGlyf, begin, end - begin).value_or(TFontBytes{});
}

bool IsComposite(const TFontBytes& glyph) { return glyph.size() >= 2 && (ReadU16BE(glyph, 0) & 0x8000) != 0; }

/// The offsets of the component glyph numbers of a composite glyph, as far as its bytes reach.
std::vector<std::size_t> ComponentOffsets(const TFontBytes& glyph) {
  std::vector<std::size_t> offsets;
  std::size_t pos = kGlyphHeaderSize;
  for (;;) {
    if (pos + 4 > glyph.size()) break;
    const std::uint16_t flags = ReadU16BE(glyph, pos);
    offsets.push_back(pos + 2);
    pos += 4;
    pos += (flags & kArgsAreWords) ? 4 : 2;
    if (flags & kHasScale) {
      pos += 2;
    } else if (flags & kHasXYScale) {
      pos += 4;
    } else if (flags & kHasTwoByTwo) {
      pos += 8;
    }
    if (!(flags & kMoreComponents)) break;
  }
  return offsets;
}

struct TCodeGlyphs {
  TGlyphSet glyphs;
  std::map<std::uint32_t, std::int32_t> firstCode;
};

// Glyph 0 always belongs to the set, so that it stays the missing glyph of the subset.
TCodeGlyphs CollectGlyphs(const THashInt& charMap, std::span<const std::int32_t> codes) {
  TCodeGlyphs result;
  result.glyphs[0];
  for (const std::int32_t code : codes) {
    const auto glyph = static_cast<std::uint32_t>(charMap.Get(code));
    if (glyph == 0) continue;
    result.firstCode.emplace(glyph, code);
    result.glyphs[glyph];
  }
  return result;
}

void CloseComposites(TGlyphSet& glyphs, const TSfntSource& source, const std::vector<std::uint32_t>& loca) {
  bool added = true;
  while (added) {
    added = false;
    std::vector<std::uint32_t> unread;
    for (const auto& [number, glyph] : glyphs) {
      if (!glyph.read) unread.push_back(number);
    }
    for (const std::uint32_t number : unread) {
      TGlyph& glyph = glyphs[number];
      glyph.data = ReadGlyph(source, loca, number);
      glyph.read = true;
      if (!IsComposite(glyph.data)) continue;
      for (const std::size_t offset : ComponentOffsets(glyph.data)) {
        const std::uint32_t component = ReadU16BE(glyph.data, offset);
        if (glyphs.emplace(component, TGlyph{}).second) added = true;
      }
    }
  }
}

std::map<std::uint32_t, std::uint32_t> Renumber(TGlyphSet& glyphs) {
  std::map<std::uint32_t, std::uint32_t> numbers;
  std::uint32_t next = 0;
  for (const auto& entry : glyphs) numbers[entry.first] = next++;
  for (auto& [number, glyph] : glyphs) {
    if (!IsComposite(glyph.data)) continue;
    for (const std::size_t offset : ComponentOffsets(glyph.data)) {
      PutU16BE(glyph.data, offset, numbers[ReadU16BE(glyph.data, offset)]);
    }
  }
  return numbers;
}

struct TGlyfLoca {
  TFontBytes glyf;
  TFontBytes loca;
  bool longOffsets = false;
};

TGlyfLoca BuildGlyfLoca(const TGlyphSet& glyphs) {
  TGlyfLoca out;
  std::vector<std::uint32_t> offsets;
  for (const auto& entry : glyphs) {
    offsets.push_back(static_cast<std::uint32_t>(out.glyf.size()));
    out.glyf.insert(out.glyf.end(), entry.second.data.begin(), entry.second.data.end());
    if (out.glyf.size() % 2 != 0) out.glyf.push_back(0);
  }
  offsets.push_back(static_cast<std::uint32_t>(out.glyf.size()));
  out.longOffsets = out.glyf.size() >= kShortLocaLimit;
  for (const std::uint32_t offset : offsets) {
    if (out.longOffsets) {
      AppendU32BE(out.loca, offset);
    } else {
      AppendU16BE(out.loca, offset / 2);
    }
  }
  return out;
}

struct TSearchFields {
  std::uint32_t searchRange;
  std::uint32_t entrySelector;
  std::uint32_t rangeShift;
};

/// The binary-search fields of a count: the largest power of two at most count, times unit.
TSearchFields SearchFields(std::uint32_t count, std::uint32_t unit) {
  const std::uint32_t power = count == 0 ? 1 : std::bit_floor(count);
  const auto selector = static_cast<std::uint32_t>(std::countr_zero(power));
  return {power * unit, selector, count * unit - power * unit};
}

// A code whose glyph did not come into the subset maps to the missing glyph 0.
TFontBytes BuildCmap(std::span<const std::int32_t> codes, const THashInt& charMap,
                     const std::map<std::uint32_t, std::uint32_t>& numbers) {
  struct TRun {
    std::size_t first;  // position of its first code
    std::size_t last;
  };
  std::vector<TRun> runs;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (!runs.empty() && codes[i] == codes[runs.back().last] + 1) {
      runs.back().last = i;
    } else {
      runs.push_back({i, i});
    }
  }
  const auto segCount = static_cast<std::uint32_t>(runs.size() + 1);
  const auto codeCount = static_cast<std::uint32_t>(codes.size());
  TFontBytes out;
  AppendU16BE(out, 0);
  AppendU16BE(out, 1);
  AppendU16BE(out, kCmapPlatformWindows);
  AppendU16BE(out, kCmapEncodingUnicode);
  AppendU32BE(out, 12);
  AppendU16BE(out, kCmapFormat4);
  AppendU16BE(out, 16 + 8 * segCount + 2 * codeCount);
  AppendU16BE(out, 0);
  AppendU16BE(out, 2 * segCount);
  const TSearchFields search = SearchFields(segCount, 2);
  AppendU16BE(out, search.searchRange);
  AppendU16BE(out, search.entrySelector);
  AppendU16BE(out, search.rangeShift);
  for (const TRun& run : runs) AppendU16BE(out, static_cast<std::uint32_t>(codes[run.last]));
  AppendU16BE(out, kLastCode);
  AppendU16BE(out, 0);
  for (const TRun& run : runs) AppendU16BE(out, static_cast<std::uint32_t>(codes[run.first]));
  AppendU16BE(out, kLastCode);
  for (std::size_t r = 0; r < runs.size(); ++r) AppendU16BE(out, 0);
  AppendU16BE(out, 1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    AppendU16BE(out, 2 * (segCount - static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(runs[r].first)));
  }
  AppendU16BE(out, 0);
  for (const std::int32_t code : codes) {
    const auto found = numbers.find(static_cast<std::uint32_t>(charMap.Get(code)));
    AppendU16BE(out, found == numbers.end() ? 0 : found->second);
  }
  return out;
}

struct THorizontalMetrics {
  TFontBytes hmtx;
  std::uint32_t longMetrics = 0;
};

THorizontalMetrics BuildHmtx(const TFontBytes& hmtx, std::uint32_t sourceLongMetrics, const TGlyphSet& glyphs) {
  THorizontalMetrics out;
  bool shortStarted = false;
  const std::size_t lastAdvance = sourceLongMetrics == 0 ? 0 : (sourceLongMetrics - 1) * 4;
  for (const auto& entry : glyphs) {
    const std::uint32_t g = entry.first;
    if (g < sourceLongMetrics) {
      AppendU32BE(out.hmtx, ReadU32BE(hmtx, g * 4));
      ++out.longMetrics;
      continue;
    }
    const std::uint16_t bearing = ReadU16BE(hmtx, sourceLongMetrics * 4 + (g - sourceLongMetrics) * 2);
    if (!shortStarted) {
      // The last long metric of the subset carries the advance that every later glyph shares.
      AppendU16BE(out.hmtx, ReadU16BE(hmtx, lastAdvance));
      AppendU16BE(out.hmtx, bearing);
      ++out.longMetrics;
      shortStarted = true;
    } else {
      AppendU16BE(out.hmtx, bearing);
    }
  }
  return out;
}

TFontBytes BuildHhea(const TFontBytes& hhea, std::uint32_t longMetrics) {
  TFontBytes out(hhea.begin(), hhea.begin() + static_cast<std::ptrdiff_t>(std::min(hhea.size(), kHheaMetricCount)));
  out.resize(kHheaMetricCount, 0);
  AppendU16BE(out, longMetrics);
  if (hhea.size() > kHheaFixedPart) out.insert(out.end(), hhea.begin() + kHheaFixedPart, hhea.end());
  return out;
}

void AppendUtf16(TFontBytes& out, std::string_view text) {
  for (const char c : text) AppendU16BE(out, static_cast<std::uint8_t>(c));
}

TFontBytes BuildName(std::string_view fontName) {
  const auto length = static_cast<std::uint32_t>(fontName.size());
  const std::uint32_t eightBitPart = length + static_cast<std::uint32_t>(kStyleName.size() + kVersionName.size());
  struct TRecord {
    std::uint16_t id;
    std::uint32_t length;
    std::uint32_t offset;
  };
  const TRecord records[] = {{1, 2 * length, eightBitPart},
                             {2, 2 * static_cast<std::uint32_t>(kStyleName.size()), eightBitPart + 2 * length},
                             {3, 2 * length, eightBitPart},
                             {4, 2 * length, eightBitPart},
                             {6, 2 * length, eightBitPart}};
  TFontBytes out;
  AppendU16BE(out, 0);
  AppendU16BE(out, std::size(records));
  AppendU16BE(out, 6 + 12 * std::size(records));
  for (const TRecord& record : records) {
    AppendU16BE(out, kCmapPlatformWindows);
    AppendU16BE(out, kNameEncoding);
    AppendU16BE(out, kNameLanguageUsEnglish);
    AppendU16BE(out, record.id);
    AppendU16BE(out, record.length);
    AppendU16BE(out, record.offset);
  }
  for (const std::string_view text : {fontName, kStyleName, kVersionName})
    out.insert(out.end(), text.begin(), text.end());
  for (const std::string_view text : {fontName, kStyleName, kVersionName}) AppendUtf16(out, text);
  return out;
}

TFontBytes BuildPost(const TGlyphSet& glyphs, const std::map<std::uint32_t, std::int32_t>& firstCode) {
  TFontBytes out;
  AppendU32BE(out, kPostVersion2);
  for (int i = 0; i < 7; ++i) AppendU32BE(out, 0);
  AppendU16BE(out, static_cast<std::uint32_t>(glyphs.size()));
  std::vector<std::string> names;
  for (const auto& entry : glyphs) {
    const auto code = firstCode.find(entry.first);
    if (code == firstCode.end()) {
      AppendU16BE(out, 0);
      continue;
    }
    const auto unicode = static_cast<char32_t>(code->second);
    if (const std::int32_t index = MacGlyphIndex(unicode); index != 0) {
      AppendU16BE(out, static_cast<std::uint32_t>(index));
      continue;
    }
    AppendU16BE(out, static_cast<std::uint32_t>(kFirstCustomGlyphName) + static_cast<std::uint32_t>(names.size()));
    names.push_back(GlyphNameOf(unicode));
  }
  for (const std::string& name : names) {
    const std::size_t length = std::min<std::size_t>(name.size(), 255);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
  }
  return out;
}

/// The file: header, table records ascending by tag, the tables padded to four bytes; then the
/// checksum adjustment of "head" from the checksum of the whole file.
TFontBytes AssembleFile(const std::map<std::uint32_t, TFontBytes>& tables) {
  const auto count = static_cast<std::uint32_t>(tables.size());
  TFontBytes out;
  AppendU32BE(out, kSfntVersion);
  AppendU16BE(out, count);
  const TSearchFields search = SearchFields(count, kTableRecordSize);
  AppendU16BE(out, search.searchRange);
  AppendU16BE(out, search.entrySelector);
  AppendU16BE(out, search.rangeShift);
  std::size_t offset = kFileHeaderSize + kTableRecordSize * count;
  std::size_t headOffset = 0;
  for (const auto& [tag, bytes] : tables) {
    if (tag == kTagHead) headOffset = offset;
    AppendU32BE(out, tag);
    AppendU32BE(out, TableChecksum(bytes, 0, bytes.size()));
    AppendU32BE(out, static_cast<std::uint32_t>(offset));
    AppendU32BE(out, static_cast<std::uint32_t>(bytes.size()));
    offset += (bytes.size() + 3) / 4 * 4;
  }
  for (const auto& entry : tables) {
    out.insert(out.end(), entry.second.begin(), entry.second.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  const std::uint32_t fileSum = TableChecksum(out, 0, out.size());
  PutU32BE(out, headOffset + kHeadChecksumAdjustment, kChecksumMagic - fileSum);
  return out;
}

}  // namespace

std::string SubsetFontName(std::int32_t subsetNumber, std::string_view postScriptName) {
  std::string name = "AAAA";
  name += static_cast<char>('A' + subsetNumber / 26 % 26);
  name += static_cast<char>('A' + subsetNumber % 26);
  name += '+';
  name += postScriptName;
  return name;
}

std::optional<TFontBytes> BuildTrueTypeSubset(const TSfntSource& source, const THashInt& charMap,
                                              std::span<const std::int32_t> codes, std::string_view fontName) {
  const TFontBytes& head = source.Table(kTagHead);
  const TFontBytes& hhea = source.Table(kTagHhea);
  const TFontBytes& locaTable = source.Table(kTagLoca);
  if (head.size() < kHeadLocaFormat + 2 || hhea.size() < kHheaFixedPart || locaTable.empty()) return std::nullopt;
  const std::uint32_t sourceLongMetrics = ReadU16BE(hhea, kHheaMetricCount);
  const TFontBytes& maxp = source.Table(kTagMaxp);
  const std::size_t glyphCount = maxp.size() >= kMaxpGlyphCount + 2 ? ReadU16BE(maxp, kMaxpGlyphCount) : 0xFFFF;
  const std::vector<std::uint32_t> loca = ReadLoca(head, locaTable, glyphCount);

  TCodeGlyphs set = CollectGlyphs(charMap, codes);
  CloseComposites(set.glyphs, source, loca);
  const std::map<std::uint32_t, std::uint32_t> numbers = Renumber(set.glyphs);
  const TGlyfLoca glyfLoca = BuildGlyfLoca(set.glyphs);

  std::map<std::uint32_t, TFontBytes> tables;
  tables[kTagGlyf] = glyfLoca.glyf;
  tables[kTagLoca] = glyfLoca.loca;
  tables[kTagCmap] = BuildCmap(codes, charMap, numbers);
  if (!maxp.empty()) {
    TFontBytes newMaxp = maxp;
    PutU16BE(newMaxp, kMaxpGlyphCount, static_cast<std::uint32_t>(set.glyphs.size()));
    tables[kTagMaxp] = std::move(newMaxp);
  }
  TFontBytes newHead = head;
  PutU16BE(newHead, kHeadLocaFormat, glyfLoca.longOffsets ? 1 : 0);
  PutU32BE(newHead, kHeadChecksumAdjustment, 0);
  tables[kTagHead] = std::move(newHead);
  const TFontBytes& hmtx = source.Table(kTagHmtx);
  std::uint32_t longMetrics = 0;
  if (!hmtx.empty()) {
    THorizontalMetrics metrics = BuildHmtx(hmtx, sourceLongMetrics, set.glyphs);
    longMetrics = metrics.longMetrics;
    tables[kTagHmtx] = std::move(metrics.hmtx);
  }
  tables[kTagHhea] = BuildHhea(hhea, longMetrics);
  tables[kTagName] = BuildName(fontName);
  tables[kTagPost] = BuildPost(set.glyphs, set.firstCode);
  for (const std::uint32_t tag : {kTagCvt, kTagFpgm, kTagPrep}) {
    if (const TFontBytes& table = source.Table(tag); !table.empty()) tables[tag] = table;
  }
  return AssembleFile(tables);
}

}  // namespace ventrolo
