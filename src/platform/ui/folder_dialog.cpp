#include "platform/ui/folder_dialog.h"

#include <QFileDialog>

#include "base/path_text.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {

bool RunFolderDialog(WindowHandle owner, std::string_view title, const std::filesystem::path& initial,
                     std::filesystem::path& folder) {
  if (!DialogsAllowed()) return false;
  QFileDialog dialog(detail::WidgetOf(owner.Value() != 0 ? owner : ActiveWindow()));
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
