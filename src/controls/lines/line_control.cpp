#include "controls/lines/line_control.h"

#include "controls/toolbar/help_line_host.h"

#include <algorithm>

#include "controls/lines/chevron_window.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/status_line.h"
#include "owl/help_routing.h"
#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "platform/ui/geometry.h"
#include "ports/port/port_font.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"
#include "screen/window/window_port.h"

namespace ventrolo {
namespace {

/// The direction value of the look's fills along a line.
constexpr std::uint8_t kLineFillDirection = 1;
constexpr std::int32_t kSpacerWidth = 5;
constexpr std::string_view kTextPadding = "  ";

ui::WindowHandle MainWindowHandle() {
  const ui::Form* main = ApplicationMainForm();
  return main ? main->HandleIfAllocated() : ui::WindowHandle();
}

}  // namespace

TSLControl::TSLControl(Control* parent, TStatusLine* line)
    : TWindow(parent, ""), Port(std::make_unique<TClientPort>()), Line(line) {
  SetStyle(ui::WindowFrame(parent ? ui::FrameKind::Child : ui::FrameKind::TopLevel, {ui::FrameOption::ClipSiblings}));
  SetShowHint(true);
}

TSLControl::~TSLControl() {
  if (Line) {
    Line->RemoveControl(this);
    // Also a control that is no child of its line may be hot or borrowed.
    Line->ForgetControl(this);
  }
  if (Window() && ui::CaptureWindow() == Window()) ui::ReleaseCapture();
}

const MessageClass& TSLControl::StaticClass() {
  static const MessageClass kClass("TSLControl", &TWindow::StaticClass());
  return kClass;
}

void TSLControl::SetupWindow() {
  TWindow::SetupWindow();
  if (NotifyWindow) return;
  if (Line && Line->Parent()) {
    SetNotifyWindow(Line->Parent());
  } else {
    SetNotifyWindow(ApplicationMainForm());
  }
}

void TSLControl::ControlEvent(TControlEvent kind, std::intptr_t) {
  if (kind != TControlEvent::Hover || !Line) return;
  const auto own = static_cast<std::uint16_t>(HelpContext());
  ventrolo::SetHelpContext(own != 0 ? own : Line->LineHelpContext, Line->HelpFile);
}

bool TSLControl::IsPaintLocked() { return Line && Line->IsUpdating(); }

bool TSLControl::SetHidden(std::uint16_t command, bool hidden) {
  const bool changed = Hidden != hidden;
  Hidden = hidden;
  SetVisible(!hidden);
  if (command != 0 && Line) Line->Prohibited.SetResId(TResId(command), hidden);
  return changed;
}

bool TSLControl::SetHiddenByName(std::string_view name, bool hidden) {
  const bool changed = Hidden != hidden;
  Hidden = hidden;
  SetVisible(!hidden);
  if (Line && !name.empty()) Line->Prohibited.SetResId(TResId::Named(name), hidden);
  return changed;
}

void TSLControl::SetHintRes(std::uint16_t id) { SetHint(LoadResStr(ResId{id})); }

bool TSLControl::SendToMainWindow(std::uint16_t command) {
  const ui::WindowHandle main = MainWindowHandle();
  if (!Line || !Line->RouteToMainWindow || !main) return false;
  const bool known = ui::DeliverEvent(main, ui::TCommandEvent{command, ui::CommandSource::Tool});
  return known || !Line->RequireMainWindow;
}

void TSLControl::PlaceInLine(int index) {
  if (!Line) return;
  if (!Window()) Line->CreateControlWindow(this);
  const bool inLeft = std::find(Line->LeftControls.begin(), Line->LeftControls.end(), this) != Line->LeftControls.end();
  if (inLeft) return;
  if (Line->BelongsToLine(this)) Line->HideAndRemove(this);
  Line->InsertLeft(index, this);
}

void TSLControl::RemoveFromLine() {
  if (Line) Line->HideAndRemove(this);
}

bool TSLControl::InOverflow() const { return Line && Line->InOverflow(this); }

TStatusLine* TSLControl::PaintingLine() const {
  if (!Line) return nullptr;
  const TSLChevronWindow* chevron = Line->ChevronWindow;
  if (chevron && std::find(chevron->Borrowed.begin(), chevron->Borrowed.end(), this) != chevron->Borrowed.end()) {
    return Line->ChevronWindow;
  }
  return Line;
}

bool TSLControl::IsHot() const { return Line && Line->HotControl == this; }

ui::WindowHandle TSLControl::LineParentWindow() const { return Line ? Line->ParentWindowHandle() : ui::WindowHandle(); }

TRect LineRectIn(const TStatusLine* line, ui::WindowHandle window) {
  if (!window) return {};
  if (!line || !line->Window()) return ui::ClientRect(window);
  const TPoint lineOrigin = ui::ClientToScreen(line->Window(), {0, 0});
  const TPoint ownOrigin = ui::ClientToScreen(window, {0, 0});
  TRect r = ui::ClientRect(line->Window());
  OffsetRectTo(r, lineOrigin.X - ownOrigin.X, lineOrigin.Y - ownOrigin.Y);
  return r;
}

TRect TSLControl::LineRectInClient() const { return LineRectIn(PaintingLine(), Window()); }

TRect TSLControl::ContentRect() const {
  const TRect client = Window() ? ui::ClientRect(Window()) : TRect{};
  return Line ? TStatusLine::TextRect(client) : client;
}

void TSLControl::PaintBackground(TDeviceContext& dc) {
  if (!Window()) return;
  const TRect client = ui::ClientRect(Window());
  TStatusLine* line = PaintingLine();
  if (!line) {
    dc.SetPen({TDevicePenStyle::Null, 0, 0});
    dc.SetBrush({TDeviceBrushStyle::Solid, TConcreteStyler::FaceColor()});
    dc.FillRect(client);
    return;
  }
  TConcreteStyler::FillElement(dc, LineRectInClient(), client, kLineFillDirection, line->GetStyler().BackgroundElement);
}

void TSLControl::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (IsPaintLocked()) return;
  PaintBackground(dc);
  Port->BeginDraw(&dc);
  PaintContent();
  Port->EndDraw();
}

void TSLControl::VisibleChanged() {
  TWindow::VisibleChanged();
  if (Visible() && Window()) ui::InvalidateWindow(Window());
}

// The background is part of the painting, which keeps the retained image whole.
bool TSLControl::EraseBackground() { return true; }

bool TSLControl::PointerEvent(const ui::TPointerEvent& event) {
  // Taken here: passed on, the move would reach the line as a move over the line itself.
  if (event.action == ui::PointerAction::Move) {
    if (Line) Line->TrackHot(this);
    ControlEvent(TControlEvent::Hover, 0);
    return true;
  }
  if (event.IsPress(ui::kRightButton) && Line && !InOverflow()) {
    Line->ShowCustomizeMenu();
    return true;
  }
  return TWindow::PointerEvent(event);
}

// TSLSpacer

TSLSpacer::TSLSpacer(Control* parent, TStatusLine* line, std::uint8_t separatorFlag)
    : TSLControl(parent, line), SeparatorFlag(separatorFlag) {}

std::int32_t TSLSpacer::GetWidth() { return kSpacerWidth; }

// TSLCommandControl

TSLCommandControl::TSLCommandControl(Control* parent, TStatusLine* line, std::uint16_t command)
    : TSLControl(parent, line), Command(command) {}

const MessageClass& TSLCommandControl::StaticClass() {
  static const MessageClass kClass("TSLCommandControl", &TSLControl::StaticClass());
  return kClass;
}

void TSLCommandControl::ControlEvent(TControlEvent kind, std::intptr_t param) {
  if (kind != TControlEvent::Hover) {
    TSLControl::ControlEvent(kind, param);
    return;
  }
  IHelpLineHost* main = HelpLineHost();
  if (!main) return;
  if (Command == 0) {
    TSLControl::ControlEvent(kind, param);
    return;
  }
  main->ShowCommandHint(static_cast<std::uint16_t>(Command));
  if (GetHelpContext() == 0) TSLControl::ControlEvent(kind, param);
}

void TSLCommandControl::EnableCommand(std::uint16_t command, bool enable) {
  if (command == Command) EnableControl(enable);
}

void TSLCommandControl::EnableControl(bool enable) {
  if (enable != CmdEnabled && Window()) ui::InvalidateWindow(Window());
  CmdEnabled = enable;
  ControlEvent(TControlEvent::EnabledChanged, enable ? 1 : 0);
}

void TSLCommandControl::DoCommand() {
  if (Command != 0 && !SendToMainWindow(Command)) {
    if (CommandTarget && ui::IsWindow(CommandTarget)) {
      ui::PostCommand(CommandTarget, {Command, ui::CommandSource::Tool});
    } else if (const ui::WindowHandle parent = LineParentWindow()) {
      ui::PostCommand(parent, {Command, ui::CommandSource::Tool});
    }
  }
  if (Line && Line->ChevronWindow) Line->ShowChevron(false, nullptr);
}

bool TSLCommandControl::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsPress(ui::kLeftButton)) {
    if (Line) Line->ClearHot();
    if (Pressed || !Window()) return true;
    ui::SetCapture(Window());
    Pressed = true;
    ControlEvent(TControlEvent::Pressed, 0);
    return true;
  }
  if (!event.IsRelease(ui::kLeftButton)) return TSLControl::PointerEvent(event);
  if (!Pressed) return true;
  const ui::WindowHandle own = Window();
  if (ui::CaptureWindow() == own) ui::ReleaseCapture();
  Pressed = false;
  if (own && ui::ClientRect(own).Contains(event.point) && CmdEnabled) {
    DoCommand();
    // The main window may have closed the control while it handled the command.
    if (!ui::IsWindow(own) || ui::ControlOfWindow(own) != this) return true;
  }
  ControlEvent(TControlEvent::Released, 0);
  return true;
}

// TCommentControl

TCommentControl::TCommentControl(Control* parent, TStatusLine* line, std::string_view text, std::uint16_t command)
    : TSLCommandControl(parent, line, command), Comment(text.empty() ? " " : text) {
  if (line) line->InitFont(*Port);
}

std::int32_t TCommentControl::GetWidth() {
  TPortFont& font = Port->Font();
  return std::max(font.TextWidth(Comment), font.AveCharWidth() * MinChars) + font.TextWidth(kTextPadding);
}

std::int32_t TCommentControl::GetHeight() {
  if (Line) return Line->TextHeight();
  return Window() ? ui::ClientRect(Window()).Height() : Height();
}

void TCommentControl::SetComment(std::string_view text) {
  const std::int32_t oldWidth = GetWidth();
  const std::string_view stored = text.empty() ? std::string_view(" ") : text;
  const bool changed = stored != Comment;
  Comment = stored;
  if (!Window() || !changed) return;
  if (GetWidth() != oldWidth && Line) Line->Arrange();
  ui::InvalidateWindow(Window());
}

void TCommentControl::PaintContent() {
  TRect r = ContentRect();
  Port->Font().SetColor(StyleTextColor());
  if (FontSize > 0) Port->Font().SetSize(FontSize);
  Port->TextInRect(r, Comment, TextAlign);
}

}  // namespace ventrolo
