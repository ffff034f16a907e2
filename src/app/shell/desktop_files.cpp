#include "app/shell/desktop_files.h"

#include <cstdlib>

#include "base/strings.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

/// Undoes the escapes of a string value: \s \n \t \r and \\.
std::string UnescapeValue(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += value[i];
        break;
    }
  }
  return out;
}

}  // namespace

// The program's own folders lie directly below the user's.
std::filesystem::path UserDataHome() { return sys::DataFolder().parent_path(); }

std::filesystem::path UserConfigHome() { return sys::ConfigFolder().parent_path(); }

std::vector<std::filesystem::path> ApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::filesystem::path data = UserDataHome(); !data.empty()) folders.push_back(data / "applications");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view rest = dirs && *dirs ? std::string_view(dirs) : kDefaultDataDirs;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view part = rest.substr(0, colon);
    if (!part.empty() && part.front() == '/') folders.push_back(std::filesystem::path(part) / "applications");
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

TKeyFile TKeyFile::Parse(std::string_view text) {
  TKeyFile file;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view line = TrimView(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      file.groups_.push_back(Group{std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    const bool entry = !line.empty() && line.front() != '#' && equals != std::string_view::npos && equals > 0;
    Line kept =
        entry ? Line{std::string(TrimView(line.substr(0, equals))), std::string(TrimView(line.substr(equals + 1)))}
              : Line{{}, std::string(raw)};
    if (file.groups_.empty()) {
      file.head_.push_back(std::string(raw));
    } else if (!line.empty()) {
      file.groups_.back().lines.push_back(std::move(kept));
    }
  }
  return file;
}

std::string TKeyFile::Text() const {
  std::string text;
  for (const std::string& line : head_) {
    if (!line.empty()) text += line + "\n";
  }
  for (const Group& group : groups_) {
    if (!text.empty()) text += "\n";
    text += "[" + group.name + "]\n";
    for (const Line& line : group.lines)
      text += line.key.empty() ? line.value + "\n" : line.key + "=" + line.value + "\n";
  }
  return text;
}

TKeyFile::Group* TKeyFile::FindGroup(std::string_view name) {
  for (Group& group : groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

const TKeyFile::Group* TKeyFile::FindGroup(std::string_view name) const {
  for (const Group& group : groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

std::optional<std::string> TKeyFile::Value(std::string_view group, std::string_view key) const {
  if (const Group* found = FindGroup(group)) {
    for (const Line& line : found->lines) {
      if (!line.key.empty() && line.key == key) return line.value;
    }
  }
  return std::nullopt;
}

void TKeyFile::SetValue(std::string_view group, std::string_view key, std::string_view value) {
  Group* found = FindGroup(group);
  if (!found) {
    groups_.push_back(Group{std::string(group), {}});
    found = &groups_.back();
  }
  for (Line& line : found->lines) {
    if (line.key == key) {
      line.value = std::string(value);
      return;
    }
  }
  found->lines.push_back(Line{std::string(key), std::string(value)});
}

bool TKeyFile::RemoveKey(std::string_view group, std::string_view key) {
  Group* found = FindGroup(group);
  if (!found) return false;
  const auto before = found->lines.size();
  std::erase_if(found->lines, [&](const Line& line) { return !line.key.empty() && line.key == key; });
  return found->lines.size() != before;
}

std::vector<std::string> TKeyFile::Keys(std::string_view group) const {
  std::vector<std::string> keys;
  if (const Group* found = FindGroup(group)) {
    for (const Line& line : found->lines) {
      if (!line.key.empty()) keys.push_back(line.key);
    }
  }
  return keys;
}

std::string QuoteExecProgram(const std::filesystem::path& program) {
  // Two levels: the Exec quoting escapes " ` $ and \ inside the quotes, and the string value then escapes
  // every backslash once more.
  std::string quoted = "\"";
  for (const char c : program.string()) {
    switch (c) {
      case '"':
      case '`':
      case '$':
        quoted += "\\\\";
        quoted += c;
        break;
      case '\\':
        quoted += "\\\\\\\\";
        break;
      case '%':
        quoted += "%%";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        quoted += c;
        break;
    }
  }
  return quoted + "\"";
}

std::filesystem::path ExecProgram(std::string_view exec) {
  const std::string line = UnescapeValue(TrimView(exec));
  std::string program;
  std::size_t i = 0;
  if (!line.empty() && line.front() == '"') {
    for (i = 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      program += line[i];
    }
  } else {
    for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) program += line[i];
  }
  return ReplaceText(program, "%%", "%");
}

}  // namespace ventrolo
