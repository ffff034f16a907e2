#include "system/system_info.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "system/safe_file.h"

namespace ventrolo::sys {

namespace {

constexpr std::string_view kOsReleaseFile = "/etc/os-release";
constexpr std::string_view kPrettyName = "PRETTY_NAME=";

}  // namespace

std::string LoginName() {
  for (const char* variable : {"USER", "LOGNAME"}) {
    if (const char* name = std::getenv(variable); name && *name) return name;
  }
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
  return std::to_string(::getuid());
}

std::string OperatingSystemName() {
  try {
    if (const auto text = ReadWholeFile(std::string(kOsReleaseFile))) {
      std::string_view rest = *text;
      while (!rest.empty()) {
        const auto end = rest.find('\n');
        auto line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.starts_with(kPrettyName)) continue;
        line.remove_prefix(kPrettyName.size());
        if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front()) {
          line = line.substr(1, line.size() - 2);
        }
        if (!line.empty()) return std::string(line);
      }
    }
  } catch (const std::system_error&) {
    // Fall back to the kernel's name.
  }
  utsname names{};
  if (::uname(&names) != 0) return "Linux";
  return std::string(names.sysname) + " " + names.release;
}

}  // namespace ventrolo::sys
