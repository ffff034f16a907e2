// The manager's operations around the read cycle: the dialogs' answers, the modes they leave, rights,
// reloads, chosen files, series names and signed targets.
#include <gtest/gtest.h>

#include "docman_fixture.h"
#include "edmol/bridge/bridge_questions.h"
#include "store/docman/files_origin.h"
#include "store/docman/signed_files.h"
#include "store/el_signature.h"

namespace ventrolo {
namespace {

using test::TAnsweringFilter;
using test::TempFolder;
using test::TScriptedDialogs;

/// File dialogs that remember the preset entry and answer every file given.
class TRecordingDialogs final : public IDocManagerDialogs {
 public:
  std::optional<TFileChoice> ChooseOpenFiles(WindowRef, std::string_view, const std::vector<TFileTypeEntry>& types,
                                             std::size_t preset, const std::filesystem::path&, bool) override {
    return Answer(types, preset);
  }
  std::optional<TFileChoice> ChooseSaveFile(WindowRef, std::string_view, const std::vector<TFileTypeEntry>& types,
                                            std::size_t preset, const std::filesystem::path&) override {
    return Answer(types, preset);
  }
  bool ChooseConnection(WindowRef, const std::vector<std::string>&, bool, std::size_t&) override { return true; }
  bool EditExeFilters(WindowRef, TDocManager&) override { return false; }

  std::vector<std::filesystem::path> files;
  std::string presetName;

 private:
  std::optional<TFileChoice> Answer(const std::vector<TFileTypeEntry>& types, std::size_t preset) {
    presetName = types[preset].name;
    if (files.empty()) return std::nullopt;
    return TFileChoice{preset, files};
  }
};

class Operations : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStore();
    manager_.SetDialogs(dialogs_);
    manager_.SetInteractive(false);
  }
  TDocManager manager_;
  std::shared_ptr<TRecordingDialogs> dialogs_ = std::make_shared<TRecordingDialogs>();
};

TEST_F(Operations, ImportSetsTheModeByTheFilterThatReadAndCancelAndNoFilterHaveTheirCodes) {
  std::uint16_t code = 0;
  EXPECT_EQ(manager_.Import(kAllDocTypes, code), nullptr);
  EXPECT_EQ(code, doc_code::kNothingRead);
  manager_.AddFilter(std::make_unique<TAnsweringFilter>("Foreign", 0, nullptr, filter_flag::kImports));
  EXPECT_EQ(manager_.Import(kAllDocTypes, code), nullptr);
  EXPECT_EQ(code, doc_code::kCancelled);
  dialogs_->files = {"/data/a.x"};
  const TDocRef document = manager_.Import(kAllDocTypes, code);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->Mode, DocMode::Imported);
  EXPECT_EQ(document->SourcePath, "/data/a.x");
  EXPECT_EQ(manager_.LastCode(), doc_code::kOk);
}

TEST_F(Operations, RightsRefuseSavesAndExportsEvenThroughAnExportOfTheNativeFilter) {
  manager_.AddFilter(std::make_unique<TLMDocumentFilter>());
  const TDocRef document = TManagedDocument::Create();
  dialogs_->files = {"/nowhere/x.lmd"};
  document->Rights = doc_rights::kNoSave;
  EXPECT_EQ(manager_.Save(document.get()), doc_code::kRefused);
  EXPECT_EQ(manager_.Export(document.get()), doc_code::kRefused);
  document->Rights = doc_rights::kNoExport;
  EXPECT_EQ(manager_.Export(document.get()), doc_code::kRefused);
  EXPECT_EQ(manager_.ExportByName(document.get(), "/nowhere/x.lmd", TLMDocumentFilter::kName), doc_code::kRefused);
}

TEST_F(Operations, SaveOffersTheVariantTheDocumentWasSavedInAndAnUnsavableOneFallsBackToTheDialog) {
  manager_.AddFilter(std::make_unique<TBaseDocFilter>(filter_flag::kSaves, kAllDocTypes, "A plain", "*.a"));
  manager_.AddFilter(std::make_unique<TBaseDocFilter>(filter_flag::kSaves | filter_flag::kAlternativeVariant,
                                                      kAllDocTypes, "B variant", "*.b"));
  const TDocRef document = TManagedDocument::Create();
  document->Mode = DocMode::OwnFile;
  document->DocFlags = doc_flag::kAlternativeVariant;
  EXPECT_EQ(manager_.Save(document.get()), doc_code::kCancelled);
  EXPECT_EQ(dialogs_->presetName, "B variant");
  // A document of its own file but without a name cannot be saved in place: the dialog asks.
  EXPECT_EQ(manager_.SaveDocument(document.get()), doc_code::kCancelled);
}

TEST_F(Operations, ReloadAndReimportAnswerForDocumentsThatCannotBeReadAgain) {
  const TDocRef acquired = TManagedDocument::Create();
  TDocRef held = acquired;
  EXPECT_EQ(manager_.Reload(held, true), doc_code::kNotFromFile);
  EXPECT_EQ(manager_.Reimport(held), doc_code::kReadError);
  EXPECT_EQ(held, acquired);

  const TempFolder folder;
  test::WriteSampleDocument(folder / "a.lmd", 2);
  manager_.AddFilter(std::make_unique<TLMDocumentFilter>());
  std::uint16_t code = 0;
  TDocRef opened = manager_.OpenFile(kAllDocTypes, folder / "a.lmd", code);
  ASSERT_TRUE(opened);
  const TManagedDocument* before = opened.get();
  EXPECT_EQ(manager_.Reload(opened, true), doc_code::kOk);
  EXPECT_NE(opened.get(), before);
  EXPECT_EQ(opened->SourcePath, folder / "a.lmd");
  opened->FilesOrigin = std::make_unique<TFilesOrigin>();
  EXPECT_EQ(manager_.Reimport(opened), doc_code::kOk);
}

TEST_F(Operations, ChosenFilesKeepTheirFolderAndSeriesNamesComeFromTheType) {
  manager_.AddFilter(std::make_unique<TAnsweringFilter>("Any", 0, nullptr, filter_flag::kImports));
  dialogs_->files = {"/runs/7/a.fid", "/runs/7/b.fid", "/runs/7/c.fid"};
  std::vector<std::filesystem::path> files;
  std::uint16_t filterId = 0;
  EXPECT_EQ(manager_.ChooseImportFiles(kAllDocTypes, files, filterId), doc_code::kOk);
  EXPECT_EQ(files.size(), 3u);
  dialogs_->files = {};
  std::uint16_t code = 0;
  manager_.Import(kAllDocTypes, code);  // the dialog starts in the folder chosen last
  EXPECT_EQ(manager_.GetFileBuffer(), "/runs/7/");

  const TDocRef document = TManagedDocument::Create();
  SetDocType(*document, 16);
  EXPECT_EQ(manager_.GetSeriesName(document.get()), "");
  SetLocalDocType(*document, 2);
  EXPECT_EQ(manager_.GetSeriesName(document.get()), "UVIR-Series");
  EXPECT_EQ(manager_.GetSeriesName(nullptr), "");
}

TEST_F(Operations, ASignedTargetIsOverwrittenOnlyWhenTheUserAgrees) {
  const TempFolder folder;
  const auto target = folder / "signed.lmd";
  test::WriteFile(target, "signed content");
  TElSignature signature;
  auto entry = std::make_unique<TElSignatureItem>();
  entry->Text1 = "A. Signer";
  signature.Push(std::move(entry));
  ASSERT_TRUE(WriteFileSignature(target, true, signature));
  const std::string old = test::ReadFile(target);

  std::vector<std::string> keys;
  int answer = mb::kIdCancel;
  const auto previous =
      SetRememberedQuestionFunc([&](std::string_view key, std::string_view text, std::string_view, std::uint32_t) {
        keys.emplace_back(key);
        EXPECT_NE(std::string(text).find("signed.lmd"), std::string::npos);
        return answer;
      });
  manager_.AddFilter(std::make_unique<TLMDocumentFilter>());
  const TDocRef document = TManagedDocument::Create();
  dialogs_->files = {target};
  EXPECT_EQ(manager_.Save(document.get()), doc_code::kCancelled);
  EXPECT_EQ(test::ReadFile(target), old);
  EXPECT_EQ(keys, std::vector<std::string>{std::string(kOverwritingSignedFileKey)});
  EXPECT_FALSE(ConfirmOverwriteSignedFile(target));
  answer = mb::kIdOk;
  EXPECT_TRUE(ConfirmOverwriteSignedFile(folder / "unsigned.lmd"));
  EXPECT_EQ(keys.size(), 2u);  // no question for an unsigned file
  EXPECT_TRUE(WarnFileIsSigned(target));
  EXPECT_EQ(keys.back(), kWarningFileIsSignedKey);
  SetRememberedQuestionFunc(previous);
  EXPECT_EQ(ReplacePlaceholder("%f and %f", "%f", "x.lmd"), "x.lmd and x.lmd");
}

}  // namespace
}  // namespace ventrolo
