#include "base/pchar.h"

#include <algorithm>
#include <cstring>

#include "base/exceptions.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

int CompareBytes(std::string_view a, std::string_view b, bool foldAToZ) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(foldAToZ ? UpperChar(a[i]) : a[i]);
    const auto cb = static_cast<unsigned char>(foldAToZ ? UpperChar(b[i]) : b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareNil(const char* a, const char* b, std::size_t count, bool foldAToZ) {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  std::string_view va = a, vb = b;
  return CompareBytes(va.substr(0, std::min(count, va.size())), vb.substr(0, std::min(count, vb.size())), foldAToZ);
}

char* CopyView(char* target, std::string_view source) {
  if (!source.empty()) std::memcpy(target, source.data(), source.size());
  target[source.size()] = '\0';
  return target;
}

}  // namespace

PChar StrNewMax(std::string_view text, std::ptrdiff_t maxLength) {
  if (maxLength >= 0) text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(maxLength)));
  if (text.empty()) return nullptr;
  PChar copy(new char[text.size() + 1]);
  CopyView(copy.get(), text);
  return copy;
}

PStr NewPStr(std::string_view text) { return text.empty() ? nullptr : std::make_unique<std::string>(text); }

std::size_t StrLenNil(const char* text) { return text ? std::strlen(text) : 0; }

std::string_view PCharView(const char* text) { return text ? std::string_view(text) : std::string_view(); }

char* StrCopyNil(char* target, const char* source) { return target ? CopyView(target, PCharView(source)) : target; }

char* StrLCopyNil(char* target, const char* source, std::size_t maxLength) {
  if (!target) return target;
  const std::string_view text = PCharView(source);
  return CopyView(target, text.substr(0, std::min(maxLength, text.size())));
}

char* StrPLCopyNil(char* target, std::string_view source, std::size_t size) {
  if (!target || size == 0) return target;
  return CopyView(target, source.substr(0, std::min(size - 1, source.size())));
}

char* StrECopyNil(char* target, const char* source) {
  if (!target) return target;
  StrCopyNil(target, source);
  return target + StrLenNil(source);
}

char* StrCatNil(char* target, const char* source) {
  if (!target) return target;
  StrCopyNil(target + std::strlen(target), source);
  return target;
}

char* StrPadCopy(char* target, const char* source, std::size_t length) {
  if (!target) return target;
  return CopyView(target, PadRight(PCharView(source), length).substr(0, length));
}

char* StrTrimCopy(char* target, const char* source) {
  return target ? CopyView(target, TrimView(PCharView(source))) : target;
}

char* StrUpperNil(char* text) {
  if (text) std::transform(text, text + std::strlen(text), text, UpperChar1252);
  return text;
}

int StrCompNil(const char* a, const char* b) { return CompareNil(a, b, std::string_view::npos, false); }
int StrICompNil(const char* a, const char* b) { return CompareNil(a, b, std::string_view::npos, true); }
int StrLCompNil(const char* a, const char* b, std::size_t count) { return CompareNil(a, b, count, false); }
int StrLICompNil(const char* a, const char* b, std::size_t count) { return CompareNil(a, b, count, true); }

const char* StrScanNil(const char* text, char c) { return text ? std::strchr(text, c) : nullptr; }

bool IsBlankPChar(const char* text) { return IsBlankStr(PCharView(text)); }

char* PCharPCopy(char* buffer, std::string_view text, std::size_t size) {
  if (!buffer) return buffer;
  if (text.size() >= size) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  return CopyView(buffer, text);
}

}  // namespace ventrolo
