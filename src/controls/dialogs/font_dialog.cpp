#include "controls/dialogs/font_dialog.h"

#include "platform/ui/font_dialog.h"

namespace ventrolo {

bool RunFontDialog(QWidget* owner, TLogFont& font, std::string_view title) {
  TFontRequest request = FontRequestOf(font);
  if (!ui::RunFontDialog(owner, request, title)) return false;
  TLogFont chosen = LogFontOf(request);
  // What the dialog does not choose stays as the caller had it.
  chosen.Orientation = font.Orientation;
  chosen.CharSet = font.CharSet;
  chosen.OutPrecision = font.OutPrecision;
  chosen.ClipPrecision = font.ClipPrecision;
  chosen.Quality = font.Quality;
  chosen.PitchAndFamily = font.PitchAndFamily;
  chosen.Width = font.Width;
  chosen.Escapement = font.Escapement;
  font = chosen;
  return true;
}

std::shared_ptr<const TDeviceFont> ChooseFontForHandle(QWidget* owner, const std::shared_ptr<const TDeviceFont>& font,
                                                       std::string_view title) {
  TLogFont record = font ? LogFontOf(font->Request()) : TLogFont{};
  if (!RunFontDialog(owner, record, title)) return nullptr;
  return TDeviceFont::Create(FontRequestOf(record));
}

}  // namespace ventrolo
