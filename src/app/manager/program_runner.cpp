#include "app/manager/program_runner.h"

#include <system_error>

#include "app/host/host_com.h"
#include "app/host/qor_manager.h"
#include "base/files.h"
#include "system/process.h"

namespace ventrolo {
namespace {

constexpr std::string_view kRegServerSwitch = "/REGSERVER";
constexpr std::string_view kInstallZeroSwitch = "/INSTALL0";
constexpr std::uint32_t kProgramVersionMask = 0xFFFF;

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool RunAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                std::chrono::milliseconds timeout) {
  try {
    sys::Process process = sys::Process::Start(program, arguments);
    return process.Wait(timeout).has_value();
  } catch (...) {
    return false;
  }
}

std::filesystem::path ExpandProgramPath(const std::filesystem::path& fileName) {
  if (fileName.has_parent_path()) return fileName;
  return GetAppDir() / fileName.filename();
}

bool RunRegServer(const std::filesystem::path& fileName) {
  return RunAndWait(ExpandProgramPath(fileName), {std::string(kRegServerSwitch)}, kRegServerTimeout);
}

bool EnsureProgramRegistered(const std::filesystem::path& fileName) {
  TProgramInfo info;
  info.FileName = fileName.filename().string();
  bool registered = false;
  if (IQORHostCom* host = QORManager().Host()) {
    try {
      registered = host->GetProgramInfo(info) && FileExists(info.FileName);
    } catch (...) {
      registered = false;
    }
  }
  if (registered) return true;
  return RunAndWait(ExpandProgramPath(fileName), {std::string(kInstallZeroSwitch)}, kInstallRunTimeout);
}

bool IsProgramInstalled(std::int32_t programId) {
  IQORHostCom* host = QORManager().Host();
  if (!host) return false;
  TProgramInfo info;
  info.ProgramId = programId;
  try {
    return host->GetProgramInfo(info) && FileExists(info.FileName);
  } catch (...) {
    return false;
  }
}

bool IsProgramAvailable(std::int32_t programId) {
  const std::shared_ptr<IQORProgramCom> program = QORManager().GetProgramInterface(programId);
  if (!program) return false;
  try {
    program->GetVersion();
    return true;
  } catch (...) {
    return false;
  }
}

std::int32_t GetProgramVersion(std::int32_t programId) {
  const std::shared_ptr<IQORProgramCom> program = QORManager().GetProgramInterface(programId);
  if (!program) return 0;
  try {
    return static_cast<std::int32_t>(program->GetVersion() & kProgramVersionMask);
  } catch (...) {
    return 0;
  }
}

void SendTextToHost(const std::string& text) {
  TQORManager& manager = QORManager();
  if (manager.HostVersion() < kHostVersionPutText) return;
  CallGuarded(manager.Host(), [&](IQORHostCom& host) { host.PutText(text); });
}

}  // namespace ventrolo
