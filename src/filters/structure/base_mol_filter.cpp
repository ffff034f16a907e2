#include "filters/structure/base_mol_filter.h"

#include "base/resource_messages.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "editor/core/base_handler.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

TBaseMolFilter::TBaseMolFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, std::string mask,
                               TMolLocalHandler* localHandler)
    : TGrExpImpFilter(handler, flags, std::move(description), std::move(mask)), localHandler_(localHandler) {}

std::unique_ptr<TEdMol> TBaseMolFilter::ReadMolecule(const std::filesystem::path&, TPicture&, bool) { return nullptr; }

std::unique_ptr<TPageStruct> TBaseMolFilter::ImportPageFormat() const {
  const TGraphDocument* document = Handler() ? Handler()->Document() : nullptr;
  if (document && document->CurrentPageFormat()) return std::make_unique<TPageStruct>(*document->CurrentPageFormat());
  return MakeDefaultPageFormat();
}

void TellFileReadError(const std::filesystem::path& fileName, bool quiet) {
  if (!quiet) ShowFileReadError(fileName.string());
}

}  // namespace ventrolo
