#include "app/frame/menu_resources.h"

#include <charconv>
#include <map>
#include <string>

#include "base/exceptions.h"
#include "base/strings.h"
#include "platform/ui/keys.h"

namespace ventrolo {
namespace {

constexpr int kFirstFunctionKey = 0x70;
constexpr int kFunctionKeys = 24;

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

/// Words of a line: blanks separate them, a text in double quotes is one word with "\t", "\"" and "\\".
std::vector<std::string> SplitWords(std::string_view line, int number) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsBlankChar(line[at])) {
      ++at;
      continue;
    }
    if (line[at] == '#') break;
    std::string word;
    if (line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && at < line.size()) {
          const char escaped = line[at++];
          word += escaped == 't' ? '\t' : escaped;
        } else {
          word += c;
        }
      }
      if (!closed) throw EFail("Line {} of the menu: a text has no closing quote", number);
    } else {
      while (at < line.size() && !IsBlankChar(line[at])) word += line[at++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::vector<std::string> words = SplitWords(text.substr(start, end - start), number);
    if (!words.empty()) lines.push_back({number, std::move(words)});
    start = end + 1;
  }
  return lines;
}

std::uint16_t CommandNumber(const std::string& word, int line) {
  std::uint16_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value == 0) {
    throw EFail("Line {}: {} is no command number", line, word);
  }
  return value;
}

const std::map<std::string, int>& NamedKeys() {
  static const std::map<std::string, int> keys{
      {"TAB", ui::key::kTab},     {"ESC", ui::key::kEscape}, {"ENTER", ui::key::kReturn}, {"SPACE", ui::key::kSpace},
      {"INS", ui::key::kInsert},  {"DEL", ui::key::kDelete}, {"HOME", ui::key::kHome},    {"END", ui::key::kEnd},
      {"PGUP", ui::key::kPrior},  {"PGDN", ui::key::kNext},  {"LEFT", ui::key::kLeft},    {"UP", ui::key::kUp},
      {"RIGHT", ui::key::kRight}, {"DOWN", ui::key::kDown},  {"BACK", ui::key::kBack},
  };
  return keys;
}

int VirtualKeyOfName(const std::string& name) {
  const std::string upper = UpStr(name);
  if (upper.size() == 1 && (IsLetter(upper[0]) || IsDecDigit(upper[0]))) return upper[0];
  if (upper.size() >= 2 && upper[0] == 'F') {
    int number = 0;
    const auto [end, error] = std::from_chars(upper.data() + 1, upper.data() + upper.size(), number);
    if (error == std::errc() && end == upper.data() + upper.size() && number >= 1 && number <= kFunctionKeys) {
      return kFirstFunctionKey + number - 1;
    }
  }
  const auto found = NamedKeys().find(upper);
  return found == NamedKeys().end() ? 0 : found->second;
}

std::vector<ui::MenuEntry> ReadEntries(const std::vector<Line>& lines, std::size_t& at, bool nested) {
  std::vector<ui::MenuEntry> entries;
  while (at < lines.size()) {
    const Line& line = lines[at++];
    const std::string& keyword = line.words[0];
    const std::size_t count = line.words.size();
    if (keyword == "end" && count == 1) {
      if (!nested) throw EFail("Line {} of the menu: an end without its popup", line.number);
      return entries;
    }
    ui::MenuEntry entry;
    if (keyword == "popup" && count == 2) {
      entry.popup = true;
      entry.caption = line.words[1];
      entry.items = ReadEntries(lines, at, true);
    } else if (keyword == "item" && (count == 3 || count == 4)) {
      entry.command = CommandNumber(line.words[1], line.number);
      entry.caption = line.words[2];
      if (count == 4) {
        if (line.words[3] != "grayed")
          throw EFail("Line {} of the menu: unknown option {}", line.number, line.words[3]);
        entry.enabled = false;
      }
    } else if (keyword == "separator" && count == 1) {
      entry.caption = "-";
    } else {
      throw EFail("Line {} of the menu: expected popup, item, separator or end", line.number);
    }
    entries.push_back(std::move(entry));
  }
  if (nested) throw EFail("The menu ends inside a popup");
  return entries;
}

}  // namespace

std::vector<ui::MenuEntry> ParseMenuText(std::string_view text) {
  const std::vector<Line> lines = Lines(text);
  std::size_t at = 0;
  return ReadEntries(lines, at, false);
}

std::vector<ui::Accelerator> ParseAcceleratorText(std::string_view text) {
  std::vector<ui::Accelerator> accelerators;
  for (const Line& line : Lines(text)) {
    if (line.words.size() != 2) throw EFail("Line {} of the keys: expected KEY COMMAND", line.number);
    ui::Accelerator accelerator;
    std::string keys = line.words[0];
    std::size_t plus;
    while ((plus = keys.find('+')) != std::string::npos && plus + 1 < keys.size()) {
      const std::string modifier = UpStr(keys.substr(0, plus));
      if (modifier == "CTRL") {
        accelerator.modifiers |= ui::kAccelControl;
      } else if (modifier == "SHIFT") {
        accelerator.modifiers |= ui::kAccelShift;
      } else if (modifier == "ALT") {
        accelerator.modifiers |= ui::kAccelAlt;
      } else {
        throw EFail("Line {} of the keys: unknown modifier {}", line.number, modifier);
      }
      keys.erase(0, plus + 1);
    }
    accelerator.virtualKey = VirtualKeyOfName(keys);
    if (accelerator.virtualKey == 0) throw EFail("Line {} of the keys: unknown key {}", line.number, keys);
    accelerator.command = CommandNumber(line.words[1], line.number);
    accelerators.push_back(accelerator);
  }
  return accelerators;
}

std::unique_ptr<TQORMenuItem> LoadMenuResource(sys::ResourceKey id) {
  const std::optional<std::string_view> data = sys::FindResource(sys::kResourceMenu, id);
  if (!data)
    throw EFail("The menu {} is not among the program's resources",
                id.IsName() ? std::string(id.Name()) : std::to_string(id.Number()));
  return MenuFromEntries(ParseMenuText(*data), nullptr);
}

std::shared_ptr<const ui::AcceleratorTable> LoadAcceleratorResource(sys::ResourceKey id) {
  const std::optional<std::string_view> data = sys::FindResource(kResourceAccelerators, id);
  if (!data)
    throw EFail("The keys {} are not among the program's resources",
                id.IsName() ? std::string(id.Name()) : std::to_string(id.Number()));
  return std::make_shared<const ui::AcceleratorTable>(ParseAcceleratorText(*data));
}

}  // namespace ventrolo
