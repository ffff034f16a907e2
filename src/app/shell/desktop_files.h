// The user's desktop folders and the small text formats kept in them: the key files of desktop entries and
// the default-application list ("mimeapps.list"), and the quoting of a program path for an Exec line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataHome();
/// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path UserConfigHome();
/// Where a desktop entry of that id is looked for: the user's data folder first, then $XDG_DATA_DIRS.
std::vector<std::filesystem::path> ApplicationFolders();

/// A key file: groups in the order read, each with its lines "key=value" kept in order.
class TKeyFile {
 public:
  static TKeyFile Parse(std::string_view text);
  std::string Text() const;

  std::optional<std::string> Value(std::string_view group, std::string_view key) const;
  void SetValue(std::string_view group, std::string_view key, std::string_view value);
  /// False when there was no such key.
  bool RemoveKey(std::string_view group, std::string_view key);
  /// The keys of the group, in order.
  std::vector<std::string> Keys(std::string_view group) const;

 private:
  struct Line {
    std::string key;  // empty for a comment or a blank line, kept as text
    std::string value;
  };
  struct Group {
    std::string name;
    std::vector<Line> lines;
  };
  Group* FindGroup(std::string_view name);
  const Group* FindGroup(std::string_view name) const;

  std::vector<std::string> head_;
  std::vector<Group> groups_;
};

/// The value for an Exec line that starts the program with the path as one argument: in double quotes,
/// with the characters that the desktop entry format reserves escaped, and "%" doubled.
std::string QuoteExecProgram(const std::filesystem::path& program);
/// The program of an Exec line: its first argument with the quoting undone; empty when there is none.
std::filesystem::path ExecProgram(std::string_view exec);

}  // namespace ventrolo
