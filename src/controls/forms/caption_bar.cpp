#include "controls/forms/caption_bar.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/settings.h"
#include "controls/dialogs/dialog_bounds.h"
#include "platform/ui/geometry.h"
#include "platform/ui/paint.h"
#include "platform/ui/system_colours.h"
#include "ports/port/dc_port.h"
#include "ports/port/gui_fonts.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {
namespace {

/// Hit codes of caption buttons start far above the desktop's own.
constexpr std::uint16_t kFirstHitCode = 0x1000;
std::uint16_t& NextHitCode() {
  static std::uint16_t next = kFirstHitCode;
  return next;
}

constexpr std::int32_t kBarHeight = 24;
constexpr std::int32_t kButtonInset = 3;
constexpr std::int32_t kTitleIndent = 8;
constexpr std::int32_t kGlyphInset = 6;
constexpr std::int32_t kGlyphPen = 2;

constexpr TColor kActiveBar = 0x7A4A1F;    // 0xBBGGRR: a dark slate blue
constexpr TColor kInactiveBar = 0x9C8C80;  // greyed
constexpr TColor kTitleText = 0xFFFFFF;
constexpr TColor kHotButton = 0x9A6A3F;
constexpr TColor kPressedButton = 0x5A3410;

}  // namespace

// ---- Caption buttons -------------------------------------------------------------------------------------------

TQORCaptionButton::TQORCaptionButton(TQORCaptionBar& bar) : bar_(bar), hitCode_(NextHitCode()++) { bar_.Attach(*this); }

TQORCaptionButton::~TQORCaptionButton() { bar_.Detach(*this); }

void TQORCaptionButton::Click() {
  if (OnButtonClick) OnButtonClick();
}

ui::Form& TQORCaptionButton::Form() const { return bar_.OwnerForm(); }

void TQORCloseCaptionButton::Click() { Form().Close(); }

void TQORCloseCaptionButton::PaintGlyph(TDCPort& port, const TRect& bounds) const {
  const TRect g{bounds.Left + kGlyphInset, bounds.Top + kGlyphInset, bounds.Right - kGlyphInset,
                bounds.Bottom - kGlyphInset};
  port.Line(g.Left, g.Top, g.Right, g.Bottom);
  port.Line(g.Left, g.Bottom, g.Right, g.Top);
}

void TQORHidePanelButton::PaintGlyph(TDCPort& port, const TRect& bounds) const {
  // A triangle pointing up hides the panel; pointing down it shows the panel again.
  const std::int32_t mid = (bounds.Left + bounds.Right) / 2;
  const std::int32_t half = (bounds.Width() - 2 * kGlyphInset) / 2;
  const std::int32_t top = (bounds.Top + bounds.Bottom) / 2 - half / 2;
  const std::int32_t bottom = top + half;
  const std::array<TPoint, 3> up{{{mid - half, bottom}, {mid + half, bottom}, {mid, top}}};
  const std::array<TPoint, 3> down{{{mid - half, top}, {mid + half, top}, {mid, bottom}}};
  port.Polygon(collapsed_ ? down : up);
}

void TQORHidePanelButton::SetCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  ui::Form& form = Form();
  if (form.State() != ui::WindowState::Normal) form.SetState(ui::WindowState::Normal);
  collapsed_ = collapsed;
  auto* listener = dynamic_cast<ICollapsingPanel*>(&form);
  if (listener) listener->CollapseChanging(collapsed);
  const TRect bounds = form.Bounds();
  if (collapsed) {
    savedWidth_ = bounds.Width();
    savedHeight_ = bounds.Height();
    form.SetBounds(ui::RectOfSize(bounds.Left, bounds.Top, savedWidth_, TQORCaptionBar::BarHeight()));
  } else {
    form.SetBounds(ui::RectOfSize(bounds.Left, bounds.Top, savedWidth_, savedHeight_));
  }
  Bar().FitToForm();
  if (listener) listener->CollapseChanged(collapsed);
}

std::string TQORHidePanelButton::StateKey(std::string_view key) const {
  if (!key.empty()) return std::string(key);
  return std::string(kDialogsKey) + "\\" + std::string(Form().ClassName());
}

void TQORHidePanelButton::SaveState(std::string_view key) const {
  const std::string at = StateKey(key);
  UserRegWriteBool(at, kHideButtonPressedValue, collapsed_);
  UserRegWriteDWord(at, kHideButtonSavedHeightValue, static_cast<std::uint32_t>(savedHeight_));
}

void TQORHidePanelButton::LoadState(std::string_view key) {
  const std::string at = StateKey(key);
  bool collapsed = false;
  std::int32_t height = 0;
  if (!UserRegReadBool(at, kHideButtonPressedValue, collapsed) ||
      !UserRegReadInt(at, kHideButtonSavedHeightValue, height)) {
    return;
  }
  SetCollapsed(collapsed);
  savedHeight_ = height;
}

// ---- The bar -----------------------------------------------------------------------------------------------------

TQORCaptionBar::TQORCaptionBar(ui::Form& form) : ui::Panel(&form), form_(form) {
  // The desktop's frame gives way to the bar.
  form.SetBorder(ui::BorderStyle::None);
  SetParent(&form);
  close_ = std::make_unique<TQORCloseCaptionButton>(*this);
  FitToForm();
}

TQORCaptionBar::~TQORCaptionBar() {
  close_.reset();
  if (ui::CaptureWindow() == HandleIfAllocated() && HandleAllocated()) ui::ReleaseCapture();
}

const ui::MessageClass& TQORCaptionBar::StaticClass() {
  static const ui::MessageClass kClass("TQORCaptionBar", &ui::Panel::StaticClass());
  return kClass;
}

std::int32_t TQORCaptionBar::BarHeight() { return kBarHeight; }

void TQORCaptionBar::Attach(TQORCaptionButton& button) {
  buttons_.push_back(&button);
  LayoutButtons();
}

void TQORCaptionBar::Detach(TQORCaptionButton& button) {
  if (pressed_ == &button) pressed_ = nullptr;
  std::erase(buttons_, &button);
  LayoutButtons();
}

void TQORCaptionBar::FitToForm() {
  const TRect client = form_.HandleAllocated() ? ui::ClientRect(form_.HandleIfAllocated())
                                               : ui::RectOfSize(0, 0, form_.Bounds().Width(), kBarHeight);
  SetBounds(ui::RectOfSize(0, 0, client.Width(), kBarHeight));
  LayoutButtons();
}

void TQORCaptionBar::LayoutButtons() {
  // The first button (close) stands at the right edge, each later one to the left of the one before.
  const std::int32_t size = kBarHeight - 2 * kButtonInset;
  std::int32_t right = Bounds().Width() - kButtonInset;
  for (TQORCaptionButton* button : buttons_) {
    button->bounds_ = ui::RectOfSize(right - size, kButtonInset, size, size);
    right -= size + kButtonInset;
  }
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

TQORCaptionButton* TQORCaptionBar::ButtonAt(TPoint point) const {
  for (TQORCaptionButton* button : buttons_) {
    if (button->bounds_.Contains(point)) return button;
  }
  return nullptr;
}

std::uint16_t TQORCaptionBar::HitTest(TPoint point) const {
  const TQORCaptionButton* button = ButtonAt(point);
  return button ? button->HitCode() : 0;
}

void TQORCaptionBar::SetInactive(bool inactive) {
  inactive_ = inactive;
  for (TQORCaptionButton* button : buttons_) {
    button->state_ =
        inactive ? button->state_ | TQORCaptionButton::kInactive : button->state_ & ~TQORCaptionButton::kInactive;
  }
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

void TQORCaptionBar::SetButtonState(TQORCaptionButton& button, std::uint8_t state) {
  if (button.state_ == state) return;
  button.state_ = state;
  if (HandleAllocated()) ui::InvalidateWindow(HandleIfAllocated());
}

bool TQORCaptionBar::PointerEvent(const ui::TPointerEvent& event) {
  // A quick second click presses the button again.
  if (event.IsPress(ui::kLeftButton)) {
    Pressed(event.point);
  } else if (event.action == ui::PointerAction::Move) {
    Moved(event.point);
  } else if (event.IsRelease(ui::kLeftButton)) {
    Released(event.point);
  } else {
    return ui::Panel::PointerEvent(event);
  }
  return true;
}

void TQORCaptionBar::Pressed(TPoint at) {
  ui::SetCapture(Handle());
  if (TQORCaptionButton* button = ButtonAt(at)) {
    pressed_ = button;
    SetButtonState(*button, button->state_ | TQORCaptionButton::kPressed);
    return;
  }
  // Elsewhere the bar moves the panel.
  dragging_ = true;
  dragStart_ = ui::ClientToScreen(Handle(), at);
  formAtDragStart_ = form_.Bounds();
}

void TQORCaptionBar::Moved(TPoint at) {
  if (dragging_) {
    const TPoint screen = ui::ClientToScreen(Handle(), at);
    form_.SetBounds(ui::RectOfSize(formAtDragStart_.Left + screen.X - dragStart_.X,
                                   formAtDragStart_.Top + screen.Y - dragStart_.Y, formAtDragStart_.Width(),
                                   formAtDragStart_.Height()));
    return;
  }
  for (TQORCaptionButton* button : buttons_) {
    const bool over = button->bounds_.Contains(at);
    std::uint8_t state = button->state_ & ~(TQORCaptionButton::kHot | TQORCaptionButton::kPressed);
    if (over) state |= button == pressed_ ? TQORCaptionButton::kPressed : TQORCaptionButton::kHot;
    SetButtonState(*button, state);
  }
}

void TQORCaptionBar::Released(TPoint at) {
  if (ui::CaptureWindow() == HandleIfAllocated()) ui::ReleaseCapture();
  dragging_ = false;
  TQORCaptionButton* pressed = std::exchange(pressed_, nullptr);
  if (pressed == nullptr) return;
  const bool inside = pressed->bounds_.Contains(at);
  SetButtonState(*pressed, pressed->state_ & ~TQORCaptionButton::kPressed);
  // A press that leaves the button before the release is no click. The click may free the panel.
  if (inside) pressed->Click();
}

void TQORCaptionBar::PaintEvent(const ui::TPaintEvent&) {
  if (!HandleAllocated()) return;
  Paint();
  ui::FlushRetainedImage(HandleIfAllocated(), ui::ClientRect(HandleIfAllocated()));
}

void TQORCaptionBar::Paint() {
  std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(HandleIfAllocated());
  if (!dc) return;
  dc->SetAntialiasing(true);
  const TRect client = ui::ClientRect(HandleIfAllocated());
  TDCPort port;
  UseGuiFont(port);
  port.BeginDraw(dc.get());
  port.Pen().SetNone();
  port.Brush().SetSolid(inactive_ ? kInactiveBar : kActiveBar);
  port.FillRect(client);
  std::int32_t titleRight = client.Right;
  for (const TQORCaptionButton* button : buttons_) {
    titleRight = std::min(titleRight, button->bounds_.Left);
    if ((button->state_ & (TQORCaptionButton::kHot | TQORCaptionButton::kPressed)) != 0) {
      port.Pen().SetNone();
      port.Brush().SetSolid((button->state_ & TQORCaptionButton::kPressed) != 0 ? kPressedButton : kHotButton);
      port.FillRect(button->bounds_);
    }
    port.Pen().SetSolid(kGlyphPen, kTitleText);
    port.Brush().SetSolid(kTitleText);
    button->PaintGlyph(port, button->bounds_);
  }
  port.Font().SetColor(kTitleText);
  port.TextInRect({kTitleIndent, 0, titleRight - kButtonInset, client.Bottom}, form_.Text(), kAlignLeft | kAlignMiddle);
  port.EndDraw();
}

}  // namespace ventrolo
