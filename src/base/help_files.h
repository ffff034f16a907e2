// The program's help files: a main one, a second one, and the current help context with an optional file of
// its own. Dialogs set the context before they run; the window layer opens help for it through the help
// engine of the prompt interface. The model may switch the main file while it shows a dialog of its own.
#pragma once

#include <cstdint>
#include <filesystem>

namespace ventrolo {

const std::filesystem::path& GetHelpFile();
void SetHelpFile(const std::filesystem::path& file);
void SetSecondHelpFile(const std::filesystem::path& file);
/// Switches back to the main file, or to `file` when it is not empty.
void SetHelpContext(std::uint16_t context, const std::filesystem::path& file = {});
/// Switches to the second file; an override file set before still wins.
void SetSecondHelpContext(std::uint16_t context);
std::uint16_t GetHelpContext();
/// The file that help for the current context opens: the override file, else the second or the main one.
const std::filesystem::path& CurrentHelpFile();

}  // namespace ventrolo
