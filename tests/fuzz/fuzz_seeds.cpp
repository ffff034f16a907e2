// Writes the seed inputs of the fuzz targets: small good files of every format that a reader opens, made
// by the program's own writers from the samples the tests use, one folder per target below the folder named.
//
//   fuzz_seeds FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "app/macro/macro_block.h"
#include "app/shell/desktop_files.h"
#include "base/mem_stream.h"
#include "calc/dictionary/dictionary_dll.h"
#include "calc/optimize3d/optimize3d_dll.h"
#include "document/objects/kind_registry.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/par_format.h"
#include "document/text/draw_text.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/rtf/rtf_writer.h"
#include "exchange/exchange_sample.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/chm/chm_processor.h"
#include "filters/framework/import_text.h"
#include "filters/metafile/metafile_filter.h"
#include "filters/skc/skc_processor.h"
#include "filters/structure/mst_filter.h"
#include "metafile/metafile_sample.h"
#include "molfile/molfile_fixture.h"
#include "report_v1/report_sample.h"
#include "spectra/curve_markers.h"
#include "spectra/doc_layers.h"
#include "spectra/label_draw_style.h"
#include "spectra/oned/sp_curve.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "spectra/rotation_port.h"
#include "spectra/ruler.h"
#include "spectra/spec_graph_object.h"
#include "spectra/twod/twod_forms.h"
#include "store/docman/files_origin.h"
#include "store/el_signature.h"
#include "store/lmdoc/lmdoc_sample.h"
#include "store/lmdoc/string_table.h"
#include "store/moldb/data_search.h"
#include "store/moldb/moldb_sample.h"
#include "store/store_sample.h"
#include "system/settings_tree.h"

namespace ventrolo::test {
namespace {

class SeedWriter {
 public:
  explicit SeedWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void Write(std::string_view target, std::string_view name, std::string_view bytes) {
    const std::filesystem::path folder = folder_ / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
  }

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

std::string Stored(const std::function<void(TBaseStream&)>& store) {
  TMemStream stream;
  store(stream);
  if (!stream.IsOK()) throw std::runtime_error("a seed could not be stored");
  return stream.ToString();
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

void WriteMolfileSeeds(SeedWriter& seeds) {
  seeds.Write("sd", "ethoxide.sdf",
              Joined({kEthoxideMolfile, ">  <ID>\n42\n\n$$$$\n", kEthoxideV3000, "$$$$\n", kEthanolMolfile, "$$$$\n"}));
  seeds.Write("molfile", "ethanol.mol", kEthanolMolfile);
  seeds.Write("molfile", "ethoxide.mol", kEthoxideMolfile);
  seeds.Write("molfile", "ethoxide_v3000.mol", kEthoxideV3000);
  seeds.Write("rxn", "ethoxide.rxn",
              Joined({"$RXN\n\n\n\n  1  1\n$MOL\n", kEthoxideMolfile, "$MOL\n", kEthanolMolfile}));
}

/// Beyond the 32 bits of a layout width: the frame is laid out at the widest width a float rounds to.
constexpr float kWiderThanAnyLayout = 3.0e9f;
/// Indents that widen a paragraph past the 32 bits where the frame is that wide, and the indents written in
/// their place.
constexpr std::int16_t kNegativeIndent = -1000;
constexpr std::int16_t kMarkedIndents[] = {0x1234, 0x1235};

/// The document in every drawing format that the program reads, each file named after the sample.
void WriteDrawingSeeds(SeedWriter& seeds, std::string_view sample, TGraphDocument& document) {
  const std::string stem(sample);
  TPicture& picture = *document.CurrentPicture();
  seeds.Write("vt2", stem + ".vt2", Stored([&](TBaseStream& stream) { document.SaveToStream(stem + ".vt2", stream); }));
  seeds.Write("cdx", stem + ".cdx", Stored([&](TBaseStream& stream) { ExportCDX(stream, picture, stem, false); }));
  seeds.Write("chm", stem + ".chm", Stored([&](TBaseStream& stream) { ExportCHM(stream, picture, stem, false); }));
  seeds.Write("skc", stem + ".skc", Stored([&](TBaseStream& stream) { ExportSKC(stream, picture, stem, false); }));
  std::filesystem::create_directories(seeds.Folder() / "metafile");
  TWindMetafileFilter metafile;
  if (!metafile.Export(seeds.Folder() / "metafile" / (stem + ".wmf"), &document, {.quiet = true}))
    throw std::runtime_error("the metafile seed could not be written");
}

void WriteDrawingSeeds(SeedWriter& seeds) {
  // A lone structure, and a page of shapes, arrows and a caption beside one.
  WriteDrawingSeeds(seeds, "ethanol", *DocumentWith(kEthanolMolfile));
  WriteDrawingSeeds(seeds, "page", *SampleDocument());

  // A text whose frame is wider than the layout reaches, in a paragraph style with negative indents: opening
  // it lays the paragraph out at the widest width with the indents added. The program stores no negative
  // indent, so the written indents, of values found nowhere else in the file, are turned negative in the bytes.
  auto wide = TGraphDocument::CreateNamed(std::string("wide_text.vt2"));
  TPicture& page = *wide->CurrentPicture();
  TParFormat indented = DefaultParRecord();
  indented.LeftIndent = kMarkedIndents[0];
  indented.RightIndent = kMarkedIndents[1];
  std::unique_ptr<TDrawText> text =
      CreateTextObjectFromString(page, "wide", {100, 100, 900, 200}, TGrFontInfo{24, 0, 0, "Arial"}, false, &indented);
  text->SetRect({100, 100, 100 + kWiderThanAnyLayout, 200});
  page.Insert(std::move(text));
  std::string bytes = Stored([&](TBaseStream& stream) { wide->SaveToStream("wide_text.vt2", stream); });
  const auto littleEndian = [](std::int16_t first, std::int16_t second) {
    TMemStream stream;
    stream.WriteSmallInt(first);
    stream.WriteSmallInt(second);
    return stream.ToString();
  };
  const std::string marked = littleEndian(kMarkedIndents[0], kMarkedIndents[1]);
  const std::size_t at = bytes.find(marked);
  if (at == std::string::npos || bytes.find(marked, at + 1) != std::string::npos)
    throw std::runtime_error("the wide text's indents are not found once");
  bytes.replace(at, marked.size(), littleEndian(kNegativeIndent, kNegativeIndent));
  seeds.Write("vt2", "wide_text.vt2", bytes);
}

void WriteOldFormatSeeds(SeedWriter& seeds) {
  const std::string skipped(3, '\0');
  const std::string records = OldChainRecords({kOldCarbonIndex, kOldCarbonIndex, kOldOxygenIndex}, kReportChain);
  seeds.Write("mst", "short.mst", Joined({kMstShortHeader, skipped, records}));
  seeds.Write("mst", "long.mst", Joined({kMstLongHeader, skipped, records}));
  seeds.Write("report", "full.rpt", FullReport());
}

void WriteTextSeeds(SeedWriter& seeds) {
  constexpr std::string_view kNote =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech Symbol;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "\\pard\\qc\\f0\\fs24 H\\sub 2\\nosupersub O and \\b bold\\b0 , \\cf1 red\\cf0 , \\f1 a\\f0  \\par "
      "\\pard\\ql second\\tab line\\par}";
  TFixedMemStream in(kNote);
  TRTFProcessor processor;
  const TStyledText text = processor.Parse(in, 300, false, 0);
  if (!text) throw std::runtime_error("the rich text seed does not read");
  seeds.Write("rtf", "note.rtf", FormatTextToRtf(text.Text.get()));

  sys::SettingsTree settings;
  settings.SetValue("Software\\Maker\\Program\\Window", "Left", sys::SettingsValue::DWord(120));
  settings.SetValue("Software\\Maker\\Program\\Window", "Caption", sys::SettingsValue::Text("Ventrolo \xE9"));
  settings.SetValue("Software\\Maker\\Program\\Recent", "Layout",
                    sys::SettingsValue::Binary(std::string_view("\x01\x00\xFF", 3)));
  seeds.Write("settings", "settings.txt", settings.ToText());

  TKeyFile entry = TKeyFile::Parse("# written by the program\n");
  entry.SetValue("Desktop Entry", "Type", "Application");
  entry.SetValue("Desktop Entry", "Name", "Ventrolo");
  entry.SetValue("Desktop Entry", "Exec", QuoteExecProgram("/opt/ventrolo/bin/ventrolo program") + " %f");
  entry.SetValue("Desktop Entry", "MimeType", "chemical/x-mdl-molfile;chemical/x-cdx;");
  seeds.Write("desktop", "ventrolo.desktop", entry.Text());
  TKeyFile associations;
  associations.SetValue("Default Applications", "chemical/x-mdl-molfile", "ventrolo.desktop");
  associations.SetValue("Added Associations", "chemical/x-cdx", "ventrolo.desktop;other.desktop;");
  seeds.Write("desktop", "mimeapps.list", associations.Text());
}

/// The parts of spectra, each after the byte that chooses its reader in the spectra's fuzz entry.
void WriteSpectraSeeds(SeedWriter& seeds) {
  const auto part = [&seeds](std::uint8_t reader, std::string_view name,
                             const std::function<void(TBaseStream&)>& store) {
    seeds.Write("spectra", name, std::string(1, static_cast<char>(reader)) + Stored(store));
  };
  TSpRuller ruler(kRulerHorizontal | kRulerVertical | kRulerXLeftwards);
  ruler.SetXRange(-0.5f, 12);
  ruler.SetXTitle("ppm");
  part(0, "ruler", [&](TBaseStream& stream) { ruler.Store(stream, true); });
  TRotationPort rotation;
  rotation.SetOrientation(TSpecOrientation::Left);
  part(1, "rotation", [&](TBaseStream& stream) { rotation.Store(stream); });
  TPicture picture(nullptr, 300);
  TSpecBuiltInObjectsColl builtIns;
  builtIns.Items.push_back(std::make_unique<TSpecBuiltInGraphObject>(
      std::make_unique<TDrawRect>(&picture, 0, 0, 100, 50, nullptr, nullptr)));
  part(2, "embedded", [&](TBaseStream& stream) { builtIns.Store(stream); });
  TBaseLayerInfoMap layers;
  layers.Put(2, TBaseDocLayerInfoMap::CreateDefault());
  part(3, "layers", [&](TBaseStream& stream) { layers.Store(stream); });
  TLabelDrawStyle style;
  style.SetFont(DefaultFontInfo());
  part(4, "label_style", [&](TBaseStream& stream) {
    style.Store(stream);
    style.StoreFrame(stream);
  });
}

/// The stored forms of the 2D data, each after the byte that chooses its reader.
void WriteTwoDSeeds(SeedWriter& seeds) {
  for (const auto& [name, bytes] : TwoDFormSamples()) seeds.Write("nmr2d", name, bytes);
}

/// JCAMP-DX files in the data forms (NTUPLES pages among them), and the record of a 1D spectrum with two curves.
void WriteSpectrumSeeds(SeedWriter& seeds) {
  seeds.Write("jcamp", "affn.jdx",
              "##TITLE=affn\n##DATA TYPE=INFRARED SPECTRUM\n##XUNITS=1/CM\n##YUNITS=ABSORBANCE\n##FIRSTX=4000\n"
              "##LASTX=3000\n##YFACTOR=0.01\n##NPOINTS=6\n##XYDATA=(X++(Y..Y))\n4000 1 2 3\n3400 3 2 1E+1\n##END=\n");
  seeds.Write("jcamp", "difdup.jdx",
              "##TITLE=dif\n##DATA TYPE=NMR SPECTRUM\n##XUNITS=HZ\n##.OBSERVE FREQUENCY=400\n##FIRSTX=4000\n"
              "##LASTX=0\n##NPOINTS=9\n##XYDATA=(X++(Y..Y))\n4000 AJT%jT\n1500 AJJ%\n##END=\n");
  seeds.Write("jcamp", "link.jdx",
              "##TITLE=link\n##DATA TYPE=LINK\n##BLOCKS=2\n##TITLE=ms\n##DATA TYPE=MASS SPECTRUM\n"
              "##XUNITS=M/Z\n##PEAK TABLE=(XY..XY)\n15,20; 31,100\n##END=\n##TITLE=uv\n##XUNITS=NANOMETERS\n"
              "##XYPOINTS=(XY..XY)\n200,0.1 250,0.9\n##END=\n##END=\n");
  seeds.Write(
      "jcamp", "ntuples.jdx",
      "##TITLE=fid\n##DATA TYPE=NMR SPECTRUM\n##.OBSERVE FREQUENCY=400\n##.SHIFT REFERENCE=(INTERNAL, TMS, 3, 0)\n"
      "##NTUPLES=NMR SPECTRUM\n##SYMBOL=X, R, I, N\n##UNITS=HZ, ARBITRARY UNITS, ARBITRARY UNITS,\n"
      "##FIRST=400, 0, 0, 1\n##LAST=0, 0, 0, 2\n##FACTOR=1, 0.5, 0.5, 1\n##PAGE=N=1\n##NPOINTS=4\n"
      "##DATA TABLE=(X++(R..R)), XYDATA\n400 A0KU\n0 A6\n##PAGE=N=2\n##NPOINTS=4\n"
      "##DATA TABLE=(X++(I..I)), XYDATA\n400 4 3 2 1\n##END NTUPLES=NMR SPECTRUM\n##END=\n");
  RegisterSpectra();
  TPicture picture(nullptr, 300);
  TSpectrumSource source{.XTitle = "ppm", .YTitle = {}, .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  source.Curves.push_back({.Name = "a", .X = {0, 1, 2, 3}, .Y = {0, 2, 1, 0}, .Sticks = false});
  source.Curves.push_back({.Name = "b", .X = {0, 2}, .Y = {1, 1}, .Sticks = true});
  const std::unique_ptr<TGraphSpectrum> spectrum = CreateSpectrum1D(picture, source, {0, 0, 900, 600});
  spectrum->Caption = std::make_unique<TGraphSpecCaption>();
  spectrum->Caption->Text = "^{1}H";
  spectrum->Legend = std::make_unique<TGraphSpecLegend>();
  spectrum->AddTriangle(1, 2, 0xFF);
  spectrum->AddPeakLabel(1, 2, "1.00");
  spectrum->AddPeakLabel(3, 1, "3.00");
  spectrum->AddWidthMark(1, 1, 0.9, 1.1, 0, 2);
  spectrum->AddIntegral(0.5, 1.5);
  spectrum->AddFilledRegion(2, 3, std::pair(0.5, 1.0));
  spectrum->AddDeltaItem(1, 1, 3, 1, "2.00");
  spectrum->AddMarkedRegion(0.5, 1.5, 2, "a\nb");
  TMarkedRegion& framed = spectrum->AddMarkedRegion(2, 3, 0, "c", false);
  framed.GetStyle().Framed = true;
  framed.FrameEnd = 10;
  spectrum->Rotation = std::make_unique<TRotationPort>();
  spectrum->Rotation->SetOrientation(TSpecOrientation::Left);
  seeds.Write("graph_spectrum", "two_curves",
              Stored([&](TBaseStream& stream) { WriteGraphObject(stream, spectrum.get()); }));

  // A curve for each marker drawer, the last joined by its line, with the legend's samples drawn by them.
  TSpectrumSource marked{.XTitle = "ppm", .YTitle = {}, .XFallsToTheRight = true, .Legend = true, .Curves = {}};
  constexpr std::uint32_t kMarkerModes[] = {kMarkerCircle, kMarkerSquare, kMarkerRhomb, kMarkerTriangle,
                                            std::uint32_t{kMarkerRadiusCircle} | kMarkerWithLines};
  for (const std::uint32_t mode : kMarkerModes)
    marked.Curves.push_back({.Name = std::to_string(mode), .X = {0, 1, 2}, .Y = {0, 2, 1}, .Sticks = false});
  const std::unique_ptr<TGraphSpectrum> markers = CreateSpectrum1D(picture, marked, {0, 0, 900, 600});
  for (std::size_t c = 0; c < markers->Curves.size(); ++c) markers->Curves[c]->DrawMode = kMarkerModes[c];
  markers->Update();
  seeds.Write("graph_spectrum", "markers",
              Stored([&](TBaseStream& stream) { WriteGraphObject(stream, markers.get()); }));
}

/// A small document store, and the same bytes signed.
void WriteStoreSeeds(SeedWriter& seeds) {
  TMemStream memory(SmallStoreBytes());
  seeds.Write("container", "store.sdoc", memory.View());
  TElSignature signature;
  auto entry = std::make_unique<TElSignatureItem>();
  entry->Text1 = "seed";
  signature.Push(std::move(entry));
  memory.SeekTo(0);
  WriteSignature(memory, true, signature);
  seeds.Write("signature", "signed.sdoc", memory.View());
  seeds.Write("container", "signed.sdoc", memory.View());
}

/// Spectroscopy documents, a property set's XML and text tables in both forms.
void WriteLMDocSeeds(SeedWriter& seeds) {
  seeds.Write("lmdoc", "sample1.lmd", SmallLMDocumentBytes(1));
  seeds.Write("lmdoc", "sample2.lmd", SmallLMDocumentBytes(2));
  seeds.Write("docman", "sample1.lmd", SmallLMDocumentBytes(1));
  TFilesOrigin origin;
  for (const char* name : {"/data/Run1/spec.dat", "/data/Run1/raw/fid.bin"}) {
    auto entry = std::make_unique<TFileOriginInfo>();
    entry->FileName = name;
    entry->FileSize = 1234;
    origin.Insert(std::move(entry));
  }
  TMemStream originBytes;
  origin.Store(originBytes);
  seeds.Write("docman", "origin.bin", originBytes.View());
  auto set = NewLMObject<TLMPropertySet>(nullptr);
  set->Property("width").SetAsInteger(5);
  set->SubSet("display").SubSet("axis").Property("reversed").SetAsString("TRUE");
  seeds.Write("lmtext", "settings.xml", set->SaveToXmlText());
  TStringTable table(2, "x", 2);
  table.TableName = "Peaks";
  table.SetHeader(0, "Shift");
  table.SetColType(0, 1);
  seeds.Write("lmtext", "table.txt", table.TextForm());
  seeds.Write("lmtext", "table.b64", table.Base64Form());
}

/// A small molecule database, an index of two chunks and a search request.
void WriteMolDatabaseSeeds(SeedWriter& seeds) {
  seeds.Write("moldb", "alcohols.vdb", SmallMoleculeDatabaseBytes());
  TCurrentIDList index;
  for (int i = 0; i <= TMDBIndex::kChunkValues; ++i) index.Add(i);
  seeds.Write("moldb", "index.bin", Stored([&](TBaseStream& stream) { index.Store(stream); }));
  TDataSearchRequest request;
  request.SetText("('NAME' Includes 'acid' AND 'MW' NOT In Range '1..2') OR ('DATE' Later Than '1 May 2020')");
  seeds.Write("moldb", "request.bin", Stored([&](TBaseStream& stream) { request.Store(stream); }));
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

/// A 3D result of two atoms, the second added to the first, and a dictionary blob.
void WriteLibraryReplySeeds(SeedWriter& seeds) {
  T3DMolInfo4Ventrolo info;
  info.Atoms = {{0.5f, -1.25f, 2, 0}, {1, 0, 0, 1}};
  seeds.Write("library_reply", "shape.bin", Stored([&](TBaseStream& stream) { info.Store(stream); }));
  seeds.Write("library_reply", "dictionary.bin",
              Stored([](TBaseStream& stream) { WriteBlob(stream, "LFQSCWFLJHTTHZ-UHFFFAOYSA-N\tethanol\n"); }));
}

/// A parameter block and a result block of the macro interpreter.
void WriteMacroSeeds(SeedWriter& seeds) {
  const std::vector<MacroValue> params = {std::monostate{}, 7, std::string("a b"), true, 2.5};
  // A NaN, which is never equal to itself, once made the target take its round trip for a fault.
  const std::vector<MacroValue> notANumber = {std::numeric_limits<double>::quiet_NaN()};
  const TMacroResult result{"done", std::string("x"), kMacroFailedFlag, 3, -1, "more"};
  for (const auto& [name, kind, payload] :
       {std::tuple{"parameters", MacroBlockKind::Parameters, MacroParamPayload(params)},
        std::tuple{"nan", MacroBlockKind::Parameters, MacroParamPayload(notANumber)},
        std::tuple{"result", MacroBlockKind::Result, MacroResultPayload(result)}}) {
    std::vector<std::byte> block(kMacroBlockHeaderSize + payload.size());
    WriteMacroBlock(block, kind, payload);
    seeds.Write("macro_block", name, std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
  }
}

}  // namespace
}  // namespace ventrolo::test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "fuzz_seeds");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  try {
    ventrolo::test::RegisterExchangeKinds();
    ventrolo::test::SeedWriter seeds(argv[1]);
    ventrolo::test::WriteMolfileSeeds(seeds);
    ventrolo::test::WriteDrawingSeeds(seeds);
    ventrolo::test::WriteOldFormatSeeds(seeds);
    ventrolo::test::WriteTextSeeds(seeds);
    ventrolo::test::WriteSpectraSeeds(seeds);
    ventrolo::test::WriteSpectrumSeeds(seeds);
    ventrolo::test::WriteTwoDSeeds(seeds);
    ventrolo::test::WriteStoreSeeds(seeds);
    ventrolo::test::WriteLMDocSeeds(seeds);
    ventrolo::test::WriteMolDatabaseSeeds(seeds);
    ventrolo::test::WriteLibraryReplySeeds(seeds);
    ventrolo::test::WriteMacroSeeds(seeds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
