#include "edmol/molecule/repaint_area.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(RepaintArea, CollectorsNestAndHandTheirAreaOutwards) {
  // With no collector open a report goes nowhere.
  ReportRepaint({0, 0, 10, 10});

  TRect caller{};
  ResetBounds(caller);
  TRepaintCollector edit;
  ReportRepaint({100, 100, 110, 110});
  {
    const TRepaintCollector inner(caller);
    ReportRepaint({200, 200, 210, 220});
    ReportRepaint({0, 0, 0, 0});
    EXPECT_EQ(caller, (TRect{200, 200, 210, 220})) << "an empty rectangle adds nothing";
    ReportRepaintBounds({300, 50, 300, 50});
    EXPECT_EQ(caller, (TRect{200, 50, 300, 220})) << "bounds count though they enclose no area";
    EXPECT_EQ(edit.Area(), (TRect{100, 100, 110, 110})) << "the open collector gets the reports";
  }
  EXPECT_EQ(edit.Area(), (TRect{100, 50, 300, 220})) << "the inner area goes to the outer collector";
}

}  // namespace
}  // namespace ventrolo
