// A toolbar placed in a dialog: it sizes itself and the window that holds it to its tools and takes no part
// in the placement of a frame's bars.
#pragma once

#include "controls/toolbar/base_toolbar.h"

namespace ventrolo {

/// The margins of a dialog toolbar around its tools.
inline constexpr std::int32_t kDialogToolbarMargin = 2;
inline constexpr std::int32_t kDialogToolbarPadding = 2;

class TDlgToolBar : public TGraphToolbar {
 public:
  /// Use TBaseToolbar::Make, which loads the tools once the object is whole.
  TDlgToolBar(Control* parent, const TResId& resName);

  /// A dialog places its bar itself.
  void DockIn(TRect&, bool) override {}
  std::unique_ptr<TToolbarStyler> CreateStyler() override;
  void LoadTools() override;
  bool CanTrackHot() override;
  void SetupWindow() override;
};

}  // namespace ventrolo
