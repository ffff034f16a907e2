#include <gtest/gtest.h>

#include "base/prompt.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "editor/core/base_handler.h"
#include "editor/core/local_handler.h"
#include "exchange_sample.h"
#include "filters/framework/export_handler.h"
#include "filters/framework/filter_choice.h"
#include "filters/framework/filter_list.h"
#include "filters/framework/vt2_filter.h"
#include "support/full_disk.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// A filter of given flags and capabilities whose own check can refuse or report a loss.
class TProbeFilter : public TGrExpImpFilter {
 public:
  TProbeFilter(std::uint8_t flags, std::string mask, std::uint8_t caps = 0)
      : TGrExpImpFilter(flags, "probe", std::move(mask)) {
    SetExportCaps(caps);
  }
  TProbeFilter(TGrBaseHandler* editor, std::uint8_t flags, std::string mask, std::uint8_t caps)
      : TGrExpImpFilter(editor, flags, "probe", std::move(mask)) {
    SetExportCaps(caps);
  }
  bool CheckExport(std::string& lossText) override {
    lossText = ownLoss;
    return accepts;
  }
  bool accepts = true;
  std::string ownLoss;
};

TEST(FilterList, FindsAFilterByAnyOfItsMasksWhateverTheCase) {
  TProbeFilter mol(kFilterImports, "*.mol");
  TProbeFilter tiff(kFilterExports, "*.tif; *.TIFF");
  TProbeFilter none(kFilterImports, "");
  const std::vector<TGrExpImpFilter*> filters = {&none, &mol, &tiff};
  const struct {
    const char* file;
    TGrExpImpFilter* found;
  } cases[] = {{"/data/a.MOL", &mol},        {"b.tiff", &tiff}, {"dir.x/c.tif", &tiff}, {"/data/.mol", &mol},
               {"/data.mol/noext", nullptr}, {"d.rxn", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(FindFilterByExtension(filters, c.file), c.found) << c.file;
  EXPECT_EQ(FindFilterByDescription(filters, "probe"), &none);
  EXPECT_EQ(FindFilterByDescription(filters, "Probe"), nullptr);
}

TEST(FilterList, AllImportableJoinsTheMasksOfImportersAndRegisteringNullChangesNothing) {
  TProbeFilter mol(kFilterImports, "*.mol");
  TProbeFilter png(kFilterExports, "*.png");
  TProbeFilter rxn(kFilterImports | kFilterExports, "*.rxn");
  const std::vector<TGrExpImpFilter*> filters = {&mol, &png, &rxn};
  const TAllImportableFilter all(filters);
  EXPECT_EQ(all.Mask(), "*.mol;*.rxn");
  EXPECT_EQ(all.Description(), "All importable files");
  EXPECT_EQ(FindFilterByExtension(std::vector<TGrExpImpFilter*>{&png, &rxn}, "x.RXN"), &rxn);

  ClearFilterList();
  RegisterFilter(nullptr);
  EXPECT_EQ(FilterList().Count(), 0);
  RegisterFilter(std::make_unique<TVt2Filter>());
  EXPECT_EQ(FiltersWithFlag(FilterList(), kFilterImports).size(), 1u);
  ClearFilterList();
}

TEST(FilterDialogs, ChooseByIndexByExtensionAndByPreferredMask) {
  TProbeFilter mol(kFilterImports, "*.mol");
  TProbeFilter rxn(kFilterImports, "*.rxn");
  const std::vector<TGrExpImpFilter*> importers = {&mol, &rxn};
  TAllImportableFilter all(importers);
  const std::vector<TGrExpImpFilter*> offered = {&mol, &rxn, &all};
  EXPECT_EQ(ChosenFilter(offered, 0, "a.rxn"), &mol);
  EXPECT_EQ(ChosenFilter(offered, 2, "a.mol"), &rxn);
  EXPECT_EQ(ChosenFilter(offered, 3, "a.RXN"), &rxn);
  EXPECT_EQ(ChosenFilter(offered, 3, "a.cdx"), nullptr);
  EXPECT_EQ(ChosenFilter(offered, 4, "a.mol"), nullptr);
  // Listed first, as the dialogs list it, the entry for all files still names the file's own format.
  const std::vector<TGrExpImpFilter*> allFirst = {&all, &mol, &rxn};
  EXPECT_EQ(ChosenFilter(allFirst, 0, "a.RXN"), &rxn);
  EXPECT_EQ(ChosenFilter(allFirst, 1, "a.mol"), &mol);
  EXPECT_EQ(ChosenFilter(allFirst, 1, "a.cdx"), nullptr);
  EXPECT_EQ(ChosenFilter(allFirst, 2, "a.rxn"), &mol);

  // The open dialog starts on every file that it can read, its own kinds of file among them.
  const TOpenFileType own[] = {{"Molecule databases", "*.mdb"}};
  const std::vector<TOpenFileType> types = OpenDialogTypes(importers, own);
  ASSERT_EQ(types.size(), 4u);
  EXPECT_EQ(types[0].Mask, "*.mol;*.rxn;*.mdb");
  EXPECT_EQ(types[1].Mask, "*.mol");
  EXPECT_EQ(types[3].Description, "Molecule databases");

  TProbeFilter pngA(kFilterExports, "*.png");
  TProbeFilter pngB(kFilterExports, "*.PNG;*.apng");
  const std::vector<TGrExpImpFilter*> exporters = {&mol, &pngA, &pngB};
  EXPECT_EQ(PreferredFilterIndex(exporters, "png"), 3);
  EXPECT_EQ(PreferredFilterIndex(exporters, "cml"), 0);
  EXPECT_EQ(PreferredFilterIndex(exporters, ""), 0);
  // The extension of a typed name outweighs the type the list showed; a name of no format keeps it.
  EXPECT_EQ(ExportFilterOf(exporters, 1, "scheme.png"), &pngA);
  EXPECT_EQ(ExportFilterOf(exporters, 3, "scheme.png"), &pngB);
  EXPECT_EQ(ExportFilterOf(exporters, 2, "scheme.mol"), &mol);
  EXPECT_EQ(ExportFilterOf(exporters, 1, "scheme.mol"), &mol);
  EXPECT_EQ(ExportFilterOf(exporters, 2, "scheme"), &pngA);

  TFilterDialogState state;
  state.FilterFolder = "/data/exports";
  EXPECT_EQ(ApplyFilterFolder("a.png", state), "a.png");
  state.FilterFolderOnce = true;
  EXPECT_EQ(ApplyFilterFolder("a.png", state), "/data/exports/a.png");
  EXPECT_EQ(ApplyFilterFolder("/home/a.png", state), "/home/a.png");
}

TEST(ExportHandler, ListsWhatTheFormatLosesAndStopsWhenTheFormatRefuses) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TProbeFilter readsBack(kFilterExports | kFilterReadsBack, "*.x", kKeepsAllPages | kKeepsGraphics);
  EXPECT_TRUE(readsBack.Export("unused", document.get(), {.quiet = true}));
  EXPECT_FALSE(readsBack.ExportHandler().LossWarned());
  EXPECT_EQ(readsBack.ExportHandler().Picture(), document->CurrentPicture());
  EXPECT_FALSE(readsBack.Export("unused", nullptr, {.quiet = true}));

  // An export-only format is questioned, and so is a second page that the format leaves out.
  TProbeFilter exportOnly(kFilterExports, "*.x", kKeepsAllPages | kKeepsGraphics);
  EXPECT_TRUE(exportOnly.Export("unused", document.get(), {.quiet = true}));
  EXPECT_TRUE(exportOnly.ExportHandler().LossWarned());
  document->AddPage();
  TProbeFilter onePage(kFilterExports | kFilterImports, "*.x", kKeepsGraphics);
  EXPECT_TRUE(onePage.Export("unused", document.get(), {.quiet = true}));
  EXPECT_TRUE(onePage.ExportHandler().LossWarned());

  onePage.accepts = false;
  EXPECT_FALSE(onePage.Export("unused", document.get(), {.quiet = true}));
  EXPECT_TRUE(onePage.ExportHandler().Cancelled());
}

TEST(ExportHandler, AQuietExportStillAsksAndCancelInEitherQuestionStopsIt) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  document->AddPage();
  struct TCase {
    std::uint8_t flags;
    int cancelAt;  // the question answered with Cancel, 0 for none
    int questions;
    bool goesOn;
  };
  const TCase cases[] = {{kFilterExports, 0, 2, true},
                         {kFilterExports, 1, 1, false},
                         {kFilterExports, 2, 2, false},
                         {kFilterExports | kFilterReadsBack, 1, 1, false}};
  for (const TCase& c : cases) {
    std::vector<std::string> captions, texts;
    MessageBoxRoutine saved =
        SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view caption, std::uint32_t) {
          captions.emplace_back(caption);
          texts.emplace_back(text);
          return static_cast<int>(texts.size()) == c.cancelAt ? mb::kIdCancel : mb::kIdOk;
        });
    TProbeFilter filter(c.flags, "*.x", kKeepsGraphics);
    filter.ownLoss = " - colours\r\n";
    const bool wentOn = filter.Export("unused", document.get(), {.quiet = true});
    SetMessageBoxFunc(std::move(saved));
    EXPECT_EQ(wentOn, c.goesOn) << int(c.flags) << " " << c.cancelAt;
    EXPECT_EQ(filter.ExportHandler().Cancelled(), !c.goesOn);
    ASSERT_EQ(static_cast<int>(texts.size()), c.questions) << int(c.flags) << " " << c.cancelAt;
    EXPECT_EQ(captions.front(), ResStrBuf(res::kCaptionQuestion));
    if (c.questions == 2) {
      EXPECT_TRUE(texts.back().ends_with(std::string(kLossOtherPages) + " - colours\r\n")) << texts.back();
    }
  }
}

TEST(ExportHandler, TheLossListNamesPagesGraphicsAndTheFormatInThatOrderAndASelectionNoOtherPages) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  document->AddPage();
  document->CurrentPicture()->Insert(
      std::make_unique<TDrawRect>(document->CurrentPicture(), 0, 0, 100, 100, nullptr, nullptr));
  struct TCase {
    std::uint8_t flags;
    std::uint8_t caps;
    bool selectionOnly;
    std::string ownLoss;
    std::vector<std::string> questions;  // the lists that follow the question texts
  };
  const std::string readBack = ResStrBuf(res::kExportNotReadBack);
  const std::string losses = ResStrBuf(res::kExportLosses);
  const TCase cases[] = {
      {kFilterExports | kFilterImports,
       0,
       false,
       " - colours\r\n",
       {losses + std::string(kLossOtherPages) + std::string(kLossGraphics) + " - colours\r\n"}},
      {kFilterExports | kFilterReadsBack, kKeepsAllPages | kKeepsGraphics, false, "", {}},
      // A selection asks nothing of an export-only format and never counts the other pages.
      {kFilterExports, kKeepsGraphics, true, "", {}},
      {kFilterExports, 0, true, "", {losses + std::string(kLossGraphics)}},
      {kFilterExports, kKeepsAllPages | kKeepsGraphics, false, "", {readBack}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> texts;
    MessageBoxRoutine saved = SetMessageBoxFunc([&](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
      texts.emplace_back(text);
      return mb::kIdOk;
    });
    TProbeFilter filter(c.flags, "*.x", c.caps);
    filter.ownLoss = c.ownLoss;
    const bool wentOn = filter.Export("unused", document.get(), {.selectionOnly = c.selectionOnly});
    SetMessageBoxFunc(std::move(saved));
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(texts, c.questions) << int(c.flags) << " " << int(c.caps) << " " << c.selectionOnly;
    EXPECT_EQ(filter.ExportHandler().LossWarned(), !c.questions.empty());
  }
}

TEST(ExportHandler, PolymerBracketsAreNoGraphicsButAFreeShapeIs) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  // Two carbons between the brackets of their repeating unit: the brackets belong to the structure.
  const std::unique_ptr<TGraphDocument> document = DocumentWith(
      "unit\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.3000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\nM  STY  1   1 SRU\nM  SAL   1  2   1   2\nM  SMT   1 n\n"
      "M  SDI   1  4   -0.5000   -0.7000   -0.5000    0.7000\n"
      "M  SDI   1  4    1.8000    0.7000    1.8000   -0.7000\nM  END\n");
  TPicture& page = *document->CurrentPicture();
  ASSERT_GT(page.ObjectCount(), 1);
  TProbeFilter structures(kFilterExports | kFilterImports, "*.x", kKeepsAllPages);
  EXPECT_TRUE(structures.Export("unused", document.get(), {.quiet = true}));
  EXPECT_FALSE(structures.ExportHandler().LossWarned());

  page.Insert(std::make_unique<TDrawRect>(&page, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_TRUE(structures.Export("unused", document.get(), {.quiet = true}));
  EXPECT_TRUE(structures.ExportHandler().LossWarned());
}

/// An editor without a window whose one page handler holds the first object of the page as its selection.
class TSelectingBase : public TGrBaseHandler {
 public:
  void ZoomTo(std::int32_t zoom) override { SetZoom(zoom); }
  void BeginFeedback() override {}
  void EndFeedback() override {}
};

class TFirstObjectSelected : public TLocalHandler {
 public:
  using TLocalHandler::TLocalHandler;
  bool IsSelectionEmpty() override { return !selects; }
  void CopySelectionTo(TPicture& picture) override {
    picture.Insert(std::make_unique<TDrawRect>(&picture, 0, 0, 10, 10, nullptr, nullptr));
  }
  bool selects = true;
};

TEST(ExportHandler, ASelectionInTheEditorIsExportedFromAPictureOfItsOwn) {
  Sandbox sandbox;
  TSelectingBase editor;
  editor.AdoptDocument(DocumentWith(kEthanolMolfile));
  auto* local =
      static_cast<TFirstObjectSelected*>(editor.AddLocalHandler(std::make_unique<TFirstObjectSelected>(editor)));
  editor.SetLocalHandler(local);
  TGraphDocument& document = *editor.Document();
  TProbeFilter filter(&editor, kFilterExports | kFilterImports, "*.x", kKeepsAllPages | kKeepsGraphics);
  ASSERT_TRUE(filter.Export("unused", &document, {.selectionOnly = true}));
  ASSERT_TRUE(filter.ExportHandler().OwnsPicture());
  EXPECT_NE(filter.ExportHandler().Picture(), document.CurrentPicture());
  EXPECT_EQ(filter.ExportHandler().Picture()->Resolution(), 300);
  EXPECT_EQ(filter.ExportHandler().Picture()->ObjectCount(), 1);
  // The whole page once nothing is selected, or the selection is not asked for.
  local->selects = false;
  ASSERT_TRUE(filter.Export("unused", &document, {.selectionOnly = true}));
  EXPECT_FALSE(filter.ExportHandler().OwnsPicture());
  local->selects = true;
  ASSERT_TRUE(filter.Export("unused", &document, {}));
  EXPECT_EQ(filter.ExportHandler().Picture(), document.CurrentPicture());
}

TEST(ExportHandler, ASelectionWithoutAnEditorExportsTheWholePage) {
  Sandbox sandbox;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TProbeFilter filter(kFilterExports | kFilterImports, "*.x", kKeepsAllPages | kKeepsGraphics);
  EXPECT_TRUE(filter.Export("unused", document.get(), {.quiet = true, .selectionOnly = true}));
  EXPECT_FALSE(filter.ExportHandler().OwnsPicture());
  EXPECT_EQ(filter.ExportHandler().Picture(), document->CurrentPicture());
}

TEST(ImportDocument, GivesNoDocumentWhenNothingWasRead) {
  TProbeFilter filter(kFilterImports, "*.x");
  EXPECT_EQ(filter.ImportDocument("nothing.x"), nullptr);
}

TEST(Vt2Filter, WritesAndReadsDocumentsAndKeepsTheOldFileOnFailure) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  document->AddPage();
  TVt2Filter filter;
  filter.QuietImport = true;
  EXPECT_EQ(filter.GetImportKind(), kImportDocument);
  EXPECT_EQ(filter.GetExportKind(*document, true), kExportDocument);
  const std::filesystem::path target = folder / "doc.vt2";
  ASSERT_TRUE(filter.Export(target, document.get(), {.quiet = true}));
  EXPECT_FALSE(filter.ExportHandler().LossWarned());
  const std::unique_ptr<TGraphDocument> read = filter.ImportDocument(target);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->PageCount(), 2);
  EXPECT_EQ(read->GetPagePicture(0)->ObjectCount(), 1);

  const std::string saved = ReadFile(target);
  const int result =
      RunWithFullDisk(saved.size() / 2, [&] { return filter.Export(target, document.get(), {.quiet = true}) ? 1 : 0; });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(target), saved);
  EXPECT_FALSE(filter.Export(folder / "missing" / "doc.vt2", document.get(), {.quiet = true}));

  const std::filesystem::path damaged = folder / "damaged.vt2";
  WriteFile(damaged, saved.substr(0, 40));
  EXPECT_EQ(filter.ImportDocument(damaged), nullptr);
  EXPECT_EQ(ReadFile(damaged), saved.substr(0, 40));
}

}  // namespace
}  // namespace ventrolo::test
