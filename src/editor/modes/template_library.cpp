#include "editor/modes/template_library.h"

#include "base/mem_stream.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_mol.h"
#include "system/resources.h"

namespace ventrolo {

std::unique_ptr<TEdMol> LoadTemplate(std::string_view name, TPicture& picture) {
  const std::optional<std::string_view> bytes = sys::FindResource(kTemplateResourceType, name);
  if (!bytes) return nullptr;
  TFixedMemStream stream(bytes->data(), static_cast<std::int64_t>(bytes->size()));
  std::unique_ptr<TEdMol> mol = ReadEdMolMolfileStream(stream, picture, false);
  if (mol == nullptr) return nullptr;
  ScaleEdMolToDefault(*mol, true);
  return mol;
}

}  // namespace ventrolo
