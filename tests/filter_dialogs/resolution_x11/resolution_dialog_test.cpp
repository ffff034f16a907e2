#include <gtest/gtest.h>

#include <thread>

#include "base/profile.h"
#include "filter_dialogs/filter_dialogs_window.h"
#include "filters/framework/filter_dialogs.h"
#include "filters/picture/picture_filters.h"
#include "filters/picture/resolution_choice.h"
#include "owl/owl_application.h"
#include "owl/x11/x11_server.h"

namespace ventrolo::test {
namespace {

/// The picture filters ask through the dialogs that start-up installs.
class ResolutionDialogOnX11 : public ModalDialogTest {
 protected:
  void SetUp() override {
    ModalDialogTest::SetUp();
    RegisterFilterDialogs();
  }
  void TearDown() override {
    SetFilterDialogs(nullptr);
    ModalDialogTest::TearDown();
  }
};

TEST_F(ResolutionDialogOnX11, ListsTheStandardValuesAndTakesATypedOne) {
  VENTROLO_NEED_X11();
  std::int32_t resolution = 250;
  std::thread tool = KeysWhenShown(ready, {"shot:resolution_dialog", "alt+Down", "shot:resolution_list", "Escape",
                                           "ctrl+a", "4", "5", "0", "Return"});
  const bool taken = AskResolution(resolution, "PNG pictures", 720);
  tool.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(resolution, 450);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 450);
}

TEST_F(ResolutionDialogOnX11, ATextThatIsNoNumberAboveZeroChangesNothingAndAnyNumberTakenIsStored) {
  VENTROLO_NEED_X11();
  std::int32_t resolution = 300;
  std::thread tool = KeysWhenShown(ready, {"ctrl+a", "minus", "5", "Return"});
  bool taken = AskResolution(resolution, "Tiff", 0);
  tool.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(resolution, 300);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 0);
  // The current value taken as it stands is stored too, Return pressing OK although the text is an entry: the next
  // export of any picture format starts there.
  ready = false;
  resolution = 96;
  tool = KeysWhenShown(ready, {"Return"});
  taken = AskResolution(resolution, "PNG pictures", 720);
  tool.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 96);
}

}  // namespace
}  // namespace ventrolo::test
