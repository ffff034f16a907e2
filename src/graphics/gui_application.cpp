#include "graphics/gui_application.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace ventrolo {
namespace {

constexpr int kFallbackPixelsPerInch = 96;

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "ventrolo";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

int ScreenPixelsPerInchOfDesktop() {
  EnsureGuiApplication();
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QScreen* screen = gui ? gui->primaryScreen() : nullptr;
  if (!screen) return kFallbackPixelsPerInch;
  const int dpi = qRound(screen->logicalDotsPerInchY());
  return dpi > 0 ? dpi : kFallbackPixelsPerInch;
}

std::optional<TFontRequest> DesktopGuiFont() {
  EnsureGuiApplication();
  const QFont font = QGuiApplication::font();
  const QFontInfo info(font);
  if (info.family().isEmpty()) return std::nullopt;
  TFontRequest request;
  request.Height = -info.pixelSize();
  request.Weight = info.bold() ? kFontWeightBold : kFontWeightNormal;
  request.Italic = info.italic();
  request.Face = info.family().toLatin1().toStdString();
  return request;
}

}  // namespace ventrolo
