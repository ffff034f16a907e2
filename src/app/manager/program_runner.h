// Starting programs of the family and asking the host about them. A program file is always started as one
// path with its switch as an argument of its own, so a blank in a folder name can never start another
// program; nothing goes through a shell.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ventrolo {

/// How long a program registering itself may take, and the host's registration run.
inline constexpr std::chrono::milliseconds kInstallRunTimeout{30000};
inline constexpr std::chrono::milliseconds kRegServerTimeout{15000};

/// Starts the program and waits for its end; true only when it ended within the time.
bool RunAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                std::chrono::milliseconds timeout);
/// A bare file name is taken from the program's folder; a path stays as it is.
std::filesystem::path ExpandProgramPath(const std::filesystem::path& fileName);
/// Runs the program with "/REGSERVER".
bool RunRegServer(const std::filesystem::path& fileName);
/// Whether the host knows the program file; when not, runs it once with "/INSTALL0" so that it registers,
/// and answers whether that run ended in time.
bool EnsureProgramRegistered(const std::filesystem::path& fileName);
/// The host knows the program and its file exists.
bool IsProgramInstalled(std::int32_t programId);
/// The program runs and answers its version.
bool IsProgramAvailable(std::int32_t programId);
/// The low 16 bits of the running program's version; 0 when it cannot be asked.
std::int32_t GetProgramVersion(std::int32_t programId);
/// Hands a text to the host's log, for hosts that keep one.
void SendTextToHost(const std::string& text);

}  // namespace ventrolo
