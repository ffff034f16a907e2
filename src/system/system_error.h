// Failures of the system layer: std::system_error with the errno code and a message that names the file.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace ventrolo::sys {

/// Raises std::system_error "<what> <path>: <reason>" for the given code (errno by default).
[[noreturn]] void ThrowSystemError(std::string_view what, const std::filesystem::path& path, int code = errno);

}  // namespace ventrolo::sys
