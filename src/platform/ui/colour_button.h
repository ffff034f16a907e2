// The colour button of panels and dialogs: a swatch of the colour it holds, optionally with the colour's
// red, green and blue values beside it. A left click drops down the offered colours and the colour dialog,
// a right click opens the colour dialog at once. It may stand for differing colours, or for "each keeps its
// own", in place of a colour.
#pragma once

#include <QColor>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colors.h"
#include "platform/ui/property_panel_view.h"

namespace ventrolo::ui {

QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);

class ColourButton : public QToolButton {
 public:
  explicit ColourButton(QWidget* parent = nullptr, bool showRgb = false);

  /// The colours offered, 16 to a row; without any, a few plain ones.
  void SetPalette(std::vector<PanelColour> colours) { palette_ = std::move(colours); }
  /// None shows the mixed state with the text given (or the plain mixed text), unless `unset`: then a
  /// white swatch with the text.
  void SetColour(std::optional<TColor> colour, std::string_view noColourText = {}, bool unset = false);
  std::optional<TColor> Colour() const { return colour_; }
  /// Called with a colour that the user chose, after the button shows it.
  void OnChosen(std::function<void(TColor)> chosen) { chosen_ = std::move(chosen); }
  /// As a choice by the user: shown, then reported.
  void Choose(TColor colour);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FillMenu();
  void RunColourDialog();

  std::vector<PanelColour> palette_;
  std::optional<TColor> colour_;
  std::function<void(TColor)> chosen_;
  bool showRgb_ = false;
};

}  // namespace ventrolo::ui
