#include "controls/toolbar/tools.h"

#include <algorithm>
#include <charconv>

#include "base/stream.h"
#include "controls/toolbar/base_toolbar.h"
#include "controls/toolbar/toolbar_description.h"
#include "graphics/device_font.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

/// The direction value of the look's fills for a button highlight.
constexpr std::uint8_t kHighlightDirection = 1;
constexpr std::int32_t kSpacerLineInset = 2;
constexpr std::int32_t kSpacerLineEndInset = 3;
constexpr TColor kFrameOptionColor = RGBColor(0, 0, 0);
constexpr TColor kBadgeText = RGBColor(0xC0, 0x10, 0x10);
constexpr TColor kBadgeBackground = RGBColor(0xFF, 0xFF, 0xFF);
constexpr TColor kBadgeGreyText = RGBColor(0x90, 0x90, 0x90);
/// The em height of a badge's letters, in pixels: small enough to leave the picture readable.
constexpr int kBadgeEm = 9;

/// The badge on a white patch in the lower right corner of the face, clear of the button's edge.
void PaintBadge(TDeviceContext& dc, const TRect& bounds, std::string_view badge, bool enabled) {
  dc.SaveState();
  const auto font = TDeviceFont::Create(TFontRequest{.Height = -kBadgeEm, .Weight = kFontWeightBold, .Face = "Arial"});
  dc.SetFont(font);
  const int width = font->TextWidth(badge);
  const int height = font->Metrics().Height;
  const TRect patch{bounds.Right - width - 4, bounds.Bottom - height - 2, bounds.Right - 1, bounds.Bottom - 1};
  dc.SetBrush(TDeviceBrush{.Color = kBadgeBackground});
  dc.FillRect(patch);
  dc.SetTextColor(enabled ? kBadgeText : kBadgeGreyText);
  dc.DrawText({patch.Left + 2, patch.Top}, badge);
  dc.RestoreState();
}
/// Pictures larger than this are no tool pictures.
constexpr std::int32_t kMaxPictureSize = 256;

/// A size attribute of the picture's root element, e.g. width="16"; the icon size when it has none.
std::int32_t SvgSize(std::string_view svg, std::string_view attribute) {
  const std::size_t root = svg.find("<svg");
  const std::size_t rootEnd = svg.find('>', root);
  if (root == std::string_view::npos || rootEnd == std::string_view::npos) return kIconSize;
  const std::string key = " " + std::string(attribute) + "=\"";
  const std::size_t at = svg.substr(root, rootEnd - root).find(key);
  if (at == std::string_view::npos) return kIconSize;
  std::int32_t value = 0;
  const char* first = svg.data() + root + at + key.size();
  const auto [end, error] = std::from_chars(first, svg.data() + rootEnd, value);
  return error == std::errc() && value > 0 && value <= kMaxPictureSize ? value : kIconSize;
}

}  // namespace

std::optional<TGlyph> ToolPictureResource(std::uint16_t id, std::string_view name) {
  const sys::ResourceKey type(kToolBitmapResourceType);
  const std::optional<std::string_view> data =
      name.empty() ? sys::FindResource(type, sys::ResourceKey(id)) : sys::FindResource(type, sys::ResourceKey(name));
  if (!data) return std::nullopt;
  return TGlyph::FromSvg(std::string(*data), SvgSize(*data, "width"), SvgSize(*data, "height"));
}

void TToolSpacer::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (!DrawsLine || !Owner) return;
  const std::int32_t thickness = Owner->BandThickness();
  const TDeviceStateGuard guard(dc);
  dc.SetPen({TDevicePenStyle::Solid, 0, TConcreteStyler::ShadowColor()});
  if (Owner->IsHorizontal()) {
    if (X == Owner->MarginLeft) return;
    dc.MoveTo({X + Size / 2, Y + kSpacerLineInset});
    dc.LineTo({X + Size / 2, Y + thickness - kSpacerLineEndInset});
  } else {
    dc.MoveTo({X + kSpacerLineInset, Y + Size / 2});
    dc.LineTo({X + thickness - kSpacerLineEndInset, Y + Size / 2});
  }
}

TToolWithHelp::TToolWithHelp(TBaseToolbar* owner, const TextOrResId& hint)
    : TTool(owner), Hint(hint.Resolve().value_or(std::string())) {}

TToolButton::TToolButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, const TBitmapArg& bitmap,
                         const TextOrResId& hint, bool hasCheckedBitmap)
    : TToolWithHelp(owner, hint),
      Bounds{origin.X, origin.Y, origin.X + kEmptyButtonSize, origin.Y + kEmptyButtonSize},
      Command(command) {
  if (bitmap.IsNone()) return;
  LoadBitmaps(bitmap, hasCheckedBitmap);
  if (Image) SetOrigin(origin.X, origin.Y);
}

TToolButton::TToolButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, TQORImageListItem* image,
                         const TextOrResId& hint)
    : TToolWithHelp(owner, hint), Image(image), Command(command) {
  if (Image) {
    BitmapWidth = Image->ImageWidth();
    BitmapHeight = Image->ImageHeight();
  }
  SetOrigin(origin.X, origin.Y);
}

TToolButton::~TToolButton() {
  if (Pressed && Owner && ui::CaptureWindow() == Owner->Window() && Owner->Window()) ui::ReleaseCapture();
  if (Owner) {
    if (Image) Owner->Images.RemoveItem(Image);
    Owner->ForgetTool(this);
  }
}

void TToolButton::LoadBitmaps(const TBitmapArg& bitmap, bool hasCheckedBitmap) {
  std::optional<TGlyph> picture = ToolPictureResource(bitmap.Id, bitmap.Name);
  if (!picture || !Owner) return;
  std::optional<TGlyph> checked;
  if (hasCheckedBitmap && bitmap.Name.empty() && bitmap.Id <= 0xFFFF - kCheckedBitmapOffset) {
    checked = ToolPictureResource(static_cast<std::uint16_t>(bitmap.Id + kCheckedBitmapOffset), {});
  }
  BitmapWidth = picture->Width();
  BitmapHeight = picture->Height();
  Image = Owner->Images.AddImage(std::move(picture), std::move(checked), kIconMaskColor);
}

void TToolButton::SetOrigin(std::int32_t x, std::int32_t y) {
  const std::int32_t pad = Owner ? Owner->GetStyler().Padding : kColorFramePadding;
  Bounds = {x, y, x + BitmapWidth + 2 * pad, y + BitmapHeight + 2 * pad};
}

bool TToolButton::InOwnersWindow() const { return Owner && Owner->Window(); }

void TToolButton::Invalidate(bool erase) {
  if (LinkId != 0 && Owner) {
    Owner->InvalidateCommand(LinkId, erase);
  } else if (InOwnersWindow()) {
    ui::InvalidateRect(Owner->Window(), Bounds);
  }
}

void TToolButton::RepaintUnlessHidden() {
  if (Hidden || (Owner && Owner->IsOverflowed(this))) return;
  Invalidate(true);
}

void TToolButton::ShowDown(bool repaint) {
  if (Down) return;
  Down = true;
  if (repaint) RepaintUnlessHidden();
}

void TToolButton::ShowUp(bool repaint) {
  if (!Down) return;
  Down = false;
  if (repaint) RepaintUnlessHidden();
}

void TToolButton::SetEnabled(bool value) {
  if (Owner && Owner->IsUpdating()) {
    Enabled = value;
    return;
  }
  if (value == Enabled) return;
  Invalidate(true);
  Enabled = value;
  if (InOwnersWindow()) ui::UpdateWindow(Owner->Window());
}

void TToolButton::ReadState(TBaseStream& stream) { Enabled = stream.ReadBool(); }
void TToolButton::WriteState(TBaseStream& stream) { stream.WriteBool(Enabled); }

void TToolButton::MouseEnter(TPoint) {
  if (InOwnersWindow()) Invalidate(true);
}
void TToolButton::MouseLeave() {
  if (InOwnersWindow()) Invalidate(true);
}

void TToolButton::PostCommand(ui::WindowHandle target, std::int32_t command) {
  if (target) ui::PostCommand(target, {static_cast<std::uint16_t>(command), ui::CommandSource::Tool});
}

void TToolButton::Activate(ui::WindowHandle target) {
  if (Enabled) PostCommand(target, Command);
}

bool TToolButton::IsHot() const {
  if (!Owner) return false;
  if (LinkId == 0) return Owner->HoverTool == this;
  return Owner->HoverTool && Owner->HoverTool->LinkId == LinkId;
}

bool TToolButton::IsHotOrPressed() const { return IsHot() || Pressed; }

bool TToolButton::IsLinkedDown() const {
  if (LinkId == 0 || !Owner) return false;
  if (IsHotOrPressed() && Owner->HoverTool && Owner->HoverTool != this) return true;
  return Owner->CapturedTool && Owner->CapturedTool != this && Owner->CapturedTool->LinkId == LinkId;
}

void TToolButton::MouseDown(TPoint p) {
  if (Pressed || !Enabled) return;
  Down = false;
  Pressed = true;
  if (InOwnersWindow()) ui::SetCapture(Owner->Window());
  if (ContainsPoint(p)) ShowDown(true);
}

void TToolButton::MouseMove(TPoint p) {
  if (!Enabled || !Pressed) return;
  if (ContainsPoint(p)) {
    ShowDown(true);
  } else {
    ShowUp(true);
  }
}

bool TToolButton::MouseUp(ui::WindowHandle target, TPoint p) {
  if (!Pressed) return true;
  if (InOwnersWindow() && ui::CaptureWindow() == Owner->Window()) ui::ReleaseCapture();
  Pressed = false;
  ShowUp(true);
  if (ContainsPoint(p) && Enabled) PostCommand(target, Command);
  return true;
}

void TToolButton::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (!Owner) return;
  TToolbarStyler& styler = Owner->GetStyler();
  const bool linkedDown = IsLinkedDown();
  if ((IsHot() || Pressed || Down || linkedDown) && Enabled) {
    TRect r = Bounds;
    if (styler.ColorFrames) {
      InflateRectSigned(r, -styler.FrameWidth, -styler.FrameWidth);
      ++r.Bottom;
    } else {
      InflateRectSigned(r, -styler.Padding, -styler.Padding);
    }
    const std::uint8_t element = styler.StateElement(IsHot(), Pressed, Down);
    const TRect client = Owner->Window() ? ui::ClientRect(Owner->Window()) : Bounds;
    if (styler.CustomDraw) {
      styler.DrawHighlight(dc, client, r, Enabled, IsHotOrPressed(), Down || Pressed, kHighlightDirection, element,
                           Command);
    } else {
      TConcreteStyler::FillButtonHighlight(dc, client, r, Enabled, Down || Pressed, IsHotOrPressed(),
                                           kHighlightDirection, element);
    }
  }
  PaintFace(dc);
}

void TToolButton::SetBadge(std::string_view badge) {
  if (Badge == badge) return;
  Badge = badge;
  RepaintUnlessHidden();
}

void TToolButton::PaintFace(TDeviceContext& dc) {
  if (!Owner) return;
  TToolbarStyler& styler = Owner->GetStyler();
  std::int32_t dx = styler.Padding;
  std::int32_t dy = styler.Padding;
  if (ImageWidth > 0) dx += (BitmapWidth - ImageWidth) / 2;
  if (ImageHeight > 0) dy += (BitmapHeight - ImageHeight) / 2;
  if (Image) {
    Image->Draw(dc, Bounds.Left + dx, Bounds.Top + dy, Down || Pressed, Enabled,
                IsHotOrPressed() && !styler.ColorFrames);
  }
  if (!Badge.empty()) PaintBadge(dc, Bounds, Badge, Enabled);
  TRect r = Bounds;
  r.Right -= styler.FrameWidth;
  r.Bottom -= styler.FrameWidth;
  if (TBaseToolbar::FrameOption()) Draw3DRect(dc, r, kFrameOptionColor, 1, kFrameOptionColor);
  DrawButtonEdge(dc, r,
                 {.Enabled = Enabled,
                  .Down = Down || Pressed,
                  .HotOrPressed = IsHotOrPressed(),
                  .Hot = IsHot(),
                  .Linked = IsLinkedDown()},
                 styler, Command);
}

TCheckButton::TCheckButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, const TBitmapArg& bitmap,
                           const TextOrResId& hint, bool sameCommand)
    : TToolButton(owner, origin, command, bitmap, hint, true), WasDown(Down), SameCommand(sameCommand) {}

void TCheckButton::MouseDown(TPoint p) {
  if (!Enabled || Pressed) return;
  WasDown = Down;
  Down = false;
  Pressed = true;
  if (InOwnersWindow()) ui::SetCapture(Owner->Window());
  if (ContainsPoint(p)) ShowDown(true);
}

bool TCheckButton::AcceptsRelease(TPoint p) {
  if (!ContainsPoint(p) || !Enabled) return false;
  return !OnCanToggle || OnCanToggle(*this, static_cast<std::uint16_t>(Command & 0xFFFF));
}

bool TCheckButton::MouseUp(ui::WindowHandle target, TPoint p) {
  if (!Pressed) return true;
  const bool accepted = AcceptsRelease(p);
  if (accepted) {
    PostCheckCommand(target);
    Down = WasDown;
  } else {
    Down = !WasDown;
  }
  if (InOwnersWindow() && ui::CaptureWindow() == Owner->Window()) ui::ReleaseCapture();
  Pressed = false;
  Toggle();
  return true;
}

void TCheckButton::Toggle() {
  if (Down) {
    ShowUp(true);
  } else {
    ShowDown(true);
  }
}

void TCheckButton::PostCheckCommand(ui::WindowHandle target) {
  PostCommand(target, !WasDown || SameCommand ? Command : Command + kUncheckCommandOffset);
}

void TCheckButton::Activate(ui::WindowHandle target) {
  if (!Enabled) return;
  if (OnCanToggle && !OnCanToggle(*this, static_cast<std::uint16_t>(Command & 0xFFFF))) return;
  WasDown = Down;
  PostCheckCommand(target);
  Toggle();
}

void TCheckButton::SetChecked(bool value) {
  if (Down == value) return;
  Down = value;
  if (!Owner || !Owner->IsUpdating()) RepaintUnlessHidden();
}

TGroupButton::TGroupButton(TBaseToolbar* owner, TPoint origin, std::int32_t command, std::uint16_t kind,
                           const TextOrResId& hint)
    : TCheckButton(owner, origin, command, TBitmapArg::ById(kind), hint, false), Group(GroupOfKind(kind)) {
  IsGroup = true;
}

void TGroupButton::TellGroup() {
  if (!Owner) return;
  for (TTool* tool : Owner->Tools) {
    if (tool != this) tool->GroupChanged(Group, Command);
  }
}

void TGroupButton::Activate(ui::WindowHandle target) {
  if (!Enabled || Down) return;
  WasDown = false;
  ShowDown(true);
  TellGroup();
  PostCommand(target, Command);
}

bool TGroupButton::MouseUp(ui::WindowHandle target, TPoint p) {
  if (!Pressed) return true;
  const bool accepted = !WasDown && AcceptsRelease(p);
  Down = accepted ? WasDown : !WasDown;
  if (InOwnersWindow() && ui::CaptureWindow() == Owner->Window()) ui::ReleaseCapture();
  Pressed = false;
  if (Down) {
    ShowUp(true);
  } else {
    ShowDown(true);
  }
  if (!Enabled) Down = false;
  if (accepted) {
    TellGroup();
    PostCommand(target, Command);
  }
  return true;
}

void TGroupButton::SetChecked(bool value) {
  TCheckButton::SetChecked(value);
  if (value) TellGroup();
}

void TGroupButton::GroupChanged(std::uint16_t group, std::int32_t command) {
  if (group == Group && Down && command != Command) SetChecked(false);
}

}  // namespace ventrolo
