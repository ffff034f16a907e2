#include "platform/ui/folder_dialog.h"

#include <QFileDialog>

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
  const std::u8string start = initial.u8string();
  if (!start.empty()) {
    dialog.setDirectory(
        QString::fromUtf8(reinterpret_cast<const char*>(start.data()), static_cast<qsizetype>(start.size())));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QByteArray chosen = dialog.selectedFiles().front().toUtf8();
  folder = std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(chosen.constData()), chosen.size()));
  return true;
}

}  // namespace ventrolo::ui
