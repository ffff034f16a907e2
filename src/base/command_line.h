// The program's command line: its words, and the switches among them. A switch is "-" or "/" and the
// switch's whole name, or, for a switch that takes a value, the name, "=" or ":" and the value. A word that
// names an existing file or folder is never a switch, so "/install/a.vt2" and "/tmp" are paths.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings.h"

namespace ventrolo {

struct CommandSwitch {
  std::string_view name;
  bool takesValue = false;
};

/// The switches that the program documents.
namespace switches {
/// Started by the automation host: no splash window.
inline constexpr CommandSwitch kEmbedding{"EMBEDDING"};
inline constexpr CommandSwitch kAutomation{"AUTOMATION"};
inline constexpr CommandSwitch kRegServer{"REGSERVER"};
inline constexpr CommandSwitch kUnregServer{"UNREGSERVER"};
inline constexpr CommandSwitch kInstall{"INSTALL"};
inline constexpr CommandSwitch kUninstall{"UNINSTALL"};
inline constexpr CommandSwitch kNoIntegration{"NOINTEGR"};
/// Opens the style editor.
inline constexpr CommandSwitch kEditStyle{"EDITSTYLE"};
inline constexpr CommandSwitch kHelp{"?"};
/// Keeps the Help buttons of dialogs that have no help context.
inline constexpr CommandSwitch kAlwaysShowHelp{"AlwaysShowHelp"};
/// Plain menus.
inline constexpr CommandSwitch kStandardMenus{"STDMENU"};
inline constexpr CommandSwitch kNoBanner{"NOBANNER"};
inline constexpr CommandSwitch kNoRestore{"NORESTORE"};
inline constexpr CommandSwitch kDependent{"DEPENDENT"};
}  // namespace switches

/// Keeps the program's arguments for the calls below; called once by main.
void SetProgramArguments(int argc, const char* const* argv);
/// The program's arguments after its name.
std::vector<std::string> ParamStrList();

/// The arguments of a command-line text: blanks separate them, double quotes keep blanks together.
std::vector<std::string> CmdLineToList(std::string_view text);
/// The text that CmdLineToList reads back as the same words: each one in double quotes, a double quote in
/// it doubled.
std::string ListToCmdLine(std::span<const std::string> words);

/// Whether the word is that switch (with a value when the switch takes one).
bool IsSwitchWord(std::string_view word, const CommandSwitch& sw, Case mode = Case::Ignore);
bool HasSwitch(const CommandSwitch& sw, std::span<const std::string> words, Case mode = Case::Ignore);
/// The value of the first word that is the switch; for a switch without a value, an empty one. False when no
/// word is the switch.
bool GetSwitchValue(const CommandSwitch& sw, std::span<const std::string> words, std::string& value,
                    Case mode = Case::Ignore);
/// The words that are none of the switches: the files to open.
std::vector<std::string> NonSwitchWords(std::span<const std::string> words, std::span<const CommandSwitch> known,
                                        Case mode = Case::Ignore);

}  // namespace ventrolo
