#include "controls/forms/name_combo.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "document/styles/panel_styles.h"
#include "platform/ui/application.h"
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

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int index = 0; index < combo.count(); ++index) items << combo.itemText(index);
  return items;
}

TEST(NameComboTest, ListsBothFilesTrimmedAndKeepsTheTypedTextWhenAsked) {
  ui::Application::Initialize();
  const test::TempFolder folder;
  const auto basic = StyleFile(folder / "basic.vt", {"Default", "  Journal ", "Caf\xE9"});
  const auto user = StyleFile(folder / "user.vt", {"Mine  "});
  QComboBox box;
  box.setEditable(true);
  box.addItem(QStringLiteral("Old entry"));
  const QString typed(60, QLatin1Char('x'));
  box.setEditText(typed);

  FillNameCombo(basic.get(), user.get(), box, ComboText::Keep);
  EXPECT_EQ(Items(box), (QStringList{"Default", "Journal", QStringLiteral("Caf\u00E9"), "Mine"}));
  EXPECT_EQ(box.currentText(), typed.left(49));
  EXPECT_EQ(box.lineEdit()->selectedText(), typed.left(49));

  FillNameCombo(nullptr, user.get(), box, ComboText::Clear);
  EXPECT_EQ(Items(box), QStringList{"Mine"});
  FillNameCombo(nullptr, nullptr, box, ComboText::Clear);
  EXPECT_TRUE(Items(box).empty());
}

}  // namespace
}  // namespace ventrolo
