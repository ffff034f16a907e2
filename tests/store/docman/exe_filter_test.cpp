// Converter programs as filters: the arguments they get, import and export through /bin/cp, a cancelled
// wait, a converter that writes nothing, and the records that survive a restart.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "app/macro/macro_runner.h"
#include "base/settings.h"
#include "docman_fixture.h"
#include "store/docman/converter_macro.h"
#include "store/docman/exe_filter.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;

struct ArgumentCase {
  std::string format;
  std::vector<std::string> arguments;
};

class ConverterArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ConverterArguments, PutEachNameWholeIntoOneArgument) {
  EXPECT_EQ(BuildArguments(GetParam().format, "in put's \"%o\".x", "/out dir/o.lmd"), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ConverterArguments,
    ::testing::Values(ArgumentCase{"%I %o", {"in put's \"%o\".x", "/out dir/o.lmd"}},
                      ArgumentCase{"-q --from=%i -o %o %i",
                                   {"-q", "--from=in put's \"%o\".x", "-o", "/out dir/o.lmd", "%i"}},
                      ArgumentCase{"\"%o\" \"a b\"  %i", {"/out dir/o.lmd", "a b", "in put's \"%o\".x"}},
                      ArgumentCase{"-c 'cat \"$0\" > \"$1\"' %i %o",
                                   {"-c", "cat \"$0\" > \"$1\"", "in put's \"%o\".x", "/out dir/o.lmd"}},
                      ArgumentCase{"x%i%o", {"xin put's \"%o\".x/out dir/o.lmd"}}, ArgumentCase{"", {}}));

class Converters : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteSampleDocument(sample_, 5);
    manager_.AddFilter(std::make_unique<TLMDocumentFilter>());
    manager_.SetInteractive(false);
  }
  TExeFilterParameters CopyFilter(std::string_view program = "/bin/cp") const {
    TExeFilterParameters params;
    params.Name = "~Copy";
    params.FileName = std::filesystem::path(program);
    params.Extension = "*.X";
    params.DocType = 1;
    params.AutoDetect = true;
    params.ImportSupport = true;
    params.ImportFilter = std::string(TLMDocumentFilter::kName);
    params.ImportFormat = "%i %o";
    params.ExportSupport = true;
    params.ExportFilter = std::string(TLMDocumentFilter::kName);
    params.ExportFormat = "%i %o";
    return params;
  }
  std::uint16_t ConverterId() {
    return manager_.FindFilterByName(kAllDocTypes, filter_flag::kExternalProgram, "~Copy")->GetId();
  }

  TempFolder folder_;
  std::filesystem::path sample_ = folder_ / "sample.lmd";
  TDocManager manager_;
};

TEST_F(Converters, ImportAFileWhoseNameHoldsQuotesBlanksAndAPlaceholder) {
  const auto awkward = folder_ / "it's a \"%o\" b.x";
  std::filesystem::copy_file(sample_, awkward);
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(CopyFilter()));
  std::uint16_t code = 0;
  // The converter starts the cycle; the store document filter would read the file itself.
  const TDocRef document = manager_.ImportFile(kAllDocTypes, awkward, ConverterId(), code);
  ASSERT_EQ(code, doc_code::kOk) << manager_.GetErrorMessage();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->FileName, awkward);
  EXPECT_EQ(document->Mode, DocMode::Imported);
  EXPECT_EQ(document->Root().FindValue("Title")->AsString(), "Sample 5");
  document->Model().Commit();
  const auto temporaries = test::TempFolderEntries();
  EXPECT_EQ(temporaries.size(), 1u);  // the document's own model
  EXPECT_TRUE(std::filesystem::exists(awkward));
}

TEST_F(Converters, ExportLeavesTheDocumentAsItWasAndReplacesTheTargetOnlyWhenTheConverterWroteIt) {
  std::uint16_t code = 0;
  const TDocRef document = manager_.OpenFile(kAllDocTypes, sample_, code);
  ASSERT_TRUE(document);
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(CopyFilter()));
  const auto target = folder_ / "out put.x";
  test::WriteFile(target, "old target");
  // The open document keeps its model in a temporary file of its own; the export adds none.
  const auto temporaries = test::TempFolderEntries();

  TExeFilterParameters failing = CopyFilter("/bin/false");
  failing.Name = "~False";
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(failing));
  EXPECT_EQ(manager_.ExportByName(document.get(), target, "~False"), doc_code::kReadError);
  EXPECT_EQ(ReadFile(target), "old target");

  TExeFilterParameters silent = CopyFilter("/bin/true");
  silent.Name = "~True";
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(silent));
  std::filesystem::remove(target);
  EXPECT_EQ(manager_.ExportByName(document.get(), target, "~True"), doc_code::kReadError);
  EXPECT_FALSE(std::filesystem::exists(target));

  test::WriteFile(target, "old target");
  ASSERT_EQ(manager_.ExportByName(document.get(), target, "~Copy"), doc_code::kOk) << manager_.GetErrorMessage();
  EXPECT_TRUE(IsLMDocumentFile(target));
  // The intermediate file was no new home of the document.
  EXPECT_EQ(document->FileName, sample_);
  EXPECT_EQ(document->SourcePath, sample_);
  EXPECT_EQ(document->Mode, DocMode::OwnFile);
  EXPECT_FALSE(document->History);
  EXPECT_EQ(test::TempFolderEntries(), temporaries);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 2);
}

TEST_F(Converters, ACancelledWaitStopsTheConverterAndAConverterWithoutOutputIsAReadError) {
  const auto input = folder_ / "slow.x";
  std::filesystem::copy_file(sample_, input);
  // The converter starts a program of its own, which Cancel must stop too.
  const auto pidFile = folder_ / "sleeper.pid";
  TExeFilterParameters slow = CopyFilter("/bin/sh");
  slow.ImportFormat = "-c 'sleep 30 & echo $! > " + pidFile.string() + "; wait' %i %o";
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(slow));
  int asked = 0;
  const auto previous = SetWaitFunc([&](WindowRef, std::string_view text, const std::function<bool()>& running) {
    ++asked;
    for (int i = 0; i < 200 && !(std::filesystem::exists(pidFile) && test::ReadFile(pidFile).ends_with('\n')); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(std::string(text).find("slow.x"), std::string::npos);
    return !running();
  });
  const auto started = std::chrono::steady_clock::now();
  std::uint16_t code = 0;
  EXPECT_EQ(manager_.ImportFile(kAllDocTypes, input, ConverterId(), code), nullptr);
  SetWaitFunc(previous);
  EXPECT_EQ(code, doc_code::kCancelled);
  EXPECT_EQ(asked, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  const pid_t sleeper = std::stoi(test::ReadFile(pidFile));
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = ::kill(sleeper, 0) != 0 ||
           test::ReadFile("/proc/" + std::to_string(sleeper) + "/stat").find(") Z") != std::string::npos;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "the converter's own program still runs";

  TDocManager other;
  TExeFilterParameters silent = CopyFilter("/bin/true");
  other.AddFilter(std::make_unique<TBaseExeFilter>(silent));
  EXPECT_EQ(other.ImportFile(kAllDocTypes, input, 0, code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
  TExeFilterParameters relative = CopyFilter("cp");
  TDocManager third;
  third.AddFilter(std::make_unique<TBaseExeFilter>(relative));
  EXPECT_EQ(third.ImportFile(kAllDocTypes, input, 0, code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
  EXPECT_NE(third.GetErrorText().find("full path"), std::string::npos);
  EXPECT_TRUE(test::TempFolderEntries().empty());
}

TEST_F(Converters, AMacroConvertsInTheInterpreterWithEachNameAsOneParameter) {
  const auto awkward = folder_ / "it's a \"%o\" b.x";
  std::filesystem::copy_file(sample_, awkward);
  const auto copying = folder_ / "copy it.lua";
  test::WriteFile(copying,
                  "local i = assert(io.open(arg[1], 'rb')) local d = i:read('a') i:close()\n"
                  "local o = assert(io.open(arg[2], 'wb')) o:write(d) o:close()\n");
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(CopyFilter(copying.string())));
  std::uint16_t code = 0;
  // Without an interpreter installed a macro cannot start, and says so.
  SetConverterMacroMaker(nullptr);
  TDocManager bare;
  bare.AddFilter(std::make_unique<TBaseExeFilter>(CopyFilter(copying.string())));
  EXPECT_EQ(bare.ImportFile(kAllDocTypes, awkward, 0, code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
  EXPECT_NE(bare.GetErrorText().find("the macro cannot be started"), std::string::npos);

  RegisterConverterMacros();
  const TDocRef document = manager_.ImportFile(kAllDocTypes, awkward, ConverterId(), code);
  ASSERT_TRUE(document) << manager_.GetErrorMessage();
  EXPECT_EQ(document->Root().FindValue("Title")->AsString(), "Sample 5");

  const auto failing = folder_ / "fail.lua";
  test::WriteFile(failing, "error('no spectrum in this file')\n");
  TDocManager other;
  other.AddFilter(std::make_unique<TBaseExeFilter>(CopyFilter(failing.string())));
  EXPECT_EQ(other.ImportFile(kAllDocTypes, awkward, 0, code), nullptr);
  EXPECT_EQ(code, doc_code::kReadError);
  EXPECT_NE(other.GetErrorText().find("no spectrum in this file"), std::string::npos);
  EXPECT_TRUE(TBaseExeFilter(CopyFilter("/macros/convert.BAS")).IsMacro());
  EXPECT_FALSE(TBaseExeFilter(CopyFilter("/bin/cp")).IsMacro());
}

TEST_F(Converters, AFilterWithoutAutoDetectionReadsOnlyAsTheChosenImportFilter) {
  const auto input = folder_ / "chosen.x";
  std::filesystem::copy_file(sample_, input);
  TExeFilterParameters params = CopyFilter();
  params.AutoDetect = false;
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(params));
  std::uint16_t code = 0;
  // The store document filter comes first and reads the file, so the converter is never asked.
  TDocRef document = manager_.ImportFileFirst(kAllDocTypes, input, code);
  ASSERT_TRUE(document);
  EXPECT_NE(document->FilterId, ConverterId());
  const TDocRef converted = manager_.ImportFile(kAllDocTypes, input, ConverterId(), code);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->FilterId, ConverterId());
}

TEST_F(Converters, AConverterThatWritesAFolderGivesAChainOfItsDocuments) {
  const auto input = folder_ / "series.x";
  std::filesystem::copy_file(sample_, input);
  TExeFilterParameters params = CopyFilter("/bin/sh");
  // The names reach the script as its arguments, never as part of its text.
  params.ImportFormat = "-c \"mkdir $1 && for n in a b c; do cp $0 $1/$n.lmd; done\" %i %o";
  manager_.AddFilter(std::make_unique<TBaseExeFilter>(params));
  std::uint16_t code = 0;
  const TDocRef head = manager_.ImportFile(kAllDocTypes, input, ConverterId(), code);
  ASSERT_TRUE(head) << manager_.GetErrorMessage();
  const std::vector<TManagedDocument*> chain = DocChain(*head);
  EXPECT_EQ(chain.size(), 3u);
  for (const TManagedDocument* document : chain) EXPECT_EQ(document->FileName, input);
  head->Model().Commit();
  EXPECT_EQ(test::TempFolderEntries().size(), 3u);  // the documents' own models, no output left
}

TEST(ConverterRecords, OfOneNameAndDifferentTypesAllSurviveARestart) {
  TExeFilterParameters nmr;
  nmr.Name = "~Conv";
  nmr.FileName = "/opt/conv/bin/conv";
  nmr.DocType = 1;
  nmr.ImportSupport = true;
  nmr.ImportFormat = "%i %o";
  nmr.Extension = "*.FID";
  TExeFilterParameters mass = nmr;
  mass.DocType = 4;
  mass.Extension = "*.MS";
  TExeFilterParameters other = nmr;
  other.Name = "~Conv 2";  // a name that the numbering of the first two must not overwrite
  SaveAll({nmr, mass, other});
  const TExeFilterParamsColl loaded = LoadAllExeFilterParams();
  ASSERT_EQ(loaded.size(), 3u);
  for (const TExeFilterParameters& record : {nmr, mass, other})
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), record), loaded.end()) << record.Name << record.DocType;
  TDocManager manager;
  RegisterAll(loaded, manager);
  EXPECT_EQ(CollectExeFilterParams(manager, kAllDocTypes).size(), 3u);
  ReplaceExeFilters(manager, {nmr});
  EXPECT_EQ(CollectExeFilterParams(manager, kAllDocTypes).size(), 1u);
}

}  // namespace
}  // namespace ventrolo
