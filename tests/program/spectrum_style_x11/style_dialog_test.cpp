#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "owl/owl_application.h"
#include "owl/x11/x11_server.h"
#include "program/d2_style_dialog.h"

namespace ventrolo::test {
namespace {

using StyleDialogOnX11 = ModalDialogTest;

TTriState& LabelBit(TD2GraphSpectrumStyleInfo& style, int bit) {
  const auto& bits = TD2GraphSpectrumStyleInfo::kLabelBits;
  return style.LabelBits[static_cast<std::size_t>(std::find(bits.begin(), bits.end(), bit) - bits.begin())];
}

TEST_F(StyleDialogOnX11, SetsWhatTheUserChangesAndLeavesGreyBoxesMixed) {
  VENTROLO_NEED_X11();
  constexpr int kDiagonal = 6, kGridLines = 10;
  TD2GraphSpectrumStyleInfo style;
  LabelBit(style, kDiagonal).Take(false);
  LabelBit(style, kGridLines).Take(true);
  LabelBit(style, kGridLines).Take(false);  // the spectra differ
  style.PlotStyle.Take(1);
  style.Contours.Take(10);
  // The diagonal box goes from clear to ticked; the contours and seven levels are chosen.
  std::thread tool = KeysWhenShown(ready, {"shot:spectrum_2d_style", "alt+d", "alt+c", "alt+l", "ctrl+a", "7",
                                           "shot:spectrum_2d_style_set", "Return"});
  const bool taken = EditD2SpectrumStyle(nullptr, style);
  tool.join();
  ASSERT_TRUE(taken);
  EXPECT_TRUE(LabelBit(style, kDiagonal).IsSet());
  EXPECT_TRUE(LabelBit(style, kDiagonal).Over(false));
  EXPECT_TRUE(LabelBit(style, kGridLines).IsMixed());
  EXPECT_EQ(style.PlotStyle.Over(0), 2);
  EXPECT_EQ(style.Contours.Over(0), 7);
  EXPECT_FALSE(style.LowResolution.IsSet());
}

}  // namespace
}  // namespace ventrolo::test
