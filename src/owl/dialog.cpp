#include "owl/dialog.h"

#include <algorithm>

#include "base/strings.h"
#include "owl/edit_wrappers.h"
#include "owl/help_routing.h"
#include "owl/list_wrappers.h"
#include "owl/static_wrappers.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/application.h"
#include "platform/ui/system_colours.h"

namespace ventrolo {

bool AlwaysShowHelp = false;
std::function<void(ui::Form&)> ThemeRegisterForm;

namespace {

using namespace ui;  // style bits and messages

/// A bitmap button item stands for the bitmap of its ID + kBitmapIdOffset.
constexpr std::uint16_t kBitmapIdOffset = 1000;
constexpr ModalResult kYesResult = 6;
constexpr ModalResult kNoResult = 7;
constexpr int kF4 = 0x73;

bool IsClass(std::string_view name, std::string_view wanted) { return SameText(name, wanted); }

void CreateTemplatePicture(WinControl& container, const TDialogItem& item, TDialogResourceReader& reader, bool icon,
                           const TResId& name, std::int32_t id) {
  auto* picture = new TOWLImage(&container, id);
  picture->SetParent(&container);
  SetBoundsFromDialogItem(picture, item, reader);
  try {
    const auto data = icon ? reader.LoadIcon(name) : reader.LoadBitmap(name);
    if (data) picture->SetPicture(*data);
  } catch (const std::exception&) {
    // A picture that cannot be loaded stays empty.
  }
  picture->BringToFront();
}

int Area(const TRect& rect) { return rect.Width() * rect.Height(); }

bool Intersects(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

template <typename T>
std::vector<T*> ControlsOf(const WinControl& container) {
  std::vector<T*> found;
  for (Control* control : container.Controls()) {
    if (auto* typed = dynamic_cast<T*>(control)) found.push_back(typed);
  }
  return found;
}

void MovePictureIntoGroupBox(WinControl& container, TOWLImage& picture, TOWLGroupBox& group) {
  const TPoint corner{picture.Left(), picture.Top()};
  const TPoint onScreen = container.HandleAllocated() ? ClientToScreen(container.HandleIfAllocated(), corner) : corner;
  const TPoint inGroup = group.HandleAllocated() ? ScreenToClient(group.HandleIfAllocated(), onScreen)
                                                 : TPoint{corner.X - group.Left(), corner.Y - group.Top()};
  picture.SetParent(&group);
  picture.SetBounds(RectOfSize(inGroup.X, inGroup.Y, picture.Width(), picture.Height()));
}

void ChooseDefaultAndCancel(WinControl& container, Button*& chosenDefault, Button*& chosenCancel) {
  for (Button* button : ControlsOf<Button>(container)) {
    if (!button->Enabled()) continue;
    switch (button->GetModalResult()) {
      case kModalOk:
        if (!chosenDefault || !chosenDefault->Default()) chosenDefault = button;
        break;
      case kModalCancel:
        if (!chosenCancel || !chosenCancel->Cancel()) chosenCancel = button;
        break;
      case kYesResult:
        if (!chosenDefault) chosenDefault = button;
        break;
      case kNoResult:
        if (!chosenCancel) chosenCancel = button;
        break;
      default:
        break;
    }
    if (button->Default()) chosenDefault = button;
    if (button->Cancel()) chosenCancel = button;
  }
}

void SendGroupBoxesBack(WinControl& container) {
  std::vector<TOWLGroupBox*> boxes = ControlsOf<TOWLGroupBox>(container);
  while (!boxes.empty()) {
    auto pick = boxes.begin();
    for (auto it = std::next(boxes.begin()); it != boxes.end(); ++it) {
      if (RectContains((*pick)->Bounds(), (*it)->Bounds())) pick = it;
    }
    (*pick)->SendToBack();
    boxes.erase(pick);
  }
}

}  // namespace

void ReadAlwaysShowHelp(int argc, const char* const* argv) {
  for (int index = 1; index < argc; ++index) {
    if (argv[index] && SameText(argv[index], "-AlwaysShowHelp")) {
      AlwaysShowHelp = true;
      return;
    }
  }
}

bool RectContains(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Right >= inner.Right && outer.Top <= inner.Top &&
         outer.Bottom >= inner.Bottom;
}

TOWLGroupBox* SmallestGroupBoxAround(WinControl& container, const Control& control) {
  TOWLGroupBox* smallest = nullptr;
  for (TOWLGroupBox* box : ControlsOf<TOWLGroupBox>(container)) {
    if (box == &control || !Intersects(box->Bounds(), control.Bounds())) continue;
    if (!smallest || Area(box->Bounds()) < Area(smallest->Bounds())) smallest = box;
  }
  return smallest;
}

void CreateDialogControl(WinControl& container, const TDialogItem& item, TDialogResourceReader& reader) {
  const std::string name = item.WindowClassName();
  const ButtonType type = item.options.button;
  const std::int32_t id = item.header.id;
  if (IsClass(name, "Static") || IsClass(name, "BorStatic")) {
    if (item.picture != StaticPicture::None) {
      CreateTemplatePicture(container, item, reader, item.picture == StaticPicture::Icon,
                            item.title.IsName() ? item.title : TResId(), id);
    } else {
      new TOWLStatic(&container, item, reader);
    }
  } else if (IsClass(name, "Button")) {
    if (IsCheckType(type)) {
      new TOWLCheckBox(&container, item, reader);
    } else if (IsRadioType(type)) {
      new TOWLRadioButton(&container, item, reader);
    } else if (type == ButtonType::GroupBox) {
      new TOWLGroupBox(&container, item, reader);
    } else if (item.bitmapButton) {
      CreateTemplatePicture(container, item, reader, false, TResId(static_cast<std::uint16_t>(id + kBitmapIdOffset)),
                            0);
    } else {
      new TOWLButton(&container, item, reader);
    }
  } else if (IsClass(name, "Edit")) {
    if (item.options.edit.multiLine) {
      new TOWLMemo(&container, item, reader);
    } else {
      new TOWLEdit(&container, item, reader);
    }
  } else if (IsClass(name, "BorCheck")) {
    new TOWLCheckBox(&container, item, reader);
  } else if (IsClass(name, "BorRadio")) {
    new TOWLRadioButton(&container, item, reader);
  } else if (IsClass(name, "BorShade")) {
    new TOWLGroupBox(&container, item, reader);
  } else if (IsClass(name, "BorBtn")) {
    if (item.bitmapButton) {
      CreateTemplatePicture(container, item, reader, false, TResId(static_cast<std::uint16_t>(id + kBitmapIdOffset)),
                            0);
    } else {
      new TOWLButton(&container, item, reader);
    }
  } else if (IsClass(name, "ListBox")) {
    new TOWLListBox(&container, item, reader);
  } else if (IsClass(name, "ComboBox")) {
    new TOWLComboBox(&container, item, reader);
  } else if (IsClass(name, "ScrollBar")) {
    new TOWLScrollBar(&container, item, reader);
  } else {
    RaiseUnknownDialogClass(name);
  }
}

void LinkLabelsToControls(WinControl& container) {
  std::vector<WinControl*> controls;
  for (Control* control : container.Controls()) {
    if (auto* windowed = dynamic_cast<WinControl*>(control)) controls.push_back(windowed);
  }
  for (int i = static_cast<int>(controls.size()) - 2; i >= 0; --i) {
    auto* label = dynamic_cast<TOWLStatic*>(controls[static_cast<std::size_t>(i)]);
    auto* group = dynamic_cast<TOWLGroupBox*>(controls[static_cast<std::size_t>(i)]);
    if (!label && !group) continue;
    Control* target = controls[static_cast<std::size_t>(i) + 1];
    if (auto* nextLabel = dynamic_cast<TOWLStatic*>(target)) target = nextLabel->FocusControl();
    if (auto* nextGroup = dynamic_cast<TOWLGroupBox*>(target)) target = nextGroup->AssociatedControl();
    const bool field = dynamic_cast<TOWLEdit*>(target) || dynamic_cast<TOWLMemo*>(target) ||
                       dynamic_cast<TOWLListBox*>(target) || dynamic_cast<TOWLComboBox*>(target);
    const bool choice = dynamic_cast<TOWLRadioButton*>(target) || dynamic_cast<TOWLCheckBox*>(target);
    if (label && field) label->SetFocusControl(static_cast<WinControl*>(target));
    if (group && (field || choice)) group->SetAssociatedControl(target);
  }
}

void ArrangeDialogControls(WinControl& container) {
  for (int index = 0; index < container.ControlCount();) {
    Control* control = container.ControlAt(index);
    if (auto* radio = dynamic_cast<TOWLRadioButton*>(control)) {
      radio->SetGroup(SmallestGroupBoxAround(container, *radio));
    } else if (auto* picture = dynamic_cast<TOWLImage*>(control)) {
      if (TOWLGroupBox* group = SmallestGroupBoxAround(container, *picture)) {
        MovePictureIntoGroupBox(container, *picture, *group);
        continue;  // the picture left the list; the same index holds the next control
      }
    }
    ++index;
  }
  Button* chosenDefault = nullptr;
  Button* chosenCancel = nullptr;
  ChooseDefaultAndCancel(container, chosenDefault, chosenCancel);
  if (chosenDefault) chosenDefault->SetDefault(true);
  if (chosenCancel) {
    chosenCancel->SetCancel(true);
  } else if (auto* dialog = dynamic_cast<TDialog*>(&container)) {
    dialog->escapeCloses = true;
  }
  SendGroupBoxesBack(container);
}

void ArrangeAsDialog(WinControl& container) {
  ArrangeDialogControls(container);
  ApplyRadioTabOrder(container);
}

void ApplyRadioTabOrder(WinControl& container) {
  const std::vector<TOWLRadioButton*> radios = ControlsOf<TOWLRadioButton>(container);
  std::vector<TOWLGroupBox*> groups;
  for (TOWLRadioButton* radio : radios) {
    if (std::find(groups.begin(), groups.end(), radio->Group()) == groups.end()) groups.push_back(radio->Group());
  }
  for (TOWLGroupBox* group : groups) {
    std::vector<TOWLRadioButton*> members;
    for (TOWLRadioButton* radio : radios) {
      if (radio->Group() == group) members.push_back(radio);
    }
    const bool anyChecked =
        std::any_of(members.begin(), members.end(), [](auto* radio) { return radio->GetChecked(); });
    for (TOWLRadioButton* radio : members) {
      radio->SetTabStop(anyChecked ? radio->GetChecked() : radio == members.front());
    }
  }
}

// TDialog

TDialog::TDialog(Control* parent, const TResId& templateId) : TWindowsObject(parent) {
  AddCommands();
  TDialogResourceReader reader(templateId);
  BuildFromTemplate(reader);
  SetBorder(GetStyle().Has(ui::FrameOption::SizableFrame) ? BorderStyle::Sizeable : BorderStyle::Dialog);
}

TDialog::TDialog(Control* parent, TDialogResourceReader& reader) : TWindowsObject(parent) {
  AddCommands();
  BuildFromTemplate(reader);
  SetBorder(GetStyle().Has(ui::FrameOption::SizableFrame) ? BorderStyle::Sizeable : BorderStyle::Dialog);
}

TDialog::TDialog(TTitled, Control* parent, std::string_view title) : TWindowsObject(parent) {
  AddCommands();
  SetStyle(ui::WindowFrame(ui::FrameKind::Popup, {ui::FrameOption::Caption}));
  SetBorder(BorderStyle::Dialog);
  SetText(title);
}

TDialog::~TDialog() {
  if (modalLevel_ > 0) {
    modalLevel_ = 1;
    EndModalOwner();
  }
}

const MessageClass& TDialog::StaticClass() {
  static const MessageClass kClass("TDialog", &TWindowsObject::StaticClass());
  return kClass;
}

bool TDialog::BuildFromTemplate(TDialogResourceReader& reader) {
  if (reader.Loaded()) {
    if (const auto face = SystemColour(kColourButtonFace)) SetColour(*face);
  }
  const bool built = BuildControlsFromTemplate(*this, reader);
  SetFlags(kWbKeyboardHandler, true);
  return built;
}

bool TDialog::CreateElement() {
  if (ThemeRegisterForm) ThemeRegisterForm(*this);
  return TWindowsObject::CreateElement();
}

void TDialog::SetupWindow() {
  TWindowsObject::SetupWindow();
  if (HelpContext() == 0) {
    dialogHelpContext = defaultHelpContext;
    if (HelpContext() == 0 && !AlwaysShowHelp && HandleAllocated()) {
      if (auto* help = dynamic_cast<Button*>(ControlOfWindow(DialogItem(HandleIfAllocated(), kIdHelp)))) help->Hide();
    }
  }
  ArrangeAsDialog(*this);
}

bool TDialog::CloseQuery() { return isModal_ ? true : TWindowsObject::CloseQuery(); }

void TDialog::DoClose(CloseAction& action) {
  TWindowsObject::DoClose(action);
  if (isModal_) action = CloseAction::Hide;
}

void TDialog::EndDlg(int result) {
  if (isModal_) SetModalResult(result);
}

bool TDialog::SystemCloseEnabled() const { return systemCloseEnabled_ && (Icons() & kIconSystemMenu) != 0; }

int TDialog::Execute() {
  BeforeModalHook();
  SetHelpContext(0);
  const WindowHandle focus = keepFocus ? WindowHandle() : FocusWindow();
  SetFlags(kWbKeyboardHandler, true);
  TOWLApplication* application = OWLApplication();
  int result = kModalCancel;
  struct Restore {
    TDialog& dialog;
    TOWLApplication* application;
    WindowHandle focus;
    ~Restore() {
      dialog.EndModalOwner();
      if (application) application->EndModal();
      if (focus && IsWindow(focus)) ui::SetFocus(focus);
    }
  };
  BeginModalOwner();
  if (application) application->BeginModal();
  const Restore restore{*this, application, focus};
  isModal_ = true;
  CreateElement();
  result = ShowModal();
  return result;
}

void TDialog::BeginModalOwner() {
  if (++modalLevel_ != 1) return;
  ui::Application* application = ui::Application::Instance();
  ownerWindow_ = application ? application->Handle() : WindowHandle();
  ownerDisabled_ = true;
  if (ownerWindow_) {
    ownerState_ = DisableWindowSaveState(ownerWindow_);
    return;
  }
  disabledWindows_ = DisableTaskWindows(HandleIfAllocated());
}

void TDialog::EndModalOwner() {
  if (--modalLevel_ != 0 || !ownerDisabled_) return;
  if (ownerWindow_) {
    RestoreWindowState(ownerWindow_, ownerState_);
  } else {
    std::reverse(disabledWindows_.begin(), disabledWindows_.end());
    EnableTaskWindows(disabledWindows_);
    disabledWindows_.clear();
  }
  ownerDisabled_ = false;
}

void TDialog::IDOk() {
  if (!isModal_) {
    CloseWindow();
    return;
  }
  if (!CanClose()) return;
  TransferData(kTransferGetData);
  EndDlg(kIdOk);
}

void TDialog::IDCancel() {
  if (isModal_) {
    EndDlg(kIdCancel);
  } else {
    CloseWindow();
  }
}

void TDialog::IDHelp() { ShowContextHelp(this, HelpContext(), helpWindow); }

void TDialog::AddCommands() {
  ChildHandlers().Set(kIdOk, [this](std::uint16_t) { IDOk(); });
  ChildHandlers().Set(kIdCancel, [this](std::uint16_t) { IDCancel(); });
  ChildHandlers().Set(kIdHelp, [this](std::uint16_t) { IDHelp(); });
  // The help key reaches a dialog as the help button's command.
  Commands().Add(kIdHelp, [this](CommandId) { IDHelp(); });
}

bool TDialog::CloseRequest() {
  CloseBySystem();
  return true;
}

void TDialog::CloseBySystem() {
  if (SystemCloseEnabled()) ChildHandlers().Run(kIdCancel);
}

std::optional<std::int32_t> TDialog::DefaultButtonId() {
  std::optional<std::int32_t> id;
  for (Button* button : ControlsOf<Button>(*this)) {
    if (button->Default() && button->HandleAllocated()) id = ControlIdOf(button->HandleIfAllocated());
  }
  return id;
}

void TDialog::SetDefaultButtonId(std::int32_t id) {
  if (!HandleAllocated()) return;
  auto* target = dynamic_cast<Button*>(ControlOfWindow(DialogItem(HandleIfAllocated(), id)));
  if (!target || target->Default()) return;
  for (Button* button : ControlsOf<Button>(*this)) {
    if (button->Default()) button->SetDefault(false);
  }
  target->SetDefault(true);
}

bool TDialog::DialogKey(int key) {
  const KeyModifiers modifiers = CurrentModifiers();
  if (escapeCloses && key == key::kEscape && modifiers == 0 && SystemCloseEnabled()) {
    CloseBySystem();
    return true;
  }
  if (key == kF4 && (modifiers & kAccelAlt)) {
    if (modifiers == (kAccelShift | kAccelAlt)) {
      CloseBySystem();
      return true;
    }
    if (!SystemCloseEnabled()) return true;
  }
  return TWindowsObject::DialogKey(key);
}

}  // namespace ventrolo
