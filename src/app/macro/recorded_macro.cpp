#include "app/macro/recorded_macro.h"

#include <fmt/format.h>

namespace ventrolo {
namespace {

constexpr std::string_view kFileNameParam = "FileName;FileName;FILENAME";
constexpr std::string_view kFormatParam = "Format;Format;STRING";

constexpr std::string_view kHeader =
    "-- A macro recorded by Ventrolo. Tools > Run Macro runs it; its first parameter, when given, is the\n"
    "-- file to open in place of the one first opened while recording.\n";

}  // namespace

std::unique_ptr<TMacroCommandInfo> MakeRecordedCommand(std::string_view name, std::string_view fileName,
                                                       std::string_view format) {
  auto command = std::make_unique<TMacroCommandInfo>(name);
  if (!fileName.empty()) command->AddParam(kFileNameParam).SetDefaultText(fileName);
  if (!format.empty()) command->AddParam(kFormatParam).SetDefaultText(format);
  return command;
}

void TMacroRecorder::Record(const TMacroCommandInfo& command) {
  std::unique_ptr<TMacroCommandInfo> copy = command.Clone();
  copy->RemoveInapplicableParams();
  commands_.push_back(std::move(copy));
}

std::string LuaQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Three digits, so that a digit after it is not read as part of the escape.
      quoted += fmt::format("\\{:03}", byte);
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string RecordedMacroText(const std::vector<std::unique_ptr<TMacroCommandInfo>>& commands) {
  std::string text(kHeader);
  text += "local doc\n";
  bool opened = false;
  int replayed = 0;
  for (const auto& command : commands) {
    const std::string file = LuaQuoted(command->ParamText(macro_cmd::kFileName));
    const std::string& name = command->Name();
    std::string line;
    if (name == macro_cmd::kOpen) {
      line = opened ? fmt::format("doc = ventrolo.open({})", file)
                    : fmt::format("doc = ventrolo.open(arg[1] or {})", file);
      opened = true;
    } else if (name == macro_cmd::kNew) {
      line = "doc = ventrolo.new()";
    } else if (name == macro_cmd::kSave) {
      line = "doc:save()";
    } else if (name == macro_cmd::kSaveAs) {
      line = fmt::format("doc:save_as({})", file);
    } else if (name == macro_cmd::kExport) {
      const std::string format = command->ParamText(macro_cmd::kFormat);
      line = format.empty() ? fmt::format("doc:export({})", file)
                            : fmt::format("doc:export({}, {})", file, LuaQuoted(format));
    } else if (name == macro_cmd::kExportMolfile) {
      line = fmt::format("doc:export_molfile({})", file);
    } else if (name == macro_cmd::kExportPdf) {
      line = fmt::format("doc:export_pdf({})", file);
    } else if (name == macro_cmd::kImport) {
      line = fmt::format("doc:import({})", file);
    } else {
      text += fmt::format("-- not replayed: {}\n", LuaQuoted(name));
      continue;
    }
    text += line + "\n";
    ++replayed;
  }
  const std::string_view noun = replayed == 1 ? "command" : "commands";
  text += fmt::format("ventrolo.message({})\n", LuaQuoted(fmt::format("{} recorded {} replayed", replayed, noun)));
  return text;
}

}  // namespace ventrolo
