// A macro that a converter filter runs in place of a converter program. The store runs no interpreter of
// its own: start-up installs the one that makes these runs, and until it does a macro filter cannot start.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ventrolo {

/// One run of a macro file.
class IConverterMacro {
 public:
  virtual ~IConverterMacro() = default;
  /// Starts the run with each argument as one text parameter, as it stands; false when it cannot start.
  virtual bool Start(const std::vector<std::string>& arguments) = 0;
  virtual bool IsRunning() const = 0;
  /// Asks a running macro to stop.
  virtual void Terminate() = 0;
  /// Read once the run has ended: whether it failed, and what it said.
  virtual bool HasFailed() const = 0;
  virtual std::string GetMessage() const = 0;
};

using ConverterMacroMaker = std::function<std::unique_ptr<IConverterMacro>(const std::filesystem::path& macroFile)>;

void SetConverterMacroMaker(ConverterMacroMaker maker);
/// A run of the macro file, or null while no interpreter is installed.
std::unique_ptr<IConverterMacro> MakeConverterMacro(const std::filesystem::path& macroFile);

}  // namespace ventrolo
