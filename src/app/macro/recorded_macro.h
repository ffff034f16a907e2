// The commands that a document window records while the user works (open, save as, export, import) and
// the Lua macro that replays them. The macro's first parameter, when given, replaces the file first
// opened, so that what was recorded on one file can be done to another.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/lmdoc/macro_command.h"

namespace ventrolo {

/// Macro files: Lua source.
inline constexpr std::string_view kMacroFileExtension = ".lua";
inline constexpr std::string_view kMacroFileFilter = "Lua macros";
inline constexpr std::string_view kMacroFileMask = "*.lua";

/// The names of the recorded commands and of their parameters.
namespace macro_cmd {
inline constexpr std::string_view kNew = "New";
inline constexpr std::string_view kOpen = "Open";
inline constexpr std::string_view kSave = "Save";
inline constexpr std::string_view kSaveAs = "SaveAs";
inline constexpr std::string_view kExport = "Export";
inline constexpr std::string_view kExportMolfile = "ExportMolfile";
inline constexpr std::string_view kExportPdf = "ExportPdf";
inline constexpr std::string_view kImport = "Import";
inline constexpr std::string_view kFileName = "FileName";
inline constexpr std::string_view kFormat = "Format";
}  // namespace macro_cmd

/// A recorded command with its file and, for an export through a filter, the filter's description.
std::unique_ptr<TMacroCommandInfo> MakeRecordedCommand(std::string_view name, std::string_view fileName = {},
                                                       std::string_view format = {});

class TMacroRecorder {
 public:
  /// Keeps a copy of the command, its inapplicable parameters removed.
  void Record(const TMacroCommandInfo& command);
  const std::vector<std::unique_ptr<TMacroCommandInfo>>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }
  void Clear() { commands_.clear(); }

 private:
  std::vector<std::unique_ptr<TMacroCommandInfo>> commands_;
};

/// The text in Lua's quotes, with every byte that needs it escaped.
std::string LuaQuoted(std::string_view text);
/// The Lua macro that carries out the commands in order; a command it does not know stays as a comment.
std::string RecordedMacroText(const std::vector<std::unique_ptr<TMacroCommandInfo>>& commands);

}  // namespace ventrolo
