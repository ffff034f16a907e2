// The property library: Crippen's logP and molar refractivity and the topological polar surface area, each
// as a number with its unit.

#include <GraphMol/Descriptors/Crippen.h>
#include <GraphMol/Descriptors/MolSurf.h>
#include <GraphMol/RWMol.h>
#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

#include "calc/props/props_entries.h"
#include "engines/kit/kit_molecule.h"
#include "engines/kit/module_exports.h"

namespace ventrolo::props_engine {
namespace {

namespace pe = props_entries;

struct Property {
  std::string_view name;
  std::string_view key;
  double (*calculate)(const RDKit::ROMol&);
  std::string_view unit;
};

// The unit texts are code page 1252, as the program's texts are: "\xC5\xB2" is Å².
const std::array<Property, 3> kProperties{{
    {"logP (Crippen)", "logp", [](const RDKit::ROMol& m) { return RDKit::Descriptors::calcClogP(m); }, ""},
    {"Molar refractivity", "mr", [](const RDKit::ROMol& m) { return RDKit::Descriptors::calcMR(m); }, " cm\xB3/mol"},
    {"Polar surface area", "tpsa", [](const RDKit::ROMol& m) { return RDKit::Descriptors::calcTPSA(m); }, " \xC5\xB2"},
}};

std::string PropertyList() {
  std::string list;
  for (const Property& property : kProperties) list += fmt::format("{}/{};", property.name, property.key);
  return list;
}

extern "C" {

std::int32_t PropertyListEntry(char* buffer, std::int32_t size) {
  std::int32_t answer = 0;
  kit::Guarded([&] {
    const std::string list = PropertyList();
    if (!buffer) {
      answer = static_cast<std::int32_t>(list.size());
      return true;
    }
    // The caller's buffer holds the list without its terminating zero when size is its length.
    const auto count = std::min<std::size_t>(list.size(), static_cast<std::size_t>(std::max(size, 0)));
    list.copy(buffer, count);
    answer = static_cast<std::int32_t>(count);
    return true;
  });
  return answer;
}

std::uint8_t CalculateEntry(std::int32_t propertyId, const char* sdText, std::int32_t, char* output) {
  return kit::Guarded([&] {
    if (propertyId < 0 || propertyId >= static_cast<std::int32_t>(kProperties.size())) {
      kit::SetLastError("there is no such property");
      return false;
    }
    const auto molecule = kit::ReadSdText(sdText);
    if (!molecule) return false;
    const Property& property = kProperties[static_cast<std::size_t>(propertyId)];
    return kit::CopyText(fmt::format("{:.2f}{}", property.calculate(*molecule), property.unit), output,
                         pe::kValueBufferSize);
  })
             ? 1
             : 0;
}

std::int32_t ValueBufferSizeEntry() { return pe::kValueBufferSize; }

const sys::ModuleEntryRecord kEntries[] = {
    {"PropertyList", pe::kPropertyListOrdinal, reinterpret_cast<sys::EntryPoint>(&PropertyListEntry)},
    {"CalculateProperty", pe::kCalculateOrdinal, reinterpret_cast<sys::EntryPoint>(&CalculateEntry)},
    {"ValueBufferSize", pe::kValueBufferSizeOrdinal, reinterpret_cast<sys::EntryPoint>(&ValueBufferSizeEntry)},
};

}  // extern "C"

}  // namespace
}  // namespace ventrolo::props_engine

VENTROLO_MODULE_ENTRIES(ventrolo::props_engine::kEntries)
