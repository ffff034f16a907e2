// Handles of a program of the family and of the tool windows it offers. A program handle starts or
// attaches to the program through the host, keeps its automation interface and holds one handle per tool
// window of that program; program-specific descendants add the requests of one program as stream commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/host_com.h"

namespace ventrolo {

class TMemStream;
class TQORProgramHandle;

class TQORToolWindowHandle {
 public:
  TQORToolWindowHandle(TQORProgramHandle* program, std::int32_t windowId, std::string_view name);
  virtual ~TQORToolWindowHandle() = default;

  /// Each does nothing (Query answers false) without the program's interface; exceptions are swallowed.
  virtual void Activate();
  virtual bool Query(std::int32_t value);
  virtual void Show(std::int32_t value);
  virtual void Hide();

  TQORProgramHandle* Program() const { return program_; }
  const std::string& Name() const { return name_; }
  std::int32_t WindowId() const { return windowId_; }

 private:
  TQORProgramHandle* program_;
  std::string name_;
  std::int32_t windowId_;
};

/// The command line with which programs of the family start one another.
inline constexpr std::string_view kDependentCommandLine = "/NOBANNER /NORESTORE /DEPENDENT";

class TQORProgramHandle {
 public:
  /// Starts or attaches to the program and lists its tool windows. Raises EFail with the host's reason
  /// when the program cannot be reached. Two phases, so that CreateToolWindowHandle reaches the derived class.
  template <typename Handle, typename... Args>
  static std::unique_ptr<Handle> Create(Args&&... args) {
    std::unique_ptr<Handle> handle(new Handle(std::forward<Args>(args)...));
    handle->Attach();
    return handle;
  }
  virtual ~TQORProgramHandle();
  TQORProgramHandle(const TQORProgramHandle&) = delete;
  TQORProgramHandle& operator=(const TQORProgramHandle&) = delete;

  virtual std::unique_ptr<TQORToolWindowHandle> CreateToolWindowHandle(std::int32_t windowId, std::string_view name);

  TQORToolWindowHandle* FindToolWindowById(std::int32_t windowId) const;
  /// Case-sensitive.
  TQORToolWindowHandle* FindToolWindowByName(std::string_view name) const;
  int ToolWindowCount() const { return static_cast<int>(toolWindows_.size()); }

  /// Sends a stream command; the data carry the request and come back holding the reply, at position 0.
  /// Never raises: a missing program, a refusal or a failure answer false.
  bool ExecuteCommand(std::int32_t command, TMemStream* data);

  std::int32_t ProgramId() const { return programId_; }
  IQORProgramCom* Program() const { return program_.get(); }
  std::shared_ptr<IQORProgramCom> SharedProgram() const { return program_; }
  /// Drops the program's interface; the handle stays and answers every request with false.
  void ReleaseProgram() { program_.reset(); }
  /// The manager is going away before the handle.
  void ForgetManager() { registered_ = false; }

 protected:
  TQORProgramHandle(std::int32_t programId, std::string fileName);

 private:
  void Attach();

  std::int32_t programId_;
  std::string fileName_;
  std::shared_ptr<IQORProgramCom> program_;
  std::vector<std::unique_ptr<TQORToolWindowHandle>> toolWindows_;
  bool registered_ = false;
};

}  // namespace ventrolo
