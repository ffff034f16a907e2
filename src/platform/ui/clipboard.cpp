#include "platform/ui/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "platform/ui/text_codec.h"

namespace ventrolo::ui {

bool SetClipboardText(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(detail::FromCodePage(text));
  return true;
}

std::string ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? detail::ToCodePage(clipboard->text()) : std::string();
}

void MessageBeep() { QApplication::beep(); }

}  // namespace ventrolo::ui
