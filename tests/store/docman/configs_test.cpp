// Auto-import configurations and the progress link: a filter reads under the configurations the manager
// keeps for it, a configuration that fits a file comes back as XML text, and progress reports reach the
// interface in the form it offers.
#include <gtest/gtest.h>

#include "docman_fixture.h"
#include "store/docman/progress_link.h"
#include "store/lmdoc/property_set.h"

namespace ventrolo {
namespace {

/// Reads only under a configuration whose "mode" is "fid", and finds that configuration in files named
/// *.fid.
class TConfiguredFilter final : public TBaseDocFilter {
 public:
  TConfiguredFilter() : TBaseDocFilter(filter_flag::kImports, kAllDocTypes, "Configured", "*.*") {}
  TDocRef ReadFile(const std::filesystem::path& file, std::uint16_t& code) override {
    TAutoImportConfig* config = GetAutoImportConfig();
    const bool fits = IsProbing()
                          ? file.extension() == ".fid"
                          : config && config->HasProperty("mode") && config->Property("mode").AsString() == "fid";
    code = fits ? doc_code::kOk : doc_code::kNotMine;
    return fits && !IsProbing() ? TManagedDocument::Create() : nullptr;
  }
  bool KeepAutoImportConfig(TAutoImportConfig& config) override {
    config.Property("mode").SetAsString("fid");
    return true;
  }
};

TEST(AutoImport, AFilterReadsUnderTheConfigurationsKeptForItAndOneThatFitsComesBackAsText) {
  RegisterStore();
  TDocManager manager;
  manager.AddFilter(std::make_unique<TConfiguredFilter>());
  std::uint16_t code = 0;
  EXPECT_EQ(manager.ImportFile(kAllDocTypes, "/data/run.fid", 0, code), nullptr);

  auto configs = NewLMObject<TLMPropertySet>(nullptr);
  TLMPropertySet& named = configs->SubSet("Configured");
  named.SubSet("wrong").Property("mode").SetAsString("ser");
  named.SubSet("right").Property("mode").SetAsString("fid");
  manager.SetImportConfigs(std::move(configs));
  EXPECT_TRUE(manager.ImportFile(kAllDocTypes, "/data/run.fid", 0, code));
  EXPECT_EQ(code, doc_code::kOk);
  EXPECT_EQ(manager.Filters().front()->GetAutoImportConfig(), nullptr);  // only for the read

  std::string filterName;
  std::string configText;
  EXPECT_EQ(manager.MatchAutoImportConfig("/data/run.ser", filterName, configText), doc_code::kNotMine);
  EXPECT_EQ(manager.MatchAutoImportConfig("/data/run.fid", filterName, configText), doc_code::kOk);
  EXPECT_EQ(filterName, "Configured");
  auto found = NewLMObject<TLMPropertySet>(nullptr);
  ASSERT_TRUE(found->LoadFromXmlText(configText));
  EXPECT_EQ(found->Property("mode").AsString(), "fid");
}

struct TRecordingLink : IBaseProgressLink {
  std::int32_t Start(std::string_view) override { return 5; }
  void SetTexts(std::int32_t, std::string_view a, std::string_view b) override {
    texts = std::string(a) + "|" + (b.data() ? "set" : "null");
  }
  void SetSecondValue(std::int32_t, std::int32_t value) override { second = value; }
  void SetPosition(std::int32_t, std::int32_t value) override { position = value; }
  std::int32_t Cancelled(std::int32_t) override { return cancelled; }
  void SetText(std::int32_t, std::string_view) override {}
  void End(std::int32_t) override {}
  std::string texts;
  std::int32_t second = 0, position = 0, cancelled = 0;
};

struct TFineLink final : TRecordingLink, IBaseProgressLink3 {
  void SetTexts3(std::int32_t, std::string_view, std::string_view b) override { second3 = b.size(); }
  void SetSecondValue3(std::int32_t, long double value) override { fineSecond = value; }
  void SetPosition3(std::int32_t, long double value) override { fine = value; }
  long double fine = 0, fineSecond = 0;
  std::size_t second3 = 0;
};

struct TFlagLink final : TRecordingLink, IBaseProgressLink2 {
  void SetFlag(std::int32_t, std::uint32_t value) override { flag = value; }
  std::uint32_t flag = 0;
};

TEST(ProgressLink, RoundsForTheBaseInterfaceAndPassesFullValuesToTheExtendedOne) {
  TInterfaceProgressLink none(nullptr);
  EXPECT_EQ(none.Start("x"), -1);
  EXPECT_FALSE(none.Cancelled(1));

  auto base = std::make_shared<TRecordingLink>();
  TInterfaceProgressLink link(base);
  EXPECT_EQ(link.Start("Reading"), 5);
  link.Position(5, 12.5L);
  EXPECT_EQ(base->position, 13);
  link.Position(5, -2.5L);
  EXPECT_EQ(base->position, -3);
  link.Texts(5, "a", "b");
  EXPECT_EQ(base->texts, "a|null");
  link.SecondValue(5, 2.5L);
  EXPECT_EQ(base->second, 3);
  link.SetFlag(5, 1);  // the base interface has no flag: nothing to call
  base->cancelled = -7;
  EXPECT_TRUE(link.Cancelled(5));

  auto flagged = std::make_shared<TFlagLink>();
  TInterfaceProgressLink flagLink(flagged);
  flagLink.SetFlag(2, 0x81);
  EXPECT_EQ(flagged->flag, 0x81u);

  auto fine = std::make_shared<TFineLink>();
  TInterfaceProgressLink fineLink(fine);
  fineLink.Position(1, 12.5L);
  EXPECT_EQ(fine->fine, 12.5L);
  EXPECT_EQ(fine->position, 0);
  fineLink.SecondValue(1, 0.25L);
  EXPECT_EQ(fine->fineSecond, 0.25L);
  EXPECT_EQ(fine->second, 0);
  fineLink.Texts(1, "a", "bcd");
  EXPECT_EQ(fine->second3, 3u);
  EXPECT_THROW(link.Position(5, 1e12L), EFail);
}

}  // namespace
}  // namespace ventrolo
