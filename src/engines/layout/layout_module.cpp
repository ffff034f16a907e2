#include "engines/layout/layout_module.h"

#include <atomic>
#include <memory>

#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "chem/convert/clean_dll.h"
#include "chem/molecule/coord_molecule.h"
#include "engines/layout/coordgen_layout.h"
#include "engines/layout/fitted_layout.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kLayoutEngineVersion = 1;
/// Whether the final force-field pass runs; "SetUseLibrary" switches it.
std::atomic<bool> gMinimise{true};

std::int32_t EngineVersion() { return kLayoutEngineVersion; }

/// The input block holds the molecule with its triples; the answer a point count and the points.
sys::GlobalHandle CleanBlock(sys::GlobalHandle input) {
  try {
    TGMStream in = TGMStream::CreateOnHandle(input);
    std::unique_ptr<T3DCoordMolecule> molecule = T3DCoordMolecule::CreateFromStream(in);
    const auto points = LayOutMolecule(*molecule, gMinimise);
    if (points.size() != static_cast<std::size_t>(molecule->Count())) return sys::GlobalHandle::None;
    TGMStream out(static_cast<std::uint32_t>(sizeof(std::int32_t) + points.size() * 2 * sizeof(float)), 0);
    out.WriteLong(static_cast<std::int32_t>(points.size()));
    for (const auto& [x, y] : points) {
      out.WriteSingle(x);
      out.WriteSingle(y);
    }
    return out.IsOK() ? out.Handle() : sys::GlobalHandle::None;
  } catch (const EQORException&) {
    return sys::GlobalHandle::None;
  }
}

std::int32_t SetUseLibrary(std::int32_t flag) {
  gMinimise = flag != 0;
  return 1;
}

}  // namespace

void RegisterLayoutEngine() {
  RegisterFittedLayoutEngine();
  sys::RegisterBuiltinModule(CleanLibraryName(),
                             {{"CleanVersion", kCleanVersionOrdinal, reinterpret_cast<sys::EntryPoint>(&EngineVersion)},
                              {"CleanMolecule", kCleanMoleculeOrdinal, reinterpret_cast<sys::EntryPoint>(&CleanBlock)},
                              {kSetUseLibraryEntry, 0, reinterpret_cast<sys::EntryPoint>(&SetUseLibrary)}});
}

}  // namespace ventrolo
