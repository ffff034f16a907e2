#include "owl/button_wrappers.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_keys.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

using namespace ui;  // frame options, control options and messages

constexpr WindowFrame kButtonStyle =
    WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::TabStop, FrameOption::Group});
constexpr WindowFrame kCheckBoxStyle = WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::TabStop});
constexpr WindowFrame kGroupBoxStyle = WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::Group});
/// A classic bitmap button is at least this large and takes the bitmap of its ID + this offset.
constexpr int kBitmapButtonMinWidth = 65;
constexpr int kBitmapButtonMinHeight = 40;
constexpr int kBitmapIdOffset = 1000;

struct IdKind {
  std::int32_t id;
  ButtonKind kind;
  const char* caption;
};
constexpr IdKind kKindsById[] = {
    {1, ButtonKind::Ok, "OK"},        {2, ButtonKind::Cancel, "Cancel"},   {3, ButtonKind::Abort, "&Abort"},
    {4, ButtonKind::Retry, "&Retry"}, {5, ButtonKind::Ignore, "&Ignore"},  {6, ButtonKind::Yes, "&Yes"},
    {7, ButtonKind::No, "&No"},       {kIdHelp, ButtonKind::Help, "Help"},
};

/// The other radio buttons of the parent with the same group (nullptr counting as one).
std::vector<TOWLRadioButton*> GroupMates(const TOWLRadioButton& button, bool onlyUsable) {
  std::vector<TOWLRadioButton*> mates;
  const WinControl* parent = button.Parent();
  if (!parent) return mates;
  for (Control* control : parent->Controls()) {
    auto* radio = dynamic_cast<TOWLRadioButton*>(control);
    if (!radio || radio->Group() != button.Group()) continue;
    if (onlyUsable && radio != &button && (!radio->Visible() || !radio->Enabled())) continue;
    mates.push_back(radio);
  }
  return mates;
}

}  // namespace

// TOWLButton

TOWLButton::TOWLButton(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds, bool isDefault)
    : TOWLWrapper(parent) {
  ControlOptions options;
  options.button = isDefault ? ButtonType::DefaultPush : ButtonType::Push;
  InitNew(parent, id, bounds, kButtonStyle, options);
  SetupButton(options.button, "button", caption);
}

TOWLButton::TOWLButton(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLButton*>(found)) {
    SetText(same->Text());
    SetModalResult(same->GetModalResult());
    SetCancel(same->Cancel());
    SetDefault(same->Default());
    SetGlyph(same->Glyph());
    SetKind(same->Kind());
    SetLayout(same->Layout());
    SetMargin(same->Margin());
    SetNumGlyphs(same->NumGlyphs());
    SetSpacing(same->Spacing());
    TakeStyleOf(*same);
  }
  delete found;
}

TOWLButton::TOWLButton(Control* parent, const TDialogItem& item, TDialogResourceReader& reader) : TOWLWrapper(parent) {
  InitFromItem(item);
  const std::string className = item.WindowClassName();
  SetStyle(item.header.frame);
  ApplyControlOptions(this, item.options);
  PlaceFromItem(item, reader);
  SetupButton(item.options.button, className, item.TitleText());
}

const MessageClass& TOWLButton::StaticClass() {
  static const MessageClass kClass("TOWLButton", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLButton::ApplyKindOfId(std::string_view caption) {
  if (GetControlId() == kIdHelpAlias) SetControlId(kIdHelp);
  if (GetControlId() == kIdHelp) {
    std::int32_t context = 0;
    if (TextToInt(caption, context)) {
      if (auto* dialog = dynamic_cast<THelpContextTarget*>(GetParentWindow())) {
        dialog->SetDefaultHelpContext(static_cast<std::uint16_t>(context));
      } else if (Control* parent = GetParentWindow()) {
        SetHelpContext(context);
        parent->SetHelpContext(context);
      }
    }
  }
  for (const IdKind& entry : kKindsById) {
    if (entry.id != GetControlId()) continue;
    SetKind(entry.kind);
    SetText(entry.caption);
  }
}

void TOWLButton::SetupButton(ButtonType type, std::string_view className, std::string_view caption) {
  SetText(caption);
  ApplyKindOfId(caption);
  SetDefault(type == ButtonType::DefaultPush);
  SetCancel(false);
  if (SameText(className, "BorBtn")) {
    SetBounds(RectOfSize(Left(), Top(), std::max(Width(), kBitmapButtonMinWidth),
                         std::max(Height(), kBitmapButtonMinHeight)));
    const auto bitmapId = static_cast<std::uint16_t>(GetControlId() + kBitmapIdOffset);
    if (const auto bitmap = sys::FindResource(sys::kResourceBitmap, bitmapId)) {
      SetMargin(0);
      SetGlyph(*bitmap);
    }
  }
  inDialogKey_ = false;
}

void TOWLButton::Click() {
  if (inDialogKey_) {
    inDialogKey_ = false;
    if (CanFocus() && HandleAllocated()) SetFocus();
    if (auto* parent = dynamic_cast<WinControl*>(GetParentWindow())) {
      parent->ControlNotify(ui::TControlNotice{Handle(), static_cast<std::uint16_t>(GetControlId()), kButtonClicked});
    }
    return;
  }
  if (Kind() == ButtonKind::Help) return;
  // The dialog ends on the command that the click sends, not on the button's modal result.
  Form* form = ParentFormOf(this);
  const ModalResult before = form ? form->GetModalResult() : kModalNone;
  BitButton::Click();
  if (form) form->SetModalResult(before);
}

bool TOWLButton::DialogKey(int virtualKey) {
  inDialogKey_ = true;
  bool taken = false;
  try {
    taken = TOWLWrapper::DialogKey(virtualKey);
  } catch (...) {
    inDialogKey_ = false;
    throw;
  }
  inDialogKey_ = false;
  return taken;
}

bool TOWLButton::DialogChar(char character) {
  if (!IsAccelerator(character, Text()) || !CanFocus()) return TOWLWrapper::DialogChar(character);
  // The accelerator clicks at once: the key's release is not waited for, which would stop the messages
  // that tell of it.
  inDialogKey_ = true;
  Click();
  inDialogKey_ = false;
  return true;
}

// TOWLCheckBox

TOWLCheckBox::TOWLCheckBox(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds,
                           TOWLGroupBox* group)
    : TOWLWrapper(parent), group_(group) {
  InitNew(parent, id, bounds, kCheckBoxStyle);
  SetText(caption);
}

TOWLCheckBox::TOWLCheckBox(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLCheckBox*>(found)) {
    SetText(same->Text());
    SetState(same->State());
    group_ = same->Group();
    TakeStyleOf(*same);
  }
  delete found;
}

TOWLCheckBox::TOWLCheckBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.frame);
}

const MessageClass& TOWLCheckBox::StaticClass() {
  static const MessageClass kClass("TOWLCheckBox", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLCheckBox::SetCheck(std::uint16_t state) {
  if (state > kBfGrayed) return;
  SetState(static_cast<CheckState>(state));
}

std::uint16_t TOWLCheckBox::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  if (direction == kTransferGetData) {
    const std::uint16_t state = GetCheck();
    buffer[0] = static_cast<std::uint8_t>(state & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(state >> 8);
  } else if (direction == kTransferSetData) {
    SetCheck(static_cast<std::uint16_t>(buffer[0] | (buffer[1] << 8)));
  }
  return sizeof(std::uint16_t);
}

bool TOWLCheckBox::DialogChar(char character) {
  if (!IsAccelerator(character, Text()) || !CanFocus()) return TOWLWrapper::DialogChar(character);
  SetFocus();
  if (Focused()) {
    if (auto* parent = dynamic_cast<WinControl*>(GetParentWindow())) {
      parent->ControlNotify(ui::TControlNotice{Handle(), static_cast<std::uint16_t>(GetControlId()), kButtonClicked});
    }
  }
  return true;
}

NoticeAnswer TOWLCheckBox::Notified(const ui::TControlNotice& notice) {
  if (notice.code != kButtonClicked) return NoticeAnswer::Ignored;
  OwnNotice(notice);
  if (group_) group_->SelectionChanged(GetControlId());
  return NoticeAnswer::TakenPassOn;
}

// TOWLRadioButton

TOWLRadioButton::TOWLRadioButton(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.frame);
}

const MessageClass& TOWLRadioButton::StaticClass() {
  static const MessageClass kClass("TOWLRadioButton", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SetTabStop(checked);
  if (HandleAllocated())
    ui::detail::SetWidgetCheckState(HandleIfAllocated(), checked ? CheckState::Checked : CheckState::Unchecked);
  if (!checked) return;
  if (group_) {
    for (TOWLRadioButton* mate : GroupMates(*this, false)) {
      if (mate != this) mate->SetChecked(false);
    }
  }
  Click();
}

void TOWLRadioButton::SetCheck(std::uint16_t state) {
  if (state == kBfUnchecked) SetChecked(false);
  if (state == kBfChecked) SetChecked(true);
}

std::uint16_t TOWLRadioButton::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  if (direction == kTransferGetData) {
    buffer[0] = checked_ ? 1 : 0;
    buffer[1] = 0;
  } else if (direction == kTransferSetData) {
    SetChecked((buffer[0] | (buffer[1] << 8)) == kBfChecked);
  }
  return sizeof(std::uint16_t);
}

void TOWLRadioButton::CreateWindowHandle(const CreateParams& params) {
  TOWLWrapper::CreateWindowHandle(params);
  if (HandleAllocated()) {
    ui::detail::SetWidgetCheckState(HandleIfAllocated(), checked_ ? CheckState::Checked : CheckState::Unchecked);
  }
}

NoticeAnswer TOWLRadioButton::Notified(const ui::TControlNotice& notice) {
  if (notice.code != kButtonClicked) return NoticeAnswer::Ignored;
  OwnNotice(notice);
  if (group_) group_->SelectionChanged(GetControlId());
  return NoticeAnswer::TakenPassOn;
}

bool TOWLRadioButton::KeyEvent(const ui::TKeyEvent& event) {
  const int key = event.key;
  const bool arrow = key >= key::kLeft && key <= key::kDown;
  if (event.action != ui::KeyAction::Press || !arrow || CurrentModifiers() != 0)
    return TOWLWrapper<ui::RadioButton>::KeyEvent(event);
  const std::vector<TOWLRadioButton*> mates = GroupMates(*this, true);
  const auto self = std::find(mates.begin(), mates.end(), this);
  if (self == mates.end() || mates.size() < 2) return true;
  const bool backwards = key == key::kLeft || key == key::kUp;
  const auto count = static_cast<std::ptrdiff_t>(mates.size());
  const std::ptrdiff_t at = self - mates.begin();
  TOWLRadioButton* target = mates[static_cast<std::size_t>((at + (backwards ? count - 1 : 1)) % count)];
  // As with the desktop's own radio buttons, the button that the arrows reach is chosen too.
  if (target->CanFocus()) target->SetFocus();
  target->SetChecked(true);
  return true;
}

// TOWLGroupBox

TOWLGroupBox::TOWLGroupBox(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds)
    : TOWLWrapper(parent) {
  InitNew(parent, id, bounds, kGroupBoxStyle);
  SetText(caption);
}

TOWLGroupBox::TOWLGroupBox(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLGroupBox*>(found)) {
    SetText(same->Text());
    TakeStyleOf(*same);
    notifyParent = same->notifyParent;
    shadeGroup = same->shadeGroup;
  }
  delete found;
}

TOWLGroupBox::TOWLGroupBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromItem(item);
  if (SameText(item.WindowClassName(), "BorShade")) shadeGroup = item.shadeGroup;
  SetStyle(item.header.frame);
  PlaceFromItem(item, reader);
  SetText(item.TitleText());
}

const MessageClass& TOWLGroupBox::StaticClass() {
  static const MessageClass kClass("TOWLGroupBox", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLGroupBox::SelectionChanged(std::int32_t memberId) {
  auto* parent = Parent();
  if (!notifyParent || !parent || !parent->HandleAllocated()) return;
  DeliverEvent(parent->HandleIfAllocated(), ui::TControlNotice{Handle(), static_cast<std::uint16_t>(GetControlId()),
                                                               static_cast<std::uint16_t>(memberId)});
}

bool TOWLGroupBox::DialogChar(char character) {
  if (associated_ && Enabled() && IsAccelerator(character, Text())) {
    Control* target = associated_;
    if (auto* radio = dynamic_cast<TOWLRadioButton*>(associated_); radio && Parent()) {
      for (Control* control : Parent()->Controls()) {
        auto* mate = dynamic_cast<TOWLRadioButton*>(control);
        if (mate && mate->Group() == radio->Group() && mate->GetChecked()) {
          target = mate;
          break;
        }
      }
    }
    if (auto* windowed = dynamic_cast<WinControl*>(target); windowed && windowed->CanFocus()) {
      windowed->SetFocus();
      return true;
    }
  }
  return TOWLWrapper::DialogChar(character);
}

void TOWLGroupBox::SiblingReplaced(Control* old, Control* replacement) {
  if (old == associated_) associated_ = replacement;
}

}  // namespace ventrolo
