// The 3D optimiser: an embedding by distance geometry with torsion preferences (ETKDG, a fixed seed), then
// the MMFF94 force field, both bounded. The atoms that came in keep their numbers; the hydrogens the
// structure lacks are added after them. A structure that cannot be embedded is refused and its block left
// as it was; one that the force field has no parameters for keeps its embedded coordinates.

#include <GraphMol/DistGeomHelpers/Embedder.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/ForceFieldHelpers/MMFF/AtomTyper.h>
#include <GraphMol/ForceFieldHelpers/MMFF/MMFF.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/optimize3d/optimizer_entries.h"
#include "engines/kit/kit_molecule.h"
#include "engines/kit/module_exports.h"

namespace ventrolo::optimizer_engine {
namespace {

namespace oe = optimizer_entries;

constexpr std::int32_t kVersion = 1;

// The global memory stream's header, as the program lays it out.
constexpr std::size_t kHeaderSize = 22;
constexpr std::uint16_t kStreamMarker = 0xF102;
constexpr std::size_t kCapacityAt = 2;
constexpr std::size_t kSizeAt = 10;
constexpr std::size_t kPositionAt = 14;
constexpr std::size_t kLimitAt = 18;

const sys::ModuleHostServices* host = nullptr;

std::uint32_t Field(const unsigned char* header, std::size_t at) {
  return static_cast<std::uint32_t>(header[at]) | static_cast<std::uint32_t>(header[at + 1]) << 8 |
         static_cast<std::uint32_t>(header[at + 2]) << 16 | static_cast<std::uint32_t>(header[at + 3]) << 24;
}

void SetField(unsigned char* header, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

/// The SD text that the block holds; false when it is no stream block.
bool ReadBlock(std::uintptr_t block, std::string& text) {
  unsigned char* data = host->lock_block(block);
  if (!data) return false;
  const std::size_t blockSize = host->block_size(block);
  bool valid = blockSize >= kHeaderSize && (data[0] | data[1] << 8) == kStreamMarker;
  if (valid) {
    const std::uint32_t capacity = Field(data, kCapacityAt);
    const std::uint32_t size = Field(data, kSizeAt);
    valid = size <= capacity && kHeaderSize + capacity <= blockSize;
    if (valid) text.assign(reinterpret_cast<const char*>(data + kHeaderSize), size);
  }
  host->unlock_block(block);
  return valid;
}

/// Rewrites the block's data with the text, growing the block when it must.
bool WriteBlock(std::uintptr_t block, const std::string& text) {
  unsigned char* data = host->lock_block(block);
  if (!data) return false;
  const std::uint32_t capacity = Field(data, kCapacityAt);
  const std::uint32_t limit = Field(data, kLimitAt);
  host->unlock_block(block);
  if (limit != 0 && text.size() > limit) return false;
  if (text.size() > capacity && !host->resize_block(block, kHeaderSize + text.size())) return false;
  data = host->lock_block(block);
  if (!data) return false;
  if (text.size() > capacity) SetField(data, kCapacityAt, static_cast<std::uint32_t>(text.size()));
  std::memcpy(data + kHeaderSize, text.data(), text.size());
  SetField(data, kSizeAt, static_cast<std::uint32_t>(text.size()));
  SetField(data, kPositionAt, 0);
  host->unlock_block(block);
  return true;
}

/// The optimised structure as a molfile; empty with the last error set when it cannot be embedded.
std::string Optimise(const std::string& sdText) {
  auto molecule = kit::ReadSdText(sdText.c_str(), /*keepHydrogens=*/true);
  if (!molecule) return {};
  RDKit::MolOps::addHs(*molecule);
  RDKit::DGeomHelpers::EmbedParameters parameters = RDKit::DGeomHelpers::ETKDGv3;
  parameters.randomSeed = oe::kEmbeddingSeed;
  parameters.useRandomCoords = true;
  if (RDKit::DGeomHelpers::EmbedMolecule(*molecule, parameters) < 0) {
    kit::SetLastError("no 3D coordinates could be found for the structure");
    return {};
  }
  if (RDKit::MMFF::MMFFMolProperties(*molecule).isValid()) {
    RDKit::MMFF::MMFFOptimizeMolecule(*molecule, oe::kMaxIterations);
  }
  return kit::WriteMolText(*molecule);
}

extern "C" {

std::int32_t GetVersion() { return kVersion; }

std::uint8_t GetLastError(char* buffer, std::int32_t size) { return kit::CopyLastError(buffer, size); }

std::uint8_t MolOptimize3D(std::uintptr_t block, std::uintptr_t) {
  return kit::Guarded([&] {
    if (!host) {
      kit::SetLastError("the optimiser was loaded without the program's memory blocks");
      return false;
    }
    std::string text;
    if (!ReadBlock(block, text)) {
      kit::SetLastError("the block holds no structure");
      return false;
    }
    const std::string optimised = Optimise(text);
    if (optimised.empty()) return false;
    if (!WriteBlock(block, optimised + "$$$$\n")) {
      kit::SetLastError("the block cannot take the optimised structure");
      return false;
    }
    return true;
  })
             ? 1
             : 0;
}

std::uint8_t MolOptimize3D_File_File(const char* inPath, const char* outPath) {
  return kit::Guarded([&] {
    if (!inPath || !outPath) return false;
    std::ifstream in(inPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string optimised = Optimise(text.str());
    if (optimised.empty()) return false;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << optimised << "$$$$\n";
    return static_cast<bool>(out.flush());
  })
             ? 1
             : 0;
}

const sys::ModuleEntryRecord kEntries[] = {
    VENTROLO_ENTRY(GetVersion),
    VENTROLO_ENTRY(GetLastError),
    VENTROLO_ENTRY(MolOptimize3D),
    VENTROLO_ENTRY(MolOptimize3D_File_File),
};

}  // extern "C"

}  // namespace
}  // namespace ventrolo::optimizer_engine

VENTROLO_MODULE_ENTRIES(ventrolo::optimizer_engine::kEntries)

extern "C" __attribute__((visibility("default"))) void ventrolo_module_attach(
    const ventrolo::sys::ModuleHostServices* services) {
  if (services && services->version >= ventrolo::sys::kModuleHostServicesVersion) {
    ventrolo::optimizer_engine::host = services;
  }
}
