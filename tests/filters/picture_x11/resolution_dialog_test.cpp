#include <gtest/gtest.h>

#include <thread>

#include "base/profile.h"
#include "filters/picture/picture_filters.h"
#include "filters/picture/resolution_dialog.h"
#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"
#include "owl/owl_application.h"
#include "owl/x11/x11_server.h"

namespace ventrolo::test {
namespace {

using ResolutionDialogOnX11 = ModalDialogTest;

TEST_F(ResolutionDialogOnX11, ListsTheStandardValuesAndTakesATypedOne) {
  VENTROLO_NEED_X11();
  std::int32_t resolution = 250;
  auto* dialog = new TResolutionDialog(ui::WindowHandle{}, resolution, "PNG pictures", 720);
  std::thread tool = KeysWhenShown(ready, {"shot:resolution_dialog", "alt+Down", "shot:resolution_list", "Escape",
                                           "ctrl+a", "4", "5", "0", "Return"});
  const int result = ExecDialog(dialog, false);
  tool.join();
  EXPECT_EQ(result, ui::kIdOk);
  EXPECT_EQ(resolution, 450);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 450);
  // The value of its own first, then the fourteen standard values up to 720.
  auto* combo = dynamic_cast<TOWLComboBox*>(DialogChildById(dialog, 101));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 15);
  delete dialog;
}

TEST_F(ResolutionDialogOnX11, ATextThatIsNoNumberAboveZeroChangesNothingAndAnyNumberTakenIsStored) {
  VENTROLO_NEED_X11();
  std::int32_t resolution = 300;
  std::thread tool = KeysWhenShown(ready, {"ctrl+a", "minus", "5", "Return"});
  int result = ExecDialog(new TResolutionDialog(ui::WindowHandle{}, resolution, "Tiff", 0), true);
  tool.join();
  EXPECT_EQ(result, ui::kIdOk);
  EXPECT_EQ(resolution, 300);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 0);
  // The current value taken as it stands is stored too: the next export of any picture format starts there.
  ready = false;
  resolution = 96;
  tool = KeysWhenShown(ready, {"Return"});
  result = ExecDialog(new TResolutionDialog(ui::WindowHandle{}, resolution, "PNG pictures", 720), true);
  tool.join();
  EXPECT_EQ(result, ui::kIdOk);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 96);
}

}  // namespace
}  // namespace ventrolo::test
