#include "filters/document_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <system_error>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/prompt.h"
#include "base/safe_file_stream.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "edmol/bridge/export_checks.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/export_port.h"
#include "filters/framework/filter_list.h"
#include "filters/pdf/pdf_processor.h"
#include "filters/structure/mol_filters.h"

namespace ventrolo {
namespace {

/// The record separator of SD files.
constexpr std::string_view kRecordEnd = "$$$$";
/// The most structures that one import puts on a page.
constexpr int kMaxImportedRecords = 1000;
constexpr std::string_view kLargeStructureCaption = "Structure Too Large for a Document";
/// How many places beside itself, in each direction, a paste tries before it stays where it is.
constexpr int kPasteSteps = 50;

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw EFail("{} is no file that can be read", path.string());
  TDosStream stream(path, FileOpenMode::Read);
  if (!stream.IsOK()) throw EFail("{} cannot be opened for reading", path.string());
  const std::int64_t size = stream.GetSize();
  std::string text(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  if (!text.empty()) stream.Read(text.data(), text.size());
  if (!stream.IsOK()) throw EFail("{} could not be read to its end", path.string());
  return text;
}

/// The records of an SD file; a molfile is one record.
std::vector<std::string_view> SplitRecords(std::string_view text) {
  std::vector<std::string_view> records;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(kRecordEnd, start);
    while (end != std::string_view::npos && end != 0 && text[end - 1] != '\n') end = text.find(kRecordEnd, end + 1);
    const std::string_view record =
        text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    if (record.find_first_not_of(" \t\r\n") != std::string_view::npos) records.push_back(record);
    if (end == std::string_view::npos) break;
    start = text.find('\n', end);
    if (start == std::string_view::npos) break;
    ++start;
  }
  return records;
}

/// A structure that the document's stored form cannot hold: its counts and atom numbers are 16-bit.
struct TOversizedStructure {
  std::int32_t Atoms = 0;
  std::int32_t Bonds = 0;
};

std::optional<TOversizedStructure> FindOversizedStructure(const TPicture& picture) {
  for (const TGraphObject* object : picture.Objects()) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    if (mol && (mol->Atoms().Count() > kMaxStoredEdMolItems || mol->Bonds().Count() > kMaxStoredEdMolItems))
      return TOversizedStructure{mol->Atoms().Count(), mol->Bonds().Count()};
  }
  return std::nullopt;
}

/// A structure too large for the document's stored form is told before anything is written.
void CheckStoredSizes(const TGraphDocument& document, const std::filesystem::path& path) {
  for (std::int32_t index = 0; index < document.PageCount(); ++index) {
    const TPicture* picture = document.GetPagePicture(index);
    if (!picture) continue;
    const std::optional<TOversizedStructure> large = FindOversizedStructure(*picture);
    if (!large) continue;
    throw EFail(
        "{} was not written: page {} holds a structure of {} atoms and {} bonds, and a structure in a document "
        "holds at most {} atoms and {} bonds; the file on the disk was left as it was",
        path.string(), index + 1, large->Atoms, large->Bonds, kMaxStoredEdMolItems, kMaxStoredEdMolItems);
  }
}

/// Tells, as the structures come in, that one of them will not fit a saved document, so that the user does
/// not learn it first when the work is to be saved.
void WarnOfOversizedImport(const TPicture& picture, const std::filesystem::path& path) {
  const std::optional<TOversizedStructure> large = FindOversizedStructure(picture);
  if (!large) return;
  MessageBoxFunc(WindowRef(),
                 fmt::format("{} holds a structure of {} atoms and {} bonds. It was read, but a structure in a "
                             "document holds at most {} atoms and {} bonds: it can be exported as a molfile or "
                             "another format, and the document cannot be saved while it holds it.",
                             path.string(), large->Atoms, large->Bonds, kMaxStoredEdMolItems, kMaxStoredEdMolItems),
                 kLargeStructureCaption, mb::kOk | mb::kIconWarning);
}

/// Structures store their bonds as last drawn. Drawing every page once more on a port that measures as exports
/// do makes what is stored the same whatever the screen showed, printed or exported before the save, so that
/// the window and a macro write the same bytes for the same document.
void DrawForStoring(TGraphDocument& document) {
  TBaseExportPort port;
  for (std::int32_t index = 0; index < document.PageCount(); ++index) {
    if (TPicture* picture = document.GetPagePicture(index)) picture->Paint(port);
  }
  if (document.ExtraPage().Picture().ObjectCount() > 0) document.ExtraPage().Picture().Paint(port);
}

void CloseSaved(TSafeFileStream& stream) {
  if (!stream.Close()) throw EFail("{}", stream.FailureText());
}

/// The importing filter of the file's extension; EFail when none reads it.
TGrExpImpFilter* ImportingFilterOf(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw EFail("{} is no file that can be read", path.string());
  const std::vector<TGrExpImpFilter*> importers = FiltersWithFlag(FilterList(), kFilterImports);
  TGrExpImpFilter* filter = FindFilterByExtension(importers, path);
  if (!filter) throw EFail("{} is of a kind that this program cannot read", path.string());
  return filter;
}

}  // namespace

std::unique_ptr<TPicture> ImportWithFilter(const std::filesystem::path& path) {
  if (FileKindOf(path) == TFileKind::Molfile) {
    auto picture = std::make_unique<TPicture>(nullptr, kPageResolution);
    ImportMolfile(path, *picture);
    WarnOfOversizedImport(*picture, path);
    return picture;
  }
  TGrExpImpFilter* filter = ImportingFilterOf(path);
  std::unique_ptr<TPicture> picture = filter->ImportObject(path);
  if (!picture || picture->ObjectCount() == 0) {
    throw EFail("{} could not be read as {}", path.string(), filter->Description());
  }
  WarnOfOversizedImport(*picture, path);
  return picture;
}

TFileKind FileKindOf(const std::filesystem::path& path) {
  const std::string extension = LowerExtension(path);
  if (extension == ".vt2") return TFileKind::Document;
  if (extension == ".mol" || extension == ".sdf" || extension == ".sd") return TFileKind::Molfile;
  if (extension == ".pdf") return TFileKind::Pdf;
  return TFileKind::Unknown;
}

int ImportMolfile(const std::filesystem::path& path, TPicture& picture) {
  const std::string text = ReadWholeFile(path);
  // The structures come in the file's unit; they are brought to page units together, on a scratch page.
  TPicture scratch(picture.Owner(), picture.Resolution());
  for (const std::string_view record : SplitRecords(text)) {
    if (scratch.ObjectCount() == kMaxImportedRecords) break;
    TMemStream stream(record);
    if (std::unique_ptr<TEdMol> mol = ReadEdMolMolfileStream(stream, scratch, false)) scratch.Insert(std::move(mol));
  }
  const int added = scratch.ObjectCount();
  if (added == 0) throw EFail("{} holds no structure that can be read", path.string());
  ResizeOnImport(scratch, true, false);
  LayOutCollapsedMolecules(scratch);
  const TPageStruct* format = picture.Owner() != nullptr ? picture.Owner()->CurrentPageFormat() : nullptr;
  ArrangeInRows(scratch, format);
  ShrinkOntoPage(scratch, format);
  picture.AddPicture(scratch);
  return added;
}

namespace {
TContentDocumentReader contentReader = nullptr;
}  // namespace

void SetContentDocumentReader(TContentDocumentReader reader) { contentReader = reader; }

std::unique_ptr<TGraphDocument> ReadDocumentFile(const std::filesystem::path& path) {
  if (contentReader) {
    if (std::unique_ptr<TGraphDocument> document = contentReader(path)) return document;
  }
  switch (FileKindOf(path)) {
    case TFileKind::Molfile: {
      std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed(path.filename().string());
      ImportMolfile(path, *document->CurrentPicture());
      WarnOfOversizedImport(*document->CurrentPicture(), path);
      document->SetModified(false);
      return document;
    }
    case TFileKind::Pdf:
      throw EFail("{} is a PDF file, which this program writes but cannot read", path.string());
    case TFileKind::Unknown: {
      TGrExpImpFilter* filter = ImportingFilterOf(path);
      std::unique_ptr<TGraphDocument> document = filter->ImportDocument(path);
      if (!document) throw EFail("{} could not be read as {}", path.string(), filter->Description());
      for (std::int32_t index = 0; index < document->PageCount(); ++index)
        if (const TPicture* picture = document->GetPagePicture(index)) WarnOfOversizedImport(*picture, path);
      document->SetModified(false);
      return document;
    }
    default:
      break;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw EFail("{} is no file that can be read", path.string());
  TDosStream stream(path, FileOpenMode::Read);
  if (!stream.IsOK()) throw EFail("{} cannot be opened for reading", path.string());
  std::unique_ptr<TGraphDocument> document = TGraphDocument::Load(path.filename().string(), stream);
  if (!document) throw EFail("{} holds no document of this program", path.string());
  document->SetFileName(path.string());
  document->SetModified(false);
  return document;
}

void PlaceBesideContent(TPicture& imported, const TPicture& page, std::int32_t pageRight) {
  if (page.ObjectCount() == 0 || imported.ObjectCount() == 0) return;
  const TRect content = page.GetBoundsRect();
  const TRect incoming = imported.GetBoundsRect();
  const float beside = static_cast<float>(content.Right) + kImportGap;
  if (beside + static_cast<float>(incoming.Width()) <= static_cast<float>(pageRight)) {
    MoveAll(imported, beside - static_cast<float>(incoming.Left), static_cast<float>(content.Top - incoming.Top));
  } else {
    MoveAll(imported, static_cast<float>(content.Left - incoming.Left),
            static_cast<float>(content.Bottom) + kImportGap - static_cast<float>(incoming.Top));
  }
}

namespace {

/// Objects whose heights overlap, directly or through others, stand in one row and go on one page together.
struct TImportRow {
  std::vector<std::int32_t> Objects;
  TRect Bounds;
};

std::vector<TImportRow> RowsOf(const TPicture& picture) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(picture.ObjectCount()));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&picture](std::int32_t a, std::int32_t b) {
    return picture.GetObject(a)->GetBoundsRect().Top < picture.GetObject(b)->GetBoundsRect().Top;
  });
  std::vector<TImportRow> rows;
  for (const std::int32_t index : order) {
    const TRect bounds = picture.GetObject(index)->GetBoundsRect();
    if (!rows.empty() && bounds.Top < rows.back().Bounds.Bottom) {
      UnionRectangles(rows.back().Bounds, bounds);
    } else {
      rows.push_back({{}, bounds});
    }
    rows.back().Objects.push_back(index);
  }
  return rows;
}

/// A copy of the picture that keeps the listed objects only.
std::unique_ptr<TPicture> PartOf(TPicture& picture, const std::vector<std::int32_t>& kept) {
  auto part = std::make_unique<TPicture>(picture.Owner(), picture.Resolution());
  part->AddPicture(picture);
  if (part->ObjectCount() != picture.ObjectCount()) return part;  // transfer merged objects: keep them whole
  for (std::int32_t index = part->ObjectCount() - 1; index >= 0; --index) {
    if (std::find(kept.begin(), kept.end(), index) == kept.end()) part->FreeObjectAt(index);
  }
  return part;
}

}  // namespace

std::vector<std::unique_ptr<TPicture>> FlowOntoPages(TPicture& imported, const TPicture& page,
                                                     const TPageStruct& format) {
  std::vector<std::unique_ptr<TPicture>> parts;
  if (imported.ObjectCount() == 0) return parts;
  PlaceBesideContent(imported, page, format.pageWidth - format.marginRight);
  const std::int32_t bottom = format.pageHeight - format.marginBottom;
  const std::int32_t right = format.pageWidth - format.marginRight;

  // Rows are gathered into one part per page: the first on the page shown, below what it holds, the others
  // each from the import origin of a new page.
  std::vector<std::vector<std::int32_t>> pages(1);
  float shift = 0;  // how far up the current part's rows move on their page
  bool pageHoldsSome = page.ObjectCount() > 0;
  for (const TImportRow& row : RowsOf(imported)) {
    const bool fitsHere =
        static_cast<float>(row.Bounds.Bottom) - shift <= static_cast<float>(bottom) && row.Bounds.Right <= right;
    if (!fitsHere && (pageHoldsSome || !pages.back().empty())) {
      pages.emplace_back();
      shift = static_cast<float>(row.Bounds.Top) - kImportOrigin;
    }
    pages.back().insert(pages.back().end(), row.Objects.begin(), row.Objects.end());
    pageHoldsSome = true;
  }

  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages.size() == 1) {
      parts.push_back(std::make_unique<TPicture>(imported.Owner(), imported.Resolution()));
      parts.back()->AddPicture(imported);
    } else {
      parts.push_back(PartOf(imported, pages[i]));
    }
    TPicture& part = *parts.back();
    if (part.ObjectCount() == 0) continue;
    const TRect bounds = part.GetBoundsRect();
    const bool onShownPage = i == 0;
    if (!onShownPage) MoveAll(part, 0, kImportOrigin - static_cast<float>(bounds.Top));
    // A part that does not fit its page is one drawing larger than a page: it is shrunk onto the page from
    // the import origin. Rows placed below what the shown page holds always fit there.
    const TRect placed = part.GetBoundsRect();
    if (placed.Bottom <= bottom && placed.Right <= right) continue;
    MoveToPageOrigin(part);
    ShrinkOntoPage(part, &format);
  }
  imported.FreeAll();
  return parts;
}

void PlacePasted(TPicture& pasted, const TPicture& page, const TRect& visible, float step) {
  if (pasted.ObjectCount() == 0) return;
  const auto seen = [&visible](const TRect& r) {
    return visible.IsEmpty() ||
           (r.Left >= visible.Left && r.Top >= visible.Top && r.Right <= visible.Right && r.Bottom <= visible.Bottom);
  };
  const TRect bounds = pasted.GetBoundsRect();
  if (!seen(bounds)) {
    // Centred in the view; one larger than the view begins at its top left corner.
    const float left = bounds.Width() > visible.Width() ? static_cast<float>(visible.Left)
                                                        : static_cast<float>(visible.Left) +
                                                              static_cast<float>(visible.Width() - bounds.Width()) / 2;
    const float top =
        bounds.Height() > visible.Height()
            ? static_cast<float>(visible.Top)
            : static_cast<float>(visible.Top) + static_cast<float>(visible.Height() - bounds.Height()) / 2;
    MoveAll(pasted, left - static_cast<float>(bounds.Left), top - static_cast<float>(bounds.Top));
  }
  // A paste that lands on what the page holds (a copy over its original, over an earlier paste) goes beside
  // it, a step apart, at the first place where it covers nothing: to the right while that stays in view, else
  // below, else to the right out of view. So no bond hides under another and the copy is seen at once.
  const auto isFree = [&page](const TRect& place) {
    for (const TGraphObject* object : page.Objects()) {
      if (!IntersectRect(object->GetBoundsRect(), place).IsEmpty()) return false;
    }
    return true;
  };
  const TRect at = pasted.GetBoundsRect();
  if (isFree(at)) return;
  const auto shifted = [&at](float dx, float dy) {
    return TRect{static_cast<std::int32_t>(static_cast<float>(at.Left) + dx),
                 static_cast<std::int32_t>(static_cast<float>(at.Top) + dy),
                 static_cast<std::int32_t>(static_cast<float>(at.Right) + dx),
                 static_cast<std::int32_t>(static_cast<float>(at.Bottom) + dy)};
  };
  const float across = static_cast<float>(at.Width()) + step;
  const float down = static_cast<float>(at.Height()) + step;
  const auto firstFree = [&](float dx, float dy, bool inViewOnly) -> std::optional<TRPoint> {
    for (int k = 1; k <= kPasteSteps; ++k) {
      const TRect place = shifted(dx * static_cast<float>(k), dy * static_cast<float>(k));
      if (inViewOnly && !seen(place)) return std::nullopt;
      if (isFree(place)) return TRPoint{dx * static_cast<float>(k), dy * static_cast<float>(k)};
    }
    return std::nullopt;
  };
  std::optional<TRPoint> offset = firstFree(across, 0, true);
  if (!offset) offset = firstFree(0, down, true);
  if (!offset) offset = firstFree(across, 0, false);
  if (offset) MoveAll(pasted, offset->X, offset->Y);
}

void WriteDocumentFile(TGraphDocument& document, const std::filesystem::path& path) {
  // Storing marks the document as saved; the mark comes back when the file could not be put in place.
  const bool modified = document.Modified();
  CheckStoredSizes(document, path);
  try {
    DrawForStoring(document);
    TSafeFileStream stream(path);
    if (!stream.IsOK()) throw EFail("{}", stream.FailureText());
    if (!document.SaveToStream(path.filename().string(), stream)) {
      throw EFail("{}", stream.FailureText());
    }
    CloseSaved(stream);
  } catch (...) {
    document.SetModified(modified);
    throw;
  }
}

TGrExpImpFilter& ExportingFilterFor(const std::filesystem::path& path, std::string_view description) {
  const std::vector<TGrExpImpFilter*> exporters = FiltersWithFlag(FilterList(), kFilterExports);
  if (!description.empty()) {
    for (TGrExpImpFilter* filter : exporters) {
      if (filter->Description() == description) return *filter;
    }
  }
  TGrExpImpFilter* filter = FindFilterByExtension(exporters, path);
  if (!filter) throw EFail("{} is of a kind that this program cannot write", path.string());
  return *filter;
}

void ExportThroughFilter(TGrExpImpFilter& filter, TGraphDocument& document, const std::filesystem::path& path,
                         TExportOptions options) {
  if (!filter.Export(path, &document, options)) {
    throw EFail("{} could not be written as {}", path.string(), filter.Description());
  }
}

void ExportMolfile(TPicture& picture, const std::filesystem::path& path) {
  TSafeFileStream stream(path);
  if (!stream.IsOK()) throw EFail("{}", stream.FailureText());
  if (!WritePictureMolfile(picture, stream, {}))
    throw EFail("the page holds no structure to write to {}", path.string());
  CloseSaved(stream);
}

bool ExportMolfileAsking(TPicture& picture, const std::filesystem::path& path) {
  TMolfileExportTarget target(picture);
  std::string why;
  // The questions come on top of the plain export, which writes a structure of any size.
  if (!ConfirmMolfileExport(target, kMolFormatWord, {.interactive = true, .allowV3000 = true}, why)) return false;
  ExportMolfile(*target.picture, path);
  return true;
}

void ExportPdf(TGraphDocument& document, const std::filesystem::path& path) {
  TSafeFileStream stream(path);
  if (!stream.IsOK()) throw EFail("{}", stream.FailureText());
  if (!WritePDFDocument(stream, document, path.filename().string(), false)) {
    throw EFail("the PDF file {} could not be made", path.string());
  }
  CloseSaved(stream);
}

}  // namespace ventrolo
