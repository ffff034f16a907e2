#include <fmt/format.h>

#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/safe_file_stream.h"
#include "calc/clean/ext_clean_dll.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "commands.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/export_checks.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_reader.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "filters/cdx/cdx_filter.h"
#include "filters/document_file.h"
#include "filters/framework/filter_list.h"
#include "filters/framework/vt2_filter.h"
#include "filters/jcamp/jcamp_filter.h"
#include "filters/metafile/metafile_filter.h"
#include "filters/picture/picture_filters.h"
#include "filters/register_filters.h"
#include "filters/report_v1/report_filter.h"
#include "filters/structure/rxn_filters.h"
#include "json_line.h"
#include "program/spectroscopy_file.h"
#include "record_lines.h"
#include "spectra/register_spectra.h"
#include "store/register_store.h"

namespace ventrolo::probe {

namespace {

constexpr std::string_view kDocumentSuffix = ".vt2";
constexpr std::string_view kSDSuffixes[] = {".sdf", ".sd"};
constexpr std::string_view kFormatName = "MDL Molfile";
constexpr std::string_view kSDEndMark = "$$$$";

struct TConvertOptions {
  bool v3000 = false;
  /// Dots per inch of picture files; 0 keeps each filter's own.
  std::int32_t resolution = 0;
  /// Records go to drawn molecules through the molecule object and back, instead of the molfile bridges.
  bool throughMolecule = false;
};

bool IsDocument(const std::filesystem::path& path) { return path.extension() == kDocumentSuffix; }

/// The registered filter that exports files of the output's extension (for reactions the V3000 one when
/// asked); null when none does.
TGrExpImpFilter* ExportFilterFor(const std::filesystem::path& output, bool v3000 = false) {
  const std::vector<TGrExpImpFilter*> exporters = FiltersWithFlag(FilterList(), kFilterExports);
  TGrExpImpFilter* filter = FindFilterByExtension(exporters, output);
  if (v3000 && dynamic_cast<TBaseRXNFilter*>(filter)) {
    for (TGrExpImpFilter* other : exporters) {
      if (dynamic_cast<TRXNFilter3000Export*>(other)) return other;
    }
  }
  return filter;
}

/// The filter that imports structures or drawings from files of the input's extension; null when none does.
TGrExpImpFilter* DrawingImportFilterFor(const std::filesystem::path& input) {
  std::vector<TGrExpImpFilter*> importers;
  for (TGrExpImpFilter* filter : FiltersWithFlag(FilterList(), kFilterImports)) {
    const std::uint8_t kind = filter->GetImportKind();
    if (kind == kImportStructure || kind == kImportDrawing || kind == kImportDocument) importers.push_back(filter);
  }
  return FindFilterByExtension(importers, input);
}

std::unique_ptr<TGraphDocument> ImportDrawing(const std::filesystem::path& input, std::string& why) {
  TGrExpImpFilter* filter = DrawingImportFilterFor(input);
  if (auto* structures = dynamic_cast<TBaseMolFilter*>(filter)) structures->QuietImport = true;
  if (auto* drawings = dynamic_cast<TCDXFilter*>(filter)) drawings->QuietImport = true;
  if (auto* metafiles = dynamic_cast<TWindMetafileFilter*>(filter)) metafiles->QuietImport = true;
  if (auto* reports = dynamic_cast<TVentrolo10Filter*>(filter)) reports->QuietImport = true;
  std::unique_ptr<TGraphDocument> document = filter->ImportDocument(input);
  if (!document) why = fmt::format("{} cannot be read", input.string());
  return document;
}

std::unique_ptr<TGraphDocument> LoadDocument(const std::filesystem::path& input, std::string& why) {
  TVt2Filter filter;
  filter.QuietImport = true;
  std::unique_ptr<TGraphDocument> document = filter.ImportDocument(input);
  if (!document) why = fmt::format("{} cannot be read", input.string());
  return document;
}

/// The document of a vt2 file or of a drawing read through its import filter; null with the reason.
std::unique_ptr<TGraphDocument> ReadDrawingDocument(const std::filesystem::path& input, std::string& why) {
  return IsDocument(input) ? LoadDocument(input, why) : ImportDrawing(input, why);
}

/// The picture of page n, adding pages up to it.
TPicture& PagePicture(TGraphDocument& document, int n) {
  while (document.PageCount() <= n) document.Pages().AddPage(std::make_unique<TDocumentPage>(&document));
  return *document.GetPagePicture(n);
}

/// Every record of the molfile or SD file on a page of its own, in page units as an import brings it. A
/// record that cannot be read is told, leaves its page empty and is named in `why`; null when none reads.
/// The drawn molecule of a record, by the molfile reader or through the molecule object.
std::unique_ptr<TEdMol> ImportRecord(std::unique_ptr<TSDFRecord> record, TPicture& picture, TConvertOptions options) {
  if (!options.throughMolecule) return ReadEdMolFromMolFile(*record->Molfile, picture, false);
  std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
  std::unique_ptr<TEdMolecule> edMolecule = SDFMoleculeToEdMolecule(*molecule);
  return TExternEdMol::CreateWithExtras(*edMolecule, picture);
}

std::unique_ptr<TGraphDocument> ImportMolfiles(const std::filesystem::path& input, TConvertOptions options,
                                               std::string& why) {
  std::unique_ptr<TTextFile> in = TTextFile::OpenRead(input);
  if (in->IOResult() != TextIOResult::Ok) {
    why = TTextFile::CannotOpenText(input, *in);
    return nullptr;
  }
  auto document = TGraphDocument::CreateNamed(input.stem().string() + std::string(kDocumentSuffix));
  TSDFileReader reader(*in);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  int page = 0;
  int unread = 0;
  while (true) {
    const TSDFileReader::Result result = reader.Next(record, error);
    if (result == TSDFileReader::Result::End) break;
    if (page >= kMaxDocumentPages) {
      TellBadRecord(reader.RecordNumber(), "a document holds at most 10000 pages");
      ++unread;
      continue;
    }
    TPicture& picture = PagePicture(*document, page++);
    if (result == TSDFileReader::Result::Bad) {
      TellBadRecord(reader.RecordNumber(), error);
      ++unread;
      continue;
    }
    std::unique_ptr<TEdMol> mol;
    try {
      mol = ImportRecord(std::move(record), picture, options);
    } catch (const EQORException& failure) {
      TellBadRecord(reader.RecordNumber(), failure.Message());
      ++unread;
      continue;
    }
    if (!mol) {
      TellBadRecord(reader.RecordNumber(), "the structure names an atom that is not there");
      ++unread;
      continue;
    }
    mol->InsertIntoPicture(picture, -1);
    mol.release();
    ResizeOnImport(picture, true, false);
    // The file's coordinates may lie anywhere: the structure begins where the window puts an opened file,
    // and is shrunk as the window shrinks it when it would reach past the page.
    MoveToPageOrigin(picture);
    ShrinkOntoPage(picture, document->GetPageFormat(page - 1));
  }
  if (page == 0) {
    why = fmt::format("{} holds no molfile", input.string());
    return nullptr;
  }
  if (unread == reader.RecordNumber()) {
    why = fmt::format("no record of {} can be read", input.string());
    return nullptr;
  }
  // The records that read are converted; the run still fails, since the output holds less than the file.
  if (unread > 0)
    why = fmt::format("{} of {} records of {} cannot be read", unread, reader.RecordNumber(), input.string());
  return document;
}

/// The molfile of one page, after the export checks; null with the reason when it is refused.
std::unique_ptr<TMolFile> ExportPage(TPicture& picture, TConvertOptions options, std::string& why) {
  TMolfileExportTarget target(picture);
  if (!ConfirmMolfileExport(target, kFormatName, {.interactive = false, .allowV3000 = options.v3000}, why))
    return nullptr;
  std::unique_ptr<TEdMol> gathered = GatherPictureMolecules(*target.picture);
  if (!gathered) {
    why = "the page holds no structure";
    return nullptr;
  }
  if (!options.throughMolecule)
    return BuildMolfileFromEdMol(*gathered, *target.picture, {.renumber = true, .v3000 = options.v3000});
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMol(*gathered, {.perceive = false, .allowQuery = true});
  std::unique_ptr<TMolFile> molfile = TMolFile::CreateFromMolecule(*molecule);
  if (options.v3000) molfile->ConvertToV3000();
  return molfile;
}

int ExportMolfiles(TGraphDocument& document, const std::filesystem::path& output, TConvertOptions options) {
  std::unique_ptr<TTextFile> out = TTextFile::Create(output);
  if (out->IOResult() != TextIOResult::Ok) return Fail(out->FailureText());
  const bool sdForm = HasSuffix(output, kSDSuffixes) || document.PageCount() > 1;
  for (int page = 0; page < document.PageCount(); ++page) {
    std::string why;
    try {
      std::unique_ptr<TMolFile> molfile = ExportPage(*document.GetPagePicture(page), options, why);
      if (!molfile) {
        TellBadRecord(page + 1, why);
        continue;
      }
      molfile->Write(*out, false);
      if (sdForm) out->WriteLn(kSDEndMark);
    } catch (const EQORException& failure) {
      TellBadRecord(page + 1, failure.Message());
    }
  }
  return out->Close() ? 0 : Fail(out->FailureText());
}

int ExportThroughFilter(TGraphDocument& document, const std::filesystem::path& output, TConvertOptions options) {
  // A document goes through the program's own save, which says why it failed.
  if (IsDocument(output)) {
    try {
      WriteDocumentFile(document, output);
      return 0;
    } catch (const EQORException& failure) {
      return Fail(failure.Message());
    }
  }
  TGrExpImpFilter* filter = ExportFilterFor(output, options.v3000);
  if (auto* picture = dynamic_cast<TPictureFilterBase*>(filter); picture && options.resolution > 0)
    picture->Resolution = options.resolution;
  std::error_code ignored;
  const bool existed = std::filesystem::exists(output, ignored);
  if (!filter->Export(output, &document, {.quiet = true})) {
    return Fail(fmt::format("{} was not written{}", output.string(), existed ? "; the file stays as it was" : ""));
  }
  return 0;
}

int ConvertPair(const std::filesystem::path& input, const std::filesystem::path& output, TConvertOptions options) {
  const bool readable = IsDocument(input) || IsMolfile(input) || DrawingImportFilterFor(input);
  if (!readable || (!IsMolfile(output) && !ExportFilterFor(output))) {
    return Fail(fmt::format(
        "{} to {}: documents (.vt2), molfiles (.mol, .sdf), structures (.mst), reactions (.rxn), CDX, "
        "CHM and SKC drawings (.cdx, .chm, .skc), metafiles (.wmf), first-format reports (.rpt) and JCAMP-DX "
        "spectra (.jdx, .dx) "
        "convert here, to documents, molfiles, reactions, CML, CDX, CHM, SKC, PDF, metafiles and pictures "
        "(.png, .bmp, .pcx, .tif, .gif)",
        input.string(), output.string()));
  }
  std::string why;
  std::unique_ptr<TGraphDocument> document =
      IsMolfile(input) ? ImportMolfiles(input, options, why) : ReadDrawingDocument(input, why);
  if (!document) return Fail(why);
  const int written =
      IsMolfile(output) ? ExportMolfiles(*document, output, options) : ExportThroughFilter(*document, output, options);
  return written != 0 || why.empty() ? written : Fail(why);
}

}  // namespace

void RegisterDocumentFilters() {
  RegisterDocument();
  RegisterEdMol();
  RegisterSpectra();
  RegisterFilters();
  RegisterSpectrumFilters();
  RegisterStore();
  RegisterDocumentManager();
  // Labels expanded on export are laid out as the program lays them out.
  RegisterFragmentClean();
}

namespace {

/// Every page of a document or drawing as a record of the molfile of its structures.
class DocumentPageRecords : public DrawingRecords {
 public:
  bool Reads(const std::filesystem::path& input) override {
    RegisterDocumentFilters();
    return !IsMolfile(input) && (IsDocument(input) || DrawingImportFilterFor(input));
  }

  int ForEach(const std::filesystem::path& input, const RecordAction& action) override {
    std::string why;
    std::unique_ptr<TGraphDocument> document = ReadDrawingDocument(input, why);
    if (!document) return Fail(why);
    for (int page = 0; page < document->PageCount(); ++page) {
      std::unique_ptr<TMolFile> molfile;
      why.clear();
      try {
        molfile = ExportPage(*document->GetPagePicture(page), {}, why);
      } catch (const EQORException& failure) {
        why = failure.Message();
      }
      action(molfile ? std::make_unique<TSDFRecord>(molfile.get()) : nullptr, page + 1, why);
    }
    return 0;
  }
};

}  // namespace

void ReadDrawingsAsRecords() { SetDrawingRecords(std::make_unique<DocumentPageRecords>()); }

int Convert(std::span<const std::string_view> args) {
  TConvertOptions options;
  while (!args.empty() && args.front().starts_with("--")) {
    if (args.front() == "--v3000") {
      options.v3000 = true;
    } else if (args.front() == "--through-molecule") {
      options.throughMolecule = true;
    } else if (args.front() == "--dpi" && args.size() > 1) {
      const std::optional<std::int32_t> dpi = ParseResolution(args[1]);
      if (!dpi) return Fail(fmt::format("--dpi wants a whole number above 0, not {}", args[1]));
      options.resolution = *dpi;
      args = args.subspan(1);
    } else {
      return Fail(fmt::format("convert knows no option {}", args.front()));
    }
    args = args.subspan(1);
  }
  if (args.empty() || args.size() % 2 != 0) return Fail("convert takes pairs of input and output files");
  RegisterDocumentFilters();
  int result = 0;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (ConvertPair(args[i], args[i + 1], options) != 0) result = 1;
  }
  return result;
}

}  // namespace ventrolo::probe
