#include "app/manager/install_problems.h"

#include <string>

#include "base/settings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kProblemsKey = "ISProblems\\";
constexpr std::string_view kInstallerGroup = "Install Zovuvov Software";
constexpr std::string_view kTextValue = "ERRORTEXT";
constexpr std::string_view kCodeValue = "ERRORCODE";

}  // namespace

bool AddInstallProblem(std::string_view kind, std::string_view phase, std::string_view group, std::string_view text,
                       std::int32_t code) {
  const std::string key = std::string(kProblemsKey) + std::string(phase) + "\\" + std::string(kind) + "\\" +
                          std::string(group.empty() ? kInstallerGroup : group);
  int number = 0;
  std::string existing;
  while (UserRegReadStr(key, std::string(kTextValue) + std::to_string(number), existing)) ++number;
  const std::string suffix = std::to_string(number);
  const bool textWritten = UserRegWriteStr(key, std::string(kTextValue) + suffix, text);
  const bool codeWritten = UserRegWriteStr(key, std::string(kCodeValue) + suffix, std::to_string(code));
  return textWritten && codeWritten;
}

bool ReportInstallError(std::string_view programName, std::string_view text, std::int32_t code) {
  return AddInstallProblem(kProblemError, kPhaseInstall, programName, text, code);
}

}  // namespace ventrolo
