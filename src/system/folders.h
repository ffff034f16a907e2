// Where the program and its files are: its own file and folder, the installation root above it, and the
// user's folders for settings and data.
#pragma once

#include <filesystem>

namespace ventrolo::sys {

/// The running program's file, symbolic links resolved.
std::filesystem::path ProgramPath();
/// The folder of the running program.
std::filesystem::path ProgramFolder();

/// Walks up from start (the program's folder when empty) to the first folder that holds "RINFO32.DAT",
/// "qornmon.ini", "register.exe" or a folder "setup" (names compared without regard to case); empty when
/// there is none.
std::filesystem::path FindInstallRoot(const std::filesystem::path& start = {});

/// $XDG_CONFIG_HOME/ventrolo, else ~/.config/ventrolo. Not created here.
std::filesystem::path ConfigFolder();
/// $XDG_DATA_HOME/ventrolo, else ~/.local/share/ventrolo. Not created here.
std::filesystem::path DataFolder();
/// The user's documents folder (the desktop's own choice, else ~/Documents); empty when there is no home.
std::filesystem::path DocumentsFolder();
/// The system's folder for temporary files ($TMPDIR, else /tmp).
std::filesystem::path SystemTempFolder();

}  // namespace ventrolo::sys
