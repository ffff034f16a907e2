#include "owl/static_wrappers.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/control_content.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/dialog_keys.h"

namespace ventrolo {
namespace {

using namespace ui;  // frame options and messages

constexpr WindowFrame kStaticStyle = WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::Group});
constexpr WindowFrame kControlStyle =
    WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::TabStop, FrameOption::Group});

}  // namespace

// TOWLStatic

TOWLStatic::TOWLStatic(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds,
                       std::int32_t textLength)
    : TOWLWrapper(parent), textLen_(textLength) {
  InitNew(parent, id, bounds, kStaticStyle);
  SetText(caption);
}

TOWLStatic::TOWLStatic(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength)
    : TOWLWrapper(parent), textLen_(textLength) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLStatic*>(found)) {
    SetText(same->Text());
    TakeStyleOf(*same);
  }
  delete found;
}

TOWLStatic::TOWLStatic(Control* parent, const TDialogItem& item, TDialogResourceReader& reader) : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.frame);
  textLen_ = 0;
}

TOWLStatic* TOWLStatic::AdoptStatic(Control* parent, std::int32_t id, std::int32_t textLength) {
  TOWLStatic* label = AdoptByID<TOWLStatic>(parent, id);
  if (label) label->SetTextLen(textLength);
  return label;
}

const MessageClass& TOWLStatic::StaticClass() {
  static const MessageClass kClass("TOWLStatic", &TOWLWrapper::StaticClass());
  return kClass;
}

std::int32_t TOWLStatic::GetTextBuffer(char* buffer, std::int32_t maxChars) const {
  return CopyTextOut(Text(), buffer, maxChars);
}

std::uint16_t TOWLStatic::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  const auto size = static_cast<std::uint16_t>(textLen_);
  auto* text = reinterpret_cast<char*>(buffer);
  if (direction == kTransferGetData && size > 0) {
    GetTextBuffer(text, size - 1);
  } else if (direction == kTransferSetData) {
    SetText(std::string_view(text, size > 0 ? strnlen(text, size) : std::strlen(text)));
  }
  return size;
}

void TOWLStatic::SiblingReplaced(Control* old, Control* replacement) {
  if (old == FocusControl()) SetFocusControl(dynamic_cast<WinControl*>(replacement));
}

bool TOWLStatic::DialogChar(char character) {
  WinControl* target = FocusControl();
  if (target && ShowAccelChar() && IsAccelerator(character, Text()) && target->CanFocus()) {
    target->SetFocus();
    return true;
  }
  return TOWLWrapper::DialogChar(character);
}

// TOWLScrollBar

TOWLScrollBar::TOWLScrollBar(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.frame);
  TRect bounds = Bounds();
  if (Orientation() == ScrollBarOrientation::Horizontal && bounds.Height() == 0) {
    bounds.Bottom = bounds.Top + SystemMetric(SystemMetricId::HorizontalScrollBarHeight);
  } else if (Orientation() == ScrollBarOrientation::Vertical && bounds.Width() == 0) {
    bounds.Right = bounds.Left + SystemMetric(SystemMetricId::VerticalScrollBarWidth);
  }
  SetBounds(bounds);
}

const MessageClass& TOWLScrollBar::StaticClass() {
  static const MessageClass kClass("TOWLScrollBar", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLScrollBar::GetRange(std::int32_t& min, std::int32_t& max) const {
  min = min_;
  max = max_;
}

void TOWLScrollBar::SetRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = std::max(max, min);
  position_ = std::clamp(position_, min_, max_);
  if (HandleAllocated()) {
    SetBarRange(min_, max_);
    SetBarPosition(position_);
  }
}

void TOWLScrollBar::SetPosition(std::int32_t position) {
  position_ = std::clamp(position, min_, max_);
  if (HandleAllocated()) SetBarPosition(position_);
}

std::int32_t TOWLScrollBar::DeltaPos(std::int32_t delta) {
  if (delta != 0) SetPosition(position_ + delta);
  return position_;
}

std::uint16_t TOWLScrollBar::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  auto& record = *reinterpret_cast<TScrollBarTransfer*>(buffer);
  if (direction == kTransferGetData) {
    record = {min_, max_, position_};
  } else if (direction == kTransferSetData) {
    SetRange(record.min, record.max);
    SetPosition(record.position);
  }
  return sizeof(TScrollBarTransfer);
}

void TOWLScrollBar::CreateWindowHandle(const CreateParams& params) {
  TOWLWrapper::CreateWindowHandle(params);
  SetRange(min_, max_);
}

NoticeAnswer TOWLScrollBar::Notified(const ui::TControlNotice& notice) {
  switch (static_cast<ui::ScrollAction>(notice.code)) {
    case ui::ScrollAction::LineUp:
      DeltaPos(-smallChange);
      break;
    case ui::ScrollAction::LineDown:
      DeltaPos(smallChange);
      break;
    case ui::ScrollAction::PageUp:
      DeltaPos(-largeChange);
      break;
    case ui::ScrollAction::PageDown:
      DeltaPos(largeChange);
      break;
    case ui::ScrollAction::ThumbPosition:
    case ui::ScrollAction::ThumbTrack: {
      SetPosition(HandleAllocated() ? BarInfo().trackPosition : 0);
      break;
    }
    case ui::ScrollAction::Top:
      SetPosition(min_);
      break;
    case ui::ScrollAction::Bottom:
      SetPosition(max_);
      break;
    default:
      return NoticeAnswer::Ignored;
  }
  return NoticeAnswer::TakenPassOn;
}

// TOWLImage

TOWLImage::TOWLImage(ui::Component* owner, std::int32_t controlId) : ui::ImageControl(owner), controlId_(controlId) {
  SetId(controlId);
}

const MessageClass& TOWLImage::StaticClass() {
  static const MessageClass kClass("TOWLImage", &ui::ImageControl::StaticClass());
  return kClass;
}

// TOWLControl

TOWLControl::TOWLControl(Control* parent, std::int32_t id, std::string_view title, const TRect& bounds)
    : TWindow(parent, title) {
  SetStyle(kControlStyle);
  SetControlId(id);
  SetBounds(bounds);
}

const MessageClass& TOWLControl::StaticClass() {
  static const MessageClass kClass("TOWLControl", &TWindow::StaticClass());
  return kClass;
}

}  // namespace ventrolo
