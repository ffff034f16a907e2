// The colour button of panels and dialogs: a swatch of the colour it holds, optionally with the colour's
// red, green and blue values written on it. A left click drops down the colour selector (16 by 16 cells
// with the pointed colour's name and shares) and the colour dialog, a right click opens the colour dialog
// at once. It may stand for differing colours, or for "each keeps its own", in place of a colour; once it
// has shown differing colours its selector offers them as a row of their own.
#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <array>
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

// ---- The custom colours of the colour dialog, kept in the settings --------------------------------------------

inline constexpr std::string_view kCustomColoursValue = "CustomColors";
inline constexpr std::size_t kCustomColourCount = 16;
using TCustomColours = std::array<TColor, kCustomColourCount>;

/// The custom colours stored below the maker's branch + `subKey`: 16 little-endian 0x00BBGGRR values. A
/// shorter value fills the colours it covers, the rest are white; without a value the first is the button
/// face. A value of another kind or longer than 64 bytes leaves all white.
TCustomColours LoadCustomColours(std::string_view subKey = {});
void SaveCustomColours(const TCustomColours& colours, std::string_view subKey = {});
/// The colour dialog with the stored custom colours, opened on `colour`; true and the chosen colour when the
/// user confirms, and the custom colours (which the user may have edited) are stored again.
bool RunCustomColourDialog(TColor& colour, QWidget* owner, std::string_view subKey = {});

// ---- The red, green and blue values written on a swatch ----------------------------------------------------

/// "255:128:0".
std::string RgbLabelText(TColor colour);
/// The colour that the values are written in: every bit of red, green and blue inverted.
TColor ComplementColour(TColor colour);
/// The font size in half-points, 12 to 16, at which the text fits `available` pixels: estimated from its
/// width at `baseHalfPoints`, then lowered by half-points until it fits. None when even 6 points is too wide.
/// `widthAt` measures the text at a size in half-points.
std::optional<int> RgbLabelSize(const std::function<int(int)>& widthAt, int baseHalfPoints, int available);

// ---- The selector that drops down under the button ---------------------------------------------------------

/// What a pointer points at in the selector.
inline constexpr int kSelectorNone = -1;
inline constexpr int kSelectorMixedRow = -2;

class ColourSelector : public QWidget {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kRows = 16;
  /// 8 points at 96 dpi, plus the outline that neighbouring cells share.
  static constexpr int kCell = 12;
  static constexpr int kBlinkMs = 200;

  struct Events {
    /// The left button let go over a colour; none for the mixed row.
    std::function<void(std::optional<TColor>)> chosen;
    /// The right button let go over a colour or the mixed row; true closes the selector.
    std::function<bool(std::optional<TColor>)> rightChosen;
  };

  ColourSelector(QWidget* parent, std::vector<PanelColour> colours, std::optional<TColor> current,
                 const QString& mixedText, Events events);

  int Selected() const { return selected_; }
  bool FrameShown() const { return frameShown_; }
  /// The index under a point of the selector: a cell, the mixed row, or none.
  int IndexAt(QPoint point) const;
  /// "r:100%" and so on: the shares of 255, rounded half away from zero.
  static QString ShareText(char channel, int value);
  void SetSelected(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int MixedRowHeight() const;
  QRect CellRect(int index) const;
  QRect InfoBand() const;
  std::optional<TColor> ColourOf(int index) const;

  std::vector<PanelColour> colours_;
  QString mixedText_;
  Events events_;
  bool withMixed_ = false;
  int selected_ = kSelectorNone;
  int initialSelected_ = kSelectorNone;
  bool frameShown_ = false;
  QTimer* blink_ = nullptr;
};

class ColourButton : public QToolButton {
 public:
  explicit ColourButton(QWidget* parent = nullptr, bool showRgb = false);

  /// The colours offered, 16 to a row; without any, a few plain ones.
  void SetPalette(std::vector<PanelColour> colours) { palette_ = std::move(colours); }
  /// None shows the mixed state with the text given (or the plain mixed text), unless `unset`: then a
  /// white swatch with the text. The mixed state makes the selector offer its row from then on.
  void SetColour(std::optional<TColor> colour, std::string_view noColourText = {}, bool unset = false);
  std::optional<TColor> Colour() const { return colour_; }
  /// The swatch of a fill's colour shows the fill: its frame only, the hatch, or a mixed pattern.
  void SetSwatchFill(PanelSwatchFill fill);
  PanelSwatchFill SwatchFill() const { return fill_; }
  bool AllowsMixed() const { return allowMixed_; }
  /// Called with a colour that the user chose, after the button shows it.
  void OnChosen(std::function<void(TColor)> chosen) { chosen_ = std::move(chosen); }
  /// As a choice by the user: shown, then reported.
  void Choose(TColor colour);
  /// The selector while it is dropped down; null otherwise.
  ColourSelector* OpenSelector() const { return selector_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillMenu();
  void RunColourDialog();
  void ShowMixedChosen();

  std::vector<PanelColour> palette_;
  std::optional<TColor> colour_;
  bool unset_ = false;
  PanelSwatchFill fill_;
  std::function<void(TColor)> chosen_;
  QString mixedText_;
  QPointer<ColourSelector> selector_;
  bool showRgb_ = false;
  bool allowMixed_ = false;
};

}  // namespace ventrolo::ui
