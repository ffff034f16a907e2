#include "filters/pdf/pdf_mol_data.h"

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/convert/ed_molecule.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/bridge/conversion_options.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kMolDataTag = 0;
// The block's 32-bit length and its tag come before the count.
constexpr std::int64_t kCountOffset = 5;

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildMolData(const TPicture& picture) {
  TMemStream stream;
  stream.BeginWriteBlock(kMolDataTag);
  stream.WriteLong(0);
  std::int32_t count = 0;
  ForEachObjectDeep(picture.Objects(), [&](TGraphObject& object) {
    auto* mol = dynamic_cast<TEdMol*>(&object);
    if (!mol) return;
    mol->RebuildNeighbours();
    std::unique_ptr<TEdMolecule> molecule;
    try {
      const TConversionOptionsScope options(conversion_option::kAromaticDetection);
      molecule = CreateEdMoleculeFromEdMol(*mol, {.perceive = true, .allowQuery = false});
    } catch (const EQORException&) {
      // A structure that does not convert stays drawn on the page but is not carried.
      return;
    }
    if (!molecule) return;
    stream.BeginWriteBlock(kMolDataTag);
    molecule->WriteToStream(stream);
    stream.EndWriteBlock();
    ++count;
  });
  stream.EndWriteBlock();
  if (count == 0 || !stream.IsOK()) return std::nullopt;
  const std::int64_t end = stream.GetPos();
  stream.SeekTo(kCountOffset);
  stream.WriteLong(count);
  stream.SeekTo(end);
  const std::span<const std::uint8_t> bytes = stream.GetMemory();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ventrolo
