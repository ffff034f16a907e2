#include "support/full_disk.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ventrolo::test {

int RunWithFullDisk(std::uint64_t maxFileSize, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Without this the kernel ends the process instead of failing the write.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileSize, maxFileSize};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace ventrolo::test
