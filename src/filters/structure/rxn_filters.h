// The reaction file filters: a reaction file imports as a row of structures, plus signs and an arrow;
// the reaction scheme of the exported picture is written as a reaction file, V2000 or V3000.
#pragma once

#include <span>

#include "base/geometry.h"
#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

class TTextFile;

class TBaseRXNFilter : public TBaseMolFilter {
 public:
  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// The row built from the file, at the page's left and top margins.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  /// False when the page holds no reaction scheme or the file was not written whole.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  bool CheckExport(std::string& lossText) override;
  virtual bool WriteReaction(std::span<TEdMol* const> reactants, std::span<TEdMol* const> products,
                             TTextFile& file) = 0;

  /// The scheme analysis needs reactants and products both.
  bool Strict = false;

 protected:
  TBaseRXNFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, TMolLocalHandler* local);
};

class TRXNFilter : public TBaseRXNFilter {
 public:
  TRXNFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  bool WriteReaction(std::span<TEdMol* const> reactants, std::span<TEdMol* const> products, TTextFile& file) override;
};

class TRXNFilter3000Export : public TBaseRXNFilter {
 public:
  TRXNFilter3000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  bool WriteReaction(std::span<TEdMol* const> reactants, std::span<TEdMol* const> products, TTextFile& file) override;
};

}  // namespace ventrolo
