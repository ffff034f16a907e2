// The title bar that a floating panel draws itself. A panel without the desktop's frame carries this bar
// along its top edge: its title, its close button and the caption buttons added to it, right to left.
// Dragging the bar moves the panel.
//
// A caption button is told of clicks; the hide-panel button collapses the panel to its bar and expands it
// again, and can keep that state in the settings.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace ventrolo {

class TQORCaptionBar;

/// What a panel that wants to know hears from its hide-panel button, before and after the button collapses
/// or expands it.
class ICollapsingPanel {
 public:
  virtual void CollapseChanging(bool collapsing) = 0;
  virtual void CollapseChanged(bool collapsed) = 0;

 protected:
  ~ICollapsingPanel() = default;
};

/// The settings of the hide-panel button below its key.
inline constexpr std::string_view kHideButtonPressedValue = "HideButtonPressed";
inline constexpr std::string_view kHideButtonSavedHeightValue = "HideButtonSavedHeight";

class TQORCaptionButton : public QToolButton {
 public:
  /// The bar takes the button, to the left of those it holds.
  explicit TQORCaptionButton(TQORCaptionBar& bar);

  /// Tells OnButtonClick; kinds with an action of their own do it instead.
  virtual void Click();
  QWidget& Panel() const;
  TQORCaptionBar& Bar() const { return bar_; }

  std::function<void()> OnButtonClick;

 private:
  TQORCaptionBar& bar_;
};

/// Closes the panel.
class TQORCloseCaptionButton : public TQORCaptionButton {
 public:
  explicit TQORCloseCaptionButton(TQORCaptionBar& bar);
  void Click() override;
};

/// Collapses the panel to its title bar and expands it again.
class TQORHidePanelButton : public TQORCaptionButton {
 public:
  explicit TQORHidePanelButton(TQORCaptionBar& bar);
  void Click() override { Toggle(); }

  bool Collapsed() const { return collapsed_; }
  /// A maximized or minimized panel is first shown normally. Collapsing keeps the size it had; expanding
  /// gives it back. A panel that is an ICollapsingPanel hears of it before and after.
  void SetCollapsed(bool collapsed);
  void Toggle() { SetCollapsed(!collapsed_); }
  /// Under the key, or "Common Settings\Dialogs\" and the panel's object name when it is empty.
  void SaveState(std::string_view key) const;
  /// Changes nothing unless both values are stored; the stored height is given back by the next expansion.
  void LoadState(std::string_view key);
  std::int32_t SavedWidth() const { return savedWidth_; }
  std::int32_t SavedHeight() const { return savedHeight_; }

 private:
  std::string StateKey(std::string_view key) const;
  void ShowState();

  bool collapsed_ = false;
  std::int32_t savedWidth_ = 0;
  std::int32_t savedHeight_ = 0;
  /// The panel's own height limits, which a collapsed panel gives up for the bar's height.
  int minimumHeight_ = 0;
  int maximumHeight_ = QWIDGETSIZE_MAX;
};

class TQORCaptionBar : public QWidget {
 public:
  /// Along the top of the panel, which owns it and loses the desktop's frame; with a close button.
  explicit TQORCaptionBar(QWidget& panel);

  /// The height of the bar, which is what a collapsed panel keeps of itself.
  static std::int32_t BarHeight();
  QWidget& Panel() const { return panel_; }
  const std::vector<TQORCaptionButton*>& Buttons() const { return buttons_; }
  TQORCloseCaptionButton& CloseButton() const { return *close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TQORCaptionButton;
  void Attach(TQORCaptionButton& button);
  /// As wide as the panel again, along its top.
  void FitToPanel();

  QWidget& panel_;
  QHBoxLayout* row_;
  QLabel* title_;
  std::vector<TQORCaptionButton*> buttons_;
  TQORCloseCaptionButton* close_;
  bool dragging_ = false;
  QPoint dragStart_;
  QPoint panelAtDragStart_;
};

}  // namespace ventrolo
