#include "platform/ui/folder_dialog.h"

#include <QFileDialog>

#include "base/path_text.h"
#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {

bool RunFolderDialog(QWidget* owner, std::string_view title, const std::filesystem::path& initial,
                     std::filesystem::path& folder) {
  if (!DialogsAllowed()) return false;
  QFileDialog dialog(detail::DialogParent(owner));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  if (!title.empty()) dialog.setWindowTitle(detail::FromCodePage(title));
  if (!initial.empty()) dialog.setDirectory(QString::fromStdString(Utf8OfPath(initial)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  folder = PathFromUtf8(dialog.selectedFiles().front().toStdString());
  return true;
}

}  // namespace ventrolo::ui
