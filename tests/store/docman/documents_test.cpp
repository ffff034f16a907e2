// Store documents through the manager: open, save and reopen keep every value; a failed or killed save
// keeps the old file, the document's names and its history.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "docman_fixture.h"
#include "edmol/bridge/bridge_questions.h"
#include "store/docman/files_origin.h"
#include "store/lmdoc/macro_command.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::TScriptedDialogs;

/// Every value of the document as text, tables and references followed.
std::string Dump(TLMPersistentObject* object, int depth = 0) {
  std::string text;
  if (!object || depth > 8) return text;
  object->GetText(text);
  text = std::to_string(object->ClassID()) + text;
  if (auto* table = dynamic_cast<TLMBaseDocTable*>(object)) {
    for (int i = 0; i < table->LineCount(); ++i) {
      TLMDocTableLine* line = table->LineAt(i);
      for (int k = 0; k < line->Count(); ++k) {
        TLMFlexibleValue& value = *line->FieldAt(k);
        const bool isObject = value.ValueType() == LMType::Object || value.ValueType() == LMType::ObjectRef;
        text += "|" + (isObject ? "{" + Dump(value.AsObject(), depth + 1) + "}" : value.AsString());
      }
    }
  } else if (auto* vector = dynamic_cast<TLMDocVector*>(object)) {
    for (int i = 0; i < std::min(vector->GetCount(), 8); ++i) text += fmt::format(",{}", vector->GetValue(i));
  } else if (auto* molecule = dynamic_cast<TLMDocMolecule*>(object)) {
    text += fmt::format("atoms {}", molecule->Molecule() ? molecule->Molecule()->Count() : -1);
  }
  return text;
}

class StoreDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteSampleDocument(source_, 3);
    manager_.AddFilter(std::make_unique<TLMDocumentFilter>());
    manager_.SetDialogs(dialogs_);
    manager_.SetInteractive(false);
  }
  TDocRef OpenSource() {
    std::uint16_t code = 0;
    TDocRef document = manager_.OpenFile(kAllDocTypes, source_, code);
    EXPECT_EQ(code, doc_code::kOk);
    return document;
  }

  TempFolder folder_;
  std::filesystem::path source_ = folder_ / "sample.lmd";
  TDocManager manager_;
  std::shared_ptr<TScriptedDialogs> dialogs_ = std::make_shared<TScriptedDialogs>();
};

TEST_F(StoreDocuments, OpenSaveAndReopenKeepEveryParameterTableAndMolecule) {
  const TDocRef opened = OpenSource();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Mode, DocMode::OwnFile);
  EXPECT_EQ(opened->SourcePath, source_);
  const std::string before = Dump(&opened->Root());
  EXPECT_NE(before.find("atoms 4"), std::string::npos);
  EXPECT_NE(before.find("Frequency=100.6;)"), std::string::npos);
  const auto copy = folder_ / "copy";  // the extension comes from the filter
  dialogs_->Answer(std::string(TLMDocumentFilter::kName), copy);
  ASSERT_EQ(manager_.Save(opened.get()), doc_code::kOk);
  EXPECT_EQ(Dump(&opened->Root()), before);
  EXPECT_EQ(opened->FileName, folder_ / "copy.lmd");
  ASSERT_EQ(opened->History->Items().size(), 1u);

  std::uint16_t code = 0;
  const TDocRef reopened = manager_.OpenFile(kAllDocTypes, folder_ / "copy.lmd", code);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(Dump(&reopened->Root()), before);
  // Saving into its own file again goes without a dialog.
  EXPECT_EQ(manager_.SaveDocument(reopened.get()), doc_code::kOk);
  EXPECT_EQ(Dump(&manager_.OpenFile(kAllDocTypes, folder_ / "copy.lmd", code)->Root()), before);
}

TEST_F(StoreDocuments, OtherFilesAndDamagedDocumentsGiveTheirCodes) {
  const auto text = folder_ / "note.lmd";
  test::WriteFile(text, "not a document at all, but long enough to be looked at");
  std::uint16_t code = 0;
  EXPECT_EQ(manager_.OpenFile(kAllDocTypes, text, code), nullptr);
  EXPECT_EQ(code, doc_code::kNothingRead);

  std::string bytes = ReadFile(source_);
  bytes.resize(bytes.size() / 2);
  const auto cut = folder_ / "cut.lmd";
  test::WriteFile(cut, bytes);
  EXPECT_EQ(manager_.OpenFile(kAllDocTypes, cut, code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
  EXPECT_NE(manager_.GetErrorMessage().find(std::string(TLMDocumentFilter::kName) + ":"), std::string::npos);
  EXPECT_EQ(manager_.OpenFile(kAllDocTypes, folder_ / "missing.lmd", code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
}

/// A native filter whose write fails half way, or whose process is killed there.
class TBrokenFilter final : public TBaseDocFilter {
 public:
  explicit TBrokenFilter(bool kill)
      : TBaseDocFilter(filter_flag::kSaves | filter_flag::kExports, kAllDocTypes, "Broken", "*.lmd"), kill_(kill) {}
  std::uint16_t WriteStream(TBaseStream& stream, TManagedDocument&) override {
    stream.Write("partial", 7);
    if (kill_) std::raise(SIGKILL);
    stream.Error(kStreamWriteError, 0);
    return doc_code::kOk;
  }

 private:
  bool kill_;
};

TEST_F(StoreDocuments, AFailedSaveKeepsTheOldFileTheNamesAndTheHistoryOfEveryDocumentOfTheChain) {
  const TDocRef opened = OpenSource();
  ASSERT_TRUE(opened);
  const TDocRef second = TManagedDocument::Create();
  SetNextDocument(*opened, second);
  const TDocRef third = TManagedDocument::Create();
  SetNextDocument(*second, third);
  const auto command = MakeSaveAsCommand();
  AddDocHistoryEntry(*opened, *command);
  manager_.AddFilter(std::make_unique<TBrokenFilter>(false));
  const std::string old = ReadFile(source_);

  dialogs_->Answer("Broken", source_);
  EXPECT_EQ(manager_.Save(opened.get()), doc_code::kCannotCreate);
  EXPECT_EQ(ReadFile(source_), old);
  for (const TManagedDocument* doc : {opened.get(), second.get(), third.get()}) {
    EXPECT_EQ(doc->History->Items().size(), 1u);
    EXPECT_EQ(doc->SourcePath, source_);
  }
  EXPECT_EQ(opened->FileName, source_);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(StoreDocuments, AKilledSaveLeavesTheOldFileWholeAndNothingBesideIt) {
  const std::string old = ReadFile(source_);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TDocManager manager;
    manager.AddFilter(std::make_unique<TBrokenFilter>(true));
    manager.ExportByName(TManagedDocument::Create().get(), source_, "Broken");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(source_), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST(ManagedDocuments, TypesComeFromTheParametersAndChangesReachTheWholeChain) {
  RegisterStore();
  const TDocRef head = TManagedDocument::Create();
  head->CachedDocType = 16;
  EXPECT_EQ(GetDocType(*head), 16);
  EXPECT_EQ(head->Root().GetParameters(false)->GetValue("DocType", false)->AsWord(), 16);
  EXPECT_EQ(GetLocalDocType(*head), 1);
  EXPECT_NE(head->Root().GetParameters(false)->GetValue("LocalDocType", false), nullptr);
  EXPECT_EQ(GetMinPackVersion(*head), 0.0f);

  const TDocRef second = TManagedDocument::Create();
  SetNextDocument(*head, second);
  SetDocMode(*head, DocMode::Imported);
  head->DocFlags = doc_flag::kAlternativeVariant;
  EXPECT_EQ(second->Mode, DocMode::Imported);
  EXPECT_EQ(second->DocFlags, 0);
  second->FileName = "/kept/name";
  SetDocSourcePath(*head, "/from/here");
  EXPECT_EQ(head->FileName, "/from/here");
  EXPECT_EQ(second->FileName, "/kept/name");
  SetNextDocument(*head, head->NextDocument);  // the same again stays linked and alive
  EXPECT_EQ(head->NextDocument, second);
  const std::weak_ptr<TManagedDocument> watch = second;
  SetNextDocument(*head, nullptr);
  EXPECT_FALSE(watch.expired());  // the test still holds it
}

TEST(ManagedDocuments, TheVersionTextIsNoFormatString) {
  RegisterStore();
  const TDocRef doc = TManagedDocument::Create();
  TLMDocParameters* parameters = doc->Root().GetParameters(true);
  parameters->SetValue("MinPackVersion", LMType::Single, 0)->SetAsDouble(9.5);
  parameters->SetValue("VersionError", LMType::String, 0)->SetAsString("Needs %s %n %d, version %.1f %% or %f");
  std::string shown;
  const auto previous =
      SetRememberedQuestionFunc([&](std::string_view, std::string_view text, std::string_view, std::uint32_t) {
        shown = text;
        return mb::kIdOk;
      });
  TDocManager manager;
  manager.CheckMinVersion(*doc);
  SetRememberedQuestionFunc(previous);
  EXPECT_EQ(shown, "Needs %s %n %d, version 9.5 % or %f");
}

}  // namespace
}  // namespace ventrolo
