#include "controls/lines/line_combo.h"

#include "controls/lines/focus_lender.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/status_line.h"
#include "owl/owl_application.h"
#include "platform/ui/tool_tip.h"
#include "ports/port/port_font.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kComboOffset = 1;
constexpr std::int32_t kComboFrame = 2;
constexpr std::int32_t kDefaultComboWidth = 100;
constexpr std::int32_t kDefaultListHeight = 150;
constexpr std::int32_t kDefaultMaxChars = 8;
/// The height of the edit part; the list drops below it.
constexpr std::int32_t kComboEditHeight = 22;

bool IsCommitKey(int key) { return key == ui::key::kTab || key == ui::key::kReturn || key == ui::key::kEscape; }

}  // namespace

TSLComboBox::TSLComboBox(TSLComboControl* owner, std::int32_t id, std::int32_t width, std::int32_t,
                         std::int32_t maxLength, ui::ComboStyle form)
    : TOWLComboBox(owner, id, {kComboOffset, kComboOffset, kComboOffset + width, kComboOffset + kComboEditHeight}, form,
                   maxLength),
      OwnerControl(owner) {
  SetStyle(GetStyle().With(ui::FrameOption::TabStop));
  SetSorted(false);
}

TSLComboBox::~TSLComboBox() {
  if (!focusSuspended_) return;
  if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
}

const MessageClass& TSLComboBox::StaticClass() {
  static const MessageClass kClass("TSLComboBox", &TOWLComboBox::StaticClass());
  return kClass;
}

void TSLComboBox::SetupWindow() {
  TOWLComboBox::SetupWindow();
  if (!FocusWindow) FocusWindow = ApplicationMainForm();
}

bool TSLComboBox::HasFocusWindow() const { return FocusWindow != nullptr; }

void TSLComboBox::Commit() {
  if (Committing || !HandleAllocated()) return;
  Committing = true;
  const std::string text = EditText();
  if (text != LastText) {
    if (!OwnerControl || OwnerControl->TextChosen(text)) {
      LastText = text;
    } else {
      SelectText(LastText);
    }
  }
  Committing = false;
}

bool TSLComboBox::SelectText(std::string_view text) {
  if (!HandleAllocated()) return false;
  const std::string key(text);
  const int count = ItemCount();
  for (int index = 0; index < count; ++index) {
    if (ItemText(index) != key) continue;
    SetItemIndex(index);
    LastText = key;
    return true;
  }
  return false;
}

void TSLComboBox::SetComboText(std::string_view text) {
  std::string shown(text);
  if (!HandleAllocated()) {
    LastText = std::move(shown);
    return;
  }
  if (shown.empty()) SetItemIndex(-1);
  SetText(shown);
  LastText = std::move(shown);
}

void TSLComboBox::ReturnFocusToWindow() {
  if (!ReturnFocus) return;
  if (auto* window = dynamic_cast<ui::Form*>(FocusWindow)) {
    window->SetActiveControl(nullptr);
    ReturnFocusLater(window);
  }
  TStatusLine* line = OwnerControl ? OwnerControl->Line : nullptr;
  if (line && line->ChevronWindow) line->ShowChevron(false, nullptr);
}

bool TSLComboBox::KeyEvent(const ui::TKeyEvent& event) {
  if (event.action != ui::KeyAction::Press) return TOWLComboBox::KeyEvent(event);
  ui::HideToolTip();
  if (!IsCommitKey(event.key) || !HasFocusWindow()) return TOWLComboBox::KeyEvent(event);
  Commit();
  ReturnFocusToWindow();
  return true;
}

bool TSLComboBox::CharEvent(const ui::TCharEvent& event) {
  // The character of a commit key was handled with its key.
  if (IsCommitKey(event.Code()) && HasFocusWindow()) return true;
  return TOWLComboBox::CharEvent(event);
}

void TSLComboBox::FocusEvent(const ui::TFocusEvent& event) {
  TOWLComboBox::FocusEvent(event);
  TOWLApplication* application = OWLApplication();
  if (event.gained) {
    if (application && !focusSuspended_) {
      application->SuspendAccelerators();
      focusSuspended_ = true;
    }
    return;
  }
  Commit();
  if (application && focusSuspended_) {
    application->ResumeAccelerators();
    focusSuspended_ = false;
  }
}

NoticeAnswer TSLComboBox::Notified(const ui::TControlNotice& notice) {
  if (notice.code != ui::kComboSelectionChange) return TOWLComboBox::Notified(notice);
  Commit();
  ReturnFocusToWindow();
  return NoticeAnswer::TakenPassOn;
}

// The box covers its frame: the mouse over it is the mouse over the control.
bool TSLComboBox::PointerEvent(const ui::TPointerEvent& event) {
  const bool taken = TOWLComboBox::PointerEvent(event);
  if (event.action != ui::PointerAction::Move || !OwnerControl) return taken;
  if (OwnerControl->Line) OwnerControl->Line->TrackHot(OwnerControl);
  OwnerControl->ControlEvent(TControlEvent::Hover, 0);
  return taken;
}

// TSLComboControl

TSLComboControl::TSLComboControl(Control* parent, TStatusLine* line, const TextOrResId& hint)
    : TSLControl(parent, line) {
  if (line) line->InitFont(*Port);
  SetHint(hint.Resolve().value_or(std::string()));
}

const MessageClass& TSLComboControl::StaticClass() {
  static const MessageClass kClass("TSLComboControl", &TSLControl::StaticClass());
  return kClass;
}

TSLComboBox* TSLComboControl::CreateCombo() {
  return new TSLComboBox(this, kLineComboId, kDefaultComboWidth, kDefaultListHeight, kDefaultMaxChars);
}

void TSLComboControl::GetCreateParams(ui::CreateParams& params) {
  TSLControl::GetCreateParams(params);
  params.frame.Set(ui::FrameOption::ClipChildren, false).Set(ui::FrameOption::ClipSiblings, false);
}

void TSLComboControl::SetupWindow() {
  TSLControl::SetupWindow();
  PlaceCombo();
}

std::int32_t TSLComboControl::GetWidth() {
  if (!Combo || !Combo->HandleAllocated()) return 2 * kComboFrame;
  return ui::WindowRect(Combo->HandleIfAllocated()).Width() + kComboFrame;
}

std::int32_t TSLComboControl::GetHeight() {
  if (!Combo || !Combo->HandleAllocated()) return Port->Font().Height();
  return ui::WindowRect(Combo->HandleIfAllocated()).Height() + kComboFrame;
}

void TSLComboControl::EnableControl(bool enable) {
  if (Combo && Combo->HandleAllocated()) ui::EnableWindow(Combo->HandleIfAllocated(), enable);
}

void TSLComboControl::SizeEvent(const ui::TSizeEvent& event) {
  TSLControl::SizeEvent(event);
  PlaceCombo();
}

void TSLComboControl::PlaceCombo() {
  if (!Combo || !Window() || !Combo->HandleAllocated()) return;
  const std::int32_t clientHeight = ui::ClientRect(Window()).Height();
  const TRect combo = ui::WindowRect(Combo->HandleIfAllocated());
  const std::int32_t y =
      combo.Height() < clientHeight ? kComboOffset + (clientHeight - combo.Height()) / 2 : kComboOffset;
  Combo->SetBounds({kComboOffset, y, kComboOffset + combo.Width(), y + combo.Height()});
}

}  // namespace ventrolo
