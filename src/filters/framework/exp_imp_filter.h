// The import and export filter: one object per file format that the program reads or writes. The filter
// list, the file dialogs and the export confirmation build on this class; a format overrides the operations
// it has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;
class TExportHandler;
class TGrBaseHandler;
class TGraphDocument;
class TPicture;

/// The flag bits of a filter.
enum TFilterFlags : std::uint8_t {
  kFilterExports = 1,
  kFilterImports = 2,
  /// Like kFilterImports, spares an export the question whether the format can be read back.
  kFilterReadsBack = 4,
};

/// What a filter imports.
enum TImportKind : std::uint8_t {
  kImportNone = 0,
  kImportStructure = 1,
  kImportDrawing = 2,
  kImportDocument = 3,
};

/// What a filter exports of a document.
enum TExportKind : std::uint8_t {
  kExportNone = 0,
  kExportPage = 1,
  kExportDocument = 2,
};

/// What the format keeps (ExportCaps).
enum TExportCaps : std::uint8_t {
  kKeepsAllPages = 1,
  kKeepsGraphics = 2,
};

struct TExportOptions {
  /// Decide without asking the user; also no write-error message.
  bool quiet = false;
  /// Only the objects selected in the editor.
  bool selectionOnly = false;
};

class TGrExpImpFilter : public TBaseObject {
 public:
  /// A filter tied to no editor.
  TGrExpImpFilter(std::uint8_t flags, std::string description, std::string mask);
  /// The filter of an editor: its selection can be exported alone. The handler is not owned.
  TGrExpImpFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, std::string mask);
  ~TGrExpImpFilter() override;

  std::uint8_t Flags() const { return flags_; }
  /// Several masks are separated by ";".
  const std::string& Mask() const { return mask_; }
  const std::string& Description() const { return description_; }
  std::uint8_t ExportCaps() const { return exportCaps_; }
  TGrBaseHandler* Handler() const { return handler_; }
  /// Chooses the picture of an export and confirms what the format loses.
  TExportHandler& ExportHandler() const { return *exportHandler_; }

  virtual std::uint8_t GetImportKind() { return kImportNone; }
  virtual void ImportInto(const std::filesystem::path& fileName);
  /// The picture read from the file, null when the filter reads none.
  virtual std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName);
  /// A new document holding what ImportObject read; null when nothing was read or no document could be made.
  virtual std::unique_ptr<TGraphDocument> ImportDocument(const std::filesystem::path& fileName);
  virtual std::uint8_t GetExportKind(const TGraphDocument& document, bool quiet);
  /// False for no document; a format that writes calls this first and writes only when it answered true.
  virtual bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options);
  virtual bool HasExportOptions() { return false; }
  /// The format's own options, in a dialog owned by the window.
  virtual void EditExportOptions(std::uint32_t ownerWindow);
  /// A format's own check before writing: false stops the export; lossText lists what it leaves out.
  virtual bool CheckExport(std::string& lossText);

 protected:
  void SetExportCaps(std::uint8_t caps) { exportCaps_ = caps; }
  /// A new document named after the file, with its first page; null when none can be made.
  static std::unique_ptr<TGraphDocument> NewImportDocument(const std::filesystem::path& fileName);
  /// Export, then the picture it chose written into the file's place by `write`; false when either fails
  /// or the file cannot be made.
  bool ExportPicture(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options,
                     const std::function<bool(TBaseStream& stream, TPicture& picture)>& write);

 private:
  TGrBaseHandler* handler_ = nullptr;
  std::unique_ptr<TExportHandler> exportHandler_;
  std::uint8_t flags_;
  std::string description_;
  std::string mask_;
  std::uint8_t exportCaps_ = 0;
};

}  // namespace ventrolo
