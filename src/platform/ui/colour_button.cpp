#include "platform/ui/colour_button.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>

#include "base/settings.h"
#include "graphics/painter_device.h"
#include "platform/ui/system_colours.h"

#include "platform/ui/text_codec.h"

namespace ventrolo::ui {

using detail::FromCodePage;
using detail::ToCodePage;

namespace {

/// Logical pixels at 96 dpi; the widgets scale them by the screen's pixel ratio.
constexpr int kSwatchSize = 14;

/// A colour's swatch. Differing colours show a face split along its diagonal, white above and the button
/// face below; "each keeps its own" a white face.
/// The swatch of a fill shows the fill: a frame only for none, the hatch in the colour on white, and the
/// differing face for a pattern in which the objects differ.
QIcon SwatchIcon(std::optional<TColor> colour, bool unset = false, PanelSwatchFill fill = {}) {
  using Fill = PanelSwatchFill::Kind;
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  const QRect face(0, 0, kSwatchSize - 1, kSwatchSize - 1);
  const bool mixed = (!colour && !unset) || fill.kind == Fill::MixedPattern;
  if (colour && !mixed && fill.kind == Fill::Empty) {
    painter.setBrush(Qt::NoBrush);
  } else if (colour && !mixed && fill.kind == Fill::Hatched) {
    painter.fillRect(face, Qt::white);
    painter.setBrush(QBrush(ToQColor(*colour), HatchPattern(fill.hatch)));
  } else {
    painter.setBrush(colour && !mixed ? ToQColor(*colour) : QColor(Qt::white));
  }
  painter.drawRect(face);
  if (mixed) {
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

}  // namespace

QColor ToQColor(TColor colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

TColor FromQColor(const QColor& colour) {
  return RGBColor(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                  static_cast<std::uint8_t>(colour.blue()));
}

// ---- Custom colours -------------------------------------------------------------------------------------------

namespace {

constexpr TColor kWhite = 0xFFFFFF;
/// Each colour is stored as a little-endian 32-bit value.
constexpr std::size_t kBytesPerColour = 4;
constexpr std::size_t kCustomColourBytes = kBytesPerColour * kCustomColourCount;

}  // namespace

TCustomColours LoadCustomColours(std::string_view subKey) {
  TCustomColours colours;
  colours.fill(kWhite);
  const std::string key(subKey);
  std::string bytes;
  if (!UserRegReadBinary(key, kCustomColoursValue, bytes)) {
    std::string text;
    std::int32_t number = 0;
    const bool otherKind =
        UserRegReadStr(key, kCustomColoursValue, text) || UserRegReadInt(key, kCustomColoursValue, number);
    if (!otherKind) colours[0] = SystemColour(kColourButtonFace).value_or(kWhite);
    return colours;
  }
  if (bytes.size() > kCustomColourBytes) return colours;
  for (std::size_t i = 0; i + kBytesPerColour <= bytes.size(); i += kBytesPerColour) {
    TColor colour = 0;
    for (std::size_t b = 0; b < kBytesPerColour; ++b) {
      colour |= TColor{static_cast<unsigned char>(bytes[i + b])} << (8 * b);
    }
    colours[i / kBytesPerColour] = colour;
  }
  return colours;
}

void SaveCustomColours(const TCustomColours& colours, std::string_view subKey) {
  std::string bytes;
  bytes.reserve(kCustomColourBytes);
  for (const TColor colour : colours) {
    for (std::size_t b = 0; b < kBytesPerColour; ++b) bytes += static_cast<char>((colour >> (8 * b)) & 0xFF);
  }
  UserRegWriteBinary(std::string(subKey), kCustomColoursValue, bytes);
}

bool RunCustomColourDialog(TColor& colour, QWidget* owner, std::string_view subKey) {
  const TCustomColours custom = LoadCustomColours(subKey);
  for (std::size_t i = 0; i < kCustomColourCount; ++i) {
    QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(custom[i]));
  }
  const QColor chosen = QColorDialog::getColor(ToQColor(colour), owner);
  if (!chosen.isValid()) return false;
  colour = FromQColor(chosen);
  TCustomColours edited;
  for (std::size_t i = 0; i < kCustomColourCount; ++i) {
    edited[i] = FromQColor(QColorDialog::customColor(static_cast<int>(i)));
  }
  SaveCustomColours(edited, subKey);
  return true;
}

// ---- The values on a swatch -------------------------------------------------------------------------------

namespace {

constexpr int kSmallestLabelHalfPoints = 12;
constexpr int kLargestLabelHalfPoints = 16;
constexpr TColor kRgbMask = 0xFFFFFF;

}  // namespace

std::string RgbLabelText(TColor colour) {
  return std::to_string(RedOf(colour)) + ":" + std::to_string(GreenOf(colour)) + ":" + std::to_string(BlueOf(colour));
}

TColor ComplementColour(TColor colour) { return ~colour & kRgbMask; }

std::optional<int> RgbLabelSize(const std::function<int(int)>& widthAt, int baseHalfPoints, int available) {
  if (available <= 0) return std::nullopt;
  const int baseWidth = std::max(1, widthAt(baseHalfPoints));
  int size = std::clamp(static_cast<int>(std::lround(double(baseHalfPoints) * available / baseWidth)),
                        kSmallestLabelHalfPoints, kLargestLabelHalfPoints);
  for (; size >= kSmallestLabelHalfPoints; --size) {
    if (widthAt(size) <= available) return size;
  }
  return std::nullopt;
}

// ---- The selector ---------------------------------------------------------------------------------------------

namespace {

/// The gap between the mixed row's text and the first row of cells.
constexpr int kMixedRowGap = 4;
constexpr int kInfoLines = 2;
/// A colour byte at its fullest, and the share it then has.
constexpr double kFullByte = 255.0;
constexpr double kFullShare = 100.0;

}  // namespace

ColourSelector::ColourSelector(QWidget* parent, std::vector<PanelColour> colours, std::optional<TColor> current,
                               const QString& mixedText, Events events)
    : QWidget(parent), colours_(std::move(colours)), mixedText_(mixedText), events_(std::move(events)) {
  setMouseTracking(true);
  withMixed_ = !mixedText_.isEmpty();
  setFixedSize(kColumns * kCell + 1, MixedRowHeight() + kRows * kCell + 1 + kInfoLines * fontMetrics().height());
  int first = kSelectorNone;
  if (!current) {
    first = withMixed_ ? kSelectorMixedRow : kSelectorNone;
  } else {
    for (std::size_t i = 0; i < colours_.size() && first == kSelectorNone; ++i) {
      if (colours_[i].colour == *current) first = static_cast<int>(i);
    }
  }
  SetSelected(first);
  initialSelected_ = selected_;
  blink_ = new QTimer(this);
  blink_->setInterval(kBlinkMs);
  connect(blink_, &QTimer::timeout, this, [this] {
    frameShown_ = !frameShown_;
    update();
  });
  blink_->start();
}

int ColourSelector::MixedRowHeight() const { return withMixed_ ? fontMetrics().height() + kMixedRowGap : 0; }

QRect ColourSelector::CellRect(int index) const {
  return QRect(index % kColumns * kCell, MixedRowHeight() + index / kColumns * kCell, kCell + 1, kCell + 1);
}

QRect ColourSelector::InfoBand() const {
  const int band = kInfoLines * fontMetrics().height();
  return QRect(0, height() - band, width(), band);
}

std::optional<TColor> ColourSelector::ColourOf(int index) const {
  if (index < 0 || index >= static_cast<int>(colours_.size())) return std::nullopt;
  return colours_[static_cast<std::size_t>(index)].colour;
}

int ColourSelector::IndexAt(QPoint point) const {
  const int y = point.y() - MixedRowHeight();
  if (withMixed_ && y < 0) return kSelectorMixedRow;
  if (point.x() < 0 || point.x() >= kColumns * kCell || y < 0 || y >= kRows * kCell) return kSelectorNone;
  return y / kCell * kColumns + point.x() / kCell;
}

QString ColourSelector::ShareText(char channel, int value) {
  return QStringLiteral("%1:%2%").arg(QChar(channel)).arg(std::lround(value * kFullShare / kFullByte));
}

void ColourSelector::SetSelected(int index) {
  if (index == selected_) return;
  // A cell beyond the palette keeps the selection where it was.
  if (index >= static_cast<int>(colours_.size())) return;
  selected_ = index;
  frameShown_ = true;
  update();
}

void ColourSelector::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(Qt::black);
  QColor brush = Qt::white;
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Cells beyond the palette keep the brush of the last colour.
    if (const std::optional<TColor> colour = ColourOf(i)) brush = ToQColor(*colour);
    painter.setBrush(brush);
    painter.drawRect(CellRect(i).adjusted(0, 0, -1, -1));
  }
  if (withMixed_) {
    painter.setPen(palette().text().color());
    painter.drawText(QRect(0, 0, width(), MixedRowHeight()), Qt::AlignCenter, mixedText_);
  }
  if (const std::optional<TColor> colour = ColourOf(selected_)) {
    const QRect band = InfoBand();
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().text().color());
    painter.drawText(band.adjusted(metrics.averageCharWidth(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     FromCodePage(colours_[static_cast<std::size_t>(selected_)].name));
    const int column = metrics.horizontalAdvance(QStringLiteral("w:100%"));
    const std::array<std::pair<char, int>, 3> shares{
        {{'r', RedOf(*colour)}, {'g', GreenOf(*colour)}, {'b', BlueOf(*colour)}}};
    int x = band.right() + 1 - 3 * column;
    for (const auto& [channel, value] : shares) {
      painter.drawText(QRect(x, band.top(), column, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       ShareText(channel, value));
      x += column;
    }
  }
  if (frameShown_ && selected_ != kSelectorNone) {
    // The frame blinks by inverting what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    const QRect frame = selected_ == kSelectorMixedRow ? QRect(1, 1, width() - 3, MixedRowHeight() - 3)
                                                       : CellRect(selected_).adjusted(1, 1, -3, -3);
    painter.drawRect(frame);
  }
}

void ColourSelector::mouseMoveEvent(QMouseEvent* event) { SetSelected(IndexAt(event->position().toPoint())); }

void ColourSelector::leaveEvent(QEvent*) { SetSelected(initialSelected_); }

void ColourSelector::mouseReleaseEvent(QMouseEvent* event) {
  if (selected_ == kSelectorNone) return;
  const std::optional<TColor> colour = ColourOf(selected_);
  if (event->button() == Qt::LeftButton) {
    if (events_.chosen) events_.chosen(colour);
  } else if (event->button() == Qt::RightButton) {
    if (events_.rightChosen && events_.rightChosen(colour)) window()->close();
  }
}

// ---- The button -----------------------------------------------------------------------------------------------

ColourButton::ColourButton(QWidget* parent, bool showRgb) : QToolButton(parent), showRgb_(showRgb) {
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIcon(SwatchIcon(std::nullopt));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* menu = new QMenu(this);
  // The selector is made anew each time the menu opens, so that it starts at the colour shown now.
  connect(menu, &QMenu::aboutToShow, this, &ColourButton::FillMenu);
  setMenu(menu);
}

void ColourButton::FillMenu() {
  QMenu* dropDown = menu();
  dropDown->clear();
  ColourSelector::Events events;
  events.chosen = [this, dropDown](std::optional<TColor> colour) {
    dropDown->close();
    if (colour) {
      Choose(*colour);
    } else {
      ShowMixedChosen();
    }
  };
  selector_ = new ColourSelector(dropDown, palette_.empty() ? PlainColours() : palette_, colour_,
                                 allowMixed_ ? mixedText_ : QString(), std::move(events));
  auto* selectorAction = new QWidgetAction(dropDown);
  selectorAction->setDefaultWidget(selector_);
  dropDown->addAction(selectorAction);
  connect(dropDown->addAction(tr("More colours...")), &QAction::triggered, this, &ColourButton::RunColourDialog);
}

void ColourButton::ShowMixedChosen() {
  // Each object keeps its own colour: nothing is reported, so nothing changes.
  SetColour(std::nullopt, ToCodePage(mixedText_));
}

void ColourButton::RunColourDialog() {
  TColor colour = colour_.value_or(0);
  if (RunCustomColourDialog(colour, window())) Choose(colour);
}

void ColourButton::mousePressEvent(QMouseEvent* event) {
  // The right button opens the colour dialog at its release; the press must be taken here for that.
  if (event->button() == Qt::RightButton && isEnabled()) {
    event->accept();
    return;
  }
  QToolButton::mousePressEvent(event);
}

void ColourButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && isEnabled() && rect().contains(event->position().toPoint())) {
    RunColourDialog();
    return;
  }
  QToolButton::mouseReleaseEvent(event);
}

void ColourButton::paintEvent(QPaintEvent* event) {
  if (!showRgb_) {
    QToolButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  // The swatch covers the face left of the drop-down arrow; the values are written on it.
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2 + 1;
  QRect face = rect().adjusted(margin, margin, -margin, -margin);
  face.setRight(face.right() - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this));
  painter.setPen(Qt::black);
  if (!colour_) {
    painter.drawPixmap(face, SwatchIcon(std::nullopt, false).pixmap(face.size()));
    return;
  }
  painter.setBrush(ToQColor(*colour_));
  painter.drawRect(face.adjusted(0, 0, -1, -1));
  const QString text = QString::fromStdString(RgbLabelText(*colour_));
  QFont sized = font();
  const auto widthAt = [&sized, &text](int halfPoints) {
    sized.setPointSizeF(halfPoints / 2.0);
    return QFontMetrics(sized).horizontalAdvance(text);
  };
  const std::optional<int> size =
      RgbLabelSize(widthAt, static_cast<int>(std::lround(font().pointSizeF() * 2)), face.width() - 2);
  if (!size) return;
  sized.setPointSizeF(*size / 2.0);
  painter.setFont(sized);
  painter.setPen(ToQColor(ComplementColour(*colour_)));
  painter.drawText(face, Qt::AlignCenter, text);
}

void ColourButton::SetSwatchFill(PanelSwatchFill fill) {
  if (fill == fill_) return;
  fill_ = fill;
  setIcon(SwatchIcon(colour_, unset_, fill_));
  update();
}

void ColourButton::SetColour(std::optional<TColor> colour, std::string_view noColourText, bool unset) {
  colour_ = colour;
  unset_ = unset;
  if (!colour && !unset) {
    allowMixed_ = true;
    mixedText_ = noColourText.empty() ? tr("(mixed)") : FromCodePage(noColourText);
  }
  setIcon(SwatchIcon(colour, unset, fill_));
  QString text;
  if (!colour) text = noColourText.empty() ? tr("(mixed)") : FromCodePage(noColourText);
  if (showRgb_) {
    // The values stand on the swatch itself; the button keeps its text for tooltips and readers.
    setToolTip(colour ? QString::fromStdString(RgbLabelText(*colour)) : text);
    setAccessibleName(toolTip());
    update();
    return;
  }
  setText(text);
  setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void ColourButton::Choose(TColor colour) {
  SetColour(colour);
  if (chosen_) chosen_(colour);
}

}  // namespace ventrolo::ui
