// The combo box that fills itself from an input history, and the list box whose keys and double click reach
// the selected item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "controls/forms/history_combo_box.h"
#include "controls/forms/input_history.h"
#include "controls/forms/item_list_box.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

TEST(HistoryComboBox, FillsFromHistoryOnceWhenShownAndSelectsInAList) {
  ui::Application::Initialize();
  TQORInputHistory::Add("Solvent", "water");
  TQORInputHistory::Add("Solvent", "Ethanol");
  TQORComboBox editable;
  editable.setEditable(true);
  editable.SetHistoryID("Solvent");
  editable.addItem(QStringLiteral("ethanol"));
  editable.show();
  editable.hide();
  editable.show();
  EXPECT_TRUE(editable.HistoryLoaded());
  ASSERT_EQ(editable.count(), 2) << "an entry the box holds in another case is not added twice";
  EXPECT_EQ(editable.itemText(1), QStringLiteral("water"));
  editable.SetText("Toluene");
  editable.SaveHistory();
  EXPECT_EQ(TQORInputHistory::GetLast("Solvent"), "Toluene");

  TQORComboBox list;
  list.SetHistoryID("Solvent");
  list.addItem(QStringLiteral("water"));
  list.addItem(QStringLiteral("TOLUENE"));
  list.setCurrentIndex(-1);
  list.LoadHistory();
  EXPECT_EQ(list.currentIndex(), 1) << "the last entry, letter case ignored";
  list.SetText("Water");
  EXPECT_EQ(list.currentIndex(), 0);
  list.SetText("benzene");
  EXPECT_EQ(list.currentIndex(), 0) << "a text without an item changes nothing";
}

void PressKey(QWidget& widget, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
  QApplication::sendEvent(&widget, &event);
}

TEST(ItemListBox, KeysAndDoubleClickReachTheSelectedItem) {
  ui::Application::Initialize();
  TQORListBox list;
  std::string seen;
  list.onNewItem = [&](TQORListBox&) { seen += "new "; };
  list.onDeleteItem = [&](TQORListBox&, int index) { seen += "delete " + std::to_string(index) + " "; };
  list.onEditItem = [&](TQORListBox&, int index) { seen += "edit " + std::to_string(index) + " "; };
  PressKey(list, Qt::Key_Space);  // nothing selected: no edit
  list.addItems({QStringLiteral("benzene"), QStringLiteral("pyridine")});
  list.setCurrentRow(1);
  for (int key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Space}) PressKey(list, key);
  emit list.itemDoubleClicked(list.item(1));
  EXPECT_EQ(seen, "new delete 1 edit 1 edit 1 ");
}

}  // namespace
}  // namespace ventrolo
