#include "platform/ui/check_list_view.h"

#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

class CheckListView::Impl {
 public:
  Impl(WindowHandle host, CheckListEvents events, bool contextMenu) : events_(std::move(events)) {
    QWidget* parent = detail::WidgetOf(host);
    list_ = new QListWidget(parent);
    if (parent != nullptr) {
      auto* layout =
          parent->layout() != nullptr ? static_cast<QVBoxLayout*>(parent->layout()) : new QVBoxLayout(parent);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(list_);
    }
    // The marks are the owner's: a click asks for a toggle, and the owner shows the result.
    QObject::connect(list_, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
      if (showing_ > 0) return;
      const int row = list_->row(item);
      ++showing_;
      item->setCheckState(marks_.at(static_cast<std::size_t>(row)) ? Qt::Checked : Qt::Unchecked);
      --showing_;
      if (events_.toggleAsked) events_.toggleAsked(row);
    });
    QObject::connect(list_, &QListWidget::currentRowChanged, [this](int row) {
      if (showing_ == 0 && events_.currentChanged) events_.currentChanged(row);
    });
    if (contextMenu) {
      list_->setContextMenuPolicy(Qt::CustomContextMenu);
      QObject::connect(list_, &QWidget::customContextMenuRequested, [this](const QPoint& point) {
        QMenu menu(list_);
        QAction* all = menu.addAction(QObject::tr("Select All"));
        QAction* none = menu.addAction(QObject::tr("Unselect All"));
        const QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(point));
        if (chosen != nullptr && events_.allAsked) events_.allAsked(chosen == all);
        (void)none;
      });
    }
    list_->show();
  }
  ~Impl() { delete list_.data(); }

  void Show(int row, const CheckListEntry& entry) {
    ++showing_;
    QListWidgetItem* item = list_->item(row);
    item->setText(detail::FromCodePage(entry.text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    marks_.at(static_cast<std::size_t>(row)) = entry.checked;
    --showing_;
  }

  QPointer<QListWidget> list_;
  CheckListEvents events_;
  std::vector<bool> marks_;
  int showing_ = 0;
};

CheckListView::CheckListView(WindowHandle host, CheckListEvents events, bool contextMenu)
    : impl_(std::make_unique<Impl>(host, std::move(events), contextMenu)) {}
CheckListView::~CheckListView() = default;

void CheckListView::SetEntries(const std::vector<CheckListEntry>& entries) {
  QListWidget& list = *impl_->list_;
  ++impl_->showing_;
  const int current = list.currentRow();
  list.clear();
  impl_->marks_.assign(entries.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) list.addItem(QString());
  --impl_->showing_;
  for (std::size_t i = 0; i < entries.size(); ++i) impl_->Show(static_cast<int>(i), entries[i]);
  ++impl_->showing_;
  list.setCurrentRow(current < list.count() ? current : -1);
  --impl_->showing_;
}

void CheckListView::SetEntry(int index, const CheckListEntry& entry) {
  if (index >= 0 && index < Count()) impl_->Show(index, entry);
}

int CheckListView::Count() const { return impl_->list_->count(); }
bool CheckListView::Checked(int index) const {
  const QListWidgetItem* item = impl_->list_->item(index);
  return item != nullptr && item->checkState() == Qt::Checked;
}
int CheckListView::Current() const { return impl_->list_->currentRow(); }
void CheckListView::SetCurrent(int index) { impl_->list_->setCurrentRow(index); }

void CheckListView::ClickMark(int index) {
  if (index >= 0 && index < Count() && impl_->events_.toggleAsked) impl_->events_.toggleAsked(index);
}

void CheckListView::ChooseAll(bool checked) {
  if (impl_->events_.allAsked) impl_->events_.allAsked(checked);
}

}  // namespace ventrolo::ui
