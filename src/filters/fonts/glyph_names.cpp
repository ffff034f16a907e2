#include "filters/fonts/glyph_names.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <mutex>

#include "filters/fonts/mac_glyph_order.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::string_view kGlyphListResource = "PDFGLYPHLIST";
constexpr std::size_t kCodeDigits = 4;
// Four digits, one separator, then the name.
constexpr std::size_t kNameColumn = kCodeDigits + 1;
constexpr char32_t kFirstPrintableAscii = 32;
constexpr char32_t kLastPrintableAscii = 126;
constexpr std::int32_t kAsciiToMacIndex = 29;

struct TGlyphList {
  std::mutex mutex;
  bool loaded = false;
  std::map<char32_t, std::string> names;
};

TGlyphList& GlyphList() {
  static TGlyphList list;
  return list;
}

// Lines that do not start with four hexadecimal digits are skipped, and a second name of a code is dropped.
void FillGlyphList(std::map<char32_t, std::string>& names, std::string_view text) {
  names.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() <= kNameColumn) continue;
    std::uint32_t code = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + kCodeDigits, code, 16);
    if (ec != std::errc{} || ptr != line.data() + kCodeDigits) continue;
    names.emplace(static_cast<char32_t>(code), std::string(line.substr(kNameColumn)));
  }
}

// A missing resource leaves the list unloaded, so that the next lookup tries again.
void EnsureLoaded(TGlyphList& list) {
  if (list.loaded) return;
  const std::optional<std::string_view> text = sys::FindResource(sys::kResourceData, kGlyphListResource);
  if (!text) return;
  FillGlyphList(list.names, *text);
  list.loaded = true;
}

std::map<char32_t, std::int32_t> BuildMacIndexes() {
  std::map<char32_t, std::int32_t> indexes;
  const auto& order = MacGlyphOrder();
  for (std::size_t i = kFirstMacCharacterGlyph; i < order.size(); ++i) {
    indexes.emplace(order[i].Unicode, static_cast<std::int32_t>(i));
  }
  return indexes;
}

}  // namespace

std::string GlyphNameOf(char32_t code) {
  TGlyphList& list = GlyphList();
  {
    const std::lock_guard lock(list.mutex);
    EnsureLoaded(list);
    if (const auto it = list.names.find(code); it != list.names.end()) return it->second;
  }
  return fmt::format("uni{:04X}", static_cast<std::uint32_t>(code));
}

std::int32_t MacGlyphIndex(char32_t code) {
  if (code >= kFirstPrintableAscii && code <= kLastPrintableAscii) {
    return static_cast<std::int32_t>(code) - kAsciiToMacIndex;
  }
  static const std::map<char32_t, std::int32_t> indexes = BuildMacIndexes();
  const auto it = indexes.find(code);
  return it == indexes.end() ? 0 : it->second;
}

}  // namespace ventrolo
