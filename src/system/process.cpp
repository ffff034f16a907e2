#include "system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "system/system_error.h"

extern char** environ;

namespace ventrolo::sys {

namespace {

constexpr int kSignalExitBase = 128;
constexpr auto kPollStep = std::chrono::milliseconds(5);
constexpr mode_t kOutputFileMode = 0666;
constexpr const char* kEmptyInput = "/dev/null";
constexpr std::size_t kReadChunk = 65536;
constexpr int kReaderPollMs = 50;

/// The environment of the new program: ours with the options' variables added or replaced.
std::vector<std::string> ChildEnvironment(const ProcessOptions& options) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos) variables[std::string(text.substr(0, equals))] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : options.environment) variables[name] = value;
  std::vector<std::string> result;
  result.reserve(variables.size());
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

/// The program's name followed by its arguments, as the new program sees them.
std::vector<std::string> ArgumentVector(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

/// The file actions that connect the standard streams to the options' files.
class FileActions {
 public:
  /// outputPipe: the write end that becomes the standard output, or -1.
  FileActions(const ProcessOptions& options, int outputPipe) {
    posix_spawn_file_actions_init(&actions_);
    const bool emptyInput = options.emptyInput || options.captureOutput;
    Open(STDIN_FILENO, emptyInput ? std::filesystem::path(kEmptyInput) : options.standardInput, O_RDONLY);
    if (outputPipe >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, outputPipe, STDOUT_FILENO);
    } else {
      Open(STDOUT_FILENO, options.standardOutput, O_WRONLY | O_CREAT | O_TRUNC);
    }
    Open(STDERR_FILENO, options.standardError, O_WRONLY | O_CREAT | O_TRUNC);
    // After the opens, so that relative file names mean what they mean to the caller.
    if (!options.workingFolder.empty()) {
      posix_spawn_file_actions_addchdir_np(&actions_, options.workingFolder.c_str());
    }
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  void Open(int fd, const std::filesystem::path& path, int flags) {
    if (!path.empty()) posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, kOutputFileMode);
  }
  posix_spawn_file_actions_t actions_{};
};

ProcessExit ExitOf(int status) {
  if (WIFSIGNALED(status)) return {kSignalExitBase + WTERMSIG(status), WTERMSIG(status)};
  return {WEXITSTATUS(status), 0};
}

int OpenPidFd(int pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

/// Drains the read end of the output pipe on a thread of its own for as long as the program writes.
class Process::OutputReader {
 public:
  explicit OutputReader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~OutputReader() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  OutputReader(const OutputReader&) = delete;
  OutputReader& operator=(const OutputReader&) = delete;

  std::string Take(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, wait, [this] { return done_; });
    return std::exchange(text_, {});
  }

 private:
  void Run() {
    std::string chunk(kReadChunk, '\0');
    while (!stop_) {
      pollfd entry{fd_, POLLIN, 0};
      const int ready = ::poll(&entry, 1, kReaderPollMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        if (ready < 0) break;
        continue;
      }
      const ssize_t count = ::read(fd_, chunk.data(), chunk.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      const std::lock_guard lock(mutex_);
      text_.append(chunk.data(), static_cast<std::size_t>(count));
    }
    const std::lock_guard lock(mutex_);
    done_ = true;
    ended_.notify_all();
  }

  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::string text_;
  bool done_ = false;
  std::thread thread_;
};

Process Process::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options) {
  std::vector<std::string> argv = ArgumentVector(program, arguments);
  auto envp = ChildEnvironment(options);
  auto argvPointers = PointersTo(argv);
  auto envPointers = PointersTo(envp);
  int pipeEnds[2] = {-1, -1};
  if (options.captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowSystemError("cannot make a pipe for", program);
  const FileActions actions(options, pipeEnds[1]);
  pid_t pid = -1;
  const bool searchPath = program.string().find('/') == std::string::npos;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (options.ownProcessGroup) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  const int error =
      searchPath
          ? ::posix_spawnp(&pid, argv[0].c_str(), actions.Get(), &attributes, argvPointers.data(), envPointers.data())
          : ::posix_spawn(&pid, argv[0].c_str(), actions.Get(), &attributes, argvPointers.data(), envPointers.data());
  posix_spawnattr_destroy(&attributes);
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  if (error != 0) {
    if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
    ThrowSystemError("cannot start", program, error);
  }
  return Process(pid, options.ownProcessGroup,
                 pipeEnds[0] >= 0 ? std::make_unique<OutputReader>(pipeEnds[0]) : nullptr);
}

Process::Process(int pid, bool groupLeader, std::unique_ptr<OutputReader> output)
    : pid_(pid), groupLeader_(groupLeader), output_(std::move(output)), pidFd_(OpenPidFd(pid)) {}

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      groupLeader_(other.groupLeader_),
      output_(std::move(other.output_)),
      pidFd_(std::exchange(other.pidFd_, -1)),
      exit_(other.exit_) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Release();
    pid_ = std::exchange(other.pid_, -1);
    groupLeader_ = other.groupLeader_;
    output_ = std::move(other.output_);
    pidFd_ = std::exchange(other.pidFd_, -1);
    exit_ = other.exit_;
  }
  return *this;
}

Process::~Process() { Release(); }

void Process::Release() {
  if (pidFd_ >= 0) ::close(pidFd_);
  pidFd_ = -1;
}

std::optional<ProcessExit> Process::Wait(std::optional<std::chrono::milliseconds> timeout) {
  if (exit_ || pid_ < 0) return exit_;
  const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, timeout ? WNOHANG : 0);
    if (done == pid_) {
      exit_ = ExitOf(status);
      Release();
      return exit_;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;  // Not our child any more: nothing to wait for.
    if (done < 0 || !timeout) continue;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    if (pidFd_ >= 0) {
      pollfd entry{pidFd_, POLLIN, 0};
      ::poll(&entry, 1, static_cast<int>(left.count()));
    } else {
      std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(left, kPollStep));
    }
  }
}

std::string Process::TakeOutput(std::chrono::milliseconds wait) {
  return output_ ? output_->Take(wait) : std::string();
}

bool Process::Kill() {
  if (exit_ || pid_ < 0) return false;
  return ::kill(groupLeader_ ? -pid_ : pid_, SIGKILL) == 0;
}

ProcessExit RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options) {
  auto process = Process::Start(program, arguments, options);
  return process.Wait().value_or(ProcessExit{});
}

void ReplaceProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = ArgumentVector(program, arguments);
  auto argvPointers = PointersTo(argv);
  ::execv(argv[0].c_str(), argvPointers.data());
  ThrowSystemError("cannot start", program);
}

int CurrentProcessId() { return static_cast<int>(::getpid()); }

}  // namespace ventrolo::sys
