// The "Properties" panel of a document window: beside the page on the right, or floating above it. It
// shows and changes the look of the selection of the editor's current handler; with nothing selected it
// edits the styles that new objects get, which are kept in the settings. Its place, width and folded
// sections are kept in the settings too.
#pragma once

#include <memory>

#include "controls/forms/floating_panel.h"
#include "controls/panel/property_panel.h"
#include "owl/window.h"

namespace ventrolo {

class TDocumentWindow;

class TPropertiesPanelWindow : public TWindow, public IPanelTarget {
 public:
  explicit TPropertiesPanelWindow(TDocumentWindow& owner);
  ~TPropertiesPanelWindow() override;

  void SetupWindow() override;

  /// Null until the window exists.
  TPropertyPanel* Panel() const { return panel_.get(); }
  const TPanelPlacement& Placement() const { return placement_; }
  bool Shown() const { return placement_.shown; }
  /// Shows or hides the panel and keeps the choice.
  void SetShown(bool shown);
  void SetFloating(bool floating);
  /// The docked panel's width, in the owner's client pixels; 0 while hidden or floating.
  int DockedWidth() const;
  /// Shows the selection anew when it changed.
  void Refresh();
  /// Keeps the floating rectangle, the folded sections and whether the floating panel is collapsed.
  void SavePlacement();
  /// The floating window's caption and fitting; null until the panel first floats.
  TFloatingPanel* Floating() const { return floating_; }

  // IPanelTarget
  TSelectionStyle CurrentStyle() override;
  bool ApplyStyle(const TSelectionStyle& change) override;
  std::int32_t PageResolution() const override;
  void ForwardKey(const ui::TKeyEvent& key) override;
  void FloatingClosed() override { SetShown(false); }
  std::vector<int> ListedValences(std::string_view symbol) const override;
  TElementIsotopes Isotopes(std::string_view symbol) const override;

 private:
  bool SelectionEmpty() const;
  TSelectionStyle DefaultStyle() const;
  void ApplyToDefaults(const TSelectionStyle& change);
  /// Shows the floating window, giving it its caption the first time.
  void ShowFloating(bool shown);

  TDocumentWindow& owner_;
  std::unique_ptr<TPropertyPanel> panel_;
  TPanelPlacement placement_;
  /// Owned by the floating window.
  TFloatingPanel* floating_ = nullptr;
};

}  // namespace ventrolo
