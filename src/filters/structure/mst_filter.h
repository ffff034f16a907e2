// The filter of the program's old binary structure files (MST): a header, then one molecule in the old
// atom, bond and separator records. Import only.
//
// Layout: 6 bytes "USSR" 0x1A 0x00, or the 29 bytes of kMstLongHeader; one byte and one 16-bit word that
// are skipped; the molecule records.
#pragma once

#include <string_view>

#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

inline constexpr std::string_view kMstShortHeader{"USSR\x1A\0", 6};
/// The other header that the format's later writers put first; exactly 29 bytes.
inline constexpr std::string_view kMstLongHeader = "QOR Structure File Version 2\x1A";

class TMstFilter : public TBaseMolFilter {
 public:
  TMstFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);

  std::uint8_t GetImportKind() override { return kImportStructure; }
  void ImportInto(const std::filesystem::path& fileName) override;
  /// A new picture with the structure where the file put it.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::unique_ptr<TEdMol> ReadMolecule(const std::filesystem::path& fileName, TPicture& picture,
                                       bool showErrors) override;
};

}  // namespace ventrolo
