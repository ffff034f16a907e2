#include "ports/port/gui_fonts.h"

#include "graphics/gui_application.h"
#include "ports/port/dc_port.h"

namespace ventrolo {
namespace {

struct TGuiFonts {
  std::shared_ptr<const TDeviceFont> gui;
  std::shared_ptr<const TDeviceFont> arial;
  std::int32_t gui_height = 0;
};

TGuiFonts& SharedGuiFonts() {
  static TGuiFonts fonts;
  return fonts;
}

}  // namespace

void UseGuiFont(TGraphPort& port) {
  port.Font().ClearTrueTypeOnly();
  port.Font().Define("MS Sans Serif", kGuiFontSize, 0, RGBColor(0, 0, 0));
}

void UseArialFont(TGraphPort& port) {
  port.Font().SetTrueTypeOnly();
  port.Font().Define("Arial", kGuiFontSize, 0, RGBColor(0, 0, 0));
}

bool UseSystemGuiFont(TGraphPort& port) {
  const std::optional<TFontRequest> request = DesktopGuiFont();
  if (!request) return false;
  port.Font().SetLogFont(*request);
  return true;
}

void CreateGuiFonts() {
  TDCPort port;
  UseGuiFont(port);
  TGuiFonts& fonts = SharedGuiFonts();
  fonts.gui = TDeviceFont::Create(port.Font().GetLogFont());
  fonts.gui_height = port.Font().Height();
  UseArialFont(port);
  fonts.arial = TDeviceFont::Create(port.Font().GetLogFont());
}

void FreeGuiFonts() { SharedGuiFonts() = {}; }

const std::shared_ptr<const TDeviceFont>& GuiFont() { return SharedGuiFonts().gui; }
const std::shared_ptr<const TDeviceFont>& ArialFont() { return SharedGuiFonts().arial; }
std::int32_t GuiFontHeight() { return SharedGuiFonts().gui_height; }

}  // namespace ventrolo
