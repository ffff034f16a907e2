// Opening a document or a web page with the program that the user's desktop chose for it (xdg-open). The
// target is handed over as one argument, never through a shell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

enum class ShellOpenResult { Opened, NoViewer, Failed };

/// The opener program; tests put another in its place. Empty: "xdg-open" from the PATH.
void SetShellOpener(std::filesystem::path program);

/// Hands the file or address to the desktop's opener and waits briefly for its answer.
ShellOpenResult ShellOpen(std::string_view target);

/// The message for a target that did not open, as the Help menu shows it; empty for Opened.
std::string ShellOpenFailureText(std::string_view target, ShellOpenResult result);

}  // namespace ventrolo
