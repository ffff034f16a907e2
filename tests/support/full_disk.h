// A full disk for one test: the body runs in a child process whose files cannot grow beyond a limit, so that
// the kernel refuses a write midway as it does when the disk is full.
#pragma once

#include <cstdint>
#include <functional>

namespace ventrolo::test {

/// Runs body in a child whose files may not grow beyond maxFileSize bytes; answers the child's exit code
/// (body's answer), or -1 when the child did not exit normally.
int RunWithFullDisk(std::uint64_t maxFileSize, const std::function<int()>& body);

}  // namespace ventrolo::test
