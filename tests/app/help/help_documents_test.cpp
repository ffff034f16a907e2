#include <gtest/gtest.h>

#include "app/frame/frame_messages.h"
#include "app/help/help_documents.h"
#include "app/help/tips.h"
#include "base/profile.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr std::string_view kName = "QOR/Ventrolo";
constexpr std::int32_t kProgramId = 10;

/// A frame menu: Help with Contents, the web-site item and About.
std::unique_ptr<TQORMenuItem> FrameMenu() {
  auto root = TQORMenuItem::CreateAutoId();
  auto help = TQORMenuItem::CreateEx("&Help", nullptr, kMfPopup, 0);
  help->Add(TQORMenuItem::CreateEx("&Contents", nullptr, 0, 11200));
  help->Add(TQORMenuItem::CreateEx("On the &Web", nullptr, 0, 11209));
  help->Add(TQORMenuItem::CreateEx("&About", nullptr, 0, 11204));
  root->Add(std::move(help));
  return root;
}

std::vector<std::string> Captions(const TQORMenuItem& menu) {
  std::vector<std::string> captions;
  for (int i = 0; i < menu.Count(); ++i) captions.push_back(menu.Item(i)->Caption);
  return captions;
}

TEST(HelpDocuments, EntriesGoIntoNestedSubmenusBeforeTheWebItem) {
  test::TempFolder folder;
  test::WriteFile(folder / "manual.pdf", "%PDF");
  auto menu = FrameMenu();
  const std::string list =
      "QOR/*\tReference Manual/Chapter 1\t#\\manual.pdf\n"
      "https://x.org/extra\n"  // no tab: one more document of the line before
      "QOR/Vent*\t&reference manual/Web\thttps://x.org/a\r\n"
      "qor/ventrolo\tWrong case\thttps://x.org/b\n"
      "12\tOther program\thttps://x.org/c\n"
      "10\tBy number\thttps://x.org/d\n"
      "12x\tText selector\thttps://x.org/e\n"
      "QOR/Ventrolo\tMissing\t#\\missing.pdf\n";
  const THelpMenuDocuments documents =
      THelpMenuDocuments::FromText({}, menu.get(), kProgramId, kName, list, folder.Path());
  EXPECT_EQ(documents.Documents(), (std::vector<std::string>{(folder / "manual.pdf").string(), "https://x.org/extra",
                                                             "https://x.org/a", "https://x.org/d"}));
  TQORMenuItem* help = MenuSubMenuAt(menu.get(), 0);
  EXPECT_EQ(Captions(*help), (std::vector<std::string>{"&Contents", "&Documents", "-", "On the &Web", "-", "&About"}));
  TQORMenuItem* submenu = help->Item(1);
  EXPECT_EQ(Captions(*submenu), (std::vector<std::string>{"Reference Manual", "By number"}));
  // Letter case and the hot-key mark do not part the submenus.
  EXPECT_EQ(Captions(*submenu->Item(0)), (std::vector<std::string>{"Chapter 1", "Chapter 1", "Web"}));
  EXPECT_EQ(submenu->Item(0)->Item(0)->Command(), cmd::kFirstHelpDocument);
  EXPECT_EQ(submenu->Item(1)->Command(), cmd::kFirstHelpDocument + 3);
}

TEST(HelpDocuments, NoWebItemOrNoMatchingLineLeavesTheMenuAlone) {
  auto menu = FrameMenu();
  MenuDeleteItem(menu.get(), 11209, 0);
  const THelpMenuDocuments none =
      THelpMenuDocuments::FromText({}, menu.get(), kProgramId, kName, "QOR/*\tA\thttps://x.org\n", {});
  EXPECT_TRUE(none.Documents().empty());
  EXPECT_EQ(MenuSubMenuAt(menu.get(), 0)->Count(), 2);
  none.OpenDocument(-1);
  none.OpenDocument(0);
}

TEST(HelpDocuments, Selectors) {
  struct Case {
    std::string_view selector;
    bool matches;
  };
  for (const Case& c : {Case{"10", true}, Case{"12", false}, Case{"QOR/*", true}, Case{"QOR/Ventrolo", true},
                        Case{"QOR/ventrolo", false}, Case{"QOR/Ventrolo*", true}, Case{"QOR/Ventrolo2*", false},
                        Case{"12x", false}, Case{"", false}}) {
    EXPECT_EQ(DocumentSelectorMatches(c.selector, kProgramId, kName), c.matches) << c.selector;
  }
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(Tips, ParagraphsAreTipsAndTheShippedOnesStandIn) {
  EXPECT_EQ(ParseTips("# comment\nFirst tip\ngoes on.\n\n\nSecond tip.\r\n"),
            (std::vector<std::string>{"First tip goes on.", "Second tip."}));
  EXPECT_FALSE(LoadTips("/no/such/file.tdb").empty());
}

TEST(Tips, StartUpSwitch) {
  const test::Sandbox sandbox;
  EXPECT_TRUE(ReadIniBool("TIPS", "Ventrolo", true));
  WriteIniBool("TIPS", "Ventrolo", false);
  EXPECT_FALSE(ReadIniBool("TIPS", "Ventrolo", true));
  WriteProfileStr("TIPS", "Ventrolo", "2");
  EXPECT_FALSE(ReadIniBool("TIPS", "Ventrolo", true));
  WriteIniBool("TIPS", "Ventrolo", true);
  EXPECT_TRUE(ReadIniBool("TIPS", "Ventrolo", false));
}

}  // namespace
}  // namespace ventrolo
