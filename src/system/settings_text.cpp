// The text form of the settings tree; docs/formats.md describes it.
#include <charconv>
#include <string>

#include "system/code_page.h"
#include "system/settings_tree.h"

namespace ventrolo::sys {

namespace {

constexpr std::string_view kSignature = "; Ventrolo settings, version 1";
constexpr std::string_view kDWordPrefix = "dword:";
constexpr std::string_view kBinaryPrefix = "hex:";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr int kHexBase = 16;

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          out += "\\x";
          out += kHexDigits[b >> 4];
          out += kHexDigits[b & 0xF];
        } else {
          AppendUtf8(out, Cp1252ToUnicode(c));
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const SettingsValue& value) {
  switch (value.kind) {
    case ValueKind::Text:
      AppendQuoted(out, value.data);
      break;
    case ValueKind::DWord: {
      char digits[8];
      const auto number = value.AsDWord().value_or(0);
      for (int i = 7; i >= 0; --i) digits[7 - i] = kHexDigits[(number >> (4 * i)) & 0xF];
      out += kDWordPrefix;
      out.append(digits, sizeof digits);
      break;
    }
    case ValueKind::Binary:
      out += kBinaryPrefix;
      for (std::size_t i = 0; i < value.data.size(); ++i) {
        const auto b = static_cast<unsigned char>(value.data[i]);
        if (i > 0) out += ',';
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0xF];
      }
      break;
  }
}

void AppendKey(std::string& out, const SettingsKey& key, const std::string& path, bool isRoot) {
  // A key that holds only subkeys is implied by their paths and needs no header of its own.
  if (!key.Values().empty() || (key.Subkeys().empty() && !isRoot)) {
    out += '[';
    out += Cp1252ToUtf8(path);
    out += "]\n";
    for (const auto& [name, value] : key.Values()) {
      AppendQuoted(out, name);
      out += '=';
      AppendValue(out, value);
      out += '\n';
    }
  }
  for (const auto& [folded, subkey] : key.Subkeys()) {
    AppendKey(out, *subkey, path.empty() ? subkey->Name() : path + kKeySeparator + subkey->Name(), false);
  }
}

/// Reads a quoted text at the start of rest and removes it; false when it is malformed.
bool TakeQuoted(std::string_view& rest, std::string& text) {
  if (rest.empty() || rest.front() != '"') return false;
  std::string utf8;
  std::size_t i = 1;
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    if (rest[i] != '\\') {
      utf8 += rest[i];
      continue;
    }
    if (++i >= rest.size()) return false;
    switch (rest[i]) {
      case 'n':
        utf8 += '\n';
        break;
      case 'r':
        utf8 += '\r';
        break;
      case 't':
        utf8 += '\t';
        break;
      case '"':
        utf8 += '"';
        break;
      case '\\':
        utf8 += '\\';
        break;
      case 'x': {
        unsigned value = 0;
        if (i + 2 >= rest.size() ||
            std::from_chars(rest.data() + i + 1, rest.data() + i + 3, value, kHexBase).ptr != rest.data() + i + 3) {
          return false;
        }
        utf8 += static_cast<char>(value);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  if (i >= rest.size()) return false;
  text = Utf8ToCp1252(utf8);
  rest.remove_prefix(i + 1);
  return true;
}

bool ParseValue(std::string_view text, SettingsValue& value) {
  if (text.starts_with('"')) {
    std::string content;
    if (!TakeQuoted(text, content) || !text.empty()) return false;
    value = SettingsValue::Text(content);
    return true;
  }
  if (text.starts_with(kDWordPrefix)) {
    text.remove_prefix(kDWordPrefix.size());
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, kHexBase);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = SettingsValue::DWord(number);
    return true;
  }
  if (text.starts_with(kBinaryPrefix)) {
    text.remove_prefix(kBinaryPrefix.size());
    std::string bytes;
    while (!text.empty()) {
      unsigned byte = 0;
      const auto [end, error] =
          std::from_chars(text.data(), text.data() + std::min<std::size_t>(2, text.size()), byte, kHexBase);
      if (error != std::errc() || end != text.data() + std::min<std::size_t>(2, text.size())) return false;
      bytes += static_cast<char>(byte);
      text.remove_prefix(end - text.data());
      if (!text.empty() && text.front() == ',') text.remove_prefix(1);
    }
    value = SettingsValue::Binary(bytes);
    return true;
  }
  return false;
}

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

}  // namespace

std::string SettingsTree::ToText() const {
  std::string out(kSignature);
  out += '\n';
  AppendKey(out, *root_, std::string(), true);
  return out;
}

SettingsTree SettingsTree::FromText(std::string_view text, std::vector<std::string>& problems) {
  SettingsTree tree;
  std::string path;
  bool inKey = false;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto line = TrimLine(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        problems.push_back("line " + std::to_string(lineNumber) + ": a key header without \"]\"");
        inKey = false;
        continue;
      }
      path = Utf8ToCp1252(line.substr(1, line.size() - 2));
      try {
        tree.CreateKey(path);
        inKey = true;
      } catch (const std::invalid_argument& error) {
        problems.push_back("line " + std::to_string(lineNumber) + ": " + error.what());
        inKey = false;
      }
      continue;
    }
    std::string_view rest = line;
    std::string name;
    SettingsValue value;
    if (!inKey) {
      problems.push_back("line " + std::to_string(lineNumber) + ": a value outside any key");
    } else if (!TakeQuoted(rest, name) || (rest = TrimLine(rest)).empty() || rest.front() != '=' ||
               !ParseValue(TrimLine(rest.substr(1)), value)) {
      problems.push_back("line " + std::to_string(lineNumber) + ": not a value");
    } else {
      tree.SetValue(path, name, std::move(value));
    }
  }
  return tree;
}

}  // namespace ventrolo::sys
