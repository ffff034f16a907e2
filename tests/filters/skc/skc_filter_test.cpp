#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dos_stream.h"
#include "base/mem_stream.h"
#include "base/resource_messages.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "exchange_sample.h"
#include "filters/framework/import_text.h"
#include "filters/skc/skc_filter.h"
#include "filters/skc/skc_processor.h"
#include "skc_sample.h"
#include "support/drawing_kinds.h"
#include "support/full_disk.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::string_view kPyridineMolfile =
    "pyridinium\n  test\n\n"
    "  6  6  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    1.4000    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2124    0.7000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2124   -0.7000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -1.4000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2124   -0.7000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2124    0.7000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\n  2  3  1  0\n  3  4  2  0\n  4  5  1  0\n  5  6  2  0\n  6  1  1  0\n"
    "M  END\n";

std::unique_ptr<TGraphDocument> DocumentWithMolecule() {
  RegisterDrawingKinds();
  auto document = TGraphDocument::CreateNamed("page.vt2");
  AddMolecule(*document->CurrentPicture(), kPyridineMolfile);
  return document;
}

TEST(SkcFilter, ExportsAndImportsThroughFiles) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWithMolecule();
  TSKCFilter filter(nullptr, nullptr);
  filter.QuietImport = true;
  EXPECT_EQ(filter.GetExportKind(*document, true), kExportPage);
  ASSERT_TRUE(filter.Export(folder / "a.skc", document.get(), {.quiet = true}));
  const std::unique_ptr<TPicture> back = filter.ImportObject(folder / "a.skc");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), 1);
  const auto* mol = dynamic_cast<const TEdMol*>(back->Objects().At(0));
  ASSERT_NE(mol, nullptr);
  EXPECT_EQ(mol->Atoms().Count(), 6);
  EXPECT_FALSE(filter.ImportObject(folder / "missing.skc"));
}

TEST(SkcFilter, AFailedWriteAnswersFalseAndKeepsTheOldFile) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWithMolecule();
  TSKCFilter filter(nullptr, nullptr);
  const std::filesystem::path kept = folder / "kept.skc";
  WriteFile(kept, "old");
  EXPECT_EQ(RunWithFullDisk(64, [&] { return filter.Export(kept, document.get(), {.quiet = true}) ? 1 : 0; }), 0);
  EXPECT_EQ(ReadFile(kept), "old");
  // A device that takes no byte; opened in place, since a save would put a file where the device is.
  TDosStream full("/dev/full", FileOpenMode::ReadWrite);
  if (full.Status() == 0) {
    EXPECT_FALSE(ExportSKC(full, *document->CurrentPicture(), "/dev/full", false));
  }

  const std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directory(locked);
  chmod(locked.c_str(), 0500);
  if (access(locked.c_str(), W_OK) != 0) {
    EXPECT_FALSE(filter.Export(locked / "a.skc", document.get(), {.quiet = true}));
  }
  chmod(locked.c_str(), 0700);

  // The processor itself reports a stream that fails.
  TMemStream out;
  out.Error(1);
  EXPECT_FALSE(ExportSKC(out, *document->CurrentPicture(), "out.skc", false));
}

TEST(SkcFilter, AnEmptyPageIsNoExport) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWithMolecule();
  document->CurrentPicture()->FreeObjectAt(0);
  TSKCFilter filter(nullptr, nullptr);
  EXPECT_EQ(filter.GetExportKind(*document, true), kExportNone);
  TempFolder folder;
  EXPECT_FALSE(filter.Export(folder / "empty.skc", document.get(), {.quiet = true}));
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.skc"));
  EXPECT_FALSE(SKCCheckCoordinatingBonds(nullptr, false));
}

TEST(SkcReader, AFileOfANewerVersionWarnsAndReadsOn) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  std::string shown;
  const MessageBoxRoutine previous =
      SetMessageBoxFunc([&shown](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
        shown = std::string(text);
        return mb::kIdOk;
      });
  SkcBytes bytes(false);
  bytes.Byte(skc::kVersion, skc::kFormatVersion + 1).List().Atom(0, 0).End();
  TMemStream quiet(bytes.Str());
  EXPECT_TRUE(ImportSKC(quiet, "newer.skc", false));
  EXPECT_EQ(shown, "") << "a quiet import shows nothing";
  TMemStream stream(bytes.Str());
  EXPECT_TRUE(ImportSKC(stream, "newer.skc", true));
  EXPECT_NE(shown.find("newer.skc"), std::string::npos) << shown;
  SetMessageBoxFunc(previous);
}

TEST(SkcReader, RefusesFilesWithoutVersionCutOffLengthsAndDeepNesting) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  const std::string good = SkcBytes().List().Atom(0, 0).End().Str();
  ASSERT_TRUE(ReadSkc(good));
  std::string nested = SkcBytes().List().Str();
  for (int i = 0; i < 200000; ++i) nested += std::string("\x13\x02\x00", 3);
  std::string atomNested = SkcBytes().List().Str();
  for (int i = 0; i < 100000; ++i) atomNested += SkcBytes(false).Atom(0, 0).Empty(skc::kNestedList).List().Str();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no version", SkcBytes(false).List().Atom(0, 0).End().Str()},
      {"version inside a skipped section", SkcBytes(false).Empty(122).Byte(65, 0).End().List().End().Str()},
      {"cut off", good.substr(0, good.size() - 3)},
      {"length past the end", SkcBytes().List().Str() + std::string("\x16\xF0\xFF", 3) + "xx"},
      {"length shorter than itself", SkcBytes().List().Str() + std::string("\x16\x01\x00", 3)},
      {"nested lists", nested},
      {"nested atom lists", atomNested},
      {"too many text styles", SkcBytes()
                                   .List()
                                   .Object(skc::kTypeText)
                                   .Record(skc::kBounds, std::string(8, '\x10'))
                                   .Record(skc::kTextBlock, std::string(30, '\x7F'))
                                   .Str()},
      {"points beyond the record", SkcBytes()
                                       .List()
                                       .Object(skc::kTypePolygon)
                                       .Record(skc::kPoints, SkcBytes::Le(0, 2) + SkcBytes::Le(9000, 2))
                                       .Str()},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadSkc(c.bytes)) << c.name;
  // A header section may hold anything, the version included.
  EXPECT_TRUE(ReadSkc(SkcBytes(false).Empty(122).Byte(65, 0).End().Byte(skc::kVersion, 4).List().End().Str()));
}

TEST(SkcReader, SurvivesTruncationsAndDamage) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWithMolecule();
  TPicture& picture = *document->CurrentPicture();
  TArrowHeads heads;
  heads.EndHead = kHeadFull | kHeadFilled;
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenSolid, 0}));
  TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(TGrBrushInfo{}));
  TArrowStyle* arrow = picture.AddStyleAs(TArrowStyle(heads, 300));
  picture.Insert(std::make_unique<TDrawLine>(&picture, 600, 100, 900, 100, pen, arrow));
  picture.Insert(std::make_unique<TDrawEllipse>(&picture, 600, 200, 900, 300, pen, brush));
  picture.Insert(CreateTextObjectFromString(picture, "heat", {600, 400, 900, 500}, TGrFontInfo{20, 0, 0, "Arial"},
                                            false, nullptr));
  picture.ReleaseStyle(pen);
  picture.ReleaseStyle(brush);
  picture.ReleaseStyle(arrow);
  const std::string good = WriteSkc(picture);
  FuzzOptions options;
  options.mutations = 1024;
  FuzzStreamReader(
      good, [](TBaseStream& stream) { ImportSKC(stream, "fuzz.skc", false); }, options);
}

}  // namespace
}  // namespace ventrolo::test
