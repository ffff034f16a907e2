#include "app/host/program_handles.h"

#include "app/host/com_stream.h"
#include "app/host/qor_manager.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"

namespace ventrolo {

TQORToolWindowHandle::TQORToolWindowHandle(TQORProgramHandle* program, std::int32_t windowId, std::string_view name)
    : program_(program), name_(name), windowId_(windowId) {}

void TQORToolWindowHandle::Activate() {
  if (!program_) return;
  CallGuarded(program_->Program(), [&](IQORProgramCom& p) {
    p.SetCaller(QORManager().ProgramId());
    p.ActivateToolWindow(windowId_);
  });
}

bool TQORToolWindowHandle::Query(std::int32_t value) {
  if (!program_) return false;
  return AskGuarded(
      program_->Program(), [&](IQORProgramCom& p) { return p.QueryToolWindow(windowId_, value); }, false);
}

void TQORToolWindowHandle::Show(std::int32_t value) {
  if (program_) CallGuarded(program_->Program(), [&](IQORProgramCom& p) { p.ShowToolWindow(windowId_, value); });
}

void TQORToolWindowHandle::Hide() {
  if (program_) CallGuarded(program_->Program(), [&](IQORProgramCom& p) { p.HideToolWindow(windowId_); });
}

TQORProgramHandle::TQORProgramHandle(std::int32_t programId, std::string fileName)
    : programId_(programId), fileName_(std::move(fileName)) {}

TQORProgramHandle::~TQORProgramHandle() {
  if (registered_ && HasQORManager()) QORManager().RemoveProgramHandle(this);
}

void TQORProgramHandle::Attach() {
  TQORManager& manager = QORManager();
  std::string message;
  if (!manager.StartProgram(programId_, std::string(kDependentCommandLine), message, false)) {
    throw EFail(message.empty() ? "The program " + fileName_ + " could not be started through the family host"
                                : message);
  }
  program_ = manager.GetProgramInterface(programId_);
  if (!program_) throw EFail("The program " + fileName_ + " does not answer the family host");
  try {
    const std::int32_t count = program_->GetToolWindowCount();
    for (std::int32_t index = 0; index < count; ++index) {
      const std::optional<TToolWindowInfo> info = program_->GetToolWindow(index);
      if (!info) continue;
      if (auto handle = CreateToolWindowHandle(info->WindowId, info->Name)) toolWindows_.push_back(std::move(handle));
    }
  } catch (const std::exception& error) {
    throw EFail("The tool windows of {} could not be listed: {}", fileName_, error.what());
  }
  manager.AddProgramHandle(this);
  registered_ = true;
}

std::unique_ptr<TQORToolWindowHandle> TQORProgramHandle::CreateToolWindowHandle(std::int32_t windowId,
                                                                                std::string_view name) {
  return std::make_unique<TQORToolWindowHandle>(this, windowId, name);
}

TQORToolWindowHandle* TQORProgramHandle::FindToolWindowById(std::int32_t windowId) const {
  for (const auto& handle : toolWindows_) {
    if (handle->WindowId() == windowId) return handle.get();
  }
  return nullptr;
}

TQORToolWindowHandle* TQORProgramHandle::FindToolWindowByName(std::string_view name) const {
  for (const auto& handle : toolWindows_) {
    if (handle->Name() == name) return handle.get();
  }
  return nullptr;
}

bool TQORProgramHandle::ExecuteCommand(std::int32_t command, TMemStream* data) {
  if (!program_) return false;
  try {
    std::unique_ptr<TMemComStream> stream;
    if (data) {
      stream = std::make_unique<TMemComStream>();
      if (!WriteMemToComStream(*data, *stream)) return false;
    }
    if (!program_->ExecuteCommand(command, stream.get())) return false;
    if (data) {
      // The other program leaves its reply at the start of the stream.
      const std::uint64_t size = stream->Size();
      std::vector<std::uint8_t> reply(static_cast<std::size_t>(size - std::min(size, stream->Position())));
      if (stream->Read(reply) != reply.size()) return false;
      data->Clear();
      data->Write(reply.data(), reply.size());
      data->SeekTo(0);
      if (!data->IsOK()) return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace ventrolo
