#include "base/file_masks.h"

#include <algorithm>

#include "base/strings.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr char32_t kAnyRun = U'*';
constexpr char32_t kAnyOne = U'?';

char32_t FoldCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;     // Latin-1 letters
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

std::u32string Decode(std::string_view text, bool ignoreCase) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = sys::DecodeUtf8(text, pos);
    out.push_back(ignoreCase ? FoldCase(c) : c);
  }
  return out;
}

std::u32string CollapseRuns(std::u32string mask) {
  std::u32string out;
  for (char32_t c : mask) {
    if (c == kAnyRun && !out.empty() && out.back() == kAnyRun) continue;
    out.push_back(c);
  }
  return out;
}

bool SegmentAt(const std::u32string& name, std::size_t at, std::u32string_view segment) {
  for (std::size_t k = 0; k < segment.size(); ++k) {
    if (segment[k] != kAnyOne && segment[k] != name[at + k]) return false;
  }
  return true;
}

std::size_t FindSegment(const std::u32string& name, std::size_t from, std::u32string_view segment) {
  for (std::size_t at = from; at + segment.size() <= name.size(); ++at) {
    if (SegmentAt(name, at, segment)) return at;
  }
  return std::u32string::npos;
}

/// The walk over a name and a mask without runs of "*". The last segment of the mask has to fit into the
/// part of the name that is still unmatched, and a used-up name matches only a used-up mask or a final "*".
bool WalkMatches(const std::u32string& name, const std::u32string& mask) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < name.size() && j < mask.size()) {
    if (mask[j] == kAnyRun) {
      const std::size_t next = mask.find(kAnyRun, j + 1);
      const std::u32string_view segment =
          std::u32string_view(mask).substr(j + 1, next == std::u32string::npos ? std::u32string::npos : next - j - 1);
      if (next == std::u32string::npos) {
        if (segment.size() > name.size() - i) return false;
        return SegmentAt(name, name.size() - segment.size(), segment);
      }
      const std::size_t found = FindSegment(name, i, segment);
      if (found == std::u32string::npos) return false;
      i = found + segment.size();
      j = next;
    } else if (mask[j] == kAnyOne || mask[j] == name[i]) {
      ++i;
      ++j;
    } else {
      return false;
    }
  }
  if (i < name.size()) return false;
  return j == mask.size() || (j + 1 == mask.size() && mask[j] == kAnyRun);
}

}  // namespace

bool MaskMatches(std::string_view name, std::string_view mask, bool ignoreCase) {
  if (name == mask) return true;
  const std::u32string folded = CollapseRuns(Decode(mask, ignoreCase));
  if (folded == U"*.*") return true;
  const std::u32string subject = Decode(name, ignoreCase);
  if (subject.empty() || folded.empty()) return false;
  return WalkMatches(subject, folded);
}

bool MaskListMatches(std::string_view name, std::string_view masks) {
  std::size_t start = 0;
  while (start <= masks.size()) {
    const std::size_t end = std::min(masks.find(';', start), masks.size());
    const std::string_view mask = TrimView(masks.substr(start, end - start));
    if (!mask.empty() && MaskMatches(name, mask, true)) return true;
    start = end + 1;
  }
  return false;
}

bool SameFileName(std::string_view a, std::string_view b) { return Decode(a, true) == Decode(b, true); }

}  // namespace ventrolo
