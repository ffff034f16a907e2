// A floating property panel: a tool window that carries its own caption and fits itself round its fields.
// Its height follows the fields (below the caption, inside a margin of 2 pixels) whenever its width changes or
// a field grows or shrinks; a change of the height alone is the user's. It collapses to its caption and expands
// again through the hide button of the caption, a double click on the caption and the Collapse and Expand
// entries of the caption's window menu, which also moves and closes it.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <string_view>

#include "base/resources.h"

class QMenu;
class QWidget;

namespace ventrolo {

class TQORCaptionBar;
class TQORHidePanelButton;

/// The labels of the window menu's collapse and expand entries.
inline constexpr ResId kIdsCollapsePanel{12094};
inline constexpr ResId kIdsExpandPanel{12095};

struct TPanelOptions {
  /// The window menu and the caption offer Close.
  bool closable = true;
  /// The caption holds the hide button; without it the panel never collapses.
  bool hideButton = true;
};

class TFloatingPanel : public QObject {
 public:
  /// `window` is the panel's top-level widget, `fields` the widget whose size hint its fields need.
  TFloatingPanel(QWidget& window, QWidget& fields, TPanelOptions options);
  ~TFloatingPanel() override;

  bool IsCollapsed() const;
  /// Nothing without a hide button.
  void ToggleCollapse();
  /// Sizes the window round its fields; a collapsed one keeps its caption and records the full size.
  void FitToControls();
  /// The size of the expanded window, recorded while it is collapsed.
  QSize FullSize() const { return full_; }
  /// A panel whose fields may grow without it.
  void SetFixedSize(bool fixed) { fixedSize_ = fixed; }

  /// The caption's window menu as it stands now.
  void FillWindowMenu(QMenu& menu);
  TQORCaptionBar& Caption() const { return *caption_; }
  TQORHidePanelButton* HideButton() const { return hide_; }
  /// Keeps and restores the collapsed state below a settings key.
  void SaveState(std::string_view key) const;
  void LoadState(std::string_view key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The height that shows every field below the caption, within the screen.
  int FittedHeight() const;

  QWidget& window_;
  QWidget& fields_;
  TPanelOptions options_;
  TQORCaptionBar* caption_ = nullptr;
  TQORHidePanelButton* hide_ = nullptr;
  QSize full_;
  int lastWidth_ = 0;
  bool fixedSize_ = false;
  bool fitting_ = false;
};

}  // namespace ventrolo
