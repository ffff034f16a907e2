#include "platform/ui/record_browser.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "graphics/qt_raster_image.h"
#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kPictureWidth = 420;
constexpr int kPictureHeight = 300;

class RecordBrowserDialog final : public QDialog {
 public:
  RecordBrowserDialog(const RecordBrowser& browser, QWidget* parent) : QDialog(parent), browser_(browser) {
    setWindowTitle(detail::FromCodePage(browser.title));
    setSizeGripEnabled(true);
    heading_ = new QLabel(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    picture_ = new QLabel(this);
    picture_->setMinimumSize(kPictureWidth, kPictureHeight);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setStyleSheet("background: white; border: 1px solid #b0b0b0;");
    fields_ = new QTableWidget(0, 2, this);
    fields_->setHorizontalHeaderLabels({"Field", "Value"});
    fields_->horizontalHeader()->setStretchLastSection(true);
    fields_->verticalHeader()->setVisible(false);
    fields_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fields_->setWordWrap(true);

    auto* navigation = new QHBoxLayout;
    first_ = AddButton(*navigation, "|<", "First record", [this] { Show(0); });
    previous_ = AddButton(*navigation, "<", "Previous record", [this] { Show(index_ - 1); });
    number_ = new QSpinBox(this);
    number_->setAccessibleName("Record number");
    connect(number_, &QSpinBox::editingFinished, this, [this] { Show(number_->value() - 1); });
    navigation->addWidget(number_);
    next_ = AddButton(*navigation, ">", "Next record", [this] { Show(index_ + 1); });
    last_ = AddButton(*navigation, ">|", "Last record", [this] { Show(browser_.count() - 1); });
    navigation->addStretch();
    for (const RecordAction& action : browser.actions) {
      auto* button = new QPushButton(detail::FromCodePage(action.label), this);
      connect(button, &QPushButton::clicked, this, [this, &action] {
        if (action.run()) Show(0);
      });
      navigation->addWidget(button);
    }
    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    navigation->addWidget(close);

    auto* body = new QHBoxLayout;
    body->addWidget(picture_, 3);
    body->addWidget(fields_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(body, 1);
    layout->addLayout(navigation);
    resize(900, 480);
    Show(0);
  }

 private:
  QPushButton* AddButton(QHBoxLayout& row, const char* text, const char* tip, std::function<void()> action) {
    auto* button = new QPushButton(text, this);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setMaximumWidth(40);
    connect(button, &QPushButton::clicked, this, std::move(action));
    row.addWidget(button);
    return button;
  }

  void Show(int index) {
    const int count = browser_.count();
    index_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    number_->setRange(count == 0 ? 0 : 1, std::max(count, 1));
    number_->setValue(count == 0 ? 0 : index_ + 1);
    first_->setEnabled(index_ > 0);
    previous_->setEnabled(index_ > 0);
    next_->setEnabled(index_ + 1 < count);
    last_->setEnabled(index_ + 1 < count);
    fields_->setRowCount(0);
    picture_->clear();
    if (count == 0) {
      heading_->setText(detail::FromCodePage(browser_.emptyText));
      return;
    }
    const RecordPage page = browser_.page(index_);
    heading_->setText(detail::FromCodePage(page.heading));
    fields_->setRowCount(static_cast<int>(page.fields.size()));
    for (int row = 0; row < static_cast<int>(page.fields.size()); ++row) {
      const auto& [name, value] = page.fields[static_cast<std::size_t>(row)];
      fields_->setItem(row, 0, new QTableWidgetItem(detail::FromCodePage(name)));
      fields_->setItem(row, 1, new QTableWidgetItem(detail::FromCodePage(value)));
    }
    fields_->resizeColumnToContents(0);
    fields_->resizeRowsToContents();
    if (!page.picture.IsEmpty()) {
      const QImage& image = page.picture.Impl().image;
      picture_->setPixmap(
          QPixmap::fromImage(image.width() > picture_->width() || image.height() > picture_->height()
                                 ? image.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : image));
    }
  }

  const RecordBrowser& browser_;
  QLabel* heading_ = nullptr;
  QLabel* picture_ = nullptr;
  QTableWidget* fields_ = nullptr;
  QSpinBox* number_ = nullptr;
  QPushButton* first_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* last_ = nullptr;
  int index_ = 0;
};

}  // namespace

void RunRecordBrowser(QWidget* owner, const RecordBrowser& browser) {
  if (!DialogsAllowed()) return;
  RecordBrowserDialog dialog(browser, detail::DialogParent(owner));
  dialog.exec();
}

}  // namespace ventrolo::ui
