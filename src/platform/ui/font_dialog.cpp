#include "platform/ui/font_dialog.h"

#include <QFont>
#include <QFontDialog>

#include <algorithm>
#include <cmath>

#include "platform/ui/dialog_placement.h"
#include "platform/ui/form.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kDefaultPixelHeight = 13;
constexpr int kLightestWeight = 100;
constexpr int kHeaviestWeight = 900;

QFont ToolkitFont(const TFontRequest& request) {
  QFont font(request.Face.empty() ? QFont().family() : detail::FromCodePage(request.Face));
  font.setPixelSize(request.Height != 0 ? std::abs(request.Height) : kDefaultPixelHeight);
  font.setWeight(static_cast<QFont::Weight>(
      std::clamp(request.Weight == 0 ? kFontWeightNormal : request.Weight, kLightestWeight, kHeaviestWeight)));
  font.setItalic(request.Italic);
  font.setUnderline(request.Underline);
  font.setStrikeOut(request.StrikeOut);
  return font;
}

/// The dialog chooses point sizes; the record keeps the em height in screen pixels.
int PixelHeightOf(const QFont& font, const QWidget& dialog) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return static_cast<int>(std::lround(font.pointSizeF() * dialog.logicalDpiY() / 72.0));
}

}  // namespace

bool RunFontDialog(QWidget* owner, TFontRequest& font, std::string_view title) {
  if (!DialogsAllowed()) return false;
  QFontDialog dialog(ToolkitFont(font), detail::DialogParent(owner));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setOption(QFontDialog::ScalableFonts);
  if (!title.empty()) dialog.setWindowTitle(detail::FromCodePage(title));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  font.Face = detail::ToCodePage(chosen.family());
  font.Height = -PixelHeightOf(chosen, dialog);
  font.Weight = static_cast<int>(chosen.weight());
  font.Italic = chosen.italic();
  font.Underline = chosen.underline();
  font.StrikeOut = chosen.strikeOut();
  return true;
}

}  // namespace ventrolo::ui
