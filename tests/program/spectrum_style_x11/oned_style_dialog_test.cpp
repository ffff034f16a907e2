#include <gtest/gtest.h>

#include <thread>

#include "owl/owl_application.h"
#include "owl/x11/x11_server.h"
#include "program/spectrum_style_dialog.h"

namespace ventrolo::test {
namespace {

using SpectrumStyleDialogOnX11 = ModalDialogTest;

TEST_F(SpectrumStyleDialogOnX11, SetsWhatTheUserChangesAndLeavesGreyBoxesAsTheSpectraHaveThem) {
  VENTROLO_NEED_X11();
  TGraphSpectrumStyleInfo style;
  style.RullerSwitch1 = 1;
  style.RullerSwitch3 = TGraphSpectrumStyleInfo::kMixed;
  style.LabelSwitch = 1;
  style.LabelPlacement = 0;
  // The labels go below the plot, and the texts, turned in some spectra and not in others, stand beside
  // their peaks.
  std::thread tool =
      KeysWhenShown(ready, {"shot:spectrum_1d_style", "alt+b", "alt+t", "shot:spectrum_1d_style_set", "Return"});
  const bool taken = EditSpectrumStyle(nullptr, style);
  tool.join();
  ASSERT_TRUE(taken);
  EXPECT_EQ(style.LabelPlacement, 1);
  EXPECT_EQ(style.LabelMode, 0);
  EXPECT_EQ(style.RullerSwitch1, 1);
  EXPECT_EQ(style.RullerSwitch3, TGraphSpectrumStyleInfo::kMixed);
  EXPECT_EQ(style.IntegralSwitch, TGraphSpectrumStyleInfo::kNotGathered);
  EXPECT_EQ(style.LabelSwitch, 1);
}

}  // namespace
}  // namespace ventrolo::test
