#include "program/clipboard_content.h"

#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {
namespace {

/// The tag of the picture block: the one the stream commands use.
constexpr std::uint8_t kPictureBlockTag = 0;
constexpr std::string_view kMolfileEnd = "M  END";

}  // namespace

void WritePictureBlock(TPicture& picture, TBaseStream& stream) {
  stream.BeginWriteBlock(kPictureBlockTag);
  picture.Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TPicture> PictureFromText(std::string_view text, TPicture& page) {
  if (text.find(kMolfileEnd) == std::string_view::npos) return nullptr;
  auto picture = std::make_unique<TPicture>(page.Owner(), page.Resolution());
  TMemStream stream(text);
  std::unique_ptr<TEdMol> mol = ReadEdMolMolfileStream(stream, *picture, false);
  if (!mol || picture->Insert(std::move(mol)) == nullptr) return nullptr;
  // A molfile without coordinates is drawn anew, as its import draws it.
  LayOutCollapsedMolecules(*picture);
  // The molfile's coordinates come in its own length unit: the structure takes the page's bond length, and
  // its labels and double bonds, placed at the file's scale, are placed again at the page's.
  ScalePictureMolecules(*picture, static_cast<float>(DefaultBondLength(0.0f)));
  ForEachMoleculeDeep(*picture, [](TEdMol& mol) { mol.RecalcGeometry(); });
  return picture;
}

}  // namespace ventrolo
