#include "chem/elements/chem_resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/exceptions.h"

namespace ventrolo {

namespace {

/// VENTROLO_RESOURCES overrides the folder the build names.
std::filesystem::path ResourceFolder() {
  if (const char* folder = std::getenv("VENTROLO_RESOURCES"); folder && *folder) return folder;
  return VENTROLO_RESOURCE_DIR;
}

}  // namespace

std::string ReadChemResource(std::string_view name) {
  std::filesystem::path path = ResourceFolder() / "chem" / std::filesystem::path(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFail("The table " + path.string() + " could not be opened.");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace ventrolo
