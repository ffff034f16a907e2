#include "system/system_error.h"

#include <string>
#include <system_error>

namespace ventrolo::sys {

void ThrowSystemError(std::string_view what, const std::filesystem::path& path, int code) {
  throw std::system_error(code, std::generic_category(), std::string(what) + " " + path.string());
}

}  // namespace ventrolo::sys
