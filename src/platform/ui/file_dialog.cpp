#include "platform/ui/file_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>

#include "base/path_text.h"
#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(Utf8OfPath(path)); }

std::filesystem::path ToPath(const QString& text) { return PathFromUtf8(text.toStdString()); }

/// The toolkit reads the patterns of a filter from the parentheses at its end, separated by blanks; "*.*"
/// becomes "*" so that it also takes names without a dot.
QString ToolkitFilter(const FileDialogFilter& filter) {
  QString description = detail::FromCodePage(filter.Description).trimmed();
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
  description.remove(trailingPatterns);
  QStringList patterns;
  for (const QString& mask : QString::fromStdString(filter.Masks).split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = mask.trimmed();
    patterns << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return description + QStringLiteral(" (") + patterns.join(' ') + ')';
}

/// The layout, at any depth below `layout`, that holds the widget directly.
QLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
  if (!layout) return nullptr;
  if (layout->indexOf(widget) >= 0) return layout;
  for (int i = 0; i < layout->count(); ++i) {
    if (QLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget)) return found;
  }
  return nullptr;
}

QString ToggleTip(const std::string& caption, bool visible) {
  if (caption.empty()) return {};
  return (visible ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + detail::FromCodePage(caption);
}

TRect RectOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

class ToolkitFileDialog : public QFileDialog {
 public:
  ToolkitFileDialog(const FileDialogRequest& request, QWidget* parent) : QFileDialog(parent), request_(request) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(request.Kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.Kind == FileDialogKind::Save) {
      setFileMode(QFileDialog::AnyFile);
    } else if (request.MultiSelect) {
      setFileMode(QFileDialog::ExistingFiles);
    } else {
      setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.Title.empty()) setWindowTitle(detail::FromCodePage(request.Title));
    ApplyFilters();
    ApplyFolders();
    AddOptionsButton();
    AddPanels();
    AddHelpButton();
    ConnectHooks();
    if (request.Bounds && !request.Bounds->IsEmpty()) {
      const TRect& r = *request.Bounds;
      setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
  }

  int ChosenFilterIndex() const { return static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1; }
  const std::vector<std::filesystem::path>& Chosen() const { return chosen_; }
  const QString& TypedName() const { return typed_; }

  /// A size kept from a larger screen, or the toolkit's own on a magnified one, would put the name and the
  /// buttons below the screen's edge: the dialog shrinks and moves into the work area, frame included.
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    const QScreen* shown = screen();
    if (!shown) return;
    const QRect area = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize fitted = size().boundedTo(area.size() - frame).expandedTo(minimumSize());
    if (fitted != size()) resize(fitted);
    const QRect outer = frameGeometry();
    const int left = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - outer.width() + 1));
    const int top = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1));
    if (left != outer.left() || top != outer.top()) move(left, top);
  }

  void accept() override {
    typed_ = NameEdit() ? NameEdit()->text() : QString();
    // A name that is there already is opened as typed.
    if (acceptMode() == QFileDialog::AcceptOpen && !QFileInfo(directory(), typed_).exists()) {
      AdjustTypedName(ChosenFilterIndex(), false);
    }
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    if (acceptMode() == QFileDialog::AcceptOpen || QFileInfo(files.front()).isDir()) {
      QFileDialog::accept();  // the dialog's own checks, and a typed folder is opened
      if (result() == QDialog::Accepted) TakeChosen(selectedFiles());
      return;
    }
    std::filesystem::path name = ToPath(files.front());
    if (request_.CompleteName) name = request_.CompleteName(name, ChosenFilterIndex());
    const QFileInfo target(FromPath(name));
    if (target.isDir()) {
      setDirectory(target.absoluteFilePath());
      return;
    }
    if (target.exists() && request_.NoReadOnlyReturn && !target.isWritable()) {
      QMessageBox::warning(
          this, windowTitle(),
          tr("%1 is read-only.\nChoose another name.").arg(QDir::toNativeSeparators(target.filePath())));
      return;
    }
    if (target.exists() && request_.AskBeforeReplacing) {
      const auto answer = QMessageBox::question(
          this, windowTitle(),
          tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(target.filePath())),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
      if (answer != QMessageBox::Yes) return;
    }
    chosen_ = {name};
    QDialog::accept();
  }

 private:
  QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  void AdjustTypedName(int filterIndex, bool onTypeChange) {
    QLineEdit* edit = NameEdit();
    if (!edit || !request_.AdjustTypedName) return;
    const std::string adjusted = request_.AdjustTypedName(edit->text().toStdString(), filterIndex,
                                                          ToPath(directory().absolutePath()), onTypeChange);
    if (!adjusted.empty()) edit->setText(QString::fromStdString(adjusted));
  }

  void TakeChosen(const QStringList& files) {
    chosen_.clear();
    for (const QString& file : files) chosen_.push_back(ToPath(file));
  }

  void ApplyFilters() {
    for (const FileDialogFilter& filter : request_.Filters) filters_ << ToolkitFilter(filter);
    if (filters_.isEmpty()) return;
    setNameFilters(filters_);
    const int index = request_.FilterIndex >= 1 && request_.FilterIndex <= filters_.size() ? request_.FilterIndex : 1;
    selectNameFilter(filters_.at(index - 1));
  }

  void ApplyFolders() {
    if (!request_.InitialFolder.empty()) setDirectory(FromPath(request_.InitialFolder));
    if (!request_.FileName.empty()) selectFile(FromPath(request_.FileName));
    QStringList history;
    for (const auto& folder : request_.RecentFolders) history << FromPath(folder);
    if (!history.isEmpty()) setHistory(history);
  }

  void AddOptionsButton() {
    if (request_.OptionsCaption.empty()) return;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid) return;
    options_ = new QPushButton(
        detail::FromCodePage(request_.OptionsCaption).replace(QStringLiteral("&&"), QStringLiteral("&")), this);
    options_->setObjectName(QStringLiteral("optionsButton"));
    options_->setAutoDefault(false);
    grid->addWidget(options_, grid->rowCount(), grid->columnCount() - 1);
    options_->setVisible(request_.OptionsVisible);
    connect(options_, &QPushButton::clicked, this, [this] {
      if (request_.OnOptionsClick) request_.OnOptionsClick();
    });
  }

  void AddHelpButton() {
    if (!request_.OnHelp) return;
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!buttons) return;
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { request_.OnHelp(); });
  }

  static QStyle::StandardPixmap PanelIcon(FileDialogPanelPlace place) {
    switch (place) {
      case FileDialogPanelPlace::Right:
        return QStyle::SP_FileDialogInfoView;
      case FileDialogPanelPlace::Top:
        return QStyle::SP_TitleBarShadeButton;
      case FileDialogPanelPlace::Bottom:
        break;
    }
    return QStyle::SP_TitleBarUnshadeButton;
  }

  /// The top panel stands over the file list alone, as wide as the list, which gives up its height.
  bool PutAboveList(QWidget* widget) {
    auto* frame = findChild<QFrame*>(QStringLiteral("frame"));
    auto* column = frame ? qobject_cast<QBoxLayout*>(frame->layout()) : nullptr;
    if (!column) return false;
    column->insertWidget(0, widget);
    return true;
  }

  /// The panels are lent to the dialog and handed back unparented when it closes, so that their owner
  /// frees them.
  void AddPanels() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    QWidget* lastTool = findChild<QWidget*>(QStringLiteral("detailModeButton"));
    auto* toolRow = qobject_cast<QBoxLayout*>(LayoutHolding(grid, lastTool));
    if (!grid || !splitter || !toolRow) return;
    for (std::size_t index = 0; index < request_.Panels.size(); ++index) {
      const FileDialogPanel& panel = request_.Panels[index];
      QWidget* widget = panel.Window;
      if (!widget) continue;
      // The panel keeps the size its owner gave it: its width beside the list, its height above or below it.
      const QSize size = widget->size();
      if (panel.Place == FileDialogPanelPlace::Right) {
        splitter->addWidget(widget);
        widget->setMinimumWidth(size.width());
      } else if (panel.Place == FileDialogPanelPlace::Top) {
        if (!PutAboveList(widget)) continue;
        widget->setMinimumHeight(size.height());
      } else {
        widget->setParent(this);
        grid->addWidget(widget, grid->rowCount(), 0, 1, grid->columnCount());
        widget->setMinimumHeight(size.height());
      }
      widget->setVisible(panel.Visible);
      lent_.push_back(widget);
      auto* toggle = new QToolButton(this);
      toggle->setObjectName(QStringLiteral("panelButton%1").arg(index));
      toggle->setCheckable(true);
      toggle->setChecked(panel.Visible);
      toggle->setAutoRaise(true);
      toggle->setIcon(style()->standardIcon(PanelIcon(panel.Place)));
      toggle->setToolTip(ToggleTip(panel.Caption, panel.Visible));
      toolRow->addWidget(toggle);
      connect(toggle, &QToolButton::toggled, this, [this, index, widget, toggle](bool visible) {
        widget->setVisible(visible);
        toggle->setToolTip(ToggleTip(request_.Panels[index].Caption, visible));
        if (request_.OnPanelVisibleChange) request_.OnPanelVisibleChange(index, visible);
      });
    }
  }

 public:
  ~ToolkitFileDialog() override {
    for (const QPointer<QWidget>& widget : lent_) {
      if (!widget) continue;
      widget->hide();
      widget->setParent(nullptr);
    }
  }

 private:
  void ConnectHooks() {
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
      if (request_.OnFolderChange) request_.OnFolderChange(ToPath(folder));
    });
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& file) {
      if (request_.OnFileNameChange) request_.OnFileNameChange(ToPath(file));
    });
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
      const int index = static_cast<int>(filters_.indexOf(filter)) + 1;
      if (index <= 0) return;
      if (request_.OnFilterIndexChange) {
        const bool showOptions = request_.OnFilterIndexChange(index);
        if (options_) options_->setVisible(showOptions);
      }
      AdjustTypedName(index, true);
    });
  }

  const FileDialogRequest& request_;
  QStringList filters_;
  QPushButton* options_ = nullptr;
  std::vector<QPointer<QWidget>> lent_;
  std::vector<std::filesystem::path> chosen_;
  QString typed_;
};

}  // namespace

FileDialogResult RunFileDialog(const FileDialogRequest& request) {
  FileDialogResult result;
  if (!DialogsAllowed()) return result;
  ToolkitFileDialog dialog(request, detail::DialogParent(request.Owner));
  result.Accepted = dialog.exec() == QDialog::Accepted && !dialog.Chosen().empty();
  result.Bounds = RectOf(dialog.geometry());
  result.Folder = ToPath(dialog.directory().absolutePath());
  result.FilterIndex = dialog.ChosenFilterIndex();
  if (result.Accepted) {
    result.Files = dialog.Chosen();
    result.TypedName = dialog.TypedName().toStdString();
  }
  return result;
}

}  // namespace ventrolo::ui
