// The filter of metafile pictures: a placeable or plain 16-bit metafile is imported as editable graphic
// objects (grouped when there are several), and the current page is exported as a placeable metafile at
// 300 units per inch.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TLocalHandler;
class TPageStruct;

/// The 22-byte placeable header of a picture of the size, 300 units per inch, with its checksum.
std::vector<std::uint8_t> PlaceableHeader(std::int16_t right, std::int16_t bottom);

/// The objects of a metafile file, placed at the page format's left and top margins; null when the file
/// cannot be read or holds no drawing. A plain metafile takes the size of the page format.
std::unique_ptr<TPicture> ReadMetafileFile(const TPageStruct& pageFormat, const std::filesystem::path& fileName);
/// The same for a file's bytes.
std::unique_ptr<TPicture> ReadMetafileBytes(const TPageStruct& pageFormat, std::span<const std::uint8_t> bytes);

class TWindMetafileFilter : public TGrExpImpFilter {
 public:
  /// The local handler (not owned) receives an imported object.
  explicit TWindMetafileFilter(TGrBaseHandler* handler = nullptr, TLocalHandler* localHandler = nullptr);

  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// One object: the group of all objects read, or the single one; null, after a warning unless quiet,
  /// when the file yields none.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  /// False when no metafile was recorded, a coordinate did not fit the format, or the file was not written
  /// whole; an existing file then stays as it was.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;

  TLocalHandler* LocalHandler() const { return localHandler_; }
  /// Without messages (imports from scripts).
  bool QuietImport = false;

 private:
  TLocalHandler* localHandler_;
};

}  // namespace ventrolo
