#include "platform/ui/property_panel_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "graphics/painter_device.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/value_edit_widget.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

using detail::FromCodePage;
using detail::PanelLineEdit;
using detail::ToCodePage;
using detail::UpDownButton;
using detail::ValueEditWidget;

namespace {

constexpr int kPanelMinimumWidth = 230;
/// The characters that a list with samples keeps room for beside them.
constexpr int kSampleListContents = 3;

/// A sample before the text of a list entry: six average characters long and a line high, drawn in the
/// text's colour.
template <typename Draw>
QIcon SampleIcon(const QFontMetrics& metrics, Draw draw) {
  const int width = 6 * metrics.averageCharWidth();
  const int height = std::max(metrics.height(), 2);
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  draw(painter, width, height);
  return QIcon(pixmap);
}

/// Points at 96 dpi, at most the sample's height.
int SamplePixels(double points, int height) { return std::min(height - 1, qRound(points * 96.0 / 72.0)); }

/// The two outer lines of an arrow body so many points thick.
QIcon BodySampleIcon(int points, const QFontMetrics& metrics, QColor colour) {
  return SampleIcon(metrics, [&](QPainter& painter, int width, int height) {
    painter.setPen(QPen(colour, 0));
    const int thickness = SamplePixels(points, height);
    const int top = (height - thickness) / 2;
    painter.drawLine(1, top, width - 2, top);
    painter.drawLine(1, top + thickness, width - 2, top + thickness);
  });
}

/// A line of one pixel in the style, across the middle, with the dashes of the page.
QIcon LineSampleIcon(TDevicePenStyle style, const QFontMetrics& metrics, QColor colour) {
  return SampleIcon(metrics, [&](QPainter& painter, int width, int height) {
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
    if (const QList<qreal> dashes = DashPattern(style, 1.0); !dashes.empty()) pen.setDashPattern(dashes);
    painter.setPen(pen);
    const int middle = height / 2;
    painter.drawLine(2, middle, width - 3, middle);
  });
}

/// A bar as thick as a pen of so many quarter points, filled and outlined; no thickness is a line.
QIcon BarSampleIcon(int quarterPoints, const QFontMetrics& metrics, QColor colour) {
  return SampleIcon(metrics, [&](QPainter& painter, int width, int height) {
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    const int thickness = SamplePixels(quarterPoints / 4.0, height);
    const int top = (height - thickness) / 2;
    if (thickness == 0) {
      painter.drawLine(1, top, width - 2, top);
    } else {
      painter.drawRect(1, top, width - 3, thickness);
    }
  });
}

/// A patch of the hatch in black on white, framed.
QIcon HatchSampleIcon(THatchStyle hatch, const QFontMetrics& metrics) {
  return SampleIcon(metrics, [&](QPainter& painter, int width, int height) {
    const QRect patch(1, 1, width - 3, height - 3);
    painter.fillRect(patch, Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QBrush(Qt::black, HatchPattern(hatch)));
    painter.drawRect(patch);
  });
}

QFont ButtonFont(const QFont& base, const PanelButtonSpec& spec) {
  QFont font = base;
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setStrikeOut(spec.strikeOut);
  return font;
}

/// A drawing field: shows the owner's picture and reports the pointer, moves only while pressed.
class PictureArea : public QWidget {
 public:
  PictureArea(int height, std::function<void(PanelPointerKind, TPoint)> pointer) : pointer_(std::move(pointer)) {
    setFixedHeight(height);
    setMinimumWidth(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetPicture(PanelPicture picture) {
    picture_ = std::move(picture);
    update();
  }
  void Point(PanelPointerKind kind, TPoint point) {
    if (kind == PanelPointerKind::Press) pressed_ = true;
    if (kind != PanelPointerKind::Press && !pressed_) return;
    if (kind == PanelPointerKind::Release) pressed_ = false;
    if (pointer_) pointer_(kind, point);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (picture_.outline.size() > 1) {
      QPolygon outline;
      for (const TPoint& p : picture_.outline) outline << QPoint(p.X, p.Y);
      painter.setPen(QPen(ToQColor(picture_.outlinePen), 0));
      painter.setBrush(ToQColor(picture_.outlineFill));
      painter.drawPolygon(outline);
    }
    painter.setPen(ToQColor(picture_.outlinePen));
    for (const TPoint& dot : picture_.dots) painter.drawPoint(dot.X, dot.Y);
    if (picture_.text) {
      const PanelPictureText& text = *picture_.text;
      QFont font(FromCodePage(text.face));
      font.setPointSizeF(std::max(text.points, 1.0));
      font.setBold(text.bold);
      font.setItalic(text.italic);
      font.setUnderline(text.underline);
      font.setStrikeOut(text.strikeOut);
      painter.setFont(font);
      painter.setPen(ToQColor(text.colour));
      painter.setRenderHint(QPainter::TextAntialiasing);
      painter.drawText(rect(), Qt::AlignCenter, FromCodePage(text.text));
    }
    painter.setPen(palette().mid().color());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Point(PanelPointerKind::Press, At(event));
  }
  void mouseMoveEvent(QMouseEvent* event) override { Point(PanelPointerKind::Move, At(event)); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Point(PanelPointerKind::Release, At(event));
  }

 private:
  static TPoint At(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
  }
  std::function<void(PanelPointerKind, TPoint)> pointer_;
  PanelPicture picture_;
  bool pressed_ = false;
};

/// The drop-down of a level: a bar from white (the top, level 128) through the colour to black (the bottom),
/// a marker at the level under the pointer and its caption below. Leaving it puts the marker back.
class LevelBar : public QWidget {
 public:
  LevelBar(QWidget* owner, LevelBarSpec spec) : QWidget(owner, Qt::Popup), spec_(std::move(spec)) {
    setMouseTracking(true);
    level_ = spec_.level;
    const QFontMetrics metrics = fontMetrics();
    line_ = metrics.height();
    const int c = metrics.averageCharWidth();
    const int top = line_ + 1 + (spec_.mixedLevel ? line_ : 0);
    bar_ = QRect(QPoint(c, top), QPoint(8 * c, top + 15 * line_));
    setFixedSize(bar_.right() + 4 * c + 2, bar_.bottom() + 3 * line_ + 3);
  }

  /// The pointer at the height y: the marker follows; with a click the level is chosen.
  void Point(int y, bool click) {
    const std::optional<int> level = LevelAt(y);
    if (click) {
      close();
      if (level && spec_.chosen) spec_.chosen(*level);
      return;
    }
    if (level && *level != level_) {
      level_ = *level;
      update();
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    if (spec_.mixedLevel) painter.drawText(QRect(bar_.left(), 0, width(), line_), Qt::AlignLeft, tr("Mixed"));
    painter.drawText(QRect(0, bar_.top() - line_ - 1, bar_.right() + bar_.left(), line_), Qt::AlignHCenter,
                     tr("white"));
    painter.drawText(QRect(0, bar_.bottom() + 1, bar_.right() + bar_.left(), line_), Qt::AlignHCenter, tr("black"));
    QLinearGradient shade(bar_.topLeft(), bar_.bottomLeft());
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(0.5, ToQColor(spec_.colour));
    shade.setColorAt(1.0, Qt::black);
    painter.fillRect(bar_, shade);
    painter.drawRect(bar_);
    const int c = fontMetrics().averageCharWidth();
    const int y = spec_.mixedLevel && level_ == *spec_.mixedLevel
                      ? line_ / 2
                      : bar_.top() + qRound((128.0 - level_) / 256.0 * bar_.height());
    const QPoint marker[3] = {{width() - 3 * c, y}, {width() - 2, y - line_ / 2}, {width() - 2, y + line_ / 2}};
    painter.setBrush(Qt::white);
    painter.drawPolygon(marker, 3);
    const QRect band(0, height() - 2 * line_, width(), 2 * line_);
    painter.drawLine(band.topLeft(), band.topRight());
    if (spec_.caption) {
      painter.drawText(band, Qt::AlignCenter, FromCodePage(spec_.caption(level_)));
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override { Point(qRound(event->position().y()), false); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) Point(qRound(event->position().y()), true);
  }
  void leaveEvent(QEvent*) override {
    level_ = spec_.level;
    update();
  }

 private:
  std::optional<int> LevelAt(int y) const {
    if (spec_.levelAt) {
      if (std::optional<int> level = spec_.levelAt(bar_.top(), bar_.bottom() + 1, line_, y)) return level;
    }
    if (spec_.mixedLevel && y >= 0 && y <= line_) return spec_.mixedLevel;
    return std::nullopt;
  }

  LevelBarSpec spec_;
  QRect bar_;
  int line_ = 0;
  int level_ = 0;
};

enum class FieldKind : std::uint8_t { Value, Choice, Colour, Toggle, Buttons, Picture };

struct Field {
  FieldKind kind = FieldKind::Value;
  PanelSectionId section = 0;
  QPointer<QLabel> label;
  QPointer<PanelLineEdit> edit;
  QPointer<UpDownButton> upDown;
  QPointer<ValueEditWidget> valueEdit;
  QPointer<QToolButton> dropDown;
  QPointer<QComboBox> combo;
  QPointer<ColourButton> colour;
  QPointer<QCheckBox> check;
  QPointer<QWidget> buttonRow;
  std::vector<QPointer<QToolButton>> buttons;
  QPointer<PictureArea> picture;
  QWidget* Main() const {
    if (edit) return edit;
    if (combo) return combo;
    if (colour) return colour;
    if (buttonRow) return buttonRow;
    if (picture) return picture;
    return check;
  }
};

struct Section {
  QPointer<QToolButton> header;
  QPointer<QWidget> body;
  QPointer<QFormLayout> form;
  bool folded = false;
};

/// The gap between the floating panel's raised frame and its fields, and the frame's dark side.
constexpr int kFloatingMargin = 2;
const QColor kFrameShadow(0x80, 0x80, 0x80);

/// The floating window: a tool window whose moves and closing reach the owner. Its fields lie inside a raised
/// frame, light at the top and left and dark at the right and bottom.
class FloatingFrame : public QWidget {
 public:
  FloatingFrame(QWidget* owner, std::function<void()> moved, std::function<void()> closed)
      : QWidget(owner, Qt::Tool), moved_(std::move(moved)), closed_(std::move(closed)) {
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(kFloatingMargin, kFloatingMargin, kFloatingMargin, kFloatingMargin);
  }
  bool closing = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The client area lies below a caption that the window may draw itself.
    const QRect client = contentsRect().adjusted(0, 0, -1, -1);
    painter.setPen(Qt::white);
    painter.drawLine(client.bottomLeft(), client.topLeft());
    painter.drawLine(client.topLeft(), client.topRight());
    painter.setPen(kFrameShadow);
    painter.drawLine(client.topRight() + QPoint(0, 1), client.bottomRight());
    painter.drawLine(client.bottomRight(), client.bottomLeft());
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (moved_ && isVisible()) moved_();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (moved_ && isVisible()) moved_();
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (closed_ && !closing) closed_();
  }

 private:
  std::function<void()> moved_;
  std::function<void()> closed_;
};

}  // namespace

class PropertyPanelView::Impl {
 public:
  Impl(WindowHandle host, std::string_view title, PanelViewEvents events) : events_(std::move(events)) {
    hostWidget_ = detail::WidgetOf(host);
    auto* hostLayout = new QVBoxLayout(hostWidget_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(6, 6, 6, 6);
    column_->setSpacing(2);
    scroll_->setWidget(content_);
    scroll_->setAccessibleName(FromCodePage(title));
    hostLayout->addWidget(scroll_);
    repeat_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repeat_, &QTimer::timeout, [this] {
      if (events_.repeatTick) events_.repeatTick();
    });
    title_ = FromCodePage(title);
  }

  ~Impl() {
    repeat_.stop();
    if (frame_) {
      frame_->closing = true;
      delete frame_;
    }
  }

  PanelSectionId AddSection(std::string_view title) {
    Section section;
    section.header = new QToolButton;
    section.header->setText(FromCodePage(title));
    section.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    section.header->setArrowType(Qt::DownArrow);
    section.header->setAutoRaise(true);
    section.header->setCheckable(true);
    section.header->setChecked(true);
    QFont bold = section.header->font();
    bold.setBold(true);
    section.header->setFont(bold);
    section.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    section.body = new QWidget;
    section.form = new QFormLayout(section.body);
    section.form->setContentsMargins(14, 0, 0, 6);
    section.form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column_->addWidget(section.header);
    column_->addWidget(section.body);
    const PanelSectionId id = static_cast<PanelSectionId>(sections_.size());
    QObject::connect(section.header, &QToolButton::clicked, [this, id](bool open) {
      Fold(id, !open);
      if (events_.sectionFolded) events_.sectionFolded(id, !open);
    });
    sections_.push_back(section);
    return id;
  }

  PanelFieldId AddValueField(PanelSectionId section, std::string_view label, bool dropDown) {
    Field field;
    field.kind = FieldKind::Value;
    const PanelFieldId id = NextId();
    auto* row = new ValueEditWidget(
        nullptr, EditHooks(id, true),
        [this, id](int direction) {
          if (events_.upDownPressed) events_.upDownPressed(id, direction);
        },
        [this, id] {
          if (events_.upDownReleased) events_.upDownReleased(id);
        });
    field.valueEdit = row;
    field.edit = row->Edit();
    field.upDown = row->Buttons();
    if (dropDown) {
      field.dropDown = new QToolButton(row);
      field.dropDown->setArrowType(Qt::DownArrow);
      field.dropDown->setFocusPolicy(Qt::NoFocus);
      row->layout()->addWidget(field.dropDown);
      QObject::connect(field.dropDown, &QToolButton::clicked, [this, id] {
        if (events_.dropDownAsked) events_.dropDownAsked(id);
      });
    }
    ConnectEdit(id, field.edit);
    AddRow(section, label, row, field);
    return id;
  }

  PanelFieldId AddChoiceField(PanelSectionId section, std::string_view label, bool editable) {
    Field field;
    field.kind = FieldKind::Choice;
    const PanelFieldId id = NextId();
    field.combo = new QComboBox;
    field.combo->setEditable(editable);
    field.combo->setInsertPolicy(QComboBox::NoInsert);
    field.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    field.combo->setMinimumContentsLength(6);
    if (editable) {
      auto* edit = new PanelLineEdit(field.combo, EditHooks(id, false));
      field.combo->setLineEdit(edit);
      field.combo->setCompleter(nullptr);
      ConnectEdit(id, edit);
    }
    QObject::connect(field.combo, &QComboBox::activated, [this, id, combo = field.combo.data()](int index) {
      // Leaving an editable box is no choice: what was typed there is committed by the edit, once. The box
      // also loses the focus while the panel is taken down, so this is asked of the box alone.
      if (const auto* edit = dynamic_cast<const PanelLineEdit*>(combo->lineEdit()); edit && edit->Leaving()) return;
      if (showing_ == 0 && events_.chosen) events_.chosen(id, index);
    });
    AddRow(section, label, field.combo, field);
    return id;
  }

  PanelFieldId AddColourField(PanelSectionId section, std::string_view label, bool showRgb) {
    Field field;
    field.kind = FieldKind::Colour;
    const PanelFieldId id = NextId();
    field.colour = new ColourButton(nullptr, showRgb);
    field.colour->SetPalette(palette_);
    field.colour->OnChosen([this, id](TColor colour) {
      if (events_.colourChosen) events_.colourChosen(id, colour);
    });
    AddRow(section, label, field.colour, field);
    return id;
  }

  PanelFieldId AddToggleField(PanelSectionId section, std::string_view label) {
    Field field;
    field.kind = FieldKind::Toggle;
    const PanelFieldId id = NextId();
    field.check = new QCheckBox(FromCodePage(label));
    QObject::connect(field.check, &QCheckBox::clicked, [this, id](bool on) {
      if (events_.checkClicked) {
        if (showing_ == 0) events_.checkClicked(id);
        return;
      }
      // A click on a mixed switch turns it on; the mixed state only comes back from the owner.
      fields_[id].check->setTristate(false);
      fields_[id].check->setChecked(on);
      if (showing_ == 0 && events_.toggled) events_.toggled(id, on);
    });
    field.section = section;
    sections_[static_cast<std::size_t>(section)].form->addRow(field.check);
    fields_.push_back(field);
    return id;
  }

  PanelFieldId AddButtonBarField(PanelSectionId section, std::string_view label,
                                 const std::vector<PanelButtonSpec>& buttons) {
    Field field;
    field.kind = FieldKind::Buttons;
    field.buttonRow = new QWidget;
    auto* row = new QHBoxLayout(field.buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addStretch(1);
    const PanelFieldId id = NextId();
    AddRowOrSpan(section, label, field.buttonRow, field);
    SetButtons(id, buttons);
    return id;
  }

  void SetButtons(PanelFieldId id, const std::vector<PanelButtonSpec>& specs) {
    Field& field = At(id);
    if (!field.buttonRow) return;
    auto* row = static_cast<QHBoxLayout*>(field.buttonRow->layout());
    for (QPointer<QToolButton>& button : field.buttons) delete button.data();
    field.buttons.clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
      auto* button = new QToolButton;
      button->setText(FromCodePage(specs[i].caption));
      button->setToolTip(FromCodePage(specs[i].hint));
      button->setAccessibleName(FromCodePage(specs[i].hint));
      button->setFont(ButtonFont(button->font(), specs[i]));
      button->setCheckable(true);
      button->setAutoRaise(true);
      button->setMinimumWidth(button->sizeHint().height());
      const int index = static_cast<int>(i);
      QObject::connect(button, &QToolButton::clicked, [this, id, index](bool down) {
        if (showing_ == 0 && events_.buttonClicked) events_.buttonClicked(id, index, down);
      });
      row->insertWidget(static_cast<int>(i), button);
      field.buttons.emplace_back(button);
    }
  }

  void SetButtonsDown(PanelFieldId id, const std::vector<bool>& down) {
    const Showing showing(*this);
    Field& field = At(id);
    for (std::size_t i = 0; i < field.buttons.size(); ++i) {
      if (field.buttons[i]) field.buttons[i]->setChecked(i < down.size() && down[i]);
    }
  }

  std::vector<bool> ButtonsDown(PanelFieldId id) const {
    std::vector<bool> down;
    for (const QPointer<QToolButton>& button : At(id).buttons) down.push_back(button && button->isChecked());
    return down;
  }

  PanelFieldId AddPictureField(PanelSectionId section, std::string_view label, int height) {
    Field field;
    field.kind = FieldKind::Picture;
    const PanelFieldId id = NextId();
    field.picture = new PictureArea(height, [this, id](PanelPointerKind kind, TPoint point) {
      if (!events_.picturePointer) return;
      events_.picturePointer(id, kind, point, PictureRect(id));
    });
    AddRowOrSpan(section, label, field.picture, field);
    return id;
  }

  TRect PictureRect(PanelFieldId id) const {
    const PictureArea* area = At(id).picture;
    if (!area) return {};
    return TRect{0, 0, area->width(), area->height()};
  }

  void SetEntryLooks(PanelFieldId id, const std::vector<PanelEntryLook>& looks) {
    QComboBox* combo = At(id).combo;
    auto* model = combo ? qobject_cast<QStandardItemModel*>(combo->model()) : nullptr;
    if (!model) return;
    const QFontMetrics metrics = combo->fontMetrics();
    bool samples = false;
    for (int row = 0; row < model->rowCount(); ++row) {
      QStandardItem* item = model->item(row);
      const PanelEntryLook look =
          row < static_cast<int>(looks.size()) ? looks[static_cast<std::size_t>(row)] : PanelEntryLook{};
      QFont font = combo->font();
      font.setBold(look.bold);
      item->setFont(font);
      if (look.colour) {
        item->setForeground(ToQColor(*look.colour));
      } else {
        item->setData(QVariant(), Qt::ForegroundRole);
      }
      const QColor ink = combo->palette().text().color();
      QIcon sample;
      if (look.samplePoints > 0) {
        sample = BodySampleIcon(look.samplePoints, metrics, ink);
      } else if (look.lineSample && *look.lineSample != TDevicePenStyle::Null) {
        sample = LineSampleIcon(*look.lineSample, metrics, ink);
      } else if (look.barQuarterPoints) {
        sample = BarSampleIcon(*look.barQuarterPoints, metrics, ink);
      } else if (look.hatchSample) {
        sample = HatchSampleIcon(*look.hatchSample, metrics);
      }
      samples = samples || !sample.isNull();
      item->setIcon(sample);
    }
    if (samples) {
      // The sample takes the room of most of the text's.
      combo->setIconSize(QSize(6 * metrics.averageCharWidth(), metrics.height()));
      combo->setMinimumContentsLength(kSampleListContents);
    }
  }

  void Finish() { column_->addStretch(1); }
  void SetPalette(std::vector<PanelColour> colours) {
    palette_ = std::move(colours);
    for (Field& field : fields_) {
      if (field.colour) field.colour->SetPalette(palette_);
    }
  }

  Field& At(PanelFieldId id) { return fields_.at(static_cast<std::size_t>(id)); }
  const Field& At(PanelFieldId id) const { return fields_.at(static_cast<std::size_t>(id)); }

  void SetText(PanelFieldId id, std::string_view text) {
    const Showing showing(*this);
    Field& field = At(id);
    if (field.edit) {
      field.edit->setText(FromCodePage(text));
      field.edit->setModified(false);
      field.edit->setCursorPosition(0);
    } else if (field.combo) {
      if (field.combo->isEditable()) {
        field.combo->setEditText(FromCodePage(text));
        field.combo->lineEdit()->setModified(false);
        field.combo->lineEdit()->setCursorPosition(0);
      } else {
        field.combo->setCurrentIndex(field.combo->findText(FromCodePage(text)));
      }
    }
  }

  std::string Text(PanelFieldId id) const {
    const Field& field = At(id);
    if (field.edit) return ToCodePage(field.edit->text());
    if (field.combo) return ToCodePage(field.combo->currentText());
    return {};
  }

  void SetEntries(PanelFieldId id, const std::vector<std::string>& entries) {
    const Showing showing(*this);
    QComboBox* combo = At(id).combo;
    if (!combo) return;
    QStringList list;
    for (const std::string& entry : entries) list << FromCodePage(entry);
    // Only a list whose entries differ is filled anew, so that an open list keeps its place.
    QStringList present;
    for (int i = 0; i < combo->count(); ++i) present << combo->itemText(i);
    if (present == list) return;
    combo->clear();
    combo->addItems(list);
    combo->setCurrentIndex(-1);
  }

  void SetCurrent(PanelFieldId id, int index) {
    const Showing showing(*this);
    QComboBox* combo = At(id).combo;
    if (!combo) return;
    const QString text = combo->isEditable() ? combo->currentText() : QString();
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    if (combo->isEditable() && index < 0) combo->setEditText(text);
  }

  void SetColour(PanelFieldId id, std::optional<TColor> colour, std::string_view noColourText = {},
                 bool unset = false) {
    if (ColourButton* button = At(id).colour) button->SetColour(colour, noColourText, unset);
  }
  void SetSwatchFill(PanelFieldId id, PanelSwatchFill fill) {
    if (ColourButton* button = At(id).colour) button->SetSwatchFill(fill);
  }

  void SetCheck(PanelFieldId id, PanelCheck check) {
    const Showing showing(*this);
    QCheckBox* box = At(id).check;
    if (!box) return;
    box->setTristate(check == PanelCheck::Mixed);
    box->setCheckState(check == PanelCheck::Mixed ? Qt::PartiallyChecked
                       : check == PanelCheck::On  ? Qt::Checked
                                                  : Qt::Unchecked);
  }

  PanelCheck Check(PanelFieldId id) const {
    const QCheckBox* box = At(id).check;
    if (!box) return PanelCheck::Off;
    switch (box->checkState()) {
      case Qt::Checked:
        return PanelCheck::On;
      case Qt::PartiallyChecked:
        return PanelCheck::Mixed;
      default:
        return PanelCheck::Off;
    }
  }

  void SetFieldEnabled(PanelFieldId id, bool enabled) {
    Field& field = At(id);
    if (field.label) field.label->setEnabled(enabled);
    if (field.valueEdit) field.valueEdit->setEnabled(enabled);
    if (QWidget* main = field.Main()) main->setEnabled(enabled);
  }

  bool FieldEnabled(PanelFieldId id) const {
    const QWidget* main = At(id).Main();
    return main && main->isEnabled();
  }

  void SetSectionShown(PanelSectionId id, bool shown) {
    Section& section = sections_.at(static_cast<std::size_t>(id));
    section.header->setVisible(shown);
    section.body->setVisible(shown && !section.folded);
  }

  void Fold(PanelSectionId id, bool folded) {
    Section& section = sections_.at(static_cast<std::size_t>(id));
    section.folded = folded;
    section.header->setChecked(!folded);
    section.header->setArrowType(folded ? Qt::RightArrow : Qt::DownArrow);
    section.body->setVisible(section.header->isVisibleTo(content_) && !folded);
  }

  bool Folded(PanelSectionId id) const { return sections_.at(static_cast<std::size_t>(id)).folded; }

  void SetFloating(bool floating, const TRect& rect) {
    if (floating) {
      if (!frame_) {
        frame_ = new FloatingFrame(hostWidget_->window(), events_.floatingMoved, events_.floatingClosed);
        frame_->setWindowTitle(title_);
      }
      frame_->layout()->addWidget(scroll_);
      frame_->setGeometry(rect.Left, rect.Top, std::max(rect.Width(), kPanelMinimumWidth),
                          std::max(rect.Height(), 200));
      frame_->show();
    } else {
      hostWidget_->layout()->addWidget(scroll_);
      scroll_->show();
      if (frame_) frame_->hide();
    }
  }

  bool IsFloating() const { return frame_ && frame_->isVisible(); }
  QWidget* FloatingWindow() const { return frame_; }
  QWidget* Fields() const { return content_; }

  TRect FloatingRect() const {
    if (!frame_) return {};
    const QRect g = frame_->geometry();
    return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }

  int PreferredWidth() const {
    return std::max(kPanelMinimumWidth,
                    content_->sizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width());
  }

  void ShowLevelBar(PanelFieldId id, LevelBarSpec spec) {
    if (levelBar_) levelBar_->close();
    QWidget* anchor = At(id).valueEdit;
    if (!anchor) return;
    levelBar_ = new LevelBar(anchor, std::move(spec));
    levelBar_->setAttribute(Qt::WA_DeleteOnClose);
    levelBar_->move(anchor->mapToGlobal(QPoint(anchor->width() - levelBar_->width(), anchor->height())));
    levelBar_->show();
  }

  bool PointLevelBar(int y, bool click) {
    if (!levelBar_ || !levelBar_->isVisible()) return false;
    levelBar_->Point(y, click);
    return true;
  }

  void StartRepeat(int periodMs) {
    if (repeat_.isActive() && repeat_.interval() == periodMs) return;
    repeat_.start(periodMs);
  }
  void StopRepeat() { repeat_.stop(); }

  void FocusField(PanelFieldId id) {
    Field& field = At(id);
    if (QWidget* main = field.Main()) main->setFocus(Qt::OtherFocusReason);
    if (field.edit) field.edit->selectAll();
    if (field.combo && field.combo->lineEdit()) field.combo->lineEdit()->selectAll();
  }

  bool HasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (content_->isAncestorOf(focus) || focus == content_);
  }

  PanelLineEdit* EditOf(PanelFieldId id) {
    Field& field = At(id);
    if (field.edit) return field.edit;
    if (field.combo) return static_cast<PanelLineEdit*>(field.combo->lineEdit());
    return nullptr;
  }

  UpDownButton* UpDownOf(PanelFieldId id) { return At(id).upDown; }
  QComboBox* ComboOf(PanelFieldId id) { return At(id).combo; }
  PictureArea* PictureOf(PanelFieldId id) { return At(id).picture; }

  void Chosen(PanelFieldId id, int index) {
    if (events_.chosen) events_.chosen(id, index);
  }

 private:
  /// While the owner shows values, the widgets' own signals are no user's doing.
  class Showing {
   public:
    explicit Showing(Impl& impl) : impl_(impl) { ++impl_.showing_; }
    ~Showing() { --impl_.showing_; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

   private:
    Impl& impl_;
  };

  PanelFieldId NextId() const { return static_cast<PanelFieldId>(fields_.size()); }

  PanelLineEdit::Hooks EditHooks(PanelFieldId id, bool steps) {
    PanelLineEdit::Hooks hooks;
    hooks.enter = [this, id] { Commit(id); };
    hooks.escape = [this, id] {
      if (events_.cancelled) events_.cancelled(id);
    };
    if (steps) {
      hooks.step = [this, id](int direction) {
        if (events_.stepped) events_.stepped(id, direction);
      };
    }
    hooks.forward = [this](const TKeyEvent& key) {
      if (events_.forwardKey) events_.forwardKey(key);
    };
    return hooks;
  }

  void Commit(PanelFieldId id) {
    PanelLineEdit* edit = EditOf(id);
    if (!edit) return;
    // Enter and the loss of the focus after it come as one commit.
    edit->setModified(false);
    if (events_.committed) events_.committed(id, ToCodePage(edit->text()));
  }

  void ConnectEdit(PanelFieldId id, QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, [this, id](const QString&) {
      if (showing_ == 0 && events_.edited) events_.edited(id);
    });
  }

  /// Without a label the widget spans the row.
  void AddRowOrSpan(PanelSectionId section, std::string_view label, QWidget* widget, Field& field) {
    if (!label.empty()) {
      AddRow(section, label, widget, field);
      return;
    }
    field.section = section;
    sections_.at(static_cast<std::size_t>(section)).form->addRow(widget);
    fields_.push_back(field);
  }

  void AddRow(PanelSectionId section, std::string_view label, QWidget* widget, Field& field) {
    field.section = section;
    field.label = new QLabel(FromCodePage(label));
    field.label->setBuddy(widget);
    sections_.at(static_cast<std::size_t>(section)).form->addRow(field.label, widget);
    fields_.push_back(field);
  }

  PanelViewEvents events_;
  QPointer<QWidget> hostWidget_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QTimer repeat_;
  QString title_;
  QPointer<FloatingFrame> frame_;
  QPointer<LevelBar> levelBar_;
  std::vector<Section> sections_;
  std::vector<Field> fields_;
  std::vector<PanelColour> palette_;
  int showing_ = 0;
};

PropertyPanelView::PropertyPanelView(WindowHandle host, std::string_view title, PanelViewEvents events)
    : impl_(std::make_unique<Impl>(host, title, std::move(events))) {}
PropertyPanelView::~PropertyPanelView() = default;

PanelSectionId PropertyPanelView::AddSection(std::string_view title) { return impl_->AddSection(title); }
PanelFieldId PropertyPanelView::AddValueField(PanelSectionId section, std::string_view label, bool dropDown) {
  return impl_->AddValueField(section, label, dropDown);
}
PanelFieldId PropertyPanelView::AddChoiceField(PanelSectionId section, std::string_view label, bool editable) {
  return impl_->AddChoiceField(section, label, editable);
}
PanelFieldId PropertyPanelView::AddColourField(PanelSectionId section, std::string_view label, bool showRgb) {
  return impl_->AddColourField(section, label, showRgb);
}
PanelFieldId PropertyPanelView::AddToggleField(PanelSectionId section, std::string_view label) {
  return impl_->AddToggleField(section, label);
}
void PropertyPanelView::Finish() { impl_->Finish(); }
void PropertyPanelView::SetPalette(std::vector<PanelColour> colours) { impl_->SetPalette(std::move(colours)); }
void PropertyPanelView::SetText(PanelFieldId field, std::string_view text) { impl_->SetText(field, text); }
std::string PropertyPanelView::Text(PanelFieldId field) const { return impl_->Text(field); }
void PropertyPanelView::SetEntries(PanelFieldId field, const std::vector<std::string>& entries) {
  impl_->SetEntries(field, entries);
}
void PropertyPanelView::SetCurrent(PanelFieldId field, int index) { impl_->SetCurrent(field, index); }
int PropertyPanelView::Current(PanelFieldId field) const {
  const QComboBox* combo = impl_->At(field).combo;
  return combo ? combo->currentIndex() : -1;
}
int PropertyPanelView::EntryCount(PanelFieldId field) const {
  const QComboBox* combo = impl_->At(field).combo;
  return combo ? combo->count() : 0;
}
void PropertyPanelView::SetColour(PanelFieldId field, std::optional<TColor> colour, std::string_view noColourText,
                                  bool unset) {
  impl_->SetColour(field, colour, noColourText, unset);
}
void PropertyPanelView::SetSwatchFill(PanelFieldId field, PanelSwatchFill fill) { impl_->SetSwatchFill(field, fill); }
PanelSwatchFill PropertyPanelView::SwatchFill(PanelFieldId field) const {
  const ColourButton* button = impl_->At(field).colour;
  return button ? button->SwatchFill() : PanelSwatchFill{};
}
PanelFieldId PropertyPanelView::AddButtonBarField(PanelSectionId section, std::string_view label,
                                                  const std::vector<PanelButtonSpec>& buttons) {
  return impl_->AddButtonBarField(section, label, buttons);
}
PanelFieldId PropertyPanelView::AddPictureField(PanelSectionId section, std::string_view label, int height) {
  return impl_->AddPictureField(section, label, height);
}
void PropertyPanelView::SetEntryLooks(PanelFieldId field, const std::vector<PanelEntryLook>& looks) {
  impl_->SetEntryLooks(field, looks);
}
void PropertyPanelView::SetButtons(PanelFieldId field, const std::vector<PanelButtonSpec>& buttons) {
  impl_->SetButtons(field, buttons);
}
void PropertyPanelView::SetButtonsDown(PanelFieldId field, const std::vector<bool>& down) {
  impl_->SetButtonsDown(field, down);
}
std::vector<bool> PropertyPanelView::ButtonsDown(PanelFieldId field) const { return impl_->ButtonsDown(field); }
void PropertyPanelView::SetPicture(PanelFieldId field, PanelPicture picture) {
  if (PictureArea* area = impl_->PictureOf(field)) area->SetPicture(std::move(picture));
}
TRect PropertyPanelView::PictureRect(PanelFieldId field) const { return impl_->PictureRect(field); }
void PropertyPanelView::SetCheck(PanelFieldId field, PanelCheck check) { impl_->SetCheck(field, check); }
PanelCheck PropertyPanelView::Check(PanelFieldId field) const { return impl_->Check(field); }
void PropertyPanelView::SetFieldEnabled(PanelFieldId field, bool enabled) { impl_->SetFieldEnabled(field, enabled); }
bool PropertyPanelView::FieldEnabled(PanelFieldId field) const { return impl_->FieldEnabled(field); }
void PropertyPanelView::SetSectionShown(PanelSectionId section, bool shown) { impl_->SetSectionShown(section, shown); }
void PropertyPanelView::SetSectionFolded(PanelSectionId section, bool folded) { impl_->Fold(section, folded); }
bool PropertyPanelView::SectionFolded(PanelSectionId section) const { return impl_->Folded(section); }
void PropertyPanelView::SetFloating(bool floating, const TRect& screenRect) {
  impl_->SetFloating(floating, screenRect);
}
bool PropertyPanelView::Floating() const { return impl_->IsFloating(); }
QWidget* PropertyPanelView::FloatingWindow() const { return impl_->FloatingWindow(); }
QWidget* PropertyPanelView::Fields() const { return impl_->Fields(); }
TRect PropertyPanelView::FloatingRect() const { return impl_->FloatingRect(); }
int PropertyPanelView::PreferredWidth() const { return impl_->PreferredWidth(); }
void PropertyPanelView::ShowLevelBar(PanelFieldId field, LevelBarSpec spec) {
  impl_->ShowLevelBar(field, std::move(spec));
}
bool PropertyPanelView::PointLevelBar(int y, bool click) { return impl_->PointLevelBar(y, click); }
void PropertyPanelView::StartRepeat(int periodMs) { impl_->StartRepeat(periodMs); }
void PropertyPanelView::StopRepeat() { impl_->StopRepeat(); }
void PropertyPanelView::FocusField(PanelFieldId field) { impl_->FocusField(field); }
bool PropertyPanelView::HasFocus() const { return impl_->HasFocus(); }

void PropertyPanelView::TypeText(PanelFieldId field, std::string_view text) {
  QLineEdit* edit = impl_->EditOf(field);
  if (!edit) return;
  edit->selectAll();
  edit->insert(FromCodePage(text));
}

void PropertyPanelView::PressKey(PanelFieldId field, const TKeyEvent& key) {
  QLineEdit* edit = impl_->EditOf(field);
  if (!edit) return;
  Qt::KeyboardModifiers modifiers;
  if (key.modifiers & kShiftModifier) modifiers |= Qt::ShiftModifier;
  if (key.modifiers & kControlModifier) modifiers |= Qt::ControlModifier;
  if (key.modifiers & kAltModifier) modifiers |= Qt::AltModifier;
  QKeyEvent press(QEvent::KeyPress, detail::QtKeyOf(key.key), modifiers);
  QApplication::sendEvent(edit, &press);
}

void PropertyPanelView::PressUpDown(PanelFieldId field, int direction) {
  if (UpDownButton* button = impl_->UpDownOf(field); button && button->isEnabled()) button->Press(direction);
}

void PropertyPanelView::ReleaseUpDown(PanelFieldId field) {
  if (UpDownButton* button = impl_->UpDownOf(field)) button->Release();
}

void PropertyPanelView::ChooseEntry(PanelFieldId field, int index) {
  QComboBox* combo = impl_->ComboOf(field);
  if (!combo || index < 0 || index >= combo->count()) return;
  combo->setCurrentIndex(index);
  impl_->Chosen(field, index);
}

void PropertyPanelView::PressDropDown(PanelFieldId field) {
  if (QToolButton* button = impl_->At(field).dropDown; button && button->isEnabled()) button->click();
}

void PropertyPanelView::ClickCheck(PanelFieldId field) {
  if (QCheckBox* box = impl_->At(field).check; box && box->isEnabled()) box->click();
}

void PropertyPanelView::ClickButton(PanelFieldId field, int index) {
  const auto& buttons = impl_->At(field).buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (QToolButton* button = buttons[static_cast<std::size_t>(index)]; button && button->isEnabled()) button->click();
}

void PropertyPanelView::PointPicture(PanelFieldId field, PanelPointerKind kind, TPoint point) {
  if (PictureArea* area = impl_->PictureOf(field)) area->Point(kind, point);
}

bool PropertyPanelView::GrabField(PanelFieldId field, std::string_view pngPath) const {
  QWidget* widget = impl_->At(field).Main();
  if (!widget) return false;
  return widget->grab().save(QString::fromUtf8(pngPath.data(), static_cast<int>(pngPath.size())), "PNG");
}

bool GrabWindowImage(WindowHandle window, std::string_view pngPath) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return false;
  return widget->window()->grab().save(QString::fromUtf8(pngPath.data(), static_cast<int>(pngPath.size())), "PNG");
}

}  // namespace ventrolo::ui
