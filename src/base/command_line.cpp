#include "base/command_line.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "base/text_words.h"

namespace ventrolo {

namespace {

struct ProgramArguments {
  std::mutex mutex;
  std::vector<std::string> words;
};

ProgramArguments& Arguments() {
  static ProgramArguments arguments;
  return arguments;
}

bool SameName(std::string_view a, std::string_view b, Case mode) {
  return mode == Case::Ignore ? SameText(a, b) : a == b;
}

/// The value of the word if it is the switch: the text after "=" or ":" for a switch with a value.
std::optional<std::string_view> MatchSwitch(std::string_view word, const CommandSwitch& sw, Case mode) {
  if (word.size() < 2 || (word.front() != '-' && word.front() != '/')) return std::nullopt;
  const std::string_view body = word.substr(1);
  std::optional<std::string_view> value;
  if (SameName(body, sw.name, mode)) {
    value = std::string_view();
  } else if (sw.takesValue && body.size() > sw.name.size() && SameName(body.substr(0, sw.name.size()), sw.name, mode) &&
             (body[sw.name.size()] == '=' || body[sw.name.size()] == ':')) {
    value = body.substr(sw.name.size() + 1);
  }
  if (!value) return std::nullopt;
  // A path that begins with "/" may look like a switch; what exists is a path.
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(word), error)) return std::nullopt;
  return value;
}

}  // namespace

void SetProgramArguments(int argc, const char* const* argv) {
  auto& arguments = Arguments();
  std::lock_guard lock(arguments.mutex);
  arguments.words.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::vector<std::string> ParamStrList() {
  auto& arguments = Arguments();
  std::lock_guard lock(arguments.mutex);
  return arguments.words;
}

std::vector<std::string> CmdLineToList(std::string_view text) { return SplitQuotedText(text); }

std::string ListToCmdLine(std::span<const std::string> words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += '"';
    for (const char c : word) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

bool IsSwitchWord(std::string_view word, const CommandSwitch& sw, Case mode) {
  return MatchSwitch(word, sw, mode).has_value();
}

bool HasSwitch(const CommandSwitch& sw, std::span<const std::string> words, Case mode) {
  std::string ignored;
  return GetSwitchValue(sw, words, ignored, mode);
}

bool GetSwitchValue(const CommandSwitch& sw, std::span<const std::string> words, std::string& value, Case mode) {
  for (const auto& word : words) {
    if (const auto found = MatchSwitch(word, sw, mode)) {
      value = std::string(*found);
      return true;
    }
  }
  value.clear();
  return false;
}

std::vector<std::string> NonSwitchWords(std::span<const std::string> words, std::span<const CommandSwitch> known,
                                        Case mode) {
  std::vector<std::string> rest;
  for (const auto& word : words) {
    bool isSwitch = false;
    for (const auto& sw : known) isSwitch = isSwitch || IsSwitchWord(word, sw, mode);
    if (!isSwitch) rest.push_back(word);
  }
  return rest;
}

}  // namespace ventrolo
