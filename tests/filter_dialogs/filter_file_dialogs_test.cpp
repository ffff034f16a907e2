#include "filter_dialogs/filter_file_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {
namespace {

/// An exporting filter that may have options and counts how often they were edited.
class TOptionsFilter : public TGrExpImpFilter {
 public:
  TOptionsFilter(std::string mask, bool hasOptions)
      : TGrExpImpFilter(kFilterExports, "probe", std::move(mask)), hasOptions_(hasOptions) {}
  bool HasExportOptions() override { return hasOptions_; }
  void EditExportOptions(std::uint32_t) override { ++edited; }
  int edited = 0;

 private:
  bool hasOptions_;
};

TEST(FilterFileDialogs, TheOptionsButtonFollowsTheCurrentFilter) {
  TOptionsFilter png("*.png", false);
  TOptionsFilter tiff("*.tif", true);
  const std::vector<TGrExpImpFilter*> filters = {&png, &tiff};
  TVtExportCustomCtrls controls(filters);
  for (const auto& [index, enabled] : {std::pair{0, false}, {1, false}, {2, true}, {3, false}}) {
    controls.FilterIndex = index;
    EXPECT_EQ(controls.HasOptions(), enabled) << index;
    controls.OptionsClick();
  }
  EXPECT_EQ(tiff.edited, 1);
  EXPECT_EQ(png.edited, 0);
}

}  // namespace
}  // namespace ventrolo
