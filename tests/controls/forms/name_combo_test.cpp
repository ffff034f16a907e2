#include "controls/forms/name_combo.h"

#include <gtest/gtest.h>

#include "document/styles/panel_styles.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

std::unique_ptr<TPnlStyleList> StyleFile(const std::filesystem::path& file, std::initializer_list<const char*> names) {
  EXPECT_TRUE(CreateNamedRecordsFile(file));
  auto list = std::make_unique<TPnlStyleList>(file, false);
  EXPECT_TRUE(list->Load());
  const std::unique_ptr<TPnlStyleRec> style = MakePanelStyle(14.4, 0.6, 10.0);
  for (const char* name : names) EXPECT_GE(list->AppendRecord(name, *style), 0);
  return list;
}

std::vector<std::string> Items(ui::WindowHandle combo) {
  std::vector<std::string> items;
  const int count = ui::ItemCount(combo);
  for (int index = 0; index < count; ++index) items.push_back(ui::ItemText(combo, index).value_or("?"));
  return items;
}

TEST(NameComboTest, ListsBothFilesTrimmedAndKeepsTheTypedTextWhenAsked) {
  ui::Application::Initialize();
  const test::TempFolder folder;
  const auto basic = StyleFile(folder / "basic.vt", {"Default", "  Journal "});
  const auto user = StyleFile(folder / "user.vt", {"Mine  "});
  ui::Form form(nullptr);
  auto* combo = new ui::ComboBox(&form);
  combo->SetParent(&form);
  const ui::WindowHandle box = combo->Handle();
  combo->AddItem("Old entry");
  const std::string typed(60, 'x');
  ui::SetText(box, typed);

  FillNameCombo(basic.get(), user.get(), box, ComboText::Keep);
  EXPECT_EQ(Items(box), (std::vector<std::string>{"Default", "Journal", "Mine"}));
  EXPECT_EQ(ui::TextOf(box), typed.substr(0, 49));

  FillNameCombo(nullptr, user.get(), box, ComboText::Clear);
  EXPECT_EQ(Items(box), std::vector<std::string>{"Mine"});
  FillNameCombo(nullptr, nullptr, box, ComboText::Clear);
  EXPECT_TRUE(Items(box).empty());
}

}  // namespace
}  // namespace ventrolo
