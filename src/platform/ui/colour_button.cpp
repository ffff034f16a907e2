#include "platform/ui/colour_button.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include "platform/ui/text_codec.h"

namespace ventrolo::ui {

using detail::FromCodePage;

namespace {

/// Logical pixels at 96 dpi; the widgets scale them by the screen's pixel ratio.
constexpr int kSwatchSize = 14;

/// A colour's swatch. Differing colours show a face split along its diagonal, white above and the button
/// face below; "each keeps its own" a white face.
QIcon SwatchIcon(std::optional<TColor> colour, bool unset = false) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(colour ? ToQColor(*colour) : QColor(Qt::white));
  painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
  if (!colour && !unset) {
    const QPoint lower[3] = {{0, kSwatchSize - 1}, {kSwatchSize - 1, kSwatchSize - 1}, {kSwatchSize - 1, 0}};
    painter.setBrush(QApplication::palette().button());
    painter.drawPolygon(lower, 3);
  }
  return QIcon(pixmap);
}

/// The colours offered when the owner gives no palette; any other comes from the colour dialog.
const std::vector<PanelColour>& PlainColours() {
  static const std::vector<PanelColour> colours{
      {RGBColor(0, 0, 0), "Black"},       {RGBColor(128, 128, 128), "Grey"}, {RGBColor(192, 192, 192), "Silver"},
      {RGBColor(255, 255, 255), "White"}, {RGBColor(128, 0, 0), "Maroon"},   {RGBColor(255, 0, 0), "Red"},
      {RGBColor(128, 128, 0), "Olive"},   {RGBColor(255, 255, 0), "Yellow"}, {RGBColor(0, 128, 0), "Green"},
      {RGBColor(0, 255, 0), "Lime"},      {RGBColor(0, 128, 128), "Teal"},   {RGBColor(0, 255, 255), "Cyan"},
      {RGBColor(0, 0, 128), "Navy"},      {RGBColor(0, 0, 255), "Blue"},     {RGBColor(128, 0, 128), "Purple"},
      {RGBColor(255, 0, 255), "Magenta"},
  };
  return colours;
}

/// The grid of the drop-down: the pointer shows a colour's name and shares, a click takes it.
class ColourGrid : public QWidget {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kCell = 12;

  ColourGrid(QWidget* parent, const std::vector<PanelColour>& colours, std::optional<TColor> current,
             std::function<void(TColor)> chosen)
      : QWidget(parent), colours_(colours), chosen_(std::move(chosen)) {
    setMouseTracking(true);
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      if (current && colours_[i].colour == *current) current_ = static_cast<int>(i);
    }
    const int rows = (static_cast<int>(colours_.size()) + kColumns - 1) / kColumns;
    info_ = fontMetrics().height() + 6;
    setFixedSize(kColumns * kCell + 1, rows * kCell + 1 + info_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const QRect cell = CellRect(static_cast<int>(i));
      painter.fillRect(cell.adjusted(1, 1, 0, 0), ToQColor(colours_[i].colour));
    }
    for (const int framed : {current_, hot_}) {
      if (framed < 0) continue;
      painter.setPen(framed == hot_ ? palette().highlight().color() : palette().text().color());
      painter.drawRect(CellRect(framed));
    }
    const int shown = hot_ >= 0 ? hot_ : current_;
    if (shown >= 0) {
      const PanelColour& colour = colours_[static_cast<std::size_t>(shown)];
      const QString text = QStringLiteral("%1   %2, %3, %4")
                               .arg(FromCodePage(colour.name))
                               .arg(RedOf(colour.colour))
                               .arg(GreenOf(colour.colour))
                               .arg(BlueOf(colour.colour));
      painter.setPen(palette().text().color());
      painter.drawText(QRect(2, height() - info_, width() - 4, info_), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const int index = IndexAt(event->position().toPoint());
    if (index != hot_) {
      hot_ = index;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    hot_ = -1;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int index = IndexAt(event->position().toPoint());
    if (index >= 0 && chosen_) chosen_(colours_[static_cast<std::size_t>(index)].colour);
  }

 private:
  QRect CellRect(int index) const { return QRect(index % kColumns * kCell, index / kColumns * kCell, kCell, kCell); }
  int IndexAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0 || point.x() >= kColumns * kCell) return -1;
    const int index = point.y() / kCell * kColumns + point.x() / kCell;
    return index < static_cast<int>(colours_.size()) ? index : -1;
  }

  std::vector<PanelColour> colours_;
  std::function<void(TColor)> chosen_;
  int current_ = -1;
  int hot_ = -1;
  int info_ = 0;
};

}  // namespace

QColor ToQColor(TColor colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

TColor FromQColor(const QColor& colour) {
  return RGBColor(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                  static_cast<std::uint8_t>(colour.blue()));
}

ColourButton::ColourButton(QWidget* parent, bool showRgb) : QToolButton(parent), showRgb_(showRgb) {
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIcon(SwatchIcon(std::nullopt));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* menu = new QMenu(this);
  // The grid is made anew each time the menu opens, so that it frames the colour shown now.
  connect(menu, &QMenu::aboutToShow, this, &ColourButton::FillMenu);
  setMenu(menu);
}

void ColourButton::FillMenu() {
  QMenu* dropDown = menu();
  dropDown->clear();
  auto* grid =
      new ColourGrid(dropDown, palette_.empty() ? PlainColours() : palette_, colour_, [this, dropDown](TColor colour) {
        dropDown->close();
        Choose(colour);
      });
  auto* gridAction = new QWidgetAction(dropDown);
  gridAction->setDefaultWidget(grid);
  dropDown->addAction(gridAction);
  connect(dropDown->addAction(tr("More colours...")), &QAction::triggered, this, &ColourButton::RunColourDialog);
}

void ColourButton::RunColourDialog() {
  const QColor chosen = QColorDialog::getColor(colour_ ? ToQColor(*colour_) : QColor(Qt::black), window());
  if (chosen.isValid()) Choose(FromQColor(chosen));
}

void ColourButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && isEnabled() && rect().contains(event->position().toPoint())) {
    RunColourDialog();
    return;
  }
  QToolButton::mouseReleaseEvent(event);
}

void ColourButton::SetColour(std::optional<TColor> colour, std::string_view noColourText, bool unset) {
  colour_ = colour;
  setIcon(SwatchIcon(colour, unset));
  QString text;
  if (!colour) {
    text = noColourText.empty() ? tr("(mixed)") : FromCodePage(noColourText);
  } else if (showRgb_) {
    text = QStringLiteral("%1, %2, %3").arg(RedOf(*colour)).arg(GreenOf(*colour)).arg(BlueOf(*colour));
  }
  setText(text);
  setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void ColourButton::Choose(TColor colour) {
  SetColour(colour);
  if (chosen_) chosen_(colour);
}

}  // namespace ventrolo::ui
