#include "controls/panel/check_mark_list.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

#include "system/code_page.h"

namespace ventrolo {

/// The entries as the view sees them: each row asks its item for the text and the mark, and a change of
/// the mark goes to the list, which asks the item to toggle.
class TCheckMarkList::TModel : public QAbstractListModel {
 public:
  explicit TModel(TCheckMarkList& list) : QAbstractListModel(&list), list_(list) {}

  std::vector<std::unique_ptr<TCheckMarkItem>> items;

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(items.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const TCheckMarkItem* item = At(index);
    if (item == nullptr) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(sys::Cp1252ToUtf8(item->ItemText()));
    if (role == Qt::CheckStateRole) return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return At(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    const TCheckMarkItem* item = At(index);
    if (item == nullptr || role != Qt::CheckStateRole) return false;
    if ((value.toInt() == Qt::Checked) == item->IsChecked()) return false;
    return list_.ToggleItem(static_cast<std::size_t>(index.row()));
  }

  void Insert(std::unique_ptr<TCheckMarkItem> item) {
    const int row = static_cast<int>(items.size());
    beginInsertRows({}, row, row);
    items.push_back(std::move(item));
    endInsertRows();
  }

  void ShowRows(int first, int last) {
    if (first <= last) emit dataChanged(index(first), index(last), {Qt::DisplayRole, Qt::CheckStateRole});
  }

 private:
  TCheckMarkItem* At(const QModelIndex& index) const {
    return index.isValid() && static_cast<std::size_t>(index.row()) < items.size()
               ? items[static_cast<std::size_t>(index.row())].get()
               : nullptr;
  }

  TCheckMarkList& list_;
};

TCheckMarkList::TCheckMarkList(QWidget* parent, bool contextMenu)
    : QListView(parent), model_(new TModel(*this)), contextMenu_(contextMenu) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (OnSelectionChanged) OnSelectionChanged();
  });
}

TCheckMarkList::~TCheckMarkList() = default;

void TCheckMarkList::AddItem(std::unique_ptr<TCheckMarkItem> item) { model_->Insert(std::move(item)); }

void TCheckMarkList::Refill() { model_->ShowRows(0, static_cast<int>(Count()) - 1); }

std::size_t TCheckMarkList::Count() const { return model_->items.size(); }

TCheckMarkItem& TCheckMarkList::Item(std::size_t index) const { return *model_->items.at(index); }

std::size_t TCheckMarkList::CheckedCount() const {
  return static_cast<std::size_t>(
      std::count_if(model_->items.begin(), model_->items.end(), [](const auto& item) { return item->IsChecked(); }));
}

TCheckMarkItem* TCheckMarkList::SelectedItem() const {
  const int current = currentIndex().row();
  return current >= 0 && static_cast<std::size_t>(current) < Count() ? &Item(static_cast<std::size_t>(current))
                                                                     : nullptr;
}

void TCheckMarkList::SelectItem(const TCheckMarkItem* item) {
  const auto& items = model_->items;
  const auto found = std::find_if(items.begin(), items.end(), [item](const auto& each) { return each.get() == item; });
  const QSignalBlocker quiet(selectionModel());
  if (found != items.end()) {
    setCurrentIndex(model_->index(static_cast<int>(found - items.begin())));
  } else if (!items.empty()) {
    setCurrentIndex(model_->index(0));
  }
  // Told also when nothing could be selected.
  if (OnSelectionChanged) OnSelectionChanged();
}

bool TCheckMarkList::ToggleItem(std::size_t index) {
  if (index >= Count() || !Item(index).ToggleCheck()) return false;
  model_->ShowRows(static_cast<int>(index), static_cast<int>(index));
  if (OnToggled) OnToggled(index);
  return true;
}

void TCheckMarkList::SetAll(bool checked) {
  for (std::size_t i = 0; i < Count(); ++i) {
    if (Item(i).IsChecked() != checked) ToggleItem(i);
  }
  Refill();
}

std::unique_ptr<QMenu> TCheckMarkList::MakeContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  connect(menu->addAction(tr("Select All")), &QAction::triggered, this, [this] { SetAll(true); });
  connect(menu->addAction(tr("Unselect All")), &QAction::triggered, this, [this] { SetAll(false); });
  return menu;
}

void TCheckMarkList::contextMenuEvent(QContextMenuEvent* event) {
  if (!contextMenu_) {
    QListView::contextMenuEvent(event);
    return;
  }
  MakeContextMenu()->exec(event->globalPos());
}

}  // namespace ventrolo
