#include "chem/elements/chem_resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/exceptions.h"
#include "system/resources.h"

namespace ventrolo {

namespace {

/// The id under which the build embeds a table: "elements.txt" is ELEMENTS_TXT.
std::string EmbeddedId(std::string_view name) {
  std::string id(name);
  for (char& c : id) c = c == '.' ? '_' : c;
  return id;
}

}  // namespace

std::string ReadChemResource(std::string_view name) {
  // VENTROLO_RESOURCES names a folder of tables to use instead of the embedded ones.
  const char* folder = std::getenv("VENTROLO_RESOURCES");
  if (!folder || !*folder) {
    const auto id = EmbeddedId(name);
    for (const sys::ResourceKey type : {sys::kResourceElementTables, sys::kResourceData}) {
      if (const auto bytes = sys::FindResource(type, id)) return std::string(*bytes);
    }
    throw EFail("The program holds no table " + std::string(name) + ".");
  }
  std::filesystem::path path = std::filesystem::path(folder) / "chem" / std::filesystem::path(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFail("The table " + path.string() + " could not be opened.");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace ventrolo
