#include "edmol/atom/label_runs.h"

#include <algorithm>
#include <cctype>

#include "base/label_markup.h"

namespace ventrolo {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsSign(char c) { return c == '+' || c == '-'; }

/// Where an end charge begins: a final sign behind a symbol, a count or a closing bracket; the text's length
/// when there is none. Digits before the sign are the last group's count ("NH4+").
std::size_t ChargeStart(std::string_view text) {
  if (text.size() < 2 || !IsSign(text.back())) return text.size();
  const char owner = text[text.size() - 2];
  const bool charged = std::isalnum(static_cast<unsigned char>(owner)) != 0 || owner == ')' || owner == ']';
  return charged ? text.size() - 1 : text.size();
}

/// Splits into groups: a symbol with its lower-case letters and count, a bracketed part with its count, or
/// any other single character.
std::vector<std::string_view> FormulaGroups(std::string_view text) {
  std::vector<std::string_view> groups;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at + 1;
    const char c = text[at];
    if (IsUpper(c)) {
      while (end < text.size() && IsLower(text[end])) ++end;
    } else if (c == '(' || c == '[') {
      const char close = c == '(' ? ')' : ']';
      int depth = 1;
      while (end < text.size() && depth > 0) {
        if (text[end] == c) ++depth;
        if (text[end] == close) --depth;
        ++end;
      }
    }
    if (IsUpper(c) || c == '(' || c == '[')
      while (end < text.size() && IsDigit(text[end])) ++end;
    groups.push_back(text.substr(at, end - at));
    at = end;
  }
  return groups;
}

}  // namespace

std::vector<TLabelRun> SplitLabelRuns(std::string_view markup) {
  std::vector<TLabelRun> runs;
  std::int32_t start = 0;
  const auto add = [&](std::string text, TLabelRunKind kind) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().Kind == kind) {
      runs.back().Text += text;
    } else {
      runs.push_back({text, kind, start});
    }
    start += static_cast<std::int32_t>(text.size());
  };
  std::size_t at = 0;
  std::string normal;
  while (at < markup.size()) {
    const bool script = (markup[at] == '_' || markup[at] == '^') && at + 1 < markup.size() && markup[at + 1] == '{';
    if (!script) {
      const std::size_t next = markup.find_first_of("_^", at + 1);
      const std::size_t end = next == std::string_view::npos ? markup.size() : next;
      normal += markup.substr(at, end - at);
      at = end;
      continue;
    }
    add(LabelPlainText(normal), kRunNormal);
    normal.clear();
    const std::size_t close = markup.find('}', at + 2);
    const std::size_t end = close == std::string_view::npos ? markup.size() : close;
    add(LabelPlainText(markup.substr(at + 2, end - at - 2)), markup[at] == '_' ? kRunSubscript : kRunSuperscript);
    at = close == std::string_view::npos ? markup.size() : close + 1;
  }
  add(LabelPlainText(normal), kRunNormal);
  return runs;
}

std::string FormatLabelMarkup(std::string_view text) {
  const std::size_t chargeAt = ChargeStart(text);
  std::string markup;
  bool inSubscript = false;
  for (std::size_t i = 0; i < chargeAt; ++i) {
    const char c = text[i];
    const bool count = IsDigit(c) && i > 0 &&
                       (std::isalpha(static_cast<unsigned char>(text[i - 1])) != 0 || text[i - 1] == ')' ||
                        text[i - 1] == ']' || (inSubscript && IsDigit(text[i - 1])));
    if (count && !inSubscript) markup += "_{";
    if (!count && inSubscript) markup += '}';
    inSubscript = count;
    markup += c;
  }
  if (inSubscript) markup += '}';
  if (chargeAt < text.size()) {
    markup += "^{";
    markup += text.substr(chargeAt);
    markup += '}';
  }
  return markup;
}

std::string MirrorLabelText(std::string_view text) {
  const std::size_t chargeAt = ChargeStart(text);
  std::vector<std::string_view> groups = FormulaGroups(text.substr(0, chargeAt));
  std::reverse(groups.begin(), groups.end());
  std::string mirrored;
  // A symbol's count stays behind its symbol on either side: only the order of the groups changes.
  for (std::string_view group : groups) mirrored += group;
  mirrored += text.substr(chargeAt);
  return mirrored;
}

std::string MirrorLabelMarkup(std::string_view markup) {
  return FormatLabelMarkup(MirrorLabelText(LabelPlainText(markup)));
}

}  // namespace ventrolo
