// Problems of install and uninstall runs, kept in the user's settings for the installer to show: under
// "ISProblems\<phase>\<kind>\<group>", problem n has the texts "ERRORTEXT<n>" and "ERRORCODE<n>" (the
// code in decimal). Nothing here deletes them.
#pragma once

#include <cstdint>
#include <string_view>

namespace ventrolo {

inline constexpr std::string_view kProblemError = "ERROR";
inline constexpr std::string_view kProblemWarning = "WARNING";
inline constexpr std::string_view kProblemInfo = "INFO";
inline constexpr std::string_view kPhaseInstall = "INSTALL";
inline constexpr std::string_view kPhaseUninstall = "UNINSTALL";

/// Appends a problem; an empty group is the installer's own. Answers whether both values were written.
bool AddInstallProblem(std::string_view kind, std::string_view phase, std::string_view group, std::string_view text,
                       std::int32_t code);
bool ReportInstallError(std::string_view programName, std::string_view text, std::int32_t code);

}  // namespace ventrolo
