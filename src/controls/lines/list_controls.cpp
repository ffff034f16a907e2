#include "controls/lines/list_controls.h"

#include "controls/lines/chevron_window.h"
#include "controls/lines/focus_lender.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/status_line.h"
#include "ports/port/port_font.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kListHeightInLines = 16;
constexpr std::int32_t kEmptyListLines = 10;
constexpr std::int32_t kShortListExtraLines = 2;
constexpr std::int32_t kShortListLimit = 16;
constexpr std::int32_t kLongListLines = 18;
/// The entries of the dropped list carry this + their index.

}  // namespace

// TStrListComboControl

TStrListComboControl::TStrListComboControl(Control* parent, TStatusLine* line, bool editable,
                                           const std::vector<std::string>& strings, std::int32_t widthChars,
                                           std::uint16_t command, const TextOrResId& hint)
    : TSLComboControl(parent, line, hint), WidthChars(widthChars), ListCommand(command), Editable(editable) {
  for (const std::string& text : strings) Strings.push_back(text.empty() ? " " : text);
}

TSLComboBox* TStrListComboControl::CreateCombo() {
  TPortFont& font = Port->Font();
  const std::int32_t width = (font.AveCharWidth() * WidthChars + font.CharWidthW() * WidthChars) / 2;
  return new TSLComboBox(this, kLineComboId, width, kListHeightInLines * font.Height(), WidthChars,
                         Editable ? ui::ComboStyle::DropDown : ui::ComboStyle::DropDownList);
}

bool TStrListComboControl::TextChosen(std::string_view) {
  if (!SendToMainWindow(ListCommand) && Line) {
    if (const ui::WindowHandle parent = LineParentWindow())
      ui::PostCommand(parent, {ListCommand, ui::CommandSource::Tool});
  }
  return true;
}

void TStrListComboControl::SetupWindow() {
  TSLComboControl::SetupWindow();
  FillCombo();
}

void TStrListComboControl::SetStrings(const std::vector<std::string>& strings) {
  ClearStrings();
  for (const std::string& text : strings) Strings.push_back(text.empty() ? " " : text);
  FillCombo();
}

std::int32_t TStrListComboControl::DropDownHeight() {
  const std::int32_t lineHeight = Port->Font().Height();
  const auto count = static_cast<std::int32_t>(Strings.size());
  if (count == 0) return kEmptyListLines * lineHeight;
  if (count < kShortListLimit) return (count + kShortListExtraLines) * lineHeight;
  return kLongListLines * lineHeight;
}

void TStrListComboControl::FillCombo() {
  if (!Combo || !Combo->HandleAllocated()) return;
  Combo->ClearItems();
  for (const std::string& text : Strings) Combo->AddString(text.c_str());
  // The box shows the accepted text, or none, rather than the first item.
  if (!Combo->SelectText(Combo->LastText)) Combo->SetComboText(Combo->LastText);
}

std::int32_t TStrListComboControl::GetItemIndex() const {
  if (!Combo || !Combo->HandleAllocated()) return -1;
  return Combo->ItemIndex();
}

void TStrListComboControl::SetItemIndex(std::int32_t index) {
  if (!Combo || !Combo->HandleAllocated()) return;
  Combo->SetItemIndex(index);
  Combo->LastText = Combo->EditText();
}

// TSLButtonWithList

TSLButtonWithList::TSLButtonWithList(Control* parent, TStatusLine* line, std::string_view caption,
                                     std::uint16_t command, const TextOrResId& hint, TFillList onFillList)
    : TSLTextHelpBtn(parent, line, caption, command, hint), OnFillList(std::move(onFillList)) {}

const MessageClass& TSLButtonWithList::StaticClass() {
  static const MessageClass kClass("TSLButtonWithList", &TSLTextHelpBtn::StaticClass());
  return kClass;
}

void TSLButtonWithList::DoCommand() {
  // A second click while the list is open closes it.
  if (ListWindow) {
    ListWindow->RequestClose();
    return;
  }
  CreateList();
  if (ListWindow) OpenList();
}

void TSLButtonWithList::CreateList() { ListWindow = new TFloatListBox(this, kFloatListMinChars); }

void TSLButtonWithList::OpenList() {
  if (!ListWindow) return;
  if (!OnFillList) {
    ListWindow->DropDown(nullptr, -1, false);
    return;
  }
  std::vector<std::string> strings;
  OnFillList(strings);
  ListWindow->DropDown(&strings, -1, true);
}

void TSLButtonWithList::ListClosed(const TPopupMenuEmulator*) {
  ListWindow = nullptr;
  ReturnFocusLater(NotifyWindow);
}

void TSLButtonWithList::ListChosen(std::uint16_t, std::int32_t index) {
  if (!CommandTarget || !ui::IsWindow(CommandTarget)) return;
  const ui::WindowHandle target = CommandTarget;
  const std::uint16_t command = Command;
  ui::PostCall(target, [target, command, index] {
    if (IListOwner* owner = ListOwnerOf(target)) owner->ListChosen(command, index);
  });
}

}  // namespace ventrolo
