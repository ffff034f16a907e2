#include "controls/forms/form_panel.h"

#include <algorithm>

#include "graphics/colors.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/paint.h"
#include "ports/port/dc_port.h"
#include "ports/port/gui_fonts.h"

namespace ventrolo {
namespace {

/// The caption starts this far from the frame's left edge.
constexpr std::int32_t kCaptionIndent = 8;
constexpr std::int32_t kGroupInset = 2;

TColor SystemColor(TSystemColor which) { return ResolveColor(SystemColorRef(which)); }

TColor FormColour(const ui::Form* form) {
  if (!form) return SystemColor(TSystemColor::ButtonFace);
  const std::uint32_t rgb = form->Colour();
  return RGBColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb));
}

void FrameRect(TDCPort& port, const TRect& r, TColor colour) {
  port.Pen().SetSolid(1, colour);
  port.Brush().SetNone();
  port.Rectangle(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
}

}  // namespace

TQORCustomPanel::TQORCustomPanel(ui::Component* owner) : ui::Panel(owner) {}

const ui::MessageClass& TQORCustomPanel::StaticClass() {
  static const ui::MessageClass kClass("TQORCustomPanel", &ui::Panel::StaticClass());
  return kClass;
}

void TQORCustomPanel::SetPanelStyle(TQORPanelStyle style) {
  if (style == panelStyle_) return;
  panelStyle_ = style;
  AlignControls();
  Invalidate();
}

std::int32_t TQORCustomPanel::CaptionHeight() const {
  TDCPort port;
  UseGuiFont(port);
  return port.Font().Height();
}

TRect TQORCustomPanel::ClientArea() const {
  const TRect bounds = Bounds();
  TRect area{0, 0, bounds.Width(), bounds.Height()};
  if (panelStyle_ == TQORPanelStyle::psPanel) return area;
  area.Top += CaptionHeight();
  return {area.Left + kGroupInset, area.Top + kGroupInset, area.Right - kGroupInset, area.Bottom - kGroupInset};
}

void TQORCustomPanel::AlignControls() {
  TRect free = ClientArea();
  std::vector<ui::Control*> clients;
  for (ui::Control* control : Controls()) {
    const TRect b = control->Bounds();
    switch (control->Alignment()) {
      case ui::Align::Top:
        control->SetBounds({free.Left, free.Top, free.Right, free.Top + b.Height()});
        free.Top += b.Height();
        break;
      case ui::Align::Bottom:
        control->SetBounds({free.Left, free.Bottom - b.Height(), free.Right, free.Bottom});
        free.Bottom -= b.Height();
        break;
      case ui::Align::Left:
        control->SetBounds({free.Left, free.Top, free.Left + b.Width(), free.Bottom});
        free.Left += b.Width();
        break;
      case ui::Align::Right:
        control->SetBounds({free.Right - b.Width(), free.Top, free.Right, free.Bottom});
        free.Right -= b.Width();
        break;
      case ui::Align::Client:
        clients.push_back(control);
        break;
      case ui::Align::None:
        break;
    }
  }
  for (ui::Control* control : clients) control->SetBounds(free);
}

void TQORCustomPanel::TextChanged() {
  ui::Panel::TextChanged();
  if (panelStyle_ == TQORPanelStyle::psGroupBox) {
    AlignControls();
    Invalidate();
  }
}

void TQORCustomPanel::BoundsChanged() {
  ui::Panel::BoundsChanged();
  AlignControls();
  if (panelStyle_ == TQORPanelStyle::psGroupBox) Invalidate();
}

bool TQORCustomPanel::ValueIsValid() { return AllValuesValid(*this); }

void TQORCustomPanel::EnabledChanged() {
  ui::Panel::EnabledChanged();
  Invalidate();
}

bool TQORCustomPanel::DialogChar(char character) {
  if (panelStyle_ == TQORPanelStyle::psGroupBox && ui::IsAccelerator(character, Text()) && CanFocus()) {
    for (ui::WinControl* control : TabList()) {
      if (!control->CanFocus()) continue;
      control->SetFocus();
      return true;
    }
  }
  return ui::Panel::DialogChar(character);
}

void TQORCustomPanel::PaintEvent(const ui::TPaintEvent& event) {
  if (panelStyle_ != TQORPanelStyle::psGroupBox || !HandleAllocated()) {
    ui::Panel::PaintEvent(event);
    return;
  }
  PaintGroupBox();
  ui::FlushRetainedImage(HandleIfAllocated(), ui::ClientRect(HandleIfAllocated()));
}

void TQORCustomPanel::PaintGroupBox() {
  std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(HandleIfAllocated());
  if (!dc) return;
  const TRect client = ui::ClientRect(HandleIfAllocated());
  TDCPort port;
  UseGuiFont(port);
  port.BeginDraw(dc.get());
  const TColor face = FormColour(ui::ParentFormOf(this));
  port.Pen().SetNone();
  port.Brush().SetSolid(face);
  port.FillRect(client);
  const std::int32_t h = port.Font().Height();
  TRect frame{0, h / 2 - 1, client.Width(), client.Height()};
  // The 3-D look: a light frame one pixel in, the shadow frame over it one pixel up and left.
  FrameRect(port, {frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom},
            SystemColor(TSystemColor::ButtonHighlight));
  FrameRect(port, {frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1}, SystemColor(TSystemColor::ButtonShadow));
  const std::string caption = Text();
  if (!caption.empty()) {
    const std::int32_t width = port.Font().TextWidth(caption);
    const TRect r{kCaptionIndent, 0, kCaptionIndent + width, h};
    port.Brush().SetSolid(face);
    port.FillRect(r);
    if (!Enabled() && EmbossDisabledCaption) {
      port.Font().SetColor(SystemColor(TSystemColor::ButtonHighlight));
      port.TextInRect({r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1}, caption, kAlignLeft | kAlignMiddle);
      port.Font().SetColor(SystemColor(TSystemColor::ButtonShadow));
    } else {
      port.Font().SetColor(SystemColor(Enabled() ? TSystemColor::ButtonText : TSystemColor::GrayText));
    }
    port.TextInRect(r, caption, kAlignLeft | kAlignMiddle);
  }
  port.EndDraw();
}

}  // namespace ventrolo
