// Reading and writing the program's files: its own documents, and molfiles and SD files as one page of
// structures; exports of the current page as a molfile and of the document as a PDF. Every writer goes
// beside the target and replaces it only when the whole file was written, so a failed save keeps the old
// file. Each failure raises EFail with a sentence that names the file and says why.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TGraphDocument;
class TPageStruct;
class TPicture;

/// What the extension of a path says the file holds.
enum class TFileKind : std::uint8_t { Document, Molfile, Pdf, Unknown };

TFileKind FileKindOf(const std::filesystem::path& path);

/// Reads a file when it holds a document known by its content, whatever its name says (the store's documents
/// are); answers null for any other file. The layer that reads such documents plugs its reader in at start-up.
using TContentDocumentReader = std::unique_ptr<TGraphDocument> (*)(const std::filesystem::path& path);
void SetContentDocumentReader(TContentDocumentReader reader);

/// A document read from one of our own files, made of the structures of a molfile or SD file, or read by
/// the exchange filter of the file's extension.
std::unique_ptr<TGraphDocument> ReadDocumentFile(const std::filesystem::path& path);
/// Reads the structures of a molfile or SD file onto the picture; answers how many were added.
int ImportMolfile(const std::filesystem::path& path, TPicture& picture);

/// Moves what an import brings so that it stands to the right of what the page holds, or below it when the
/// page ends before that; nothing moves on an empty page.
void PlaceBesideContent(TPicture& imported, const TPicture& page, std::int32_t pageRight);

/// What an import brings, split into the parts that go on the page shown (the first, empty when nothing more
/// fits there) and on one new page each after it. It stands beside or below what the page holds
/// (PlaceBesideContent); objects stacked down past the bottom margin flow on to further pages, each page's
/// part from the import origin down; a part larger than a page is shrunk onto it, as an opened drawing is.
/// The imported picture is left empty.
std::vector<std::unique_ptr<TPicture>> FlowOntoPages(TPicture& imported, const TPicture& page,
                                                     const TPageStruct& format);

/// Moves what a paste brings into the visible page area (centred there) when it lies outside it; when it would
/// cover an object of the page (a copy its original) it then goes beside, a step apart, where it covers nothing.
void PlacePasted(TPicture& pasted, const TPicture& page, const TRect& visible, float step);

void WriteDocumentFile(TGraphDocument& document, const std::filesystem::path& path);
/// What the importing filter of the file's extension reads, on a picture; EFail when no filter reads it.
std::unique_ptr<TPicture> ImportWithFilter(const std::filesystem::path& path);

/// The exporting filter of that description, else the one of the file's extension; EFail when none writes it.
TGrExpImpFilter& ExportingFilterFor(const std::filesystem::path& path, std::string_view description = {});
/// The document through the filter; EFail, naming the file and the format, when it was not written. A quiet
/// export asks nothing: it writes what the format keeps.
void ExportThroughFilter(TGrExpImpFilter& filter, TGraphDocument& document, const std::filesystem::path& path,
                         TExportOptions options);

/// Every structure of the picture as one molfile.
void ExportMolfile(TPicture& picture, const std::filesystem::path& path);
/// The same after the questions of a molfile export (the groups that labels stand for drawn out on a copy,
/// coordinate bonds, atom numbers, polymer labels), as the molfile filters ask them; false when the user
/// declined and nothing was written.
bool ExportMolfileAsking(TPicture& picture, const std::filesystem::path& path);
void ExportPdf(TGraphDocument& document, const std::filesystem::path& path);

}  // namespace ventrolo
