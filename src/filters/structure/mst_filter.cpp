#include "filters/structure/mst_filter.h"

#include <array>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/old_records.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMstDescription = "MST structure files (*.mst)";
constexpr std::string_view kMstMask = "*.mst";
constexpr std::size_t kMstBufferSize = 4096;
constexpr std::int32_t kScratchResolution = 300;
static_assert(kMstLongHeader.size() == 29);

/// The text of a header field up to its first zero byte.
std::string_view UpToZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

/// Reads the header and the skipped fields; false when neither header is there.
bool ReadMstHeader(TBaseStream& stream) {
  std::array<char, kMstLongHeader.size()> header{};
  stream.Read(header.data(), kMstShortHeader.size());
  if (!stream.IsOK()) return false;
  const std::string_view first(header.data(), kMstShortHeader.size());
  if (UpToZero(first) != UpToZero(kMstShortHeader)) {
    stream.Read(header.data() + kMstShortHeader.size(), header.size() - kMstShortHeader.size());
    if (!stream.IsOK() || UpToZero(std::string_view(header.data(), header.size())) != UpToZero(kMstLongHeader))
      return false;
  }
  stream.ReadByte();
  stream.ReadWord();
  return stream.IsOK();
}

}  // namespace

TMstFilter::TMstFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler)
    : TBaseMolFilter(handler, kFilterImports, std::string(kMstDescription), std::string(kMstMask), localHandler) {}

std::unique_ptr<TEdMol> TMstFilter::ReadMolecule(const std::filesystem::path& fileName, TPicture& picture,
                                                 bool showErrors) {
  std::unique_ptr<TEdMol> mol;
  bool whole = false;
  {
    TBufStream in(fileName, FileOpenMode::Read, kMstBufferSize);
    if (in.IsOK() && ReadMstHeader(in)) {
      try {
        mol = EdMolFromOldRecords(in, picture);
        whole = mol && in.IsOK();
      } catch (const EQORException&) {
        mol.reset();
      }
    }
  }
  if (!whole) TellFileReadError(fileName, !showErrors || QuietImport);
  return mol;
}

void TMstFilter::ImportInto(const std::filesystem::path& fileName) {
  TMolLocalHandler* local = LocalHandler();
  if (!Handler() || !local || !Handler()->Document()) return;
  Handler()->SetLocalHandler(local);
  TPicture scratch(nullptr, kScratchResolution);
  std::unique_ptr<TEdMol> mol = ReadMolecule(fileName, scratch, true);
  if (!mol) return;
  TEdMol* placed = mol.release()->InsertIntoPicture(scratch, -1);
  ResizeOnImport(scratch, true, !QuietImport);
  local->PlaceMoleculeCopy(placed);
}

std::unique_ptr<TPicture> TMstFilter::ImportObject(const std::filesystem::path& fileName) {
  auto picture = std::make_unique<TPicture>(nullptr, kScratchResolution);
  std::unique_ptr<TEdMol> mol = ReadMolecule(fileName, *picture, true);
  if (!mol) return nullptr;
  mol.release()->InsertIntoPicture(*picture, -1);
  ResizeOnImport(*picture, true, !QuietImport);
  return picture;
}

}  // namespace ventrolo
