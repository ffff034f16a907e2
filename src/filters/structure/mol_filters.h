// The molfile filters: one imports molfiles, one writes the V2000 form and one the V3000 form. All the
// molecules of the exported picture go into one molfile.
#pragma once

#include <string_view>

#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

/// The format's name in the export questions and in the keys of their remembered answers.
inline constexpr std::string_view kMolFormatWord = "Mol";

class TMolFilter : public TBaseMolFilter {
 public:
  /// Places the structure of the file on the view's page.
  void ImportInto(const std::filesystem::path& fileName) override;
  /// A new picture with the structure centred across the page, 40 units below its top margin.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  bool CheckExport(std::string& lossText) override;
  std::unique_ptr<TEdMol> ReadMolecule(const std::filesystem::path& fileName, TPicture& picture,
                                       bool showErrors) override;

 protected:
  using TBaseMolFilter::TBaseMolFilter;
};

class TMolFilterImport : public TMolFilter {
 public:
  TMolFilterImport(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  std::uint8_t GetImportKind() override { return kImportStructure; }
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportNone; }
};

class TMolFilter2000Export : public TMolFilter {
 public:
  TMolFilter2000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  std::uint8_t GetImportKind() override { return kImportNone; }
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
};

class TMolFilter3000 : public TBaseMolFilter {
 public:
  TMolFilter3000(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  bool CheckExport(std::string& lossText) override;
};

/// The molfile checks of the filter's export handler: a copy that they had to make becomes the picture
/// to write.
bool CheckMolfileExport(TGrExpImpFilter& filter, std::string_view formatName, bool v3000, std::string& lossText);
/// The picture of the filter's export handler written as one molfile; false when it was not written whole.
bool ExportPictureMolfile(TGrExpImpFilter& filter, const std::filesystem::path& fileName, bool v3000);

}  // namespace ventrolo
