// The read cycle: the order in which filters are asked and the codes it ends with; registration of
// filters and groups.
#include <gtest/gtest.h>

#include "docman_fixture.h"

namespace ventrolo {
namespace {

using test::TAnsweringFilter;

struct CycleCase {
  std::vector<std::uint16_t> answers;  // of the filters A, B, C ...
  std::size_t start;
  std::vector<std::string> asked;
  std::uint16_t code;
};

class ReadCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ReadCycle, AsksFromTheStartFilterRoundAndEndsWithItsCode) {
  const CycleCase& c = GetParam();
  TDocManager manager;
  std::vector<std::string> log;
  for (std::size_t i = 0; i < c.answers.size(); ++i)
    manager.AddFilter(std::make_unique<TAnsweringFilter>(std::string(1, char('A' + i)), c.answers[i], &log));
  std::vector<TBaseDocFilter*> candidates;
  manager.CollectFiltersByTypes(kAllDocTypes, filter_flag::kOpens, candidates);
  TBaseDocFilter* filter = candidates[c.start];
  std::uint16_t code = 0;
  const TDocRef document = manager.ReadFile("/any/file.x", candidates, code, filter);
  EXPECT_EQ(log, c.asked);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(document != nullptr, c.code == doc_code::kOk);
  EXPECT_EQ(filter->GetName(), c.asked.back());
  if (c.code == doc_code::kReadError) {
    EXPECT_EQ(manager.GetErrorText(), "File Read Error: " + c.asked[1] + " Document Filter");
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, ReadCycle,
                         ::testing::Values(CycleCase{{1, 1, 1}, 1, {"B", "C", "A"}, doc_code::kNothingRead},
                                           CycleCase{{1, 0, 1}, 2, {"C", "A", "B"}, doc_code::kOk},
                                           CycleCase{{1, 1, 2}, 1, {"B", "C", "A"}, doc_code::kReadError},
                                           CycleCase{{3, 3, 3}, 0, {"A", "B", "C"}, doc_code::kPassOn},
                                           CycleCase{{1}, 0, {"A"}, doc_code::kNothingRead},
                                           CycleCase{{1, 16, 0}, 0, {"A", "B"}, doc_code::kCannotCreate}));

TEST(ReadCycle, AStartFilterOutsideTheCandidatesReadsNothing) {
  TDocManager manager;
  std::vector<std::string> log;
  TAnsweringFilter stranger("X", 0, &log);
  manager.AddFilter(std::make_unique<TAnsweringFilter>("A", 0, &log));
  std::vector<TBaseDocFilter*> candidates;
  manager.CollectFiltersByTypes(kAllDocTypes, filter_flag::kOpens, candidates);
  TBaseDocFilter* filter = &stranger;
  std::uint16_t code = 0;
  EXPECT_EQ(manager.ReadFile("/f", candidates, code, filter), nullptr);
  EXPECT_EQ(code, doc_code::kNothingRead);
  EXPECT_TRUE(log.empty());
}

TEST(ReadCycle, AnAbortDiscardsTheDocument) {
  struct Aborting final : TBaseDocFilter {
    Aborting() : TBaseDocFilter(filter_flag::kOpens, kAllDocTypes, "A", "*.*") {}
    TDocRef ReadFile(const std::filesystem::path&, std::uint16_t& code) override {
      GetManager()->SetAborted(true);
      code = doc_code::kOk;
      return TManagedDocument::Create();
    }
  };
  TDocManager manager;
  manager.AddFilter(std::make_unique<Aborting>());
  std::vector<TBaseDocFilter*> candidates;
  manager.CollectFiltersByTypes(kAllDocTypes, filter_flag::kOpens, candidates);
  TBaseDocFilter* filter = candidates.front();
  std::uint16_t code = 0;
  EXPECT_EQ(manager.ReadFile("/f", candidates, code, filter), nullptr);
  EXPECT_EQ(code, doc_code::kAborted);
}

TEST(FilterRegistry, GroupsTakeFiltersOfTheirNameAndEqualNamesStaySideBySide) {
  TDocManager manager;
  manager.AddFilter(std::make_unique<TAnsweringFilter>("zeta", 0, nullptr));
  manager.AddFilter(std::make_unique<TBaseDocFilter>(filter_flag::kGroup, kAllDocTypes, "Group", ""));
  auto sub = std::make_unique<TBaseDocFilter>(filter_flag::kOpens, 16, "GROUP", "*.a");
  TBaseDocFilter* subRaw = sub.get();
  EXPECT_TRUE(manager.AddFilter(std::move(sub)));
  manager.AddFilter(std::make_unique<TAnsweringFilter>("Alpha", 0, nullptr));
  manager.AddFilter(std::make_unique<TAnsweringFilter>("ALPHA", 0, nullptr));
  // An ordinary filter whose flags hold the group bit among others is no group.
  manager.AddFilter(std::make_unique<TBaseDocFilter>(0x1003, kAllDocTypes, "beta", ""));
  manager.AddFilter(std::make_unique<TBaseDocFilter>(filter_flag::kOpens, kAllDocTypes, "BETA", ""));

  std::vector<std::string> names;
  for (const auto& filter : manager.Filters()) names.push_back(filter->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "ALPHA", "beta", "BETA", "Group", "zeta"}));
  const TBaseDocFilter& group = *manager.Filters()[4];
  EXPECT_EQ(subRaw->GetId(), group.GetId());
  EXPECT_EQ(manager.Filters().size(), 6u);
  std::vector<TBaseDocFilter*> found;
  manager.CollectFiltersByTypes(16, filter_flag::kOpens, found);
  EXPECT_NE(std::find(found.begin(), found.end(), &group), found.end());
  EXPECT_EQ(manager.FindFilterByName(16, filter_flag::kOpens, "group")->MatchedSubFilters().front(), subRaw);
}

TEST(FilterRegistry, OptionsKeepTheProcessSwitchAndMessagesCarryTheErrorText) {
  TDocManager manager;
  manager.SetOptions(doc_manager_option::kProcessSwitch);
  manager.SetOptions(doc_manager_option::kNotInteractive);
  EXPECT_EQ(manager.GetOptions(), 5u);
  EXPECT_TRUE(DocManagerProcessSwitch());
  EXPECT_FALSE(manager.IsInteractive());
  manager.SetErrorText("disk on fire");
  EXPECT_EQ(manager.GetErrorMessage(), "disk on fire");
}

TEST(FilterMasks, AreMatchedAsGlobsAndSetTheExtensionOfSavedFiles) {
  const TBaseDocFilter jcamp(filter_flag::kImports, kAllDocTypes, "J", "*.JDX;*.DX");
  EXPECT_TRUE(jcamp.MatchesFileMask("/data/A.jdx"));
  EXPECT_FALSE(jcamp.MatchesFileMask("/data/a.jdxx"));
  const TBaseDocFilter plus(filter_flag::kImports, kAllDocTypes, "P", "*.a+b");
  EXPECT_TRUE(plus.MatchesFileMask("x.a+b"));
  EXPECT_FALSE(plus.MatchesFileMask("x.aab"));
  const TBaseDocFilter brackets(filter_flag::kImports, kAllDocTypes, "B", "run[1]*.(x)");
  EXPECT_TRUE(brackets.MatchesFileMask("run[1]7.(x)"));

  const TBaseDocFilter two(filter_flag::kSaves, kAllDocTypes, "T", "*.abc;*.abd");
  EXPECT_EQ(two.AdjustExtension("x.abd", true), "x.abd");
  EXPECT_EQ(two.AdjustExtension("x.txt", true), "x.txt.abc");
  EXPECT_EQ(two.AdjustExtension("x.txt", false), "x.abc");
  EXPECT_EQ(two.AdjustExtension("x", true), "x.abc");
  EXPECT_EQ(two.AdjustExtension("x", false), "x.abc");
  EXPECT_EQ(two.GetDefaultExtension(), "abc");
  const TBaseDocFilter any(filter_flag::kSaves, kAllDocTypes, "A", "*.*");
  EXPECT_EQ(any.AdjustExtension("x.txt", true), "x.txt");
  EXPECT_THROW(TBaseDocFilter(0, 0, std::string(256, 'n'), ""), EFail);
}

}  // namespace
}  // namespace ventrolo
