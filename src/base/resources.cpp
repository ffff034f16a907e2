#include "base/resources.h"

#include "system/resources.h"

namespace ventrolo {

namespace {

constexpr std::string_view kMissingResStr = " ";
constexpr std::string_view kMissingResStrNew = "  ";

}  // namespace

std::optional<std::string> TextOrResId::Resolve() const {
  if (!id_) return std::string(text_);
  const auto text = sys::FindString(id_->id);
  if (!text) return std::nullopt;
  return std::string(*text);
}

bool LoadResStr(ResId id, std::string& text) {
  const auto found = sys::FindString(id.id);
  text = found ? std::string(found->substr(0, kMaxResStrLength)) : std::string();
  return found.has_value();
}

std::string LoadResStr(ResId id) {
  std::string text;
  LoadResStr(id, text);
  return text;
}

std::string ResStrBuf(ResId id) {
  std::string text;
  return LoadResStr(id, text) ? text : std::string(kMissingResStr);
}

PChar LoadResStrNew(ResId id) { return StrNewMax(sys::FindString(id.id).value_or(kMissingResStrNew)); }

PChar LoadResPChar(ResId id) {
  const auto text = sys::FindString(id.id);
  return text ? StrNewMax(*text) : nullptr;
}

PChar StrNewOrResString(const TextOrResId& value) {
  const auto text = value.Resolve();
  return text ? StrNewMax(*text) : nullptr;
}

std::optional<std::string> FormatResStr(const TextOrResId& format, const std::optional<TextOrResId>& argument) {
  const auto pattern = format.Resolve();
  if (!pattern) return std::nullopt;
  const std::string value = argument ? argument->Resolve().value_or(std::string()) : std::string();
  std::string out;
  bool substituted = false;
  for (std::size_t i = 0; i < pattern->size(); ++i) {
    const char c = (*pattern)[i];
    const char next = i + 1 < pattern->size() ? (*pattern)[i + 1] : '\0';
    if (c == '%' && next == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && next == 's' && !substituted) {
      out += value;
      substituted = true;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

PChar FormatResStrNew(const TextOrResId& format, const std::optional<TextOrResId>& argument) {
  const auto text = FormatResStr(format, argument);
  return text ? StrNewMax(*text) : nullptr;
}

}  // namespace ventrolo
