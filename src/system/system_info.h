// What the program tells about the machine it runs on: the user's login name and the system's name.
#pragma once

#include <string>

namespace ventrolo::sys {

/// The login name of the user who runs the program ($USER or $LOGNAME when set, else the account's name).
std::string LoginName();
/// The system's product name as /etc/os-release gives it ("Debian GNU/Linux 12 (bookworm)"), else the
/// kernel's name and release.
std::string OperatingSystemName();

}  // namespace ventrolo::sys
