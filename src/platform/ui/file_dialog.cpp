#include "platform/ui/file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "base/path_text.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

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
    ConnectHooks();
    if (request.Bounds && !request.Bounds->IsEmpty()) {
      const TRect& r = *request.Bounds;
      setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
  }

  int ChosenFilterIndex() const { return static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1; }
  const std::vector<std::filesystem::path>& Chosen() const { return chosen_; }
  const QString& TypedName() const { return typed_; }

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
  std::vector<std::filesystem::path> chosen_;
  QString typed_;
};

}  // namespace

FileDialogResult RunFileDialog(const FileDialogRequest& request) {
  FileDialogResult result;
  if (!DialogsAllowed()) return result;
  QWidget* owner = detail::WidgetOf(request.Owner.Value() != 0 ? request.Owner : ActiveWindow());
  ToolkitFileDialog dialog(request, owner);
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
