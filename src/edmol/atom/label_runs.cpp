#include "edmol/atom/label_runs.h"

#include <algorithm>
#include <cctype>

#include "base/label_markup.h"
#include "document/text/label/chem_label_items.h"

namespace ventrolo {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsSign(char c) { return c == '+' || c == '-'; }

/// Where an end charge begins: a final sign behind a symbol, a count or a closing bracket; the text's length
/// when there is none. Digits before the sign are the last group's count ("NH4+").
std::size_t ChargeStart(std::string_view text) {
  if (text.size() < 2 || !IsSign(text.back())) return text.size();
  const char owner = text[text.size() - 2];
  const bool charged = std::isalnum(static_cast<unsigned char>(owner)) != 0 || owner == ')' || owner == ']';
  return charged ? text.size() - 1 : text.size();
}

/// The length of a charge in front of a mirrored group: a sign before a letter ("-O2C").
std::size_t LeadingChargeLength(std::string_view text) {
  return text.size() >= 2 && IsSign(text[0]) && std::isalpha(static_cast<unsigned char>(text[1])) != 0 ? 1 : 0;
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
  const std::size_t leading = LeadingChargeLength(text);
  if (leading != 0) {
    markup += "^{";
    markup += text.substr(0, leading);
    markup += '}';
  }
  bool inSubscript = false;
  for (std::size_t i = leading; i < chargeAt; ++i) {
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

std::string MirrorLabelText(std::string_view text, bool toNormal) {
  // A charge stands at the end away from the bond: "NMe3+" and "CO2-" read "+Me3N" and "-O2C" to the left of
  // theirs, where a charge behind the C would sit on the bond.
  std::string_view body = text;
  std::string_view charge;
  if (!toNormal) {
    const std::size_t chargeAt = ChargeStart(text);
    body = text.substr(0, chargeAt);
    charge = text.substr(chargeAt);
  } else if (LeadingChargeLength(text) != 0) {
    charge = text.substr(0, LeadingChargeLength(text));
    body = text.substr(charge.size());
  }
  std::int32_t caret = 0;
  std::string mirrored;
  std::vector<int> sources;
  if (ConvertLabel(body, toNormal, caret, mirrored, sources) != 1) return std::string(text);
  return toNormal ? mirrored + std::string(charge) : std::string(charge) + mirrored;
}

std::string MirrorLabelMarkup(std::string_view markup, bool toNormal) {
  return FormatLabelMarkup(MirrorLabelText(LabelPlainText(markup), toNormal));
}

}  // namespace ventrolo
