#include "platform/ui/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QStringList>

#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

QString MimeName(std::string_view type) {
  return QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size()));
}

/// The types that the clipboard offers, asked of its owner once after each change. Commands test them at
/// every idle moment: asked of another program each time, the answer would arrive as events that end the
/// idle moment at once, and the program would never sleep.
struct TOffers {
  QPointer<QClipboard> watched;
  bool known = false;
  QStringList types;
};

TOffers& Offers() {
  static TOffers offers;
  return offers;
}

const QStringList& OfferedTypes() {
  TOffers& offers = Offers();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (offers.watched != clipboard) {
    offers.watched = clipboard;
    offers.known = false;
    if (clipboard) QObject::connect(clipboard, &QClipboard::dataChanged, [] { Offers().known = false; });
  }
  if (!offers.known) {
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    offers.types = data ? data->formats() : QStringList();
    offers.known = clipboard != nullptr;
  }
  return offers.types;
}

}  // namespace

bool SetClipboardText(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(detail::FromCodePage(text));
  Offers().known = false;
  return true;
}

std::string ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? detail::ToCodePage(clipboard->text()) : std::string();
}

bool SetClipboardItems(const std::vector<ClipboardItem>& items) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto data = std::make_unique<QMimeData>();
  for (const ClipboardItem& item : items) {
    if (item.mimeType == kTextMimeType) {
      data->setText(detail::FromCodePage(item.bytes));
    } else {
      data->setData(MimeName(item.mimeType), QByteArray(item.bytes.data(), static_cast<qsizetype>(item.bytes.size())));
    }
  }
  clipboard->setMimeData(data.release());
  Offers().known = false;
  return true;
}

std::optional<std::string> ClipboardBytes(std::string_view mimeType) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data || !data->hasFormat(MimeName(mimeType))) return std::nullopt;
  const QByteArray bytes = data->data(MimeName(mimeType));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool ClipboardHasBytes(std::string_view mimeType) { return OfferedTypes().contains(MimeName(mimeType)); }

bool ClipboardHasText() { return OfferedTypes().contains(MimeName(kTextMimeType)); }

void MessageBeep() { QApplication::beep(); }

}  // namespace ventrolo::ui
